/*
 * Runs a single restaurant cat as a small state machine and works out how fast and how well it
 * works. WalkTo plans a route, OnFrame moves the cat along it, and on arrival NextAction carries
 * the task on. EndTask puts the cat back to waiting, or closes it if its time is up, and calls
 * ActionNextStaff so that new work is handed out. Walking speed, production speed, critical chance
 * and instant-make chance are kept as ready values, worked out in Init and again when a buff
 * changes. The cat's floating UI and character are separate objects that OnDestroy takes down with
 * it.
 */
#include "game/restaurant/staff/IStaff.h"

#include <algorithm>
#include <limits>

#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/paths/InGameAstar.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/restaurant/ui/InGameProgress.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"

namespace {

using Target = BuffSystem::BuffTarget;
using AdventureBuff = Config::E_DAILYADVENTURE_BUFF_TYPE;

/// A walker has reached a cell this close to its centre.
constexpr float kReachedCell = 0.001f;
/// An idle cat stands this long before it settles into its waiting pose.
constexpr float kSettleSeconds = 0.1f;
/// A dish made on the spot takes no longer than this.
constexpr float kDirectMakeSeconds = 0.1f;

// On the other stage types TakePlace gives cashiers spawn places of their own.
bool UsesOneSpawnGroup(Config::StageType type) {
    return type == Config::StageType::Diner || type == Config::StageType::DriveDiner;
}

/// A draw from 0 to 99 below `percent`.
bool Chance(int percent) {
    // With 25, draws 0 to 24 succeed. Zero or less never succeeds, and 100 or more always does, so
    // summed ratios need no clamping.
    return Random::Range(0, 100) < percent;
}

}  // namespace

void IStaff::Describe(Fields& fields) {
    fields.Links("LockObj", LockObj);
    fields.Links("UnLockObj", UnLockObj);
    fields.Link("ProgressTrans", ProgressTrans);
    fields.Link("ObjectValueTrans", ObjectValueTrans);
    fields.Link("CharRoot", CharRoot);
    fields.Link("BoxRoot", BoxRoot);
    fields.Link("RapidProgressTrans", RapidProgressTrans);
    fields.Method("OnClick", [this] { OnClick(); });
}

// The order matters: whose cat it is must be settled before the speed and buff calculations, which
// read bSelf and isHelperStaff, and the cat must be placed before SetCurPos claims its spot.
void IStaff::Init(InGameRestaurantStage& stage, int index, int eventstaffIdx, bool isSelf, bool isClosed, bool isHelper,
                  bool isAds) {
    ShowUI();
    // The default time means no end. EndTask and AddAdTimes both read it that way.
    EndTime = {};
    stateChanged = false;
    state = isClosed ? State::Closed : State::Idle;
    isAdsStaff = isAds;
    isHelperStaff = isHelper;
    HelperIndex = isHelper ? GameRoot::UserData().HelperData.InviteHelper() : -1;
    removing = false;
    EventStaffIdx = eventstaffIdx;
    isEventStaff = (index < 0) == (eventstaffIdx < 0);
    IngameStage = stage;
    FoodInfo.reset();
    bSelf = isSelf;
    // The first stage's guide points at the cat that is not the player's.
    if (!bSelf && GameRoot::CurGameType() == GameType::Main && GameRoot::UserData().CurMode->StageData.StageIdx == 1) {
        Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::Stage1_FirstStaff);
    }

    // A percentage that MakeDish adds to the critical price: 200 alone doubles the value.
    costume_ability403_value = static_cast<float>(Morvasta::Define::ValueOr("costume_ability403_value", 200));
    // Turned from percent into units: 100 gives 1, 150 gives 1.5. It has to be set before
    // FollowStaffSpeed, since CalculateSpeed uses it as the fallback base and as the scale for
    // buffs.
    crew_default_speed = static_cast<float>(Morvasta::Define::ValueOr("crew_move_speed", 100)) / 100;
    FollowStaffSpeed();
    LoadCharacter();
    if (isClosed && !IsHireSpot()) LoadBox();
    SetLockObj();
    TakePlace(index, eventstaffIdx);
    SetCurPos();
    if (isHelperStaff) InitHelper();
    if (IsRapidCat()) InitRapidCat();

    SubscribeBuff();
    if (const TreatSystem::TreatPtr treat = GameRoot::TreatSystem().Find(TreatSystem::UnitiedTreatIdx)) {
        treat->isActive.Subscribe(this, [this](bool active) {
            // The current animation is set again, so that the cat's look follows the treat at once
            // and not at its next change of state.
            treatActive = active;
            SetAni(state, curDir);
        });
    }
}

