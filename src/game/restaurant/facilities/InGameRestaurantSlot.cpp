/*
 * Takes one machine place from its box through repeated cooking. Opening leads from Closed through
 * WaitOpen to Idle; a reservation then moves it to Process, and EndWork returns it to Idle at once
 * or by way of a Grow rest, depending on work_type. ChangeState is the one place that assigns the
 * state, so the bar and the times stay in step with it. OnFrame times only the rest, not the
 * cooking. Changes of level or buff in the save record come in through subscriptions and set
 * ObjectValue anew.
 */
#include "game/restaurant/facilities/InGameRestaurantSlot.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/input/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/facilities/LockBox.h"
#include "game/restaurant/facilities/MachineUpgrades.h"
#include "game/restaurant/facilities/StageRecords.h"
#include "game/restaurant/facilities/Taps.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/ui/InGameProgress.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/StageData.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

REGISTER_COMPONENT(InGameRestaurantSlot);

namespace {

// Type 1 is ready again as soon as its dish is done. Any other type rests in Grow, but only type 2
// loads a bar for it.
constexpr int kWorkTypeOneAtATime = 1;
constexpr int kWorkTypeWithBar = 2;
/// Boxes still point at themselves on the first two stages.
constexpr int kLastStageWithBoxArrow = 2;
constexpr std::string_view kPlainBox = "Slot_Box_1_1";
constexpr std::string_view kGemOfferBox = "Slot_Box_2_1";
/// On this stage a new machine's gem leaves from its box rather than from the machine.
constexpr int kBoxGemStage = 3;

constexpr float kClickLift = 0.1f;
constexpr float kClickSeconds = 0.1f;
constexpr Vec2 kClickSquash{0.9f, 1.1f};

}  // namespace

void InGameRestaurantSlot::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("Trans", Trans);
    fields.Link("SlotAni", SlotAni);
    fields.OptionalLink("BoxTrans", BoxTrans);
    fields.OptionalLink("CoolTimeTrans", CoolTimeTrans);
    fields.Links("OpenObject", OpenObject);
    fields.Method("ClickSlot", [this] { ClickSlot(); });
}

void InGameRestaurantSlot::OnCreate() {
    OnTapped(&Object(), {this, &InGameRestaurantSlot::ClickSlot});
}

int InGameRestaurantSlot::SlotGroupIdx() const {
    // Gives 0 before Init, which fails the tests for a group above 1.
    return SlotGroup ? SlotGroup->SlotGroupIdx : 0;
}

bool InGameRestaurantSlot::IsMissing() const {
    // BoxTrans is an optional link, yet a slot without it counts as incomplete. CoolTimeTrans is
    // not checked, because the bar can hang on the slot itself.
    if (!Trans || !SlotAni || !BoxTrans) return true;
    return std::ranges::any_of(OpenObject, [](const Ref<SceneObject>& part) { return !part; });
}

void InGameRestaurantSlot::Init(InGameRestaurantSlotGroup& group, bool opend, int index) {
    // The group and index come first: SlotGroupIdx, IsLastOfMachine and the box loading below all
    // read them.
    SlotGroup = group;
    slotIdx = index;
    SetOpend(opend);
    if (!opend) LoadBox();

    if (const auto row = StageRecords::MachineRow(SlotGroupIdx())) {
        menu_idx = row->menu_idx;
        machine_type = row->machine_type;
        work_type = row->work_type;
    }
    machine_work_time = Morvasta::Define::ValueOr("machine_work_time", machine_work_time);
    if (work_type == kWorkTypeWithBar) LoadCooltime();

    if (const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroupIdx())) {
        data->LevelProperty.OnChange(this, [this](int level) { OnChangeLevel(level); });
        data->BuffProperty.OnChange(this, [this](const BigInt&) { OnChangeBuff(); });
    }
    // Works out the first ObjectValue without waiting for a change in the record.
    OnChangeBuff();
    // An open slot has already done this inside SetOpend, but with the work_type it had before the
    // row was read.
    CalcProductionTime();

    // The resting pose that ResetClickEffect restores, so it must be taken while no click effect
    // is moving the machine. SlotAni has to be linked by now.
    originPos = SlotAni->Object().LocalPosition();
    originScale = SlotAni->Object().LocalScale();
    // Must follow the reading of the row, since both the check and the gem use menu_idx.
    if (IsLastOfMachine() && GameRoot::OpenSlotAdSystem().OpenGemCheck(menu_idx)) CreateOpenGem();
}

// Opening

void InGameRestaurantSlot::SetOpend(bool value) {
    ChangeState(value ? State::Idle : State::Closed);
    // A closed slot takes no taps until SetWaitOpend enables its collider again.
    SetTappable(value);
    for (const Ref<SceneObject>& part : OpenObject) {
        if (part) part->SetActive(value);
    }
}

