/*
 * Shows a running adventure on screen: the mission's progress and time, the active buffs, the
 * upgrade buttons and the widgets along the bottom. On creation it hooks into
 * DailyAdventureSystem, whose one-second callback moves the timer and whose refresh callback moves
 * the progress, both through the mission panel that SetInfo has picked. Buff tokens share their
 * index with the system's buff list, and a count of the active ones decides when the token list
 * closes. The hooks and buff watches come off again when the HUD is destroyed.
 */
#include "game/adventure/ui/HUDDailyAdventure.h"

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/DailyAdventureBuffPopup.h"
#include "game/adventure/ui/DailyAdventurePopups.h"
#include "game/adventure/ui/DailyAdventureUpgrades.h"
#include "game/data/Localization.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/ui/HudTokens.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupOption.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudTopComponent.h"

REGISTER_COMPONENT(HUDDailyAdventure_ClearMission);
REGISTER_COMPONENT(HUDDailyAdventure);

namespace {

using MissionType = Config::E_DAILYADVENTURE_MISSION_TYPE;

/// The last minute of an ordinary mission is shown in warning.
constexpr int kWarningSeconds = 60;
/// The guest-count shares at which the countdown's second and third warnings take over.
constexpr float kSecondWarning = 0.5f;
constexpr float kThirdWarning = 0.8f;
constexpr float kTokenSeconds = 0.15f;
constexpr float kFoldSeconds = 0.2f;
constexpr float kAppearSeconds = 0.2f;
constexpr int kTopOrder = 20000;
constexpr int kPageOrder = 100;
/// Heights of the bottom widgets, above the banner ad unless no-ads is owned.
constexpr float kBottomRightNoAds = 100;
constexpr float kBottomRightBanner = 190;
constexpr float kMachineNoAds = 300;
constexpr float kMachineBanner = 390;

// Missions measured in money, whose amounts are written as money rather than as plain numbers.
bool IsMoneyMission(int mission) {
    return mission == static_cast<int>(MissionType::GET_GOLD) ||
           mission == static_cast<int>(MissionType::GET_GOLD_ALONE);
}

}  // namespace

// The mission panel

void HUDDailyAdventure_ClearMission::Describe(Fields& fields) {
    fields.Link("timerText", timerText);
    fields.Link("descText", descText);
    fields.Link("valueText", valueText);
    fields.Link("progress", progress);
    fields.OptionalLink("timeWarning", timeWarning);
    fields.Links("guestWarnings", guestWarnings);
}

void HUDDailyAdventure_ClearMission::SetUp(int mission) {
    missionType = mission;
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    descText->SetText(run.curTb ? run.GetMissionType_Desc(run.curTb->mission_name) : std::string());
    // Every warning goes off first, so nothing lit for an earlier mission stays; the two calls at
    // the end light what holds now.
    if (timeWarning) timeWarning->SetActive(false);
    for (const Ref<SceneObject>& warning : guestWarnings) {
        if (warning) warning->SetActive(false);
    }
    // Both calls choose their display by missionType, which therefore has to be set before them.
    RefreshValue();
    UpdateTimer();
}

void HUDDailyAdventure_ClearMission::UpdateTimer() {
    // Taken as the seconds left, not the seconds played.
    const int left = GameRoot::DailyAdventureSystem().PlayTime();
    timerText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(left));
    // The guest countdown warns by its share of guests in RefreshValue instead. For other missions
    // 59 seconds show the warning and 60 don't.
    if (timeWarning && missionType != static_cast<int>(MissionType::CUSTOMER_COUNTDOWN)) {
        timeWarning->SetActive(left < kWarningSeconds);
    }
}