// With saved staff data the speed follows each change of SpeedProperty. Without it there is
// nothing to follow, and the speed is worked out once from the default.
void IStaff::FollowStaffSpeed() {
    const auto data = GameRoot::UserData().CurMode->StageData.FindStaff(static_cast<int>(StaffType));
    if (!data) return CalculateSpeed();
    data->SpeedProperty.Subscribe(this, [this] { CalculateSpeed(); });
}

// Two negative numbers mean a cat on the event spot: it starts closed, gets the rapid UI and joins
// the list for ad time. It returns early so that the ordinary placing below does not move it off
// that spot.
void IStaff::TakePlace(int index, int eventstaffIdx) {
    if (index < 0 && eventstaffIdx < 0) {
        if (SceneObject* spot = IngameStage->GetEventStaffSpawnTrans()) Object().SetPosition(spot->Position());
        state = State::Closed;
        LoadRapidUI();
        LoadRapidProgress(false);
        JoinAdTimes();
        return;
    }
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    // Closed staff of the same type shift the place: index 2 with 1 closed gives place 3.
    const int spawn = index + (restaurant ? restaurant->GetClosedStaff(StaffType) : 0);
    const Config::StageType type = restaurant ? restaurant->StageType : Config::StageType::Diner;
    const bool cashierSpots = !UsesOneSpawnGroup(type) && StaffType == Config::StaffType::Cashier;
    SceneObject& spot = cashierSpots ? IngameStage->GetCashierSpawnTrans(spawn) : IngameStage->GetSpawnTrans(spawn);
    Object().SetPosition(spot.Position());
}

void IStaff::SetAdsStaff(bool adsStaff, std::pair<int, int> key) {
    isAdsStaff = adsStaff;
    adsKey = key;
}

// Asking for the current state changes nothing, so a walk is not planned again from here; WalkTo
// handles that case itself. For a helper stateChanged is set before that test, so it notes even a
// repeated request. A real change hides the progress bar and restarts both timers.
void IStaff::ChangeState(State next) {
    if (isHelperStaff) stateChanged = true;
    if (next == state) return;
    if (progressUI) progressUI->Object().SetActive(false);
    waitTime = 0;
    deltaTime = 0;
    state = next;
    switch (next) {
        case State::Move: PlanWalk(); break;
        case State::Process: ShowProgress(0); break;
        case State::Idle:
        case State::Get: SetAni(next, dir); break;
        case State::Closed:
        // Wait sets no pose here: OnFrame does so after kSettleSeconds, so a cat that gets work
        // straight away does not flicker through it.
        case State::Wait: break;
    }
}

// Builds the route from where the cat stands now to TargetPosition, which must be set beforehand.
// CurTargetNode is the point being walked to, and MoveNodeList holds only those after it.
void IStaff::PlanWalk() {
    MoveNodeList.clear();
    CurTargetNode.reset();
    const Vec2 here = Object().Position();
    const InGameAstar::NodeList* nodes =
        IngameStage && IngameStage->Astar ? IngameStage->Astar->FindPath(here, TargetPosition) : nullptr;
    if (nodes) {
        for (const InGameAstar::Node* node : *nodes) MoveNodeList.push_back(node->WorldPos);
        // The first node is the cell the cat is already on, and heading for its centre could mean
        // a step backwards. A path A, B, C becomes B, C. A single node is kept, so that there is
        // still a target.
        if (MoveNodeList.size() > 1) MoveNodeList.pop_front();
    } else {
        // A spot off the grid, or walled in: the cat walks straight there rather than stand forever.
        MoveNodeList.push_back(TargetPosition);
    }
    CurTargetNode = MoveNodeList.front();
    MoveNodeList.pop_front();
    dir = GetDir(here, *CurTargetNode);
    SetAni(State::Move, dir);
}

// The target and the arrival action are stored before the state changes, because entering Move
// plans the route at once. A new call during a walk replaces both and plans again from the current
// position.
void IStaff::WalkTo(Vec2 position, Callback<> onArrival) {
    TargetPosition = position;
    NextAction = std::move(onArrival);
    // ChangeState would ignore a change from Move to Move, so the new route is planned directly.
    if (state == State::Move) {
        PlanWalk();
    } else {
        ChangeState(State::Move);
    }
}

