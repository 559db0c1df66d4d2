/*
 * Runs a pet as a state machine, one step of `FrameStep` for each frame that is not paused. Idle
 * and Move follow the boss and count the cool time; the other working states walk a queued route,
 * pick up tips, cook or carry a dish. `GotoSlot` leads through `WorkStart` and `UpdateProcess`
 * into `Delivery`, and `UpdateDelivery` calls `HandOver` and then sends the pet back to following.
 * `MoveNodeList` and `nodeTarget` are shared by following and by the skill walks, so each new job
 * clears them before it adds its own legs.
 */
#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/PetCharacter.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BuffSystem.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/Tip.h"
#include "game/restaurant/paths/InGameAstar.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/Facing.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/restaurant/ui/InGameProgress.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/EffectSystem.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(IPet);
REGISTER_COMPONENT(Pet);

namespace {

/// How near a spot counts as reached.
constexpr float kReached = 0.001f;
/// How near the boss the pet counts as caught up.
constexpr float kCaughtUp = 0.5f;
/// The most cells of one detour round an obstacle.
constexpr std::size_t kDetourNodes = 6;
// Replaces the slot's production time on a direct make. The pet still passes through the Process
// state, so the dish leaves by the same code as a slow one.
constexpr float kDirectMakeSeconds = 0.1f;
constexpr int kPetBuff = 20006;

std::string_view IdleState(Facing facing) {
    switch (facing) {
        case Facing::Back: return "Pet_Idle_Back";
        case Facing::Left: return "Pet_Idle_Left";
        case Facing::Right: return "Pet_Idle_Right";
        default: return "Pet_Idle_Front";
    }
}

bool SkillsRun() {
    const GameType type = GameRoot::CurGameType();
    return type == GameType::Main || type == GameType::Event;
}

// Skips empty references. When it gives null, the callers plan a route that leaves out the chef's
// and cashier's spots.
InGameRestaurantPassSection* FirstSection(const InGameRestaurantStage& stage) {
    for (const Ref<InGameRestaurantPassSection>& section : stage.GetPassSectionList()) {
        if (section) return section.Get();
    }
    return nullptr;
}

/// The machine row of a dish of the current stage.
const Morvasta::StageMachineData* MachineOf(int menu) {
    return Morvasta::StageMachine::GetData(GameRoot::UserData().CurMode->StageData.StageIdx, menu).Get();
}

}  // namespace

// IPet

void IPet::Describe(Fields& fields) {
    fields.Link("CharRoot", CharRoot);
    fields.Link("ProgressTrans", ProgressTrans);
    fields.Link("ObjectValueTrans", ObjectValueTrans);
}

void IPet::Init(InGameRestaurantStage& stage, int petIdx) {
    IngameStage = stage;
    idx = petIdx;
    if (!progressUI) {
        GameRoot::UISystem().LoadFloatingUI<InGameProgress>(
            {this, [this](InGameProgress& bar) {
                 bar.Init(ProgressTrans.Get(), true);
                 progressUI = bar;
                 // The bar is shown or hidden by the state at the moment the callback runs, since
                 // the pet may already be cooking by then.
                 bar.Object().SetActive(state == State::Process);
                 GameRoot::UISystem().FloatingUILastDepth<InGameUpgradeUI>();
             }});
    }
    if (!itemvalueUI) {
        GameRoot::UISystem().LoadFloatingUI<InGameItemValue>({this, [this](InGameItemValue& label) {
                                                                  label.Init(ObjectValueTrans.Get());
                                                                  label.TrackingPos = true;
                                                                  itemvalueUI = label;
                                                                  label.Object().SetActive(false);
                                                              }});
    }
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    mainStaff = restaurant ? restaurant->GetMainStaff() : nullptr;
    if (mainStaff) state = State::Idle;
}

// Leaves `skillDeltaTime` as it is. `Delivery` and `TipCollect` set it to zero when they start,
// while a cooking job that ends without a delivery keeps the time already counted.
void IPet::EndSkill() {
    skillAvailable = false;
    state = State::Idle;
}

