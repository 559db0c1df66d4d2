/*
 * Sells abilities for gems and raises their levels, in a page that also has a guests' tab and in a
 * popup with the list alone. Both build their cells once in OnCreate and redraw them with Set on
 * each show. A click on a cell takes the gems, changes the saved record and calls UpdateCallback,
 * through which the owner redraws the other cells. A first purchase also plays an unlock, during
 * which the `unlocking` flag holds back ordinary redraws until Unlock clears it.
 */
#include "game/progression/ui/PageAbility.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(ItemAbility);
REGISTER_COMPONENT(PageAbility);
REGISTER_COMPONENT(PopupAbility);

namespace {

using AbilityType = AbilitySystem::AbilityType;

// These are idx values of AbilityInfo rows, also kept in the saved records, so they have to change
// together with the table.
constexpr int kTipRatio = 1;
constexpr int kGemRatio = 2;
constexpr int kBoosterValue = 3;
constexpr int kBoosterTime = 7;
/// How long the unlock plays before the cell shows what was bought.
constexpr float kUnlockSeconds = 0.6f;

// Null means the ability isn't bought yet, and the cells then draw it locked.
std::shared_ptr<AbilityData> Owned(int ability) {
    for (const auto& record : GameRoot::UserData().AbilityData) {
        if (record->Idx == ability) return record;
    }
    return nullptr;
}

bool OwnsNoAds() {
    return GameRoot::ShopSystem().NoAds;
}

/// The gem ratio's tutorial hands the ability over for nothing.
bool IsTutorialGift(int ability) {
    return ability == kGemRatio && GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_GemRatio);
}

/// An ability's value as the player reads it: the revenue factors as multipliers, the chances in percent.
float Shown(int ability, float value) {
    // For ability 3 the boost system's increment is added before the division: 150 with an
    // increment of 50 reads as 2. Abilities 4 to 9 are only divided, so 150 reads as 1.5, and the
    // rest pass unchanged.
    if (ability == kBoosterValue) {
        return (value + static_cast<float>(GameRoot::BoostSystem().booster_increment_value)) / 100.0f;
    }
    if (ability >= 4 && ability <= 9) return value / 100.0f;
    return value;
}

/// One cell per AbilityInfo row, in table order, each telling the list when it was bought.
std::vector<Ref<ItemAbility>> BuildCells(SceneObject& list, const Callback<int, bool>& onUpdate) {
    std::vector<Ref<ItemAbility>> cells;
    for (const auto& row : Morvasta::AbilityInfo::DataList()) {
        Ref<ItemAbility> cell = Templates::Instantiate(ItemAbility::kTemplate, &list).Get<ItemAbility>();
        cell->Set(row.idx, false);
        cell->UpdateCallback = onUpdate;
        cells.push_back(cell);
    }
    return cells;
}

/// Redraws every cell but `except`; after an unlock the next ability's button invites.
void RedrawCells(const std::vector<Ref<ItemAbility>>& cells, int except, bool isUnlock) {
    for (const Ref<ItemAbility>& cell : cells) {
        // The cell left out is the buyer, which redraws itself: at once after a level, or at the
        // end of its unlock.
        if (cell && cell->AbilityIdx() != except) cell->Set(cell->AbilityIdx(), isUnlock);
    }
}

std::string FormatValue(int ability, float value) {
    // The first two abilities read as percentages, and the others go through the localized
    // multiplier text.
    if (ability == 1 || ability == 2) return Format("{0}%", value);
    return LocalizeExtention::GetFormat("str_multiple2", value);
}

}  // namespace

void ItemAbility::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("iconLocked", iconLocked);
    fields.Link("lockObj", lockObj);
    fields.Link("levelText", levelText);
    fields.Link("valueText", valueText);
    fields.Link("descText", descText);
    fields.Link("buyBtn", buyBtn);
    fields.Link("priceText", priceText);
    fields.Link("gemIcon", gemIcon);
    fields.Link("maxMark", maxMark);
    fields.Method("RefreshInLock", [this] { RefreshInLock(); });
    fields.Method("Refresh", [this] { Refresh(); });
    fields.Method("Unlock", [this] { Unlock(); });
}

void ItemAbility::OnCreate() {
    buyBtn->onClick.Add(this, &ItemAbility::OnClickItem);
}

std::string ItemAbility::ValueChange(const std::string& now, const std::string& next) {
    return "<size=34><color=#3E3E3D>" + now + " > </color></size><size=44><color=#259E2C>" + next + "</color></size>";
}