// A pause stops the walk and the settling time alike. A cat in Move without a target node does
// nothing.
void IStaff::OnFrame() {
    if (isPause) return;
    if (state == State::Move && CurTargetNode) return Walk();
    if (state == State::Wait) {
        waitTime += Time::Delta();
        // The timer restarts on each change of state. With frames of 0.06 seconds the pose is set
        // on the second frame, at 0.12. The stored direction keeps the cat facing as it last did.
        if (waitTime > kSettleSeconds) SetAni(State::Wait, dir);
    }
}

// Takes one step per frame: at speed 2 and a frame of 0.1 seconds, at most 0.2. Reaching a node
// only picks the next one, and the walk goes on in the following frame.
void IStaff::Walk() {
    const Vec2 next = MoveTowards(Object().Position(), *CurTargetNode, Time::Delta() * Speed.Value());
    Object().SetPosition(next);
    if (Distance(next, *CurTargetNode) >= kReachedCell) return;
    if (!MoveNodeList.empty()) {
        CurTargetNode = MoveNodeList.front();
        MoveNodeList.pop_front();
        SetAni(state, GetDir(next, *CurTargetNode));
        return;
    }
    // Cleared before the arrival action runs, since that action may start a walk and set a new
    // target.
    CurTargetNode.reset();
    if (NextAction) {
        // The arrival may start the next walk at once, so it is taken out before it runs.
        NextAction.CallOnce();
        return;
    }
    // A walk without an arrival action ends in waiting, and the restaurant is asked for work.
    ChangeState(State::Wait);
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}

// Claims the place before walking there, which is what IsClaimedByOther looks at. If the cat
// already stands there, no walk starts and the state stays as it is.
void IStaff::MoveEmptyPos(Vec2 position) {
    CurPos = position;
    TargetPosition = position;
    NextAction = {this, [this] {
                      ChangeState(State::Wait);
                      // Work may have come up while it walked, and nobody else asks for it.
                      if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
                  }};
    if (IsSameSpot(Object().Position(), position)) return;
    ChangeState(State::Move);
}

// The direction is stored as well as shown, so that a later waiting pose keeps it.
void IStaff::Face(Vec2 from, Vec2 to, State shown) {
    dir = GetDir(from, to);
    SetAni(shown, dir);
}

// The buffs add up to a divisor, so larger values mean shorter work: a ProductionTime of 6 with
// 1.25 from buffs and 0.25 from the customer takes 6 / 1.5 = 4 seconds. The sum must stay above
// zero. Each call draws the instant-make chance anew, so ask once per dish and keep the answer.
float IStaff::WorkTimeAt(const InGameRestaurantSlot& slot) const {
    if (isDirectMake()) return kDirectMakeSeconds;
    return slot.ProductionTime * 1 / (ProductionTimeBuffValue + CustomerProductSpeed);
}

// Works in whole percent on BigInt and multiplies before dividing, so small values survive: 5 at
// 150 percent is 750 / 100 = 7. A dish of 1000 with factor 1.5 is worth 1500; if critical, with a
// price buff of 50 and the costume value of 200, it is worth 250 percent of that, 3750.
Config::FoodInfo IStaff::MakeDish(const InGameRestaurantSlot& slot) const {
    // Drawn once and kept, so that the price and the flag handed on with the dish agree.
    const bool critical = isCritical();
    const BuffSystem& buffs = GameRoot::BuffSystem();
    const int staffFactor = static_cast<int>(buffs.GetValueForAllStaff(isHelperStaff, isEventStaff) * 100);
    BigInt value = slot.ObjectValue * BigInt(staffFactor) / BigInt(100);
    if (critical) {
        const float price = buffs.GetBuffValue(BuffSystem::BuffType::AllStaffCriticalPrice, Target::AllStaff);
        value = value * BigInt(static_cast<int>(price + costume_ability403_value)) / BigInt(100);
    }
    return {slot.SlotGroupIdx(), value, critical};
}

// Only the player's own cat can hand over to a delivery pet. Null means that the cat delivers the
// dish itself, or that the restaurant is stopped.
IPet* IStaff::AvailableCourier() const {
    if (!bSelf || GameRoot::UserData().EquipPets.Items().empty()) return nullptr;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant || restaurant->isStopped) return nullptr;
    IPet* pet = restaurant->GetActivePetBySkill(static_cast<int>(IPet::SkillType::Delivery));
    return pet && pet->skillAvailable ? pet : nullptr;
}