void HUDDailyAdventure_ClearMission::RefreshValue() {
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    // Without run data the progress reads as zero.
    const BigInt value = run.userData ? run.userData->missionValue.Value() : BigInt(0);
    const BigInt& target = run.clearValue;
    if (IsMoneyMission(missionType)) {
        valueText->SetText(Morvasta::MvUtility::CalculateMoneyToString(value) + " / " +
                           Morvasta::MvUtility::CalculateMoneyToString(target));
    } else {
        valueText->SetText(Format("{0} / {1}", value.ToString(), target.ToString()));
    }
    // Counted in thousandths, because a whole-number division would lose the fraction: 45 of 60
    // gives 45 * 1000 / 60 = 750, so 0.75. A target of zero leaves the bar empty instead of
    // dividing by it.
    const float share =
        target > BigInt(0) ? static_cast<float>((value * BigInt(1000) / target).ToInt()) / 1000.0f : 0.0f;
    progress->SetValue(share);
    // Going on needs three warnings, since the index chosen next can be 2.
    if (missionType != static_cast<int>(MissionType::CUSTOMER_COUNTDOWN) || guestWarnings.size() < 3) return;
    // One warning is lit at a time: a share of 0.49 picks the first, 0.5 the second and 0.8 the
    // third.
    const int shown = share < kSecondWarning ? 0 : share < kThirdWarning ? 1 : 2;
    for (std::size_t i = 0; i < guestWarnings.size(); ++i) {
        if (guestWarnings[i]) guestWarnings[i]->SetActive(static_cast<int>(i) == shown);
    }
}

// The HUD

void HUDDailyAdventure::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("hudTopComponent", hudTop);
    fields.Link("MoneyIcon", moneyIcon);
    fields.Link("CashIcon", cashIcon);
    fields.Link("hudMission_1", hudMission_1);
    fields.Link("hudMission_2", hudMission_2);
    fields.Link("rect_BottomRight", rect_BottomRight);
    fields.Link("rect_MachineUp", rect_MachineUp);
    fields.Link("optionBtn", optionBtn);
    fields.Link("backBtn", backBtn);
    fields.Link("buffBtn", buffBtn);
    fields.Link("upgradesBtn", upgradeBtn);
    fields.Link("foldBtn", foldBtn);
    fields.Link("obj_FoldArrow", obj_FoldArrow);
    fields.Link("obj_ItemHolder", obj_ItemHolder);
    fields.Link("ani_Buff", ani_Buff);
    fields.Link("upgradeObj", upgradeObj);
    fields.Link("upgradeListTransform", upgradeListTransform);
    fields.Link("listItem", listItem);
}

void HUDDailyAdventure::OnCreate() {
    UIBase::OnCreate();
    // Comes before Binding, so that the top bar is bound to amounts already synced.
    GameRoot::UserData().SyncHUDCurrency();
    hudTop->Binding(false);
    hudTop->cb_CashBtn = {this, [] {}};
    optionBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupOption>(); });
    backBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<DailyAdventure_PopupGiveupMessage>(); });
    buffBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<DailyAdventure_PopupBuff>(); });
    upgradeBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<DailyAdventure_PopupUpgrades>(); });
    // Passing the current state toggles the list, because SetFold takes true for open and stores
    // the opposite.
    foldBtn->onClick.Add(this, [this] { SetFold(isFolded); });
    DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    // This callback and the next one reach into the HUD, so OnDestroy has to remove both.
    run.AddUpdateOneCB({this, [this] { UpdateOneSec(); }});
    run.HudRefreshCB.Add(this, [this] { RefreshValue(); });
    SubscribeBuff();
    SetUpgradeBtn();
    // Stays hidden until ActiveUpgradeBtn has opened the machine's slot.
    upgradeObj->Object().SetActive(false);
}

void HUDDailyAdventure::OnDestroy() {
    // The system may be gone before the HUD is, and then there is nothing to unhook from.
    if (GameRoot::HasDailyAdventureSystem()) {
        DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
        run.RemoveUpdateOneCB(this);
        run.HudRefreshCB.Remove(Owner(this));
    }
    if (hudTop) hudTop->Unbinding();
    // The buff handlers hold a pointer to this HUD and must not outlive it.
    buffWatches.Clear();
    UIBase::OnDestroy();
}