void IPet::SetPause() {
    isPause = true;
    // Before the look has come there is no animator to stop. `Load` reads `isPause` when the look
    // arrives and freezes it then.
    if (!CharAni) return;
    pauseSaveSpeed = CharAni->Speed();
    CharAni->SetSpeed(0);
}

void IPet::SetPlay() {
    isPause = false;
    if (CharAni) CharAni->SetSpeed(pauseSaveSpeed);
}

void IPet::SetTargetUniqueCustomer(ICustomer& customer) {
    // Only a unique customer is remembered, and another one clears the reference. The two bonuses
    // below are taken from whichever customer is passed.
    targetUniqueCustomer = customer.IsUnique() ? Ref<ICustomer>(customer) : Ref<ICustomer>();
    const ICustomer::MakerBonus bonus = customer.GetMakerBonus();
    CustomerProductSpeed = bonus.productSpeed;
    CustomerDirectMakeRatio = bonus.directMakeRatio;
}

// Rolls again at each call, so `WorkStart` asks once for a job and keeps the outcome in
// `process_time`. A ratio of 30 hits about 30 times in 100.
bool IPet::isDirectMake() const {
    return Random::Range(0, 100) < CustomerDirectMakeRatio;
}

void IPet::SetLevel(bool isEvol) {
    // Has no effect until the look is in place, which is why `Load` subscribes to the level only
    // after it has set `petCharacter`.
    if (!isLoadCharactor || !petCharacter || !petInfoData) return;
    petCharacter->SetLevel(isEvol, petInfoData->show_grade > 1);
}

void IPet::OnFrame() {
    if (isPause) return;
    FrameStep();
}

void IPet::OnDestroy() {
    state = State::None;
    if (progressUI) progressUI->Object().Destroy();
    if (itemvalueUI) itemvalueUI->Object().Destroy();
    progressUI = nullptr;
    itemvalueUI = nullptr;
    disposables.Clear();
}

// Once the skill is available the count stands still until the skill has been used. An active buff
// is spent here at once and restarts the count from zero, dropping the excess: with a cool time of
// 10, a count of 10.02 goes back to 0, not to 0.02. The other kinds leave `skillAvailable` set for
// the code that starts them.
void IPet::UpdateSkillCollTime() {
    if (!SkillsRun() || skillAvailable || skillType == SkillType::None || skillType == SkillType::PassiveBuff) return;
    skillDeltaTime += Time::Delta();
    if (skillDeltaTime < skillCoolTime) return;
    skillAvailable = true;
    if (skillType == SkillType::ActiveBuff && petSkillData) {
        GameRoot::BuffSystem().AddBuff(static_cast<BuffSystem::BuffType>(petSkillData->buff_type), kPetBuff,
                                       static_cast<float>(petSkillData->buff_value),
                                       static_cast<BuffSystem::BuffTarget>(petSkillData->buff_tatget), idx,
                                       petSkillData->skill_duration, false);
        skillAvailable = false;
        skillDeltaTime = 0;
    }
}

void IPet::PlayState(std::string_view name) {
    // Walking asks for its animation on every step, so a name equal to the last one is ignored and
    // the running animation is left alone.
    if (!CharAni || playing == name) return;
    playing = name;
    CharAni->Play(name);
}

void IPet::ShowProgress(bool shown, float done) {
    if (!progressUI) return;
    if (!shown) {
        if (progressUI->Object().IsActive()) progressUI->Object().SetActive(false);
        return;
    }
    if (!progressUI->Object().IsActive()) {
        // The bar is moved to its place before it is switched on, so that it does not appear at
        // the spot of the last job.
        progressUI->UpdatePos();
        progressUI->Object().SetActive(true);
    }
    progressUI->UpdateValue(done);
}

// Pet