void InGameRestaurantSlot::SetWaitOpend() {
    SetTappable(true);
    // Set even if the box has not loaded, because OnBoxArrived reads the state to decide whether
    // to show it.
    ChangeState(State::WaitOpen);
    if (BoxObj) BoxObj->Show();
    SoundPlayer::SpacePlaySound("effect_cookware_show", Object());
}

void InGameRestaurantSlot::OpenBox() {
    if (IsLastOfMachine() && SlotGroupIdx() > 1) CreateOpenGem();
    FadeInOpenedParts(OpenObject);
    if (BoxObj) BoxObj->Open();
    // Must come before ActionNextStaff below: only in Idle does isEnableWork let the slot be given
    // work.
    SetOpend(true);
    if (SlotAni) SlotAni->Play("Show", 0, 0);
    GameRoot::StartRoutine(SettleAfterBox(this));
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}

void InGameRestaurantSlot::OpenBoxQuietly() {
    if (state != State::WaitOpen) return;
    if (BoxObj) BoxObj->Hide();
    SetOpend(true);
    if (SlotAni) SlotAni->Play("Idle", 0, 0);
}

// Static and holding a Ref, so that it can notice when the slot is destroyed between frames and
// stop.
Routine InGameRestaurantSlot::SettleAfterBox(Ref<InGameRestaurantSlot> slot) {
    co_await EndOfFrame();
    while (slot && slot->BoxObj && slot->BoxObj->IsOpening()) co_await NextFrame();
    if (!slot) co_return;
    if (slot->BoxObj) slot->BoxObj->Hide();
    if (slot->SlotAni) slot->SlotAni->Play("Idle", 0, 0);
}

void InGameRestaurantSlot::LoadBox() {
    if (BoxObj || boxRequested) return;
    boxRequested = true;
    // Only the last slot of a machine gets the offer box, and never in the first group or a daily
    // adventure. CreateOpenGem tests the adventure and the unlocked content again.
    const bool gemOffer = !StageRecords::IsDailyAdventure() && SlotGroupIdx() > 1 && IsLastOfMachine() &&
                          ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::openslot_ad, false);
    // Swaps just the plain box picture; every other name is looked up unchanged.
    const LockBox::Atlas atlas = [gemOffer](std::string_view name) {
        return Config::GetStageImg(gemOffer && name == kPlainBox ? kGemOfferBox : name);
    };
    SceneObject& parent = BoxTrans ? *BoxTrans : Object();
    LockBox::Load(this, parent, {this, [this](LockBox& box) { OnBoxArrived(box); }}, atlas);
}

void InGameRestaurantSlot::OnBoxArrived(LockBox& box) {
    BoxObj = box;
    box.SetArrow(StageRecords::CurStageIdx() <= kLastStageWithBoxArrow);
    // The slot may have been delivered while its box was on the way.
    if (state == State::WaitOpen) box.Show();
}

void InGameRestaurantSlot::LoadCooltime() {
    if (progressUI || progressRequested) return;
    progressRequested = true;
    GameRoot::UISystem().LoadFloatingUI<InGameProgress>({this, [this](InGameProgress& bar) {
                                                             bar.Init(CoolTimeTrans ? CoolTimeTrans.Get() : &Object(),
                                                                      false);
                                                             progressUI = bar;
                                                             // ChangeState shows the bar on entering Grow, so a
                                                             // rest already running when it arrives goes without
                                                             // one.
                                                             bar.Object().SetActive(false);
                                                         }});
}

void InGameRestaurantSlot::CreateOpenGem() {
    if (StageRecords::IsDailyAdventure()) return;
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::openslot_ad, false)) return;
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    // Without the HUD there is no target to fly to, and the ad offer is skipped too, since it
    // opens from the effect's callback.
    if (!hud) return;
    const SceneObject& from =
        GameRoot::UserData().CurMode->StageData.StageIdx == kBoxGemStage && BoxTrans ? *BoxTrans : Object();
    // Copied by value: the callback is bound to the game's lifetime and may run after this slot is
    // gone.
    const int menu = menu_idx;
    ProjectUtility::IconGetEffect(
        Morvasta::MvUtility::worldToUISpace(from.Position()), hud->GetOpenSlotGemPos(), "Dynamic_Icon_Goods_Gem",
        {GameRoot::Lifetime(), [menu] { GameRoot::OpenSlotAdSystem().ShowOpenSlotAd(menu); }});
}

// Work

void InGameRestaurantSlot::ChangeState(State next) {
    // Repeating the current state neither restarts the bar nor recalculates the times.
    if (next == state) return;
    if (progressUI) progressUI->Object().SetActive(false);
    if (next == State::Grow && progressUI) {
        // Placed and emptied before it is shown, so that the last rest's full bar does not flash
        // up.
        progressUI->UpdatePos();
        progressUI->UpdateValue(0);
        progressUI->Object().SetActive(true);
    } else if (next == State::Idle) {
        // Picks up a production time that changed in the record during work, ready for the next
        // dish.
        CalcProductionTime();
    }
    state = next;
}

