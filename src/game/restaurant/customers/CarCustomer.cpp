/*
 * Takes a car through the drive-through on three paths: in to the order window, on to the pickup
 * point, and out. The frame step moves it only in Enter, Wait and Out; at the end of the first two
 * paths it stops in WaitOrder or WaitFood. CreateOrder and ReceiveFood, called from outside, then
 * start the next path. The order lines made in CreateOrder are shared by the bubbles, which show
 * them, and by ReceiveFood, which works them off. Model and bubbles load separately, so the
 * bubbles are anchored again once the model is there.
 */
#include "game/restaurant/customers/CarCustomer.h"
#include "game/restaurant/customers/LookSprites.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Format.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/CharacterParts.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameOrderUI.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

REGISTER_COMPONENT(CarCustomer);

namespace {

// Also sets the number of bubbles, so raising it keeps one bubble for each line.
constexpr int kMaxEntries = 4;
// Car_Customer_1 up to Car_Customer_4 are the last resort when a look is not in the catalogue, so
// all four have to exist there.
constexpr int kEverydayCars = 4;
/// One bubble for each line that a car may order.
constexpr int kOrderBubbles = kMaxEntries;
/// A car's bubbles are drawn at this share of a guest's: its four lines then stand apart in two rows over it, and
/// apart from those of the car queued behind it, which stops 1.4 units from the order window.
constexpr float kOrderBubbleScale = 0.7f;
constexpr char kWait[] = "Wait";

// Both ends are included. Random::Range leaves its upper end out, hence the 1 added here:
// Between(1, 4) can give 4.
int Between(int from, int to) {
    return Random::Range(from, to + 1);
}

}  // namespace

void CarCustomer::Init(InGameRestaurantStage& stage, int createOrder, int group) {
    CustomerType = Type::Car;
    ICustomer::Init(stage, createOrder, group);
    // The front holds the paths, so it must be known before the first one is started.
    IngameFront = stage.GetFront();
    StartPath(IngameFront ? IngameFront->EnterPath.Get() : nullptr);
    state = State::Enter;
    // Cars made in one batch would otherwise start on top of each other: number 0 leaves at once,
    // number 2 after two spacings.
    moveDelay = static_cast<float>(createOrder) * kBatchSpacing;
    TargetTime = 0;
    bMoveWait = false;
}

SceneObject& CarCustomer::GetOrderTrans() const {
    InGameRestaurantFront* front = IngameFront.Get();
    // Falls back on the car itself, so callers get a usable place even without a front or its
    // marker. The two getters below do the same.
    return front && front->StaffTrans ? *front->StaffTrans : Object();
}

SceneObject& CarCustomer::GetReceiveTrans() const {
    InGameRestaurantFront* front = IngameFront.Get();
    return front && front->ReceiveStaffTrans ? *front->ReceiveStaffTrans : Object();
}

SceneObject& CarCustomer::GetOrderLineTrans() const {
    InGameRestaurantFront* front = IngameFront.Get();
    return front ? front->Object() : Object();
}

void CarCustomer::SetWait() {
    state = State::Wait;
    CheckSetAni(state);
}

// The state passed in need not be the car's own: DriveToPickup passes WaitFood for a car that has
// stopped in the queue but is still in Wait.
void CarCustomer::CheckSetAni(State asIn) {
    const bool standing = asIn == State::WaitEnter || asIn == State::WaitOrder || asIn == State::Wait ||
                          asIn == State::WaitFood || asIn == State::WaitOut;
    // A car that has no standing pose keeps its heading.
    if (standing && CharAni && CharAni->HasState(kWait, 0) && !CharAni->IsInState(kWait)) CharAni->Play(kWait, 0);
}

