/*
 * Runs one machine on the restaurant floor, from the board that offers it for sale to the row of
 * slots that fills as its level rises. Init ties the component to the stage's slot record, whose
 * level changes arrive in OnChangeLevel and lead to AddSlot; the purchase, the tutorial and the
 * daily adventure reach AddSlot too. OpenSlotCount is the state the rest hangs on: 0 means not
 * installed, and it decides which objects show, which notification dot is bound and whether the
 * upgrade panel loads. Taps go through ClickSlot, which offers the purchase or toggles the panel.
 * Init has to come first, since the record lookup, the tween ids and the notifications use
 * SlotGroupIdx.
 */
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/HUDDailyAdventure.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/StageRecords.h"
#include "game/restaurant/facilities/Taps.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameGuides.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/GameNotificationRegister.h"

REGISTER_COMPONENT(InGameRestaurantSlotGroup);

namespace {

constexpr float kArrowNaviSeconds = 3;
constexpr float kCompactPanelScale = 0.78f;
constexpr float kMediumPanelScale = 0.87f;
/// Stages repeat their art every seven, and the narrow layouts want a smaller panel.
constexpr int kStageArtCycle = 7;

// The target takes this wide, flat scale at once, without a tween; the steps below then bring it
// back to rest.
constexpr Vec2 kClickPop{1.25f, 0.9f};
struct ScaleStep {
    Vec2 scale;
    float seconds;
    Ease ease;
};
// Runs for 0.15 + 0.35 + 0.35 = 0.85 seconds. The last step has to end at scale 1, the same size
// that ResetClickScale sets, or the target would jump when the sequence ends.
constexpr ScaleStep kClickBounce[] = {
    {{0.96f, 1.05f}, 0.15f, Ease::InOutQuart},
    {{1.06f, 0.96f}, 0.35f, Ease::InQuart},
    {{1, 1}, 0.35f, Ease::OutQuart},
};

bool ContainsText(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Only the count of the rows matters: each is a level at which one more slot opens.
int CountSlotLevels(int level, bool (*counts)(std::string_view key)) {
    // The first slot needs no row, so the count starts at 1. With matching rows at levels 10 and
    // 25, level 12 gives 2 slots and level 25 gives 3, because a row counts from its own level on.
    int slots = 1;
    for (const Morvasta::DefineData& row : Morvasta::Define::DataList()) {
        if (counts(row.idx) && row.value <= level) ++slots;
    }
    return slots;
}

}  // namespace

int ProjectUtility::GetOpendSlotCount(int level) {
    switch (GameRoot::CurGameType()) {
        case GameType::DailyAdventure: {
            const int stage = GameRoot::DailyAdventureSystem().stageIdx;
            int slots = 1;
            for (const Morvasta::DailyAdventure_SlotOpenData& row : Morvasta::DailyAdventure_SlotOpen::DataList()) {
                // Rows of the other adventure stages share this table, so the stage has to match
                // before the level is compared.
                if (row.stage == stage && row.slot_add_lv <= level) ++slots;
            }
            return slots;
        }
        case GameType::Main:
            return CountSlotLevels(level, [](std::string_view key) {
                // The event keys contain "machine_slot_add" as well, so without the second test
                // the event's rows would open extra slots in the main game.
                return ContainsText(key, "machine_slot_add") && !ContainsText(key, "event");
            });
        default:
            return CountSlotLevels(level,
                                   [](std::string_view key) { return ContainsText(key, "event_machine_slot_add"); });
    }
}

void InGameRestaurantSlotGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("Icon", Icon);
    fields.Links("LockObj", LockObj);
    fields.Links("UnlockObj", UnlockObj);
    fields.Links("Slots", Slots);
    fields.Link("UpgradeUItrans", UpgradeUItrans);
    fields.Link("UpgradeEffecttrans", UpgradeEffecttrans);
    fields.OptionalLink("EnableOpenReddot", EnableOpenReddot);
    fields.OptionalLink("EnableUpgradeReddot", EnableUpgradeReddot);
    fields.OptionalLink("ClickTweenObj", ClickTweenObj);
    fields.Method("ClickSlot", [this] { ClickSlot(); });
}