void InGameRestaurantSlot::StartWork() {
    // The state is left alone: ReservtionWork has already set Process, which keeps other cooks
    // away while this one walks over.
    if (SlotAni) SlotAni->Play("Run", 0);
}

void InGameRestaurantSlot::EndWork() {
    // The rest in Grow counts from zero.
    deltaTime = 0;
    const bool oneAtATime = work_type == kWorkTypeOneAtATime;
    if (SlotAni) SlotAni->Play(oneAtATime ? "Idle" : "Grow", 0);
    ChangeState(oneAtATime ? State::Idle : State::Grow);
}

void InGameRestaurantSlot::OnFrame() {
    if (state != State::Grow) return;
    // A GrowTime of zero gives a full bar instead of a division by zero.
    if (progressUI) progressUI->UpdateValue(GrowTime > 0 ? deltaTime / GrowTime : 1);
    // Tested before this frame's time is added: with a GrowTime of 2 and frames of 0.5, the values
    // seen are 0, 0.5, 1, 1.5 and 2, so the rest ends on the fifth frame.
    if (deltaTime >= GrowTime) {
        deltaTime = 0;
        if (SlotAni) SlotAni->Play("Idle", 0);
        // Idle first, so that this slot can be chosen when work is handed out next.
        ChangeState(State::Idle);
        if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
    }
    deltaTime += Time::Delta();
}

void InGameRestaurantSlot::CalcProductionTime() {
    const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroupIdx());
    if (!data) return;
    // The record's time means cooking on type 1 and resting on the others. With 10 in the record
    // and a machine_work_time of 2, type 1 cooks for 10 seconds, while type 2 cooks for 2 and
    // rests for 10.
    if (work_type == kWorkTypeOneAtATime) {
        ProductionTime = data->ProductionTime;
    } else {
        ProductionTime = static_cast<float>(machine_work_time);
        GrowTime = data->ProductionTime;
    }
}

// Value

void InGameRestaurantSlot::OnChangeLevel(int level) {
    const auto row = MachineUpgrades::GetUpgradeData(SlotGroupIdx(), level);
    // A level without a row keeps the last value.
    if (!row) return;
    const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroupIdx());
    // A row value of 500 with a buff of 3 gives 1500; without a record the factor is 1.
    ObjectValue = row->ObjectValue * (data ? data->ValueBuff_Big() : BigInt(1));
}

void InGameRestaurantSlot::OnChangeBuff() {
    const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroupIdx());
    OnChangeLevel(data ? data->Level() : 1);
}

// Taps

void InGameRestaurantSlot::ClickSlot() {
    // Taps are hooked up in OnCreate, so one can come before Init has set the group.
    if (!SlotGroup) return;
    if (state == State::WaitOpen) {
        // One tap opens the waiting boxes through the group, not just this one.
        SlotGroup->OpenAllBox();
    } else {
        SlotGroup->ClickSlot();
    }
}

void InGameRestaurantSlot::ClickEffect(const std::string& id) {
    if (!isAvailable() || !SlotAni) return;
    // The yoyo returns to the pose it started from, so a quick second tap has to start from rest
    // or the machine would stay shifted or squashed.
    ResetClickEffect();
    SceneObject& look = SlotAni->Object();
    const Callback<> reset{this, [this] { ResetClickEffect(); }};
    // Two loops of 0.1 seconds: up by 0.1 and back again, while the second sequence squashes the
    // machine over the same time. Both carry the caller's id.
    Tweens::Sequence(this)
        .Append(Tweens::LocalMoveY(look, originPos.y + kClickLift, kClickSeconds).SetEase(Ease::OutQuad))
        .SetLoops(2, LoopType::Yoyo)
        .SetId(id)
        .OnKill(reset);
    Tweens::Sequence(this)
        .Append(Tweens::Scale(look, originScale * kClickSquash, kClickSeconds).SetEase(Ease::OutQuad))
        .SetLoops(2, LoopType::Yoyo)
        .SetId(id)
        .OnKill(reset);
}

void InGameRestaurantSlot::ResetClickEffect() {
    if (!SlotAni) return;
    SlotAni->Object().SetLocalPosition(originPos);
    SlotAni->Object().SetLocalScale(originScale);
}

void InGameRestaurantSlot::OnDestroy() {
    if (BoxObj) BoxObj->Object().Destroy();
}

bool InGameRestaurantSlot::IsLastOfMachine() const {
    // Indexes count from 0, so with a MaxSlotCount of 3 the last slot is number 2.
    return SlotGroup && slotIdx + 1 == SlotGroup->MaxSlotCount();
}

void InGameRestaurantSlot::SetTappable(bool value) {
    // A slot without a collider is left as it is.
    if (BoxCollider* collider = Object().Get<BoxCollider>()) collider->SetEnabled(value);
}