void ItemAbility::Set(int ability, bool isUnlock, bool lateUnlock) {
    // While the unlock plays, a redraw from the list or a new show would take the lock away too
    // early. Only RefreshInLock passes lateUnlock and gets through.
    if (!lateUnlock && unlocking) return;
    abilityIdx = ability;
    RegisterForTutorials();
    const auto row = Morvasta::AbilityInfo::GetData(ability);
    if (!row) return;
    MaxLevel = row->max_level;
    icon->SetSprite(Config::GetAilityImg(row->icon));
    iconLocked->SetSprite(Config::GetAilityImg(row->icon));
    const bool noAdsTime = ability == kBoosterTime && OwnsNoAds();
    if (const auto record = Owned(ability)) {
        const int level = record->Level();
        // A late redraw draws the owned state but leaves the lock on for the tweens; Unlock takes
        // it off.
        if (!lateUnlock) lockObj->SetActive(false);
        levelText->Object().SetActive(true);
        valueText->Object().SetActive(true);
        cost = AbilitySystem::CostAt(ability, level);
        const float current = static_cast<float>(AbilitySystem::ValueAt(ability, level));
        // With a current value of 20 and a value_add of 5 the cell shows 20 > 25. At the top level
        // next equals current, and only the one value is written.
        const float next = level < row->max_level ? current + static_cast<float>(row->value_add) : current;
        levelText->SetText(LocalizeExtention::GetFormat("str_ability_level", level));
        const std::string now = FormatValue(ability, Shown(ability, current));
        valueText->SetText(level < MaxLevel ? ValueChange(now, FormatValue(ability, Shown(ability, next)))
                                            : "<color=#3DA274>" + now + "</color>");
        descText->SetText(noAdsTime ? LocalizeExtention::GetString("str_desc_goods7_noads")
                                    : LocalizeExtention::GetFormat(row->desc, Shown(ability, current)));
    } else {
        lockObj->SetActive(true);
        levelText->Object().SetActive(false);
        valueText->Object().SetActive(false);
        maxMark->SetActive(false);
        // A cost of 0 makes the button read as free and lets OnClickItem skip the payment. The
        // tutorial's gift covers the unlock only: once owned, the cost comes from CostAt.
        cost = noAdsTime || IsTutorialGift(ability) ? 0 : row->unlock_cost;
        descText->SetText(
            noAdsTime ? LocalizeExtention::GetString("str_desc_goods7_noads")
                      : LocalizeExtention::GetFormat(row->desc, Shown(ability, static_cast<float>(row->value))));
    }
    gemIcon->SetActive(cost > 0);
    if (cost > 0)
        priceText->SetText(std::to_string(cost));
    else
        priceText->SetKey("str_free");
    UpdateCash(isUnlock);
}

void ItemAbility::RegisterForTutorials() {
    // The tutorials point at the first ability's button, and at the gem ratio's, which one of them gives.
    const TutorialIdent ident = abilityIdx == kTipRatio   ? TutorialIdent::FirstAbilityBtn
                                : abilityIdx == kGemRatio ? TutorialIdent::GemRatioAbilityBtn
                                                          : TutorialIdent::None;
    // Set runs on every redraw, so a button already registered is left as it is.
    if (ident == TutorialIdent::None || buyBtn->Object().Get<TutorialRegister>()) return;
    buyBtn->Object().GetOrAdd<TutorialRegister>().AddData(ident);
}

void ItemAbility::UpdateCash(bool isUnlock) {
    // Abilities open in order. With 1 and 2 owned, 3 has a button and 4 has none; ability 1 has
    // nothing before it to wait for.
    const bool previousOwned = abilityIdx == 1 || Owned(abilityIdx - 1);
    const auto record = Owned(abilityIdx);
    const bool maxed = record && record->Level() >= MaxLevel;
    buyBtn->Object().SetActive(previousOwned && !maxed);
    buyBtn->SetInteractable(!maxed);
    maxMark->SetActive(maxed);
    // Only an ability that can now be bought but isn't yet owned pulses: after 2 is unlocked, that
    // is 3. A pulse still running is ended first.
    if (isUnlock && previousOwned && !record) {
        Tweens::Kill(buyBtn);
        Tweens::Scale(buyBtn, 1.12f, 0.25f).SetLoops(4, LoopType::Yoyo);
    }
}