// Takes degrees from atan2 and the pose now playing; an empty result means keep that pose. The
// order of the tests matters, as the exact headings come before the turns. From "Right", an angle
// of -3 gives "TurnRight"; on the next frame the same angle gives nothing, so the turn plays on.
// At -90 the car shows "Top", and from there -95 gives "TurnRightBottom".
std::string_view CarCustomer::DrivingState(float angle, std::string_view current) {
    if (angle == 0) return "Right";
    if (angle >= 179) return "Left";
    if (angle > -5 && current == "Right") return "TurnRight";
    if (angle >= -90.1f && angle <= -90) return "Top";
    if (angle < -89 && (current == "Top" || current == "TurnRight")) return "TurnRightBottom";
    return {};
}

void CarCustomer::SetAni(float angle) {
    if (!CharAni) return;
    const std::string_view next = DrivingState(angle, CharAni->CurrentState().name);
    // A pose that already plays is not started again, or it would stick at its first frame.
    if (!next.empty() && !CharAni->IsInState(next)) CharAni->Play(next, 0);
}

void CarCustomer::OnFrame() {
    // Stands before the test for a path or a pause, so a paused or waiting car still keeps its
    // bubbles clear of the HUD.
    KeepOrderClearOfHud();
    if (!CurPath || isPause) return;
    switch (state) {
        case State::Enter: return DriveIn();
        case State::Wait: return DriveToPickup();
        case State::Out: return DriveOut();
        default: return;
    }
}

void CarCustomer::DriveIn() {
    if (moveDelay > 0) {
        moveDelay -= Time::Delta();
        return;
    }
    const Vec2 before = PlaceOnPath();
    // TargetTime is how far along the path the car may go, and Init starts it at 0. With a target
    // of 4 on a path of 10 the car holds at 4, still in Enter, and drives on once the target is
    // raised. Only the full duration counts as having arrived.
    if (deltaTime >= TargetTime) {
        if (deltaTime >= CurPath->TotalDuration()) {
            state = State::WaitOrder;
            // The next path is timed from its own start.
            deltaTime = 0;
            // Called after the state has changed, so that staff looking for work find a car that
            // is ready to order.
            if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
            CheckSetAni(state);
        }
        return;
    }
    const Vec2 after = Object().Position();
    SetAni(std::atan2(after.y - before.y, after.x - before.x) / kDegreesToRadians);
    AdvancePath();
}

void CarCustomer::DriveToPickup() {
    const Vec2 before = PlaceOnPath();
    const Vec2 after = Object().Position();
    const bool stood = IsSameSpot(before, after);
    // It has just stopped in the queue.
    if (stood && !bMoveWait) CheckSetAni(State::WaitFood);
    // Remembers whether the car stood on the last frame, so the standing pose is set once for each
    // stop.
    bMoveWait = stood;
    if (deltaTime >= TargetTime) {
        if (deltaTime >= CurPath->TotalDuration()) {
            state = State::WaitFood;
            deltaTime = 0;
            CheckSetAni(state);
            OfferSewingTutorial({2, 2}, {0.5f, 0.5f});
            if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
        }
        return;
    }
    // A standing car would give an angle of 0 and turn to "Right"; without a change in x the pose
    // is left alone.
    if (after.x != before.x) SetAni(std::atan2(after.y - before.y, after.x - before.x) / kDegreesToRadians);
    AdvancePath();
}

void CarCustomer::DriveOut() {
    const Vec2 before = PlaceOnPath();
    // No TargetTime is asked on the way out: nothing queues here, and only the end of the path
    // stops the car.
    if (IsAtPathEnd()) {
        PlayServingEventCatOnExit();
        // The handler may take the car away, so nothing is done with it afterwards.
        OnEnd.CallOnce();
        return;
    }
    const Vec2 after = Object().Position();
    if (after != before) SetAni(std::atan2(after.y - before.y, after.x - before.x) / kDegreesToRadians);
    AdvancePath(kExitSpeedFactor);
}