void Pet::Init(InGameRestaurantStage& stage, int petIdx) {
    // Must come first: it looks up `mainStaff`, which both the speed link and the choice of the
    // starting spot below read.
    IPet::Init(stage, petIdx);
    petInfoData = Morvasta::PetInfo::GetData(petIdx).Get();
    if (!petInfoData || !GameRoot::UserData().FindPet(petIdx)) return;
    petSkillData = Morvasta::PetSkill::GetData(petInfoData->skill_idx).Get();
    if (petSkillData) {
        skillType = static_cast<SkillType>(petSkillData->skill_type);
        skillCoolTime = static_cast<float>(petSkillData->CoolTime);
    }
    AttachBoss();
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    const Config::StageType type = restaurant ? restaurant->StageType : Config::StageType::Diner;
    isDrive = type == Config::StageType::DriveThru || type == Config::StageType::DriveDiner ||
              type == Config::StageType::DriveRestaurant;
    isRestaurant = type == Config::StageType::Restaurant || type == Config::StageType::DriveRestaurant;
    // A cashier as main staff moves the start to the cashier's spawn point on these three stage
    // types. On a DriveDiner or a Diner the pet starts at the common spawn point, whoever the main
    // staff is.
    const bool cashierSpot = (type == Config::StageType::Restaurant || type == Config::StageType::DriveThru ||
                              type == Config::StageType::DriveRestaurant) &&
                             mainStaff && mainStaff->StaffType == Config::StaffType::Cashier;
    Object().SetPosition(cashierSpot ? stage.GetCashierSpawnTrans(0).Position() : stage.GetSpawnTrans(0).Position());
    CalculateProductionBuffValue();
    Load();
}

// Called by `Init` and then from each frame until a boss is found. `followsBoss` keeps the speed
// subscription to a single one, however often this runs.
void Pet::AttachBoss() {
    if (!mainStaff) {
        InGameRestaurant* restaurant = InGameRestaurant::Current();
        mainStaff = restaurant ? restaurant->GetMainStaff() : nullptr;
    }
    if (IStaff* boss = mainStaff.Get(); boss && !followsBoss) {
        followsBoss = true;
        boss->Speed.Subscribe(disposables, [this](float speed) { RefreshSpeed(speed); });
    }
}

void Pet::RefreshSpeed(float speed) {
    minSpeed = 0.6f * speed;
    maxSpeed = 0.98f * speed;
    accel = (maxSpeed - minSpeed) / 10;
    curSpeed = curSpeed < minSpeed ? minSpeed : maxSpeed;
}

// Needs `isRestaurant` to be set, as that picks the staff type whose production buff the pet
// shares. `Init` is its one caller, so `GotoSlot` works with the value of that moment.
void Pet::CalculateProductionBuffValue() {
    const Config::StaffType type = isRestaurant ? Config::StaffType::Chef : Config::StaffType::Cashier;
    ProductionTimeBuffValue = GameRoot::BuffSystem().GetValueForStaffProductionTime(type, true, false);
}

void Pet::Load() {
    // The old look is taken down before a new one is asked for, and `isLoadCharactor` stays false
    // in between, so `SetLevel` does not act on a look that is gone.
    lookLoads.Clear();
    if (CharacterObj) CharacterObj->Destroy();
    CharacterObj = nullptr;
    isLoadCharactor = false;
    if (!petInfoData || petInfoData->pet_prefab_1.empty() || !CharRoot) return;
    Catalogue::Instantiate(lookLoads, petInfoData->pet_prefab_1, CharRoot.Get()).Then([this](SceneObject& look) {
        look.SetName("Character");
        CharacterObj = look;
        isLoadCharactor = true;
        CharAni = look.Get<Animator>();
        petCharacter = look.Get<PetCharacter>();
        if (SceneObject* food = look.FindDescendant("Food")) {
            FoodItemImg = food->Get<SpriteRenderer>();
            food->SetActive(false);
        }
        if (isPause && CharAni) {
            pauseSaveSpeed = CharAni->Speed();
            CharAni->SetSpeed(0);
        }
        if (const auto pet = GameRoot::UserData().FindPet(idx)) {
            pet->level.Subscribe(disposables, [this](int level) { SetLevel(level >= petInfoData->evol_lv); });
        }
        // A delivery may have begun before the look came. The dish's picture could not be set
        // then, so it is brought up to date here.
        ShowFood(FoodInfo.has_value());
    });
}