void ItemAbility::OnClickItem() {
    UserDataSystem& user = GameRoot::UserData();
    const auto record = Owned(abilityIdx);
    const bool maxed = record && record->Level() >= MaxLevel;
    // The cost is the one last drawn by Set. With 30 gems against a cost of 50 the player is told
    // of the missing 20; a maxed ability only shakes.
    if (maxed || user.Cash.Value() < cost) {
        if (!maxed) ProjectUtility::InsufficientGem(cost - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::goods);
        SoundPlayer::PlaySound("btn_back");
        Tweens::Shake(buyBtn, 0.4f, 12);
        return;
    }
    const int paid = cost;
    // A free unlock spends nothing and leaves no gem log.
    if (paid > 0) {
        user.SetReward(Config::CurrencyID::Cash, -paid, true);
        ProjectUtility::ConsumeCashLog(paid, LogCostCashType::AbilityGoods);
        ProjectUtility::PlayGemMileageEffect(buyBtn->Object().Position(), paid);
    }
    if (record) {
        // The level goes up before the event is logged, so a step from 3 to 4 is reported as 4.
        record->LevelProperty = record->Level() + 1;
        LogStageEvent("m_goods_upgrade", {{"idx", abilityIdx}, {"usegem", paid}, {"lv", record->Level()}});
        PlayLevelUp();
        UpdateCallback(abilityIdx, false);
    } else {
        const auto row = Morvasta::AbilityInfo::GetData(abilityIdx);
        // For an owner of no-ads the booster time starts at its top level, so there are no further
        // levels to buy. Other purchases start at level 1.
        const int level = abilityIdx == kBoosterTime && OwnsNoAds() && row ? row->max_level : 1;
        // The record has to exist before PlayUnlock, whose first step redraws the cell as owned.
        user.AbilityData.Add(std::make_shared<AbilityData>(abilityIdx, level));
        LogStageEvent("m_goods_buy", {{"idx", abilityIdx}, {"usegem", paid}});
        PlayUnlock();
    }
    // Saved at once for either kind of purchase, without waiting for the unlock to play out.
    user.Save();
}

void ItemAbility::PlayLevelUp() {
    SoundPlayer::PlaySound("effect_rankup");
    Set(abilityIdx, false);
    Tweens::Scale(icon, 1.25f, 0.12f).SetLoops(2, LoopType::Yoyo);
}

void ItemAbility::PlayUnlock() {
    // Set before the sequence and cleared only by Unlock. The lock grows to 1.3 and shrinks to 0
    // in two halves of 0.3 seconds each.
    unlocking = true;
    SoundPlayer::PlaySound("effect_getitem");
    // The unlock redraws under the lock, lifts the lock and then lets the next ability invite.
    Tweens::Sequence(this)
        .AppendCallback({this, [this] { RefreshInLock(); }})
        .Append(Tweens::Scale(lockObj, 1.3f, kUnlockSeconds / 2))
        .Append(Tweens::Scale(lockObj, 0.0f, kUnlockSeconds / 2))
        .AppendCallback({this, [this] { Unlock(); }})
        .AppendCallback({this, [this] { Refresh(); }})
        .Play();
}

void ItemAbility::RefreshInLock() {
    Set(abilityIdx, false, true);
}

void ItemAbility::Refresh() {
    Set(abilityIdx, false);
}

void ItemAbility::Unlock() {
    // Has to be cleared before the Refresh that follows in the sequence, or its Set would return
    // without drawing.
    unlocking = false;
    lockObj->SetActive(false);
    // The tween left the lock at scale 0; without this it would be invisible if shown again.
    lockObj->SetLocalScale({1, 1});
    // True makes the next ability's button pulse, unlike the false sent after a level.
    UpdateCallback(abilityIdx, true);
}

void PageAbility::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("scroll", scroll);
    fields.Link("list", list);
    fields.Link("gemText", gemText);
    fields.Link("pageDesc", pageDesc);
    fields.Link("lockNotice", lockNotice);
    fields.Link("abilityContent", abilityContent);
    fields.Link("customerContent", customerContent);
    fields.Link("abilityTab", abilityTab);
    fields.Link("customerTab", customerTab);
    fields.Link("tabs", tabs);
    fields.Link("gemPill", gemPill);
    fields.Link("ticketPill", ticketPill);
    fields.Link("ticketText", ticketText);
    fields.Link("customerPage", customerPage);
}

bool PageAbility::CustomerTabShown() {
    // The guests' tab also appears when any of their notification kinds 1 to 3 is on, even if the
    // saved data's own check says no.
    if (GameRoot::UserData().UniqueCustomerData.CheckUniqueCustomer()) return true;
    const GameNotificationSystem& dots = GameRoot::GameNotification();
    for (int kind = 1; kind <= 3; ++kind) {
        if (dots.IsOn(GameNotificationSystem::NotificationCategory::UniqueCustomer, kind)) return true;
    }
    return false;
}