void IStaff::CountServing() {
    // Stops at the largest int, as one more would overflow.
    if (ServeCount.Value() < std::numeric_limits<int>::max()) ServeCount = ServeCount.Value() + 1;
}

// The end time is checked here, after a task, so a cat whose time runs out during one still
// finishes it.
void IStaff::EndTask() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    const bool stays = EndTime == DateTime() || TimeSystem::GetCurTime() < EndTime;
    // The state is set before work is handed out: a cat that stays can be chosen again right away,
    // and one whose time is up is already closed.
    ChangeState(stays ? State::Wait : State::Closed);
    if (restaurant) restaurant->ActionNextStaff();
    if (stays) return;
    if (IsRapidCat()) {
        EndStaff(ForgetRapidHire());
        if (restaurant && IngameStage) IngameStage->UpdateEventStaff();
        return;
    }
    if (isHelperStaff) EndStaff(false);
}

// The customer is remembered only if unique, and the reference is cleared otherwise. The bonuses
// are overwritten each time, so those of the previous customer do not carry over to the next dish.
void IStaff::SetTargetUniqueCustomer(ICustomer& customer) {
    targetUniqueCustomer = customer.IsUnique() ? Ref<ICustomer>(customer) : Ref<ICustomer>();
    const ICustomer::MakerBonus bonus = customer.GetMakerBonus();
    CustomerProductSpeed = bonus.productSpeed;
    CustomerDirectMakeRatio = bonus.directMakeRatio;
}

// Draws anew on each call, so two calls for one dish may differ.
bool IStaff::isCritical() const {
    // Everything is at its best while a critic visits.
    if (GameRoot::BadgeSystem().isActive.Value()) return true;
    return Chance(CriticalFoodRatio);
}

bool IStaff::isDirectMake() const {
    if (GameRoot::BadgeSystem().isActive.Value()) return true;
    // The cat's own chance and the customer's bonus are added: 10 and 15 make 25 percent.
    return Chance(DirectMakeRatio + CustomerDirectMakeRatio);
}

// Buffs add a share of crew_default_speed, not of the cat's own base: base 1.5, default 1 and a
// buff of 0.2 give 1.7, not 1.8. Upgrades and buffs therefore do not multiply each other.
void IStaff::CalculateSpeed() {
    const auto data = GameRoot::UserData().CurMode->StageData.FindStaff(static_cast<int>(StaffType));
    const float base = data ? data->StaffSpeed() : crew_default_speed;
    const BuffSystem& buffs = GameRoot::BuffSystem();
    float v = buffs.GetValueForStaffSpeed(StaffType, bSelf, isHelperStaff);
    const int adventure = ProjectUtility::GetDailyAdventureBuff(AdventureBuff::STAFF_MOVE_SPEED, -1);
    // The adventure buff is in percent, so 20 adds 0.2, and anything not above zero counts as no
    // buff. When it applies, it takes the place of the rapid cat's bonus.
    if (adventure > 0) {
        v += static_cast<float>(adventure) / 100;
    } else if (IsRapidCat()) {
        v += buffs.GetBuffValue(BuffSystem::RapidCat, BuffSystem::BuffType::RapidMoveSpeed, Target::RapidCat);
    }
    Speed = base + v * crew_default_speed;
}

// The result is part of the divisor in WorkTimeAt, so an adventure buff of 20 adds 0.2 to it and
// shortens the work.
void IStaff::CalculateProductionBuffValue() {
    const BuffSystem& buffs = GameRoot::BuffSystem();
    float value = buffs.GetValueForStaffProductionTime(StaffType, bSelf, isHelperStaff);
    const int adventure = ProjectUtility::GetDailyAdventureBuff(AdventureBuff::ALL_MENU_PRODUCT_SPEED, -1);
    if (adventure > 0) value += static_cast<float>(adventure) / 100;
    if (IsRapidCat()) {
        value += buffs.GetBuffValue(BuffSystem::RapidCat, BuffSystem::BuffType::RapidProductSpeed, Target::RapidCat);
    }
    ProductionTimeBuffValue = value;
}

