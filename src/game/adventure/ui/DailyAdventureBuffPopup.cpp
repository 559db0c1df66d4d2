/*
 * Draws the buffs of the run's dungeon as rows with a price button, takes the payment and switches
 * the chosen buff on in the run. The popup holds the run paused from its showing until it hides,
 * is deactivated or is destroyed, with one flag that pairs each hold with one release. A row goes
 * through Init, SetInfo and ActivateButtons, then follows the buff's remaining time through a
 * subscription until that reaches zero. Gem and ad purchases meet in PayAndApply, so the run's
 * state changes in one place, and the row redraws itself from that state afterwards.
 */
#include "game/adventure/ui/DailyAdventureBuffPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudTopComponent.h"

REGISTER_COMPONENT(ItemDailyAdventureBuff);
REGISTER_COMPONENT(DailyAdventure_PopupBuff);

namespace {

bool InBuffTutorial() {
    return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_DailyAdventure_Buff, true);
}

/// Charges the buff's gems, if any, and switches it on; false when the gems are short.
bool PayAndApply(const Morvasta::DailyAdventure_BuffData& data, Vec2 gemPos) {
    const int cost = data.cost;
    // The cost is tested before anything is taken, so a refusal leaves gems, run and buff count as
    // they were and leads to the gem shop instead.
    if (!ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Currency),
                                   static_cast<int>(Config::CurrencyID::Cash), BigInt(cost))) {
        ProjectUtility::InsufficientTargetGem(static_cast<int>(Config::CurrencyID::Cash),
                                              ShopSystem::InAppPurchaseLocation::dungeon);
        return false;
    }
    // A buff with cost 0 skips the log, the charge and the gem effect, and goes straight on to
    // being applied.
    if (cost > 0) {
        ProjectUtility::ConsumeCashLog(cost, LogCostCashType::DailyAdventure);
        // The charge is a negative reward: a cost of 30 is granted as -30.
        GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash),
                                       BigInt(-cost));
        ProjectUtility::PlayGemMileageEffect(gemPos, cost);
    }
    // Reached once the price is settled. The run gets the buff first and then counts its use,
    // keyed by the buff's type.
    DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    run.ApplyBuff(data);
    run.SetBuffCount(data.buff_type);
    return true;
}

void ToGemShop() {
    ProjectUtility::InsufficientTargetGem(static_cast<int>(Config::CurrencyID::Cash),
                                          ShopSystem::InAppPurchaseLocation::dungeon);
}

}  // namespace

// One buff

void ItemDailyAdventureBuff::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("icon2", icon2);
    fields.Link("nameText", nameText);
    fields.Link("descText", descText);
    fields.Link("remainText", remainText);
    fields.Link("adsBtn", adsBtn);
    fields.Link("adsText", adsText);
    fields.Link("adsIcon", adsIcon);
    fields.Link("gemBtn", gemBtn);
    fields.Link("gemText", gemText);
    fields.Link("disabledBtn", disabledBtn);
    fields.Link("appliedMark", appliedMark);
}

void ItemDailyAdventureBuff::OnCreate() {
    gemBtn->onClick.Add(this, &ItemDailyAdventureBuff::OnClickGem);
    adsBtn->onClick.Add(this, &ItemDailyAdventureBuff::OnClickAds);
}

void ItemDailyAdventureBuff::Init() {
    // Rows are reused between shows, so the watch on an earlier buff has to go first, or its ticks
    // would write into the emptied row.
    remainWatch.Clear();
    adsBtn->Object().SetActive(false);
    gemBtn->Object().SetActive(false);
    disabledBtn->Object().SetActive(false);
    appliedMark->SetActive(false);
    remainText->SetText("");
}

void ItemDailyAdventureBuff::SetInfo(const Morvasta::DailyAdventure_BuffData& data, int stageIdx) {
    remainWatch.Clear();
    // A bare pointer is kept for later clicks and redraws, so the table row must outlive this one.
    buffData = &data;
    adsText->SetKey("str_free");
    icon->SetSprite(Config::GetDynamicImg(data.icon));
    std::string machineName;
    // A target above 0 names a machine of the stage, and the machine leads to its food. When
    // either lookup gives nothing, the second icon is hidden and the title is formatted with an
    // empty machine name.
    const auto machine = data.buff_target > 0 ? Morvasta::StageMachine::GetData(stageIdx, data.buff_target)
                                              : Morvasta::RowRef<Morvasta::StageMachineData>();
    const auto food = machine ? Morvasta::Food::GetData(machine->menu_idx) : Morvasta::RowRef<Morvasta::FoodData>();
    icon2->Object().SetActive(static_cast<bool>(food));
    if (food) {
        icon2->SetSprite(Config::GetStageImg(food->icon));
        machineName = LocalizeExtention::GetString(machine->name);
    }
    nameText->SetText(LocalizeExtention::GetFormat(data.title, machineName));
    // "for 1m 30s": a buff's time is not always whole minutes.
    descText->SetText(LocalizeExtention::GetFormat(data.desc, data.buff_value,
                                                   HUDTotal::GetTimeStringFormattingShortLocalize(data.buff_duration)));
    // Comes last, as it works from buffData and may replace the ad label set above.
    ActivateButtons();
}