void Pet::OnDestroy() {
    lookLoads.Clear();
    if (CharacterObj) CharacterObj->Destroy();
    CharacterObj = nullptr;
    ClearRoute();
    IPet::OnDestroy();
}

void Pet::FrameStep() {
    // The boss cat may come after its pet.
    if (!followsBoss && petInfoData) AttachBoss();
    // Without a boss no state runs, and that includes the check of `destroyFlag`.
    if (!mainStaff) return;
    switch (state) {
        case State::Idle: {
            if (destroyFlag) {
                if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->RemovePet(*this);
                // Leaves at once, as the pet has just been taken out of the restaurant and must
                // not go on with its frame.
                return;
            }
            if (mainStaff && mainStaff->CurState() == IStaff::State::Move) state = State::Move;
            UpdateSkillCollTime();
            // The boss may have started to walk just above, so the state is read again. Sleeping
            // also drops the speed to the minimum, and the next chase builds up from there.
            if (state == State::Idle) {
                PlayState("Pet_Sleep");
                curSpeed = minSpeed;
            }
            break;
        }
        case State::Move:
            if (destroyFlag) {
                if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->RemovePet(*this);
                return;
            }
            UpdateSkillCollTime();
            if (state == State::Move) UpdateMove();
            break;
        case State::Process: UpdateProcess(); break;
        case State::TipCollect: UpdateTipCollect(); break;
        case State::Delivery: UpdateDelivery(); break;
        case State::MakeAndDelivery:
            if (!WalkRoute()) WorkStart();
            break;
        default: break;
    }
    // A tour may be due now that the cool time is over.
    if (skillAvailable && skillType == SkillType::TipCollect && (state == State::Idle || state == State::Move)) {
        TipCollect();
    }
}

// Needs `mainStaff` to be set. With the boss at (2, 3) looking left, the target is (2.5, 3) while
// he stands and (2, 3) itself while he walks, so the side offset counts only once he has stopped.
Vec2 Pet::FollowTarget() const {
    const IStaff& boss = *mainStaff;
    Vec2 target = boss.Object().Position();
    if (boss.CurState() == IStaff::State::Move) return target;
    switch (boss.curDir) {
        case Facing::Front: target.y += offsetVertical; break;
        case Facing::Back: target.y -= offsetVertical; break;
        case Facing::Left: target.x += offsetHorizontal; break;
        case Facing::Right: target.x -= offsetHorizontal; break;
    }
    return target;
}

void Pet::StepTowards(Vec2 target, float speed, Facing (*face)(Vec2, Vec2)) {
    const Vec2 here = Object().Position();
    const Vec2 next = MoveTowards(here, target, speed * Time::Delta());
    Object().SetPosition(next);
    // The facing comes from the step really made. A step of no length has no direction, so the
    // last animation goes on.
    if (!IsSameSpot(here, next)) PlayState(IdleState(face(here, next)));
}