// Adds up whole percentage points. Each source loses its fraction on its own, so 2.5 and 2.5 make
// 4, not 5. A cat takes its personal bonus from one branch only, as the player's own, as a helper
// or as a rapid cat. Pet bonuses do not count in a daily adventure.
void IStaff::CalculateCriticalRatio() {
    const BuffSystem& buffs = GameRoot::BuffSystem();
    const auto whole = [&buffs](BuffSystem::BuffIdx source, BuffSystem::BuffType type, Target target) {
        return static_cast<int>(buffs.GetBuffValue(source, type, target));
    };
    using Type = BuffSystem::BuffType;
    int ratio = whole(BuffSystem::Costume, Type::AllStaffCriticalRatio, Target::AllStaff);
    const int adventure = ProjectUtility::GetDailyAdventureBuff(AdventureBuff::STAFF_CRITICAL_RATIO, -1);
    if (adventure > 0) ratio += adventure;
    if (bSelf) {
        ratio += whole(BuffSystem::Costume, Type::MyStaffCriticalRatio, Target::MyStaff);
    } else if (isHelperStaff) {
        ratio += whole(BuffSystem::Helper, Type::MyStaffCriticalRatio, Target::MyStaff);
    } else if (IsRapidCat()) {
        ratio += whole(BuffSystem::RapidCat, Type::RapidCriticalRapio, Target::RapidCat);
    }
    if (GameRoot::CurGameType() != GameType::DailyAdventure) {
        ratio += whole(BuffSystem::Pet, Type::AllStaffCriticalRatio, Target::AllStaff);
        if (bSelf) ratio += whole(BuffSystem::Pet, Type::MyStaffCriticalRatio, Target::MyStaff);
    }
    CriticalFoodRatio = ratio;
}

// An ordinary cat starts from 0 and gains only from the adventure or from pets, which exclude each
// other by game type as far as the pet part goes.
void IStaff::CalculateDirectMakeRatio() {
    const BuffSystem& buffs = GameRoot::BuffSystem();
    const auto whole = [&buffs](BuffSystem::BuffIdx source, BuffSystem::BuffType type, Target target) {
        return static_cast<int>(buffs.GetBuffValue(source, type, target));
    };
    using Type = BuffSystem::BuffType;
    int ratio = 0;
    if (bSelf) {
        ratio = whole(BuffSystem::Costume, Type::MyStaffDirectProduct, Target::MyStaff);
    } else if (isHelperStaff) {
        ratio = whole(BuffSystem::Helper, Type::MyStaffDirectProduct, Target::MyStaff);
    } else if (IsRapidCat()) {
        ratio = whole(BuffSystem::RapidCat, Type::RapidDirectProduct, Target::RapidCat);
    }
    const int adventure = ProjectUtility::GetDailyAdventureBuff(AdventureBuff::STAFF_DIRECT_PRODUCT, -1);
    if (adventure > 0) ratio += adventure;
    if (GameRoot::CurGameType() != GameType::DailyAdventure) {
        ratio += whole(BuffSystem::Pet, Type::MyStaffDirectProduct, Target::AllStaff);
    }
    DirectMakeRatio = ratio;
}

// One handler serves both added and removed buffs, because values are worked out afresh from the
// whole list and nothing has to be undone. The full calculation at the end gives the starting
// values.
void IStaff::SubscribeBuff() {
    const auto& list = GameRoot::BuffSystem().BuffList();
    const auto route = [this](const BuffSystem::BuffPtr& buff) {
        if (buff) UpdateBuff(buff->BuffType);
    };
    list.added.Add(this, route);
    list.removed.Add(this, route);
    // The list is rebuilt whole on a change of stage or mode.
    list.reset.Add(this, [this] { RecalculateAll(); });
    RecalculateAll();
    if (GameRoot::CurGameType() != GameType::DailyAdventure) return;
    for (const auto& buff : GameRoot::DailyAdventureSystem().buffInfoList) {
        const int type = buff->type;
        // The type is captured by value, so the callback does not need the buff itself. The new
        // flag is ignored, since the calculation asks for the buff's current value.
        buff->isActive.Subscribe(this, [this, type](bool) { UpdateDailyAdventureBuff(type); });
    }
}

// Refreshes only the value that this buff type feeds.
void IStaff::UpdateDailyAdventureBuff(int type) {
    switch (static_cast<AdventureBuff>(type)) {
        case AdventureBuff::ALL_MENU_PRODUCT_SPEED: return CalculateProductionBuffValue();
        case AdventureBuff::STAFF_DIRECT_PRODUCT: return CalculateDirectMakeRatio();
        case AdventureBuff::STAFF_CRITICAL_RATIO: return CalculateCriticalRatio();
        case AdventureBuff::STAFF_MOVE_SPEED: return CalculateSpeed();
        default: return;
    }
}