// With 2 slots the start is 3. A production time within the first limit makes it 4, and one within
// the second keeps the whole of it; otherwise 1 is taken off. A machine beyond both limits is thus
// ordered 1 or 2 times, and one within both 1 to 4 times.
int CarCustomer::CountFor(int menu) const {
    const auto slot = GameRoot::UserData().CurMode->StageData.FindSlot(menu);
    // A menu without a slot counts as one slot with no production time, so it passes as quick if
    // the limits are not negative.
    const int slots = slot ? slot->SlotCount() : 1;
    const float production = slot ? slot->ProductionTime : 0;
    // Quick machines let a car take one or two more.
    int most = slots + 1;
    if (production <= static_cast<float>(Morvasta::Define::ValueOr("drivethrough_additional_order_cooktime_1", 0))) {
        ++most;
    }
    const bool quick =
        production <= static_cast<float>(Morvasta::Define::ValueOr("drivethrough_additional_order_cooktime_2", 0));
    // The lower bound of 1 keeps the range valid when there are no slots and the machine is slow.
    return Between(1, quick ? most : std::max(most - 1, 1));
}

void CarCustomer::CreateOrder() {
    std::vector<int> candidates;
    for (const auto& [machine, slot] : GameRoot::UserData().CurMode->StageData.SlotState) {
        // Only machines with at least one slot can be ordered from.
        if (slot && slot->SlotCount() >= 1) candidates.push_back(machine);
    }
    const int n = static_cast<int>(candidates.size());
    const int featured = GameRoot::UserData().CurMode->MainFoodData.SelectFood();
    std::vector<int> menus;
    if (n == 0) {
        menus.push_back(FallBackOnFirstMachine());
    } else {
        // One machine gives one line; more give at least two. With six machines the draw is 2 to
        // 6, and 4, 5 and 6 all end as 4, so three draws in five give a full order.
        const int entries = std::min(n < 2 ? Between(1, n) : Between(2, n), kMaxEntries);
        if (featured < 1) {
            // Without a featured food, each line is a different menu.
            for (int at : Morvasta::MvUtility::GetRandListExceptDuplication(0, n - 1, entries)) {
                menus.push_back(candidates[at]);
            }
        } else {
            const auto found = std::find(candidates.begin(), candidates.end(), featured);
            // A featured food that is not among the candidates hands its part to the first of
            // them.
            const int featuredAt = found == candidates.end() ? 0 : static_cast<int>(found - candidates.begin());
            for (int i = 0; i < entries; ++i) {
                int at = featuredAt;
                // The draw runs from 0 to 99, so a rate of 30 gives the featured food 30 lines in
                // 100. Lines are drawn one by one, and the same menu can appear more than once.
                if (Random::Range(0, 100) >= GameRoot::MainFoodSystem().hit_menu_rate) {
                    // Drawn again until it differs from the featured food. With a single candidate
                    // that could never end, which is why the loop asks for two.
                    at = Random::Range(0, n);
                    while (n >= 2 && at == featuredAt) at = Random::Range(0, n);
                }
                menus.push_back(candidates[at]);
            }
        }
    }
    for (int menu : menus) OrderFoodList.push_back({.MenuIdx = menu, .OrderCount = CountFor(menu)});
    RefreshOrderUI();
    SoundPlayer::SpacePlaySound("effect_bubble", Object());
    // State and path change before staff and queue are told, so both find this car on its way and
    // the order window free.
    state = State::Wait;
    StartPath(IngameFront ? IngameFront->OrderPath.Get() : nullptr);
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        restaurant->ActionNextStaff();
        restaurant->MoveCar();
    }
}

void CarCustomer::ReceiveFood(int menu, const BigInt& paid) {
    if (OrderInfo* entry = FindEntry(menu, &OrderInfo::CompleteCount)) --entry->CompleteCount;
    if (InGameRestaurantFront* front = IngameFront.Get()) front->ShowValueEffect(paid);
    // Everything below happens once, with the delivery that completes the order.
    if (!IsOrderComplete()) return;
    StartPath(IngameFront ? IngameFront->ExitPath.Get() : nullptr);
    state = State::Out;
    if (FoodItemImg) FoodItemImg->Object().SetActive(false);
    if (isEventCustomer && ClothIdx > 0 && SewingOpen()) BringCloth();
    // Cleared whether or not a cloth was given, so the same one cannot be handed over twice.
    ClothIdx = -1;
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::ClearOrder, 1, true);
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        restaurant->MoveCar();
        // Each car that leaves is replaced by one new car. The queue closes up now, and moves
        // again through the callback for the newcomer.
        restaurant->CreateCar(0, {restaurant, [restaurant] { restaurant->MoveCar(); }});
    }
    RefreshOrderUI();
}