// Prepares the HUD for the run that the system now holds, so the run's mission must be set by
// then. The guest countdown has a panel of its own, and the other missions share the first.
void HUDDailyAdventure::SetInfo() {
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    hudMission_1->Object().SetActive(false);
    hudMission_2->Object().SetActive(false);
    const bool countdown = run.curMissionType == MissionType::CUSTOMER_COUNTDOWN;
    curHudMission = countdown ? hudMission_2 : hudMission_1;
    curHudMission->SetUp(static_cast<int>(run.curMissionType));
    curHudMission->Object().SetActive(true);
    for (const Ref<HudTokenObject>& token : tokenObjects) {
        if (token) token->Object().SetActive(false);
    }
    // Reset together with hiding the tokens: a count left over would keep the buff animation on
    // and the list from closing.
    activeBuffCount = 0;
    ani_Buff->SetActive(false);
    SetFold(false);
    PlaceBottom();
}

void HUDDailyAdventure::RefreshValue() {
    // The system can call this from OnCreate on, before SetInfo has picked a panel.
    if (curHudMission) curHudMission->RefreshValue();
}

void HUDDailyAdventure::UpdateOneSec() {
    if (curHudMission) curHudMission->UpdateTimer();
}

// Ties each buff of the run to the token of the same index, making tokens only where there are too
// few. Clearing the watches first keeps a second call from handling every change twice.
void HUDDailyAdventure::SubscribeBuff() {
    buffWatches.Clear();
    DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    for (std::size_t i = 0; i < run.buffInfoList.size(); ++i) {
        DailyAdventureSystem::DailyAdventureBuffInfo& buff = *run.buffInfoList[i];
        if (i >= tokenObjects.size()) {
            SceneObject& made = Templates::Instantiate(HudTokenObject::kTemplate, obj_ItemHolder.Get());
            tokenObjects.push_back(made.Get<HudTokenObject>());
        }
        const Ref<HudTokenObject>& token = tokenObjects[i];
        if (!token) continue;
        token->Object().SetActive(false);
        if (buff.buffData) token->SetIcon(buff.buffData->icon, GetMenuName(run.stageIdx, buff.buffData->buff_target));
        // The handler keeps the index, not the token, and OnBuffActive checks it against the list
        // again.
        buff.isActive.OnChange(buffWatches, [this, i](bool active) { OnBuffActive(i, active); });
        // The token reference is copied into the handler and tested there, as the token may be
        // gone when the time changes.
        buff.remainTimeProperty.Subscribe(buffWatches, [token](int seconds) {
            if (token) token->SetRemainTime(seconds);
        });
    }
}

void HUDDailyAdventure::OnBuffActive(std::size_t index, bool active) {
    if (index >= tokenObjects.size() || !tokenObjects[index]) return;
    SceneObject& token = tokenObjects[index]->Object();
    // Stops a closing tween that is still running; its completion would otherwise hide a token
    // that has just been switched on again.
    Tweens::Kill(token);
    if (active) {
        token.SetActive(true);
        // Starts flat, so that the tween unfolds the token in height.
        token.SetLocalScale({1, 0});
        Tweens::ScaleY(token, 1, kTokenSeconds).SetEase(Ease::OutQuart);
        ++activeBuffCount;
    } else {
        Tweens::ScaleY(token, 0, kTokenSeconds)
            .SetEase(Ease::OutQuart)
            .OnComplete({this, [this, index] {
                             if (index < tokenObjects.size() && tokenObjects[index])
                                 tokenObjects[index]->Object().SetActive(false);
                         }});
        // Held at zero, because a buff may end after SetInfo has already reset the count.
        activeBuffCount = std::max(activeBuffCount - 1, 0);
    }
    ani_Buff->SetActive(activeBuffCount > 0);
    // The list closes with the last buff, but a new buff doesn't open it by itself.
    if (activeBuffCount == 0) SetFold(false);
}