InGameRestaurantSlot* InGameRestaurantSlotGroup::GetSlot(int idx) const {
    // The bound is the number of linked slots, not MaxSlot, and a link inside the range may still
    // be unset, so callers have to check for null either way.
    if (idx < 0 || idx >= MaxSlotCount()) return nullptr;
    return Slots[idx].Get();
}

bool InGameRestaurantSlotGroup::isOnUpgradeUI() const {
    return upgradeUI && upgradeUI->Object().IsActive();
}

// Set-up

void InGameRestaurantSlotGroup::Init(int group, int x_pos) {
    SlotGroupIdx = group;
    XPos = x_pos;
    NaviArrow = Object().FindChild("Arrow");
    if (!LockObj.empty()) OnTapped(LockObj.front().Get(), {this, &InGameRestaurantSlotGroup::ClickSlot});

    // Without a row for the stage, MaxSlot keeps its default of 3.
    if (const auto stage = Morvasta::StageSet::GetData(StageRecords::CurStageIdx())) MaxSlot = stage->machine_slot_max;
    const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroupIdx);
    // A machine without a record keeps OpenSlotCount at 0 and so starts out as not installed.
    if (data) {
        ProductionTime = data->ProductionTime;
        OpenSlotCount = data->SlotCount();
    }
    // Both limits matter: the stage may allow fewer slots than are linked, or more. With MaxSlot 3
    // and two links, only indices 0 and 1 are set up. With OpenSlotCount 1, slot 0 starts open and
    // the others closed.
    for (int i = 0; i < std::min(MaxSlot, MaxSlotCount()); ++i) {
        if (Slots[i]) Slots[i]->Init(*this, i < OpenSlotCount, i);
    }
    // The subscription comes after OpenSlotCount and the slots are set up, because OnChangeLevel
    // compares against that count and may hand out a slot.
    if (data) data->LevelProperty.Subscribe(this, [this](int level) { OnChangeLevel(level); });
    if (data) data->LevelProperty.OnChange(this, [this] { PlayLevelUpEffect(); });

    const bool loading = SetOpend();
    // Has to follow SetOpend, which shows the board of a machine that is not installed without
    // asking whether it can be offered; this call then hides the board when it cannot.
    SetOpenGuideStatus();
    CreateOpenReddot();
    CreateUpgradeReddot();
    if (!loading) LoadUpgradeUI();
}

void InGameRestaurantSlotGroup::PlayLevelUpEffect() const {
    if (!UpgradeEffecttrans || !Camera::Main()) return;
    GameRoot::EffectSystem().Play<UpgradeEffect>(Camera::Main()->WorldToScreenPoint(UpgradeEffecttrans->Position()));
}

void InGameRestaurantSlotGroup::OnChangeLevel(int level) {
    // Level 1 earns no slot here: the first one comes from installing the machine, not from its
    // level.
    if (level < 2) return;
    // The tables may grant more than the stage allows: 4 earned slots with a MaxSlot of 3 give 3.
    // AddSlot does not check this limit itself. One call adds at most one slot.
    const int due = std::min(ProjectUtility::GetOpendSlotCount(level), MaxSlot);
    if (OpenSlotCount < due) AddSlot();
}

bool InGameRestaurantSlotGroup::SetOpend() {
    // The two lists are shown under opposite conditions, so the board and the machine are not
    // switched on together.
    for (const Ref<SceneObject>& part : UnlockObj) {
        if (part) part->SetActive(OpenSlotCount > 0);
    }
    for (const Ref<SceneObject>& part : LockObj) {
        if (part) part->SetActive(OpenSlotCount < 1);
    }
    return LoadUpgradeUI();
}

void InGameRestaurantSlotGroup::SetOpenGuideStatus() {
    // An installed machine is left as SetOpend arranged it, which makes this call harmless on the
    // neighbours that RefreshStageGuides goes through.
    if (OpenSlotCount > 0) return;
    for (const Ref<SceneObject>& part : UnlockObj) {
        if (part) part->SetActive(false);
    }
    const bool buyable = CanBeOffered();
    for (const Ref<SceneObject>& part : LockObj) {
        if (part) part->SetActive(buyable);
    }
}