// None of the four reads another's result, so their order is free.
void IStaff::RecalculateAll() {
    CalculateSpeed();
    CalculateProductionBuffValue();
    CalculateCriticalRatio();
    CalculateDirectMakeRatio();
}

// Maps a buff type to the one value it feeds and skips cats that the type does not concern, such
// as Rapid types on ordinary crew. A type without a case here is ignored until the next
// RecalculateAll, so a new buff needs its own entry.
void IStaff::UpdateBuff(BuffSystem::BuffType type) {
    using Type = BuffSystem::BuffType;
    const bool ownOrHelper = bSelf || isHelperStaff;
    switch (type) {
        case Type::AllStaffProductSpeed:
        case Type::CasierProductSpeed:
        case Type::ChefProductSpeed: return CalculateProductionBuffValue();
        case Type::AllStaffMoveSpeed:
        case Type::CasierMoveSpeed:
        case Type::ChefMoveSpeed: return CalculateSpeed();
        case Type::AllStaffCriticalRatio: return CalculateCriticalRatio();
        case Type::MyStaffDirectProduct:
            if (ownOrHelper) CalculateDirectMakeRatio();
            return;
        case Type::MyStaffProductSpeed:
            if (ownOrHelper) CalculateProductionBuffValue();
            return;
        case Type::MyStaffMoveSpeed:
            if (ownOrHelper) CalculateSpeed();
            return;
        case Type::MyStaffCriticalRatio:
            if (ownOrHelper) CalculateCriticalRatio();
            return;
        case Type::RapidMoveSpeed:
            if (IsRapidCat()) CalculateSpeed();
            return;
        case Type::RapidProductSpeed:
            if (IsRapidCat()) CalculateProductionBuffValue();
            return;
        case Type::RapidDirectProduct:
            if (IsRapidCat()) CalculateDirectMakeRatio();
            return;
        case Type::RapidCriticalRapio:
            if (IsRapidCat()) CalculateCriticalRatio();
            return;
        default: return;
    }
}

// The state ends as Closed, not Wait. Closed sets no animation of its own, so the front-facing
// idle pose chosen first stays.
void IStaff::SetWait() {
    SetAni(State::Idle, Direction::Front);
    ChangeState(State::Closed);
    ShowDish(false);
}

void IStaff::SetPause() {
    isPause = true;
    if (CharAni) {
        // Kept for SetPlay, so that the animation goes on at the speed it had.
        pauseSaveSpeed = CharAni->Speed();
        CharAni->SetSpeed(0);
    }
}

void IStaff::SetPlay() {
    isPause = false;
    if (CharAni) CharAni->SetSpeed(pauseSaveSpeed);
}

// Without an end time there is nothing to extend. A helper's extra seconds are added to its
// present end, not counted from now.
void IStaff::AddAdTimes() {
    if (EndTime == DateTime()) return;
    if (isHelperStaff) {
        EndTime = EndTime.AddSeconds(kAdExtraSeconds);
        ShowHelperTime();
        return;
    }
    if (IsRapidCat()) ExtendRapidHire();
}

void IStaff::SetProgressColor(bool isSlot) {
    if (progressUI) progressUI->SetColor(isSlot);
}

void IStaff::ShowProgress(float done) {
    if (!progressUI) return;
    if (!progressUI->Object().IsActive()) {
        // Moved before it is shown, so that the bar does not appear for a moment at its old place.
        progressUI->UpdatePos();
        progressUI->Object().SetActive(true);
    }
    progressUI->UpdateValue(done);
}

void IStaff::OnDestroy() {
    // A cat that goes must not be called back after an ad.
    auto& timed = GameRoot::AdsContentsList();
    timed.erase(std::remove(timed.begin(), timed.end(), this), timed.end());
    // These are objects of their own and would outlast the cat. The ones that were not loaded are
    // skipped.
    if (progressUI) progressUI->Object().Destroy();
    if (itemvalueUI) itemvalueUI->Object().Destroy();
    if (RapidUI) RapidUI->Object().Destroy();
    if (RapidProgress) RapidProgress->Object().Destroy();
    if (HelperUI) HelperUI->Object().Destroy();
    if (CharacterObj) CharacterObj->Destroy();
}