void ItemDailyAdventureBuff::ActivateButtons() {
    if (!buffData) return;
    // The price type decides which of the two buttons this row uses. The other one is not touched
    // here and stays hidden as Init left it.
    const bool byAd = buffData->price_type == DailyAdventureSystem::kAdPaid;
    Button& price = byAd ? *adsBtn : *gemBtn;
    gemText->SetText(std::to_string(buffData->cost));
    // During the tutorial the ad button becomes its target, and the no-ads look is not applied.
    // GetOrAdd keeps a row that is drawn again from gathering a second register.
    if (byAd && InBuffTutorial()) {
        TutorialRegister& target = adsBtn->Object().GetOrAdd<TutorialRegister>();
        target.AddData(TutorialIdent::DailyAdventure_Buff_Start);
        target.Register();
    } else if (byAd) {
        if (!ProjectUtility::CheckNoAdsLite(adsIcon.Get(), adsText.Get())) adsText->SetKey("str_free");
    }
    DailyAdventureSystem::DailyAdventureBuffInfo* info =
        GameRoot::DailyAdventureSystem().FindBuffData(buffData->buff_type);
    // A buff that the run does not hold leaves the buttons as they are, which after Init means
    // hidden.
    if (!info) return;
    const bool active = info->isActive.Value();
    price.Object().SetActive(!active);
    appliedMark->SetActive(active);
    disabledBtn->Object().SetActive(active);
    remainWatch.Clear();
    // Each tick rewrites the countdown. At 0 the row drops its watch and turns from the applied
    // state back to the price, so the buff can be bought again without reopening the popup.
    info->remainTimeProperty.Subscribe(remainWatch, [this, &price](int seconds) {
        if (seconds > 0) {
            remainText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
            return;
        }
        remainWatch.Clear();
        remainText->SetText("");
        price.Object().SetActive(true);
        appliedMark->SetActive(false);
        disabledBtn->Object().SetActive(false);
    });
}

void ItemDailyAdventureBuff::OnClickGem() {
    Buy();
}

void ItemDailyAdventureBuff::OnClickAds() {
    if (!buffData) return;
    // The first run's tutorial gives its ad buff away.
    if (GameRoot::UserData().dailyAdventureData->enterCount == 1 && InBuffTutorial()) return Buy();
    // The grant captures the data and the position instead of the row, so paying out does not read
    // the row's fields. The redraw is a separate callback bound to the row.
    const Morvasta::DailyAdventure_BuffData* data = buffData;
    const Vec2 gemPos = gemBtn->Object().Position();
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::DailyAdventure,
                                                      [data, gemPos] { PayAndApply(*data, gemPos); },
                                                      {this, [this] { ActivateButtons(); }});
}

void ItemDailyAdventureBuff::Buy() {
    if (!buffData) return;
    if (PayAndApply(*buffData, gemBtn->Object().Position())) ActivateButtons();
}

// The popup

void DailyAdventure_PopupBuff::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("hudTopComponent", hudTop);
    fields.Link("rowTemplate", rowTemplate);
    fields.Link("separator", separator);
}

void DailyAdventure_PopupBuff::OnShowBefore() {
    UIBase::OnShowBefore();
    hudTop->Binding(false);
    hudTop->cb_CashBtn = {this, [] { ToGemShop(); }};
    // The close button is a tutorial target too, so that the tutorial can lead the player back out
    // of the popup.
    if (closeBtn) {
        TutorialRegister& target = closeBtn->Object().GetOrAdd<TutorialRegister>();
        target.AddData(TutorialIdent::DailyAdventure_Buff_Close);
        target.Register();
    }
    DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    const auto buffs =
        Morvasta::DailyAdventure_Buff::FindAll([&run](const auto& row) { return row.dungeon_idx == run.adventureIdx; });
    // The template itself serves as the first row. Three buffs therefore need two copies, and
    // later shows reuse those.
    if (rows.empty()) rows.push_back(rowTemplate);
    // Every row is emptied and hidden first, since an earlier show may have filled more rows than
    // this dungeon needs.
    for (const Ref<ItemDailyAdventureBuff>& row : rows) {
        if (!row) continue;
        row->Init();
        row->Object().SetActive(false);
    }
    // Every copy is made before any row is filled, so that none takes another's tutorial target along.
    while (rows.size() < buffs.size()) {
        SceneObject& copy = rowTemplate->Object().Clone(rowTemplate->Object().Parent());
        rows.push_back(copy.Get<ItemDailyAdventureBuff>());
        rows.back()->Init();
    }
    int adRows = 0;
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        rows[i]->SetInfo(*buffs[i], run.stageIdx);
        rows[i]->Object().SetActive(true);
        if (buffs[i]->price_type == DailyAdventureSystem::kAdPaid) ++adRows;
    }
    // The free ones stand above the line.
    separator->SetSiblingIndex(adRows);
    run.SetGamePause(true);
    holdsRun = true;
}

void DailyAdventure_PopupBuff::Hide() {
    // The run goes on as soon as closing begins, not when the popup is finally deactivated. Later
    // calls find the flag cleared and do nothing.
    if (IsShown() && !IsClosing()) ReleaseRun();
    UIBase::Hide();
}

void DailyAdventure_PopupBuff::OnDeactivate() {
    UIBase::OnDeactivate();
    // Gone without closing (every screen let go of at once): the run must not stay held.
    ReleaseRun();
    if (hudTop) hudTop->Unbinding();
}

void DailyAdventure_PopupBuff::OnDestroy() {
    ReleaseRun();
    UIBase::OnDestroy();
}

void DailyAdventure_PopupBuff::ReleaseRun() {
    if (!holdsRun) return;
    // Cleared before the pause is lifted, so that of Hide, OnDeactivate and OnDestroy one alone
    // lets go, and a later call cannot lift a pause that someone else has set since.
    holdsRun = false;
    // The check keeps a teardown from making the system anew just to release it.
    if (GameRoot::HasDailyAdventureSystem()) GameRoot::DailyAdventureSystem().SetGamePause(false);
}