bool InGameRestaurantSlotGroup::CanBeOffered() const {
    // The first machine is offered as soon as the player has any money at all, not its full price;
    // Install compares the price later.
    if (SlotGroupIdx == 1) return GameRoot::UserData().CurMode->Money.Value() > BigInt(0);
    if (SlotGroupIdx < 1) return false;
    // Later machines wait until some machine of the stage has an open slot. This reads the stage's
    // records rather than the components, so a slot has to be in its record before the boards are
    // refreshed.
    for (const auto& [machine, slot] : StageRecords::CurStage().SlotState) {
        if (slot && slot->SlotCount() > 0) return true;
    }
    return false;
}

bool InGameRestaurantSlotGroup::LoadUpgradeUI() {
    // The panel arrives later through the callback, so upgradeUI alone cannot tell that a load is
    // under way. The flag covers that gap and keeps a second call, such as the one from AddSlot,
    // from requesting another panel. The daily adventure gets no panel here, which leaves
    // upgradeUI null in that mode.
    if (upgradeUI || upgradeUIRequested || OpenSlotCount < 1 || StageRecords::IsDailyAdventure()) return false;
    upgradeUIRequested = true;
    GameRoot::UISystem().LoadFloatingUI<InGameUpgradeUI>({this,
                                                          [this](InGameUpgradeUI& panel) {
                                                              panel.SetDir(XPos);
                                                              panel.Init(UpgradeUItrans.Get());
                                                              panel.SetSlotGroup(SlotGroupIdx);
                                                              panel.UpdateCoolTime(ProductionTime);
                                                              upgradeUI = panel;
                                                              // The panel stays hidden until a tap;
                                                              // ToggleUpgradeUI reads an inactive panel as closed
                                                              // and shows it.
                                                              panel.Object().SetActive(false);
                                                          }},
                                                         false, PanelScale());
    return true;
}

float InGameRestaurantSlotGroup::PanelScale() {
    if (GameRoot::CurGameType() == GameType::Event) return 1;
    // Stage 8 gives 8 % 7 = 1 and the compact 0.78, stage 10 gives 3 and 0.87, and stage 7 gives 0
    // and full size. Events skip the cycle and stay at 1.
    switch (StageRecords::CurStageIdx() % kStageArtCycle) {
        case 1:
        case 2: return kCompactPanelScale;
        case 3: return kMediumPanelScale;
        default: return 1;
    }
}

void InGameRestaurantSlotGroup::CreateOpenReddot() {
    // This test and the one in CreateUpgradeReddot are opposites, so Init binds just one of the
    // two dots. A machine installed later gets its upgrade dot from Installed.
    if (OpenSlotCount > 0) return;
    BindReddot(NotificationCategory::SlotGroupOpen, EnableOpenReddot);
}

void InGameRestaurantSlotGroup::CreateUpgradeReddot() {
    if (OpenSlotCount < 1) return;
    BindReddot(NotificationCategory::EnableSlotUpgrade, EnableUpgradeReddot);
}

void InGameRestaurantSlotGroup::BindReddot(NotificationCategory category, const Ref<SceneObject>& dot) {
    GameNotificationRegister& reddot = Object().Add<GameNotificationRegister>();
    reddot.awakeRegit = false;
    // The adventure's machines show no dots.
    if (StageRecords::IsDailyAdventure()) {
        HideReddot();
    } else {
        reddot.SetReddot(dot.Get());
    }
    reddot.Init(category, SlotGroupIdx, -1);
    GameRoot::GameNotification().UpdateNotification(category);
}

void InGameRestaurantSlotGroup::HideReddot() {
    if (EnableOpenReddot) EnableOpenReddot->SetActive(false);
    if (EnableUpgradeReddot) EnableUpgradeReddot->SetActive(false);
}

// Opening