void Pet::UpdateMove() {
    if (!mainStaff) return;
    const Vec2 target = FollowTarget();
    curSpeed = std::min(curSpeed + accel * Time::Delta(), maxSpeed);
    const Vec2 here = Object().Position();
    // On the target itself, what is left of a detour is dropped; otherwise the pet would walk on
    // to old cells.
    if (Distance(here, target) < kReached) {
        MoveNodeList.clear();
        nodeTarget.reset();
    }
    if (!MoveNodeList.empty() || nodeTarget) {
        // The next cell is taken up from half a unit away, which rounds the corners of a detour.
        // The last cell has no successor and is walked to until it is reached.
        if (!nodeTarget || Distance(here, *nodeTarget) < kCaughtUp) {
            if (!MoveNodeList.empty()) {
                nodeTarget = MoveNodeList.front();
                MoveNodeList.pop_front();
            }
        }
        if (nodeTarget) StepTowards(*nodeTarget, curSpeed);
        if (nodeTarget && Distance(Object().Position(), *nodeTarget) < kReached && MoveNodeList.empty()) {
            nodeTarget.reset();
        }
    } else {
        // Only the cell under the coming step is tested. While that is free the pet heads straight
        // for the target, and a path is searched just when the step would enter an obstacle.
        const Vec2 step = MoveTowards(here, target, curSpeed * Time::Delta());
        InGameAstar* grid = IngameStage ? IngameStage->Astar.Get() : nullptr;
        if (!grid || !grid->WorldToNode(step).isObstacle) {
            StepTowards(target, curSpeed);
        } else if (const InGameAstar::NodeList* nodes = grid->FindPath(here, mainStaff->Object().Position())) {
            // The boss may move on, so only the start of the path is used and the way is judged
            // afresh after it. Of a path of ten cells six are queued; the first is dropped and the
            // second becomes the target, which leaves four.
            for (std::size_t i = 0; i < nodes->size() && i < kDetourNodes; ++i)
                MoveNodeList.push_back((*nodes)[i]->WorldPos);
            // The first cell is the one the pet stands in, and its centre may lie behind it.
            // Dropping it avoids a step back, but a lone cell is kept so that there is something
            // to walk to.
            if (MoveNodeList.size() > 1) MoveNodeList.pop_front();
            if (!nodeTarget || Distance(here, *nodeTarget) < kReached) {
                nodeTarget = MoveNodeList.front();
                MoveNodeList.pop_front();
            }
            StepTowards(*nodeTarget, curSpeed);
        }
        // With no way round, it waits where it is for the boss to come nearer.
    }
    if (mainStaff->CurState() != IStaff::State::Move && Distance(Object().Position(), target) < kCaughtUp) {
        state = State::Idle;
    }
}

// Legs are chained by passing the returned point as the next `from`. Each leg begins with the cell
// of its own start, so the route can name the same cell twice where two legs meet; that costs a
// frame at most.
Vec2 Pet::AppendPath(Vec2 from, Vec2 to) {
    InGameAstar* grid = IngameStage ? IngameStage->Astar.Get() : nullptr;
    const InGameAstar::NodeList* nodes = grid ? grid->FindPath(from, to) : nullptr;
    if (nodes && !nodes->empty()) {
        for (const InGameAstar::Node* node : *nodes) MoveNodeList.push_back(node->WorldPos);
    }
    // The spot itself closes the leg, so that a spot off a cell's centre, or off the grid, is still reached.
    if (MoveNodeList.empty() || !IsSameSpot(MoveNodeList.back(), to)) MoveNodeList.push_back(to);
    return to;
}

void Pet::ClearRoute() {
    MoveNodeList.clear();
    nodeTarget.reset();
}

// Takes up at most one new point for each call. On the frame that reaches the last point it still
// gives true, and false follows on the next call, so callers can test for arrival before they
// treat the route as over.
bool Pet::WalkRoute() {
    const Vec2 here = Object().Position();
    if (!nodeTarget || Distance(here, *nodeTarget) < kReached) {
        nodeTarget.reset();
        if (!MoveNodeList.empty()) {
            nodeTarget = MoveNodeList.front();
            MoveNodeList.pop_front();
        }
    }
    if (!nodeTarget) return false;
    StepTowards(*nodeTarget, maxSpeed, GetDir);
    return true;
}