void CarCustomer::LeaveTip(int, const TipGiven& tip) {
    if (InGameRestaurantFront* front = IngameFront.Get()) front->AddTip(tip.price, tip.critical, tip.unique);
}

void CarCustomer::LoadShowUI() {
    if (!OrderUIs.empty()) return;
    // Sized before the first load, so each callback finds its place whatever order the bubbles
    // arrive in.
    OrderUIs.resize(kOrderBubbles);
    for (int index = 0; index < kOrderBubbles; ++index) {
        GameRoot::UISystem().LoadFloatingUI<InGameOrderUI>({bubbleLoads, [this, index](InGameOrderUI& bubble) {
                                                                OrderUIs[index] = bubble;
                                                                // The car drives on with its order showing.
                                                                bubble.TrackingPos = true;
                                                                bubble.Init(BubbleAnchor(index));
                                                                bubble.SetDir(index);
                                                                bubble.PackTogether(kOrderBubbleScale);
                                                                bubble.Object().SetActive(false);
                                                                // The order may have been made while the bubble was
                                                                // loading; this fills it in.
                                                                RefreshOrderUI();
                                                            }});
    }
}

// Tries the model's own anchor, inactive ones included, then the car's list, then the car itself,
// so the result is never null.
SceneObject* CarCustomer::BubbleAnchor(int index) const {
    if (CharacterObj) {
        if (const auto* anchors = CharacterObj->GetInChildren<CharacterCustomComponent>(Search::IncludeInactive)) {
            if (SceneObject* point = anchors->GetOrderTrans(index)) return point;
        }
    }
    if (index < static_cast<int>(OrderTrans.size()) && OrderTrans[index]) return OrderTrans[index].Get();
    return &Object();
}

void CarCustomer::RefreshOrderUI() {
    for (int index = 0; index < static_cast<int>(OrderUIs.size()); ++index) {
        InGameOrderUI* bubble = OrderUIs[index].Get();
        if (!bubble) continue;
        // Bubbles beyond the last line are emptied with a count of 0.
        if (index >= static_cast<int>(OrderFoodList.size())) {
            bubble->SetCount(0);
            continue;
        }
        const OrderInfo& entry = OrderFoodList[index];
        bubble->SetOrderItem(entry.MenuIdx);
        bubble->SetBgColor(IsUnique());
        bubble->SetCritic(false);
        bubble->SetCount(entry.RemainCount());
    }
}