void InGameRestaurantSlotGroup::AddSlot() {
    // The count goes up first and the new slot's index is one below it: going from 0 to 1 delivers
    // slot 0. The record receives the new count, not the index.
    ++OpenSlotCount;
    if (const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroupIdx)) data->OpenSlot(OpenSlotCount);
    if (InGameRestaurantSlot* slot = GetSlot(OpenSlotCount - 1)) slot->SetWaitOpend();
    // On the first slot this swaps the board for the machine and starts loading the upgrade panel,
    // which was refused while the count was 0.
    SetOpend();
    if (StageRecords::LogsEarlyStage()) {
        LogEvent("m_machine_open",
                 {{"stage", StageRecords::CurStageIdx()}, {"idx", SlotGroupIdx}, {"num", OpenSlotCount}});
    }
}

void InGameRestaurantSlotGroup::OpenAllBox() {
    SoundPlayer::SpacePlaySound("effect_cookware_open", Object());
    ProjectUtility::Vibrate();
    // Walks a copy of the list, so the loop stays valid even if opening a box should change Slots.
    for (const Ref<InGameRestaurantSlot>& slot : std::vector(Slots)) {
        if (slot && slot->isWaitOpen()) slot->OpenBox();
    }
}

void InGameRestaurantSlotGroup::Install() {
    // The price is read once, so the amount compared with the money is the amount taken. The
    // charge is a reward with a negative value: a price of 500 is paid as -500.
    const BigInt price = InstallPrice();
    if (GameRoot::UserData().CurMode->Money.Value() < price) return;
    GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Money), -price,
                                   true, false);
    Installed();
    ProjectUtility::DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE::MACHINE_LEVELUP, BigInt(0));
}

void InGameRestaurantSlotGroup::Tutorial_OpenSlot() {
    Installed();
}

void InGameRestaurantSlotGroup::Installed() {
    // AddSlot has to run before CreateUpgradeReddot, which returns without binding a dot while the
    // count is still 0.
    AddSlot();
    CreateUpgradeReddot();
    if (StageRecords::LogsEarlyStage()) {
        LogEvent("m_machine_install", {{"stage", StageRecords::CurStageIdx()}, {"idx", SlotGroupIdx}});
    }
    // The first machine's slot is what lets the others be offered, so their boards are
    // reconsidered now.
    if (SlotGroupIdx == 1) RefreshStageGuides();
}

void InGameRestaurantSlotGroup::RefreshStageGuides() const {
    // Every machine of the stage stands beside this one.
    SceneObject* stage = Object().Parent();
    if (!stage) return;
    for (InGameRestaurantSlotGroup* machine :
         stage->GetAllInChildren<InGameRestaurantSlotGroup>(Search::IncludeInactive)) {
        machine->SetOpenGuideStatus();
    }
}

void InGameRestaurantSlotGroup::OpenDailyAdventureSlot() {
    // The first run's buff tutorial opens it from its end.
    if (GameRoot::UserData().dailyAdventureData->enterCount == 1 &&
        !GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_DailyAdventure_Buff)) {
        return;
    }
    // The slot has to be waiting in its box before OpenBox is called on it, and play starts only
    // after that.
    AddSlot();
    if (HUDDailyAdventure* hud = GameRoot::UISystem().GetUI<HUDDailyAdventure>()) hud->ActiveUpgradeBtn();
    if (InGameRestaurantSlot* first = GetSlot(0)) first->OpenBox();
    GameRoot::DailyAdventureSystem().StartPlayGame();
}

BigInt InGameRestaurantSlotGroup::InstallPrice() const {
    const auto row = StageRecords::MachineRow(SlotGroupIdx);
    return row ? Morvasta::StageMachineExtention::GetInstallPrice(SlotGroupIdx) : BigInt(0);
}

// Taps

void InGameRestaurantSlotGroup::ClickSlot() {
    HideArrowNavi();
    // The board's visibility serves as the answer to whether the machine can be offered, so a tap
    // on a machine whose board is hidden makes no offer.
    const bool guideShown = !LockObj.empty() && LockObj.front() && LockObj.front()->IsActive();
    if (OpenSlotCount == 0 && guideShown) {
        OfferInstall();
    } else if (upgradeUI) {
        ToggleUpgradeUI();
    }
    if (StageRecords::IsDailyAdventure()) {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        const InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
        // Runs after the branches above, so it also hides a purchase panel that OfferInstall has
        // just brought up in the daily adventure.
        if (stage && stage->openSlotUI) stage->openSlotUI->Object().SetActive(false);
    }
}