void Pet::TipCollect() {
    if (!IngameStage) return;
    tipDesks.clear();
    for (InGameRestaurantDesk* desk : IngameStage->FindActiveTipDesks()) tipDesks.emplace_back(*desk);
    InGameRestaurantFront* front = IngameStage->GetFront();
    frontTipLeft = isDrive && front && front->GetActiveTip();
    // With nothing to pick up no tour starts, and the whole cool time has to pass again before the
    // next look.
    if (tipDesks.empty() && !frontTipLeft) {
        skillAvailable = false;
        skillDeltaTime = 0;
        return;
    }
    ClearRoute();
    state = State::TipCollect;
    skillDeltaTime = 0;
    const Vec2 here = Object().Position();
    InGameRestaurantPassSection* section = FirstSection(*IngameStage);
    if ((isRestaurant || isDrive) && section) {
        // The tour leaves by the chef's spot and then the cashier's, visits the desks in the order
        // of `tipDesks`, then the front, and comes back by the same two spots in reverse.
        Vec2 at = AppendPath(here, section->ChefTrans->Position());
        at = AppendPath(at, section->CashierTrans->Position());
        for (const Ref<InGameRestaurantDesk>& desk : tipDesks) {
            if (desk && !desk->DeskTrans.empty()) at = AppendPath(at, desk->DeskTrans[0]->Position());
        }
        if (frontTipLeft && front->ReceiveStaffTrans) at = AppendPath(at, front->ReceiveStaffTrans->Position());
        at = AppendPath(at, section->CashierTrans->Position());
        AppendPath(at, section->ChefTrans->Position());
    } else {
        Vec2 at = here;
        for (const Ref<InGameRestaurantDesk>& desk : tipDesks) {
            if (desk && !desk->DeskTrans.empty()) at = AppendPath(at, desk->DeskTrans[0]->Position());
        }
    }
    // Drops the cell the pet already stands in, as long as another point remains to walk to.
    if (MoveNodeList.size() >= 2) {
        MoveNodeList.pop_front();
        GameRoot::EffectSystem().Play<DirectMakeEffect>(Object().Position(), {}, &Object());
    }
}

void Pet::UpdateTipCollect() {
    const bool walking = WalkRoute();
    const Vec2 here = Object().Position();
    if (!tipDesks.empty()) {
        InGameRestaurantDesk* desk = tipDesks.front().Get();
        const bool there =
            !desk || desk->DeskTrans.empty() || Distance(here, desk->DeskTrans[0]->Position()) < kReached;
        // Desks leave the queue in the order the route visits them, one a frame at most. A desk
        // that is gone counts as reached, and once the route has ended the remaining ones are
        // emptied from where the pet is, so the queue cannot hold up the tour.
        if (there || !walking) {
            tipDesks.pop_front();
            if (desk) {
                for (const Ref<Tip>& tip : desk->Tips()) {
                    if (tip && tip->isActive()) tip->OnClick();
                }
            }
        }
    } else if (frontTipLeft) {
        InGameRestaurantFront* front = IngameStage ? IngameStage->GetFront() : nullptr;
        const bool there =
            !front || !front->ReceiveStaffTrans || Distance(here, front->ReceiveStaffTrans->Position()) < kReached;
        if (there || !walking) {
            frontTipLeft = false;
            if (front && front->TipPile && front->TipPile->isActive()) front->TipPile->OnClick();
        }
    }
    if (!walking && tipDesks.empty() && !frontTipLeft) {
        EndSkill();
        // Overrides the Idle that `EndSkill` sets. Idle is left for Move only while the boss
        // walks, so without this the pet would doze off far from a boss who stands still.
        state = State::Move;
    }
}

void Pet::ShowFood(bool shown) {
    if (FoodItemImg) {
        if (shown && FoodInfo) {
            const auto* machine = MachineOf(FoodInfo->itemIdx);
            const auto* food = machine ? Morvasta::Food::GetData(machine->menu_idx).Get() : nullptr;
            if (food) FoodItemImg->sprite = Config::GetStageImg(food->icon);
        }
        FoodItemImg->Object().SetActive(shown && FoodInfo.has_value());
    }
    if (!itemvalueUI) return;
    if (shown && FoodInfo) {
        itemvalueUI->UpdateValue(Morvasta::MvUtility::CalculateMoneyToString(FoodInfo->itemValue),
                                 FoodInfo->isCritical);
        itemvalueUI->UpdatePos();
        itemvalueUI->Show();
    } else if (itemvalueUI->Object().IsActive()) {
        itemvalueUI->Object().SetActive(false);
    }
}