void CarCustomer::KeepOrderClearOfHud() {
    // What the shown bubbles cover at rest on their anchors, together.
    std::optional<Rect> block;
    const InGameOrderUI* shown = nullptr;
    for (const Ref<InGameOrderUI>& bubble : OrderUIs) {
        if (!bubble || !bubble->Object().IsActiveInHierarchy() || !bubble->Followed()) continue;
        const Vec2 anchor = bubble->Followed()->Position();
        // Measured at rest, without the offset set below; otherwise each frame would correct the
        // last one's correction and the bubbles would swing.
        const Rect area = bubble->RestingArea();
        const Rect at{anchor + area.min, anchor + area.max};
        block = block ? block->Union(at) : at;
        // Any one of the shown bubbles will do for the screen mapping; the last one found is used
        // for the whole block.
        shown = bubble.Get();
    }
    // Stays zero when nothing is in the way, which brings the bubbles back to their anchors.
    Vec2 offset{0, 0};
    const HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    if (block && hud) {
        const Affine toScreen = orderMapping.Of(shown->Object());
        const Rect onScreen = toScreen.Apply(*block);
        // Down from under a bar first, then aside from a side button that this brings it level with, as one bubble
        // does; the lines keep their places within the block.
        const float offBar = InGameFloatingUI::BarSlide(onScreen, hud->BarAreasOfThisFrame());
        const Rect lowered{onScreen.min + Vec2{0, offBar}, onScreen.max + Vec2{0, offBar}};
        const Vec2 slide{InGameFloatingUI::SideSlide(lowered, hud->SideButtonAreasOfThisFrame()), offBar};
        if (slide != Vec2{0, 0}) {
            const Affine fromScreen = toScreen.Inverse();
            const Vec2 middle = onScreen.Center();
            // Mapping two points and taking the difference leaves only the movement, without the
            // mapping's own shift. If one unit covers 100 pixels, a slide of 50 becomes 0.5 units.
            offset = fromScreen.Apply(middle + slide) - fromScreen.Apply(middle);
        }
    }
    // Hidden bubbles get the offset too, so one that appears later is already in line with the
    // rest.
    for (const Ref<InGameOrderUI>& bubble : OrderUIs) {
        if (bubble) bubble->SetFollowOffset(offset);
    }
}

std::string CarCustomer::ChooseLook() const {
    const int stage = GameRoot::UserData().CurMode->StageData.StageIdx;
    const Morvasta::StageSetData* row = Morvasta::StageSet::GetData(stage).Get();
    // No row, or a negative count, means the stage has no cars of its own and draws from the
    // general ones.
    if (!row || row->specific_customer_count < 0) {
        return Format("Car_Customer_{0}", Between(1, std::max(Morvasta::Define::ValueOr("car_type_count", 1), 1)));
    }
    int region = row->region;
    // A stage built on another stage's prefab takes its cars from that stage's region, if that row
    // exists.
    if (row->stage != row->prefab_idx) {
        if (const auto* prefab = Morvasta::StageSet::GetData(row->prefab_idx).Get()) region = prefab->region;
    }
    // Region 3 with a count of 2 gives Car_Customer_Region3_1 or Car_Customer_Region3_2. A count
    // of 0 is treated as 1.
    return Format("Car_Customer_Region{0}_{1}", region, Between(1, std::max(row->specific_customer_count, 1)));
}

void CarCustomer::LoadCharacter() {
    // Drawn before the sewing test, because a unique car is never an event car.
    UniqueIdx = GetUniqueRandomIdx();
    isEventCustomer = false;
    ClothIdx = -1;
    if (!IsUnique() && SewingOpen()) {
        const int stage = GameRoot::UserData().CurMode->StageData.StageIdx;
        const Morvasta::StageSetData* row = Morvasta::StageSet::GetData(stage).Get();
        // A percentage against a draw of 0 to 99: 30 makes 30 cars in 100 event cars, and 0 makes
        // none.
        if (row && Random::Range(0, 100) < row->sewing_customer_theme) {
            isEventCustomer = true;
            ClothIdx = ProjectUtility::GetEarnCloth();
        }
    }
    // A car that already has a model keeps its look; only the icon follows the new draws above.
    if (CharacterObj) return RefreshHeadIcon();
    std::string look = ChooseLook();
    // A region that has no cars of its own yet gets the everyday ones.
    if (!Catalogue::Exists(look)) look = Format("Car_Customer_{0}", Between(1, kEverydayCars));
    LoadModel(look, [this](SceneObject& model) { Dress(model); });
}

void CarCustomer::Dress(SceneObject& model) {
    RebindLookSprites(model, [](const std::string& name) { return Config::GetCarImg(name); });
    RefreshHeadIcon();
    // Bubbles that arrived before the model sit on a fallback anchor and move to the model's here.
    // Those still loading pick the right one themselves in LoadShowUI.
    for (int index = 0; index < static_cast<int>(OrderUIs.size()); ++index) {
        if (OrderUIs[index]) OrderUIs[index]->Init(BubbleAnchor(index));
    }
}