void InGameRestaurantSlotGroup::OfferInstall() {
    // Clears a bounce still running from an earlier tap before the next one starts under the same
    // id. The front of LockObj can be used unchecked because ClickSlot has already tested it.
    ResetSlotClickTween();
    PlayClickScaleTween(LockObj.front());
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameUpgradeUI>();
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant && restaurant->CurInGameStage) {
        restaurant->CurInGameStage->OpenSlotUI(SlotGroupIdx, {this, &InGameRestaurantSlotGroup::Install});
    }
}

void InGameRestaurantSlotGroup::ToggleUpgradeUI() {
    ResetSlotClickTween();
    if (ClickTweenObj) PlayClickScaleTween(ClickTweenObj);
    for (const Ref<InGameRestaurantSlot>& slot : Slots) {
        // The slots receive the machine's own tween id, so tweens they start under it end with the
        // machine's bounce in ResetSlotClickTween.
        if (slot) slot->ClickEffect(SlotClickTweenId());
    }
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameOpenSlot>();
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameUpgradeUI>(upgradeUI->Object().SiblingIndex());
    if (StageRecords::CurStageIdx() == 1)
        GameRoot::UISystem().SetFloatingUITargetAniHide<InGameNextSlotGuideFeedback>();
    // A panel still playing its hide counts as closed, so a tap during that time brings it back
    // instead of hiding it again.
    if (upgradeUI->Object().IsActive() && !upgradeUI->IsHiding()) {
        upgradeUI->Hide();
    } else {
        SoundPlayer::PlaySound("toast");
        upgradeUI->Show();
    }
}

void InGameRestaurantSlotGroup::ShowArrowNavi() {
    // An earlier timer has to go first. If the arrow were shown again after 2 seconds, the old
    // timer would hide it 1 second later instead of 3.
    Tweens::Kill(ArrowNaviTweenId());
    if (!NaviArrow) return;
    NaviArrow->SetActive(true);
    Tweens::Sequence(this)
        .AppendInterval(kArrowNaviSeconds)
        .AppendCallback({this, [this] { HideArrowNavi(); }})
        .SetId(ArrowNaviTweenId());
}

void InGameRestaurantSlotGroup::HideArrowNavi() {
    if (!NaviArrow) return;
    Tweens::Kill(ArrowNaviTweenId());
    NaviArrow->SetActive(false);
}

// The machine number keeps the ids apart, as in "3_ArrowNavi"; a shared id would let one machine's
// Kill stop another's timer.
std::string InGameRestaurantSlotGroup::ArrowNaviTweenId() const {
    return std::to_string(SlotGroupIdx) + "_ArrowNavi";
}

std::string InGameRestaurantSlotGroup::SlotClickTweenId() const {
    return "SlotClick_" + std::to_string(SlotGroupIdx);
}

void InGameRestaurantSlotGroup::PlayClickScaleTween(Ref<SceneObject> target) {
    if (!target) return;
    target->SetLocalScale(kClickPop);
    Tween bounce = Tweens::Sequence(this).SetId(SlotClickTweenId());
    for (const ScaleStep& step : kClickBounce)
        bounce.Append(Tweens::Scale(target, step.scale, step.seconds).SetEase(step.ease));
    // A kill can land in the middle of a step, so the target is put back to scale 1 from here. The
    // lambda holds its own Ref, which ResetClickScale tests before use.
    bounce.OnKill({this, [target] { ResetClickScale(target); }});
}

void InGameRestaurantSlotGroup::ResetClickScale(Ref<SceneObject> target) {
    if (target) target->SetLocalScale(1);
}

void InGameRestaurantSlotGroup::ResetSlotClickTween() {
    // Also runs when the component is deactivated or destroyed, so a bounce does not outlive it
    // and the objects are left at their resting size.
    Tweens::Kill(SlotClickTweenId());
    if (!LockObj.empty()) ResetClickScale(LockObj.front());
    ResetClickScale(ClickTweenObj);
}