void Pet::Delivery(ICustomer& customer, const Config::FoodInfo& food) {
    targetCustomer = customer;
    FoodInfo = food;
    targetSection = nullptr;
    ClearRoute();
    skillAvailable = false;
    state = State::Delivery;
    skillDeltaTime = 0;
    ShowFood(true);
    // Without a stage the route stays empty, and the next `UpdateDelivery` hands the dish over on
    // the spot.
    if (!IngameStage) return;
    const Vec2 here = Object().Position();
    const bool car = customer.CustomerType == ICustomer::Type::Car;
    InGameRestaurantPassSection* first = FirstSection(*IngameStage);
    if (car) {
        // The section is chosen now and kept, because `HandOver` has to serve the dish into the
        // same one.
        InGameRestaurantPassSection* section = IngameStage->FindFewSectionAndAddFood(food, Object());
        targetSection = section;
        if (section) AppendPath(here, section->ChefTrans->Position());
    } else if (isRestaurant && first) {
        const Vec2 order = customer.GetOrderTrans().Position();
        const auto* machine = MachineOf(food.itemIdx);
        Vec2 at = here;
        // A dish of machine type 1 goes straight to the order spot; others pass the chef's and
        // cashier's spots first. The way back is part of the route in both cases, so the dish
        // changes hands midway and the pet walks on without it.
        if (machine && machine->machine_type == 1) {
            at = AppendPath(here, order);
        } else {
            at = AppendPath(here, first->ChefTrans->Position());
            at = AppendPath(at, first->CashierTrans->Position());
            at = AppendPath(at, order);
        }
        at = AppendPath(at, first->CashierTrans->Position());
        AppendPath(at, first->ChefTrans->Position());
    } else {
        AppendPath(here, customer.GetOrderTrans().Position());
    }
    GameRoot::EffectSystem().Play<DirectMakeEffect>(Object().Position(), {}, &Object());
}

void Pet::HandOver() {
    ICustomer* customer = targetCustomer.Get();
    if (FoodInfo && customer) {
        if (customer->CustomerType == ICustomer::Type::Car) {
            if (InGameRestaurantPassSection* section = targetSection.Get()) {
                section->ServeCompFood(FoodInfo->itemIdx, FoodInfo->itemValue);
            }
        } else {
            const float buff = GameRoot::BuffSystem().GetValueForSlotIdx(FoodInfo->itemIdx);
            // The factors are applied as whole percentages, since the amount is a `BigInt`. A dish
            // worth 200 with a buff of 1.5 gives 200 * 150 / 100 = 300, and a food value of 120
            // makes it 360. The tip below is set from the plain 200.
            BigInt paid = FoodInfo->itemValue * BigInt(static_cast<int>(buff * 100)) / BigInt(100);
            for (const int value : customer->AbilityValues(Config::CustomerAbilityType::FoodValue)) {
                paid = paid * BigInt(value) / BigInt(100);
            }
            customer->SetTip(FoodInfo->itemIdx, FoodInfo->itemValue);
            customer->ReceiveFood(FoodInfo->itemIdx, paid);
            GameRoot::UserData().SetReward(Config::RewardType::Currency, 1, paid, true);
        }
    } else if (FoodInfo && targetSection) {
        // The customer is gone, but a section was picked for the dish, so it is still served
        // there.
        targetSection->ServeCompFood(FoodInfo->itemIdx, FoodInfo->itemValue);
    }
    // `UpdateDelivery` tests this on each frame, so clearing it keeps the dish from being handed
    // over again on the way back.
    FoodInfo.reset();
    targetCustomer = nullptr;
    targetSection = nullptr;
    ShowFood(false);
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}

void Pet::UpdateDelivery() {
    const bool walking = WalkRoute();
    if (FoodInfo) {
        const Vec2 here = Object().Position();
        ICustomer* customer = targetCustomer.Get();
        bool there = false;
        if (customer && customer->CustomerType == ICustomer::Type::Car) {
            there = targetSection && Distance(here, targetSection->ChefTrans->Position()) < kReached;
        } else if (customer) {
            Vec2 order = customer->GetOrderTrans().Position();
            order.y = std::nearbyint(order.y * 100) / 100;
            there = Distance(here, order) < kReached;
        }
        // A route that ends off the spot hands the dish over where it ends, so that nobody waits for ever.
        if (there || !walking) HandOver();
    }
    if (!walking) {
        EndSkill();
        state = State::Move;
    }
}