// Shows one play button for each upgrade type. The first call makes them from listItem and its
// clones; later calls, as after a purchase in the popup, only refresh them.
void HUDDailyAdventure::SetUpgradeBtn() {
    const std::vector<int> types = GameRoot::DailyAdventureSystem().upgradeTypeList();
    if (playButtons.empty()) {
        playButtons.push_back(listItem);
        for (std::size_t i = 1; i < types.size(); ++i) {
            SceneObject& copy = listItem->Object().Clone(upgradeListTransform.Get());
            playButtons.push_back(copy.Get<ItemDailyAdventurePlayBtn>());
        }
    }
    for (std::size_t i = 0; i < playButtons.size(); ++i) {
        if (!playButtons[i]) continue;
        if (i < types.size()) {
            playButtons[i]->SetInfo(types[i]);
        } else {
            // With four buttons and three types, the last button is hidden.
            playButtons[i]->Object().SetActive(false);
        }
    }
}

// Moves both widgets in height only, reading x back to keep their horizontal place. Without no-ads
// each sits 90 higher: 190 instead of 100, and 390 instead of 300.
void HUDDailyAdventure::PlaceBottom() {
    const bool noAds = GameRoot::ShopSystem().NoAds;
    const Vec2 right = rect_BottomRight->AnchoredPosition();
    rect_BottomRight->SetAnchoredPosition({right.x, noAds ? kBottomRightNoAds : kBottomRightBanner});
    const Vec2 machine = rect_MachineUp->AnchoredPosition();
    rect_MachineUp->SetAnchoredPosition({machine.x, noAds ? kMachineNoAds : kMachineBanner});
}

// True opens the token list and false closes it, while isFolded stores the opposite. After
// SetFold(false) it is true, so the next press of the fold button passes true and opens the list.
void HUDDailyAdventure::SetFold(bool isFold) {
    Tweens::Kill(obj_FoldArrow);
    Tweens::Rotate(obj_FoldArrow, isFold ? -90.0f : 90.0f, kFoldSeconds).SetEase(Ease::OutQuart);
    obj_ItemHolder->SetActive(isFold);
    isFolded = !isFold;
}

void HUDDailyAdventure::ActiveUpgradeBtn() {
    // The slot is opened before the widget is shown: activating it looks the slot up, and without
    // one it would subscribe to nothing.
    GameRoot::DailyAdventureSystem().OpenSlot();
    upgradeObj->Object().SetActive(true);
}

void HUDDailyAdventure::UpdateMachineUpgradeTime() {
    if (upgradeObj) upgradeObj->UpdateCoolTime();
}

// Where a currency's icon stands; a currency without an icon here gives the origin.
Vec2 HUDDailyAdventure::GetHUDWorldPos(int idx) const {
    if (idx == static_cast<int>(Config::CurrencyID::Money)) return moneyIcon->Position();
    if (idx == static_cast<int>(Config::CurrencyID::Cash)) return cashIcon->Position();
    return {0, 0};
}

// Returns the dish's icon name, which SubscribeBuff hands to the token. Machines count from 1, so
// a lower target gives an empty string, as does a missing machine or dish.
std::string HUDDailyAdventure::GetMenuName(int stageIdx, int target) {
    if (target < 1) return {};
    const auto machine = Morvasta::StageMachine::GetData(stageIdx, target);
    if (!machine) return {};
    const auto food = Morvasta::Food::GetData(machine->menu_idx);
    return food ? std::string(food->icon) : std::string();
}

void HUDDailyAdventure::ScreenAction(bool value) {
    // Recorded even when no fade follows.
    screenAction = value;
    CanvasGroup* group = Object().Get<CanvasGroup>();
    // Without a canvas group there is nothing to fade, and repeating the current state must not
    // restart the tween.
    if (!group || appear == value) return;
    appear = value;
    Tweens::Kill(Object());
    // Runs on unscaled time, so the fade goes on even while the game's time is stopped.
    Tweens::Fade(Object(), value ? 1.0f : 0.0f, kAppearSeconds).SetUnscaled();
}

// Reads the state back from the canvas, so it's true only for the exact order that
// ScreenTopOn(true) sets, and false without a canvas.
bool HUDDailyAdventure::IsScreenTopOn() const {
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->SortingOrder() == kTopOrder;
}

void HUDDailyAdventure::ScreenTopOn(bool value) {
    if (Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(value ? kTopOrder : kPageOrder);
}