void PageAbility::SelectTab(TAP tab) {
    const bool customers = tab == TAP::CUSTOMER;
    // Set silently, because the toggles' handlers call SelectTab themselves.
    abilityTab->SetOnSilently(!customers);
    customerTab->SetOnSilently(customers);
    abilityContent->SetActive(!customers);
    customerContent->SetActive(customers);
    gemPill->SetActive(!customers);
    ticketPill->SetActive(customers);
    pageDesc->SetKey(customers ? "str_customer_page_desc" : "str_ability_page_desc");
    if (!customers) return;
    // The cleared themes whose guests the tab has shown.
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::UniqueCustomerAniShowed,
                                        std::max(GameRoot::EventSystem().AllClearEventCount, 0));
    customerPage->Open();
}

void PageAbility::OnCreate() {
    UIBase::OnCreate();
    abilityTab->onValueChanged.Add(this, [this](bool on) {
        // A toggle going off is ignored; the one going on makes the whole switch.
        if (on) SelectTab(TAP::ABILITY);
    });
    customerTab->onValueChanged.Add(this, [this](bool on) {
        if (on) SelectTab(TAP::CUSTOMER);
    });
    items = BuildCells(*list, {this, &PageAbility::UpdateList});
    if (closeBtn) closeBtn->Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::AbilityClose);
}

void PageAbility::OnShowBefore() {
    UIBase::OnShowBefore();
    // The subscriptions below are made on each show, so the earlier ones are dropped or they would
    // pile up.
    disposables.Clear();
    const bool open = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::ability, true);
    lockNotice->SetActive(!open);
    scroll->Object().SetActive(open);
    const bool guests = CustomerTabShown();
    tabs->SetActive(guests);
    // Subscribed before the return below, since the guests' tab can be used while the abilities
    // are still locked. The gem count and the cells are needed only once those are open.
    GameRoot::UserData()
        .GetItemData(Config::ItemIdx::CustomerUpgradeTicket)
        ->CountProperty.Subscribe(disposables, [this](int tickets) { ticketText->SetText(std::to_string(tickets)); });
    if (!open) {
        SelectTab(guests ? TAP::CUSTOMER : TAP::ABILITY);
        return;
    }
    // The guests' tutorials come for the guests.
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    // An active guests' tutorial picks their tab only if that tab is shown at all; otherwise the
    // page starts on the abilities.
    const bool guestTutorial = tutorials.IsActive(TutorialSystem::Tuto_UniqueCustomer) ||
                               tutorials.IsActive(TutorialSystem::Tuto_UniqueCustomerUpgrade);
    SelectTab(guests && guestTutorial ? TAP::CUSTOMER : TAP::ABILITY);
    scroll->ScrollToStart();
    GameRoot::UserData().Cash.Subscribe(disposables, [this](int gems) { gemText->SetText(std::to_string(gems)); });
    for (const Ref<ItemAbility>& cell : items) cell->Set(cell->AbilityIdx(), false);
}

void PageAbility::OnHideBefore() {
    UIBase::OnHideBefore();
    customerPage->SetNoti();
    // CustomerTabShown reads this category's dots, so what is updated here can decide whether the
    // tabs appear on the next show.
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::UniqueCustomer);
    GameRoot::GameNotification().UpdateNotification(
        GameNotificationSystem::NotificationCategory::CurOneTimeUniqueCustomer);
}

void PageAbility::UpdateList(int except, bool isUnlock) {
    RedrawCells(items, except, isUnlock);
}

void PopupAbility::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("scroll", scroll);
    fields.Link("list", list);
}

void PopupAbility::OnCreate() {
    UIBase::OnCreate();
    // The popup has cells of its own, apart from the page's, and UpdateList reaches only these.
    items = BuildCells(*list, {this, &PopupAbility::UpdateList});
}

void PopupAbility::OnShowBefore() {
    UIBase::OnShowBefore();
    scroll->ScrollToStart();
    // Abilities may have been bought on the page since the last show, and that redraws only the
    // page's cells, so the popup catches up here.
    for (const Ref<ItemAbility>& cell : items) cell->Set(cell->AbilityIdx(), false);
}

void PopupAbility::OnHideBefore() {
    UIBase::OnHideBefore();
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::UniqueCustomer);
}

void PopupAbility::UpdateList(int except, bool isUnlock) {
    RedrawCells(items, except, isUnlock);
}