void Pet::GotoSlot(InGameRestaurantSlot& slot) {
    skillAvailable = false;
    targetSlot = slot;
    targetPos = slot.Trans->Position();
    ClearRoute();
    const Vec2 here = Object().Position();
    InGameRestaurantPassSection* first = IngameStage ? FirstSection(*IngameStage) : nullptr;
    // Slots of type 1 are reached past the chef's and the cashier's spots, which is why `Delivery`
    // can send a dish of type 1 straight to the order spot.
    if (isRestaurant && slot.machine_type == 1 && first) {
        Vec2 at = AppendPath(here, first->ChefTrans->Position());
        at = AppendPath(at, first->CashierTrans->Position());
        AppendPath(at, targetPos);
    } else {
        AppendPath(here, targetPos);
    }
    // The buff and the customer's bonus are added before dividing: 6 seconds with a buff of 1.5
    // and a bonus of 0.5 become 3.
    process_time = slot.ProductionTime / (ProductionTimeBuffValue + CustomerProductSpeed);
    state = State::MakeAndDelivery;
    GameRoot::EffectSystem().Play<DirectMakeEffect>(Object().Position(), {}, &Object());
}

void Pet::WorkStart() {
    ClearRoute();
    InGameRestaurantSlot* slot = targetSlot.Get();
    // The slot may have gone while the pet was on its way, and then there is nothing to cook.
    if (!slot) {
        EndSkill();
        return;
    }
    const Vec2 here = Object().Position();
    const Vec2 at = slot->Object().Position();
    Facing facing = Facing::Front;
    // Sideways goes before up and down, whatever the distances: from (2, 1) a slot at (3, 5) makes
    // the pet look right. A slot straight below or on the same spot leaves it looking to the
    // front.
    if (at.x > here.x) {
        facing = Facing::Right;
    } else if (at.x < here.x) {
        facing = Facing::Left;
    } else if (at.y > here.y) {
        facing = Facing::Back;
    }
    PlayState(IdleState(facing));
    if (isDirectMake()) {
        process_time = kDirectMakeSeconds;
    } else {
        slot->StartWork();
    }
    deltaTime = 0;
    state = State::Process;
    if (progressUI) progressUI->SetColor(true);
}

void Pet::UpdateProcess() {
    deltaTime += Time::Delta();
    // After 1.5 of 3 seconds the bar stands at 0.5. A time of zero shows it full, which avoids the
    // division.
    ShowProgress(true, process_time > 0 ? deltaTime / process_time : 1);
    if (deltaTime < process_time) return;
    deltaTime = 0;
    InGameRestaurantSlot* slot = targetSlot.Get();
    ShowProgress(false);
    if (!slot) {
        EndSkill();
        return;
    }
    const int staffFactor = static_cast<int>(GameRoot::BuffSystem().GetValueForAllStaff(false, false) * 100);
    // Made before `EndWork` and before the slot is let go, as the slot gives both the dish and its
    // price. The staff buff is cut to whole percents: 1.256 counts as 125, so a value of 400
    // becomes 500.
    const Config::FoodInfo dish{slot->SlotGroupIdx(), slot->ObjectValue * BigInt(staffFactor) / BigInt(100), false};
    slot->EndWork();
    targetSlot = nullptr;
    SoundPlayer::SpacePlaySound("effect_cook", Object());
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    ICustomer* waiting = restaurant ? restaurant->FindCustomerWaitingFood(dish.itemIdx) : nullptr;
    if (!waiting) {
        // Nobody waits for it any more: the dish is dropped and the pet goes back to the boss.
        EndSkill();
        if (restaurant) restaurant->ActionNextStaff();
        return;
    }
    if (waiting->CustomerType == ICustomer::Type::Normal) {
        waiting->WaitServe(dish.itemIdx);
        waiting->ReadyToReceiveFood(dish.itemIdx);
    }
    // This also moves the state from Process to Delivery, so the next frame walks. `restaurant`
    // cannot be null here, because `waiting` was found through it.
    Delivery(*waiting, dish);
    restaurant->ActionNextStaff();
}
