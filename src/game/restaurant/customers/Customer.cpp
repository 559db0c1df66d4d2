/*
 * Runs a guest who eats at a desk, from claiming a seat to walking out. Init picks the seat and
 * the path, OnFrame moves the guest through its states once its look has loaded, and CreateOrder,
 * SetWait and ReceiveFood carry the order forward between the walks. A guest on its own walks in
 * from Init and finishes through OnEnd; a group's guest waits for EnterStart and hands itself back
 * to the group. OrderFoodList holds the order, and RefreshOrderUI redraws the bubble from it,
 * whichever of the two came first. Instances are reused, so Init and LoadCharacter must clear what
 * the previous guest left behind.
 */
#include "game/restaurant/customers/Customer.h"

#include "core/Format.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventCharacterAniController.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/customers/CustomerGroup.h"
#include "game/restaurant/customers/LookSprites.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/CharacterParts.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/ui/InGameOrderUI.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(Customer);

namespace {

/// Small enough that guests at neighbouring seats, a cell apart, stand clear of one another.
constexpr float kModelScale = 0.84f;
/// The adventure's lone big eater, and the looks of its bathers.
constexpr float kBigEaterScale = 2.5f;
constexpr const char* kBigEaterLook = "Character_Customer_Daily5000001_1";
constexpr int kBatherLooks = 6;
using MissionType = Config::E_DAILYADVENTURE_MISSION_TYPE;
/// A seated guest's bubble sits on the anchor past a car's three, and stays unturned.
constexpr int kSeatedBubbleDir = 3;
/// The first stage has three looks of its own, numbered from 31, for its spring visitors.
constexpr int kFirstStageLooks = 10;
constexpr int kFirstStageExtraLooks = 3;
constexpr int kFirstStageExtraBase = 20;

// The result can be null, so check it before reading a column; ChooseLook then settles for look 1.
const Morvasta::StageSetData* StageRow() {
    return Morvasta::StageSet::GetData(GameRoot::UserData().CurMode->StageData.StageIdx).Get();
}

/// A draw from `from` to `to`, both included.
int Between(int from, int to) {
    // Random::Range leaves its upper end out, hence the + 1: Between(1, 3) becomes Range(1, 4) and
    // gives 1, 2 or 3.
    return Random::Range(from, to + 1);
}

}  // namespace

// A negative group number means a guest on its own, which claims a free seat at once; otherwise
// the seat comes from the group's target desk. Desk and group are cleared first, so a reused guest
// cannot hold on to its last ones. Without a desk the path is null: a lone guest is then stepped
// by StepWithoutPath, and a group's guest is put straight to ordering by EnterStart.
void Customer::Init(InGameRestaurantStage& stage, int createOrder, int group) {
    CustomerType = Type::Normal;
    ICustomer::Init(stage, createOrder, group);
    ShowFace(CharacterFaceComponent::FaceType::Normal);
    IngameDesk = nullptr;
    Group = nullptr;
    moveDelay = 0;
    if (group < 0) {
        IngameDesk = stage.FindEmptyDeskAndEnter(*this);
        if (IngameDesk) DeskSeatNum = IngameDesk->SeatOf(*this);
        StartPath(IngameDesk ? IngameDesk->GetEnterPath(DeskSeatNum) : nullptr);
        state = State::Enter;
        // For a lone guest createOrder serves as a delay in seconds: a value of 2 keeps it
        // standing for two seconds in the Enter state before OnFrame lets it walk.
        moveDelay = static_cast<float>(createOrder);
    } else {
        Group = stage.GetCustomerGroup(group);
        IngameDesk = Group ? Group->TargetDesk.Get() : nullptr;
        if (IngameDesk) DeskSeatNum = IngameDesk->EnterCustomer(*this);
        // A negative seat number means that the desk gave no seat. Dropping the desk here keeps
        // the line below from asking it for a path to that seat.
        if (DeskSeatNum < 0) IngameDesk = nullptr;
        StartPath(IngameDesk ? IngameDesk->GetEnterPath(DeskSeatNum) : nullptr);
        // Set after StartPath, so the guest begins at its place in the group and not on the path.
        // WaitEnter holds it there until EnterStart.
        if (Group) Object().SetPosition(Group->GetCustomerTrans(DeskSeatNum).Position());
        state = State::WaitEnter;
    }
    FollowTreat();
}

// Keeps treatActive in step with the treat and swaps a standing guest's animation when it changes.
// A walking guest needs no case here, because Walk calls SetAni each frame and picks up the new
// value by itself.
void Customer::FollowTreat() {
    // A guest back from the pool drops its old watch first.
    treatWatch.Clear();
    const TreatSystem::TreatPtr treat = GameRoot::TreatSystem().Find(TreatSystem::UnitiedTreatIdx);
    if (!treat) return;
    treat->isActive.Subscribe(treatWatch, [this](bool active) {
        treatActive = active;
        if (curAniName.find("Wait") != std::string::npos) {
            PlayAni(std::string("Wait") + (treatActive ? "_Treat" : ""));
        } else if (curAniName.find("Idle") != std::string::npos || IsThemeIdle()) {
            // SetAni builds the name again from the new treatActive and the kept direction, so a
            // guest in "Idle_Front" turns to "Idle_Treat_Front" without changing the way it faces.
            SetAni(State::WaitOrder, curDir);
        }
    });
}

// Init sets moveDelay itself, from the 0 passed here, so the real delay has to be written after
// it. The order count is used by AdventureOrderCount in the countdown mission, where 0 means that
// the drawn count stands.
void Customer::Init_DailyAdventure(InGameRestaurantStage& stage, float walkDelay, int orderCount) {
    Init(stage, 0, -1);
    moveDelay = walkDelay;
    dailyAdventrue_OrderCnt = orderCount;
}

// Releases a group's guest from WaitEnter. With a path it walks in as a lone guest does; without
// one it counts as seated right away and the staff are called, since no walk will end in SitDown
// to do that.
void Customer::EnterStart() {
    deltaTime = 0;
    if (CurPath) {
        state = State::Enter;
        return;
    }
    curDir = Direction::Front;
    SetAni(State::WaitOrder, Direction::Front);
    state = State::WaitOrder;
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}

void Customer::SetWait() {
    state = State::Wait;
    PlayAni("Idle" + std::string(treatActive ? "_Treat" : "") + "_Front");
    if (OrderUI) OrderUI->Hide();
}

// Builds the animation name from motion, treat and direction. Just Enter and Out count as walking;
// every other state shows the idle motion. WaitOrder facing Front gives "Idle_Front", or
// "Idle_Treat_Front" while a treat runs. A running treat wins over an event theme.
void Customer::SetAni(State motion, Direction facing) {
    const bool walking = motion == State::Enter || motion == State::Out;
    const StaffState shown = walking ? StaffState::Move : StaffState::Idle;
    // An event theme's own motion stands in while no treat runs.
    const std::string base = EventAniChanger && !treatActive
                                 ? EventAniChanger->GetAniName(GameRoot::EventSystem().CurOpenedEventTheme, shown)
                                 : std::string(EnumName(shown)) + (treatActive ? "_Treat" : "");
    PlayAni(base + "_" + std::string(EnumName(facing)));
}

// A theme's idle animation need not have "Idle" in its name, so FollowTreat cannot find it by that
// word alone. The added "_" stops a longer theme name that merely begins the same way from
// matching.
bool Customer::IsThemeIdle() const {
    if (!EventAniChanger) return false;
    const int theme = GameRoot::EventSystem().CurOpenedEventTheme;
    return curAniName.starts_with(EventAniChanger->GetAniName(theme, StaffState::Idle) + "_");
}

// Nothing moves until Dress or LoadCharacter has set isLoadCharactor, so a guest never walks or
// sits down before its model is there. States without a case, such as WaitOrder and Wait, stand
// still and are left by calls from outside.
void Customer::OnFrame() {
    if (!isLoadCharactor || isPause) return;
    if (!CurPath && !Group) return StepWithoutPath();
    switch (state) {
        case State::WaitEnter:
            SetAni(State::WaitOrder, Direction::Front);
            if (Group) {
                const SceneObject& seat = Group->GetCustomerTrans(DeskSeatNum);
                // Copied again each frame, scale included, so that the guest follows its place in
                // the group when that place moves.
                Object().SetPosition(seat.Position());
                Object().SetLocalScale(seat.LocalScale());
            }
            break;
        case State::Enter:
            if (moveDelay > 0) {
                moveDelay -= Time::Delta();
                break;
            }
            Walk();
            if (IsAtPathEnd()) {
                SitDown();
                break;
            }
            AdvancePath();
            break;
        case State::Out:
            // A group's guest that has no way out skips the walk and goes straight back to its
            // group; a lone guest without a path was already sent to StepWithoutPath above.
            if (!Group || CurPath) {
                Walk();
                // Returns at once, since FinishExit has changed the state or called OnEnd, and the
                // path must not be advanced after that.
                if (IsAtPathEnd()) return FinishExit();
                AdvancePath();
            } else {
                FinishExit();
            }
            break;
        case State::WaitOut:
            PlayAni(std::string("Wait") + (treatActive ? "_Treat" : ""));
            if (Group) {
                const SceneObject& seat = Group->GetCustomerTrans(DeskSeatNum);
                Object().SetPosition(seat.Position());
                Object().SetLocalScale(seat.LocalScale());
            }
            break;
        default: break;
    }
}

// Does nothing while no model is loaded. Init's call therefore matters for a model kept from the
// last guest, and Dress calls this again for a new one.
void Customer::ShowFace(CharacterFaceComponent::FaceType face) const {
    if (!CharacterObj) return;
    if (auto* faces = CharacterObj->GetInChildren<CharacterFaceComponent>(Search::IncludeInactive))
        faces->SetFace(face);
}

void Customer::StepWithoutPath() {
    // A seat that the grid could not reach: rather than block it for good, the guest appears on it and leaves at once.
    if (state == State::Enter) {
        if (moveDelay > 0) {
            moveDelay -= Time::Delta();
            return;
        }
        // Only the walk in is skipped: the guest now waits to order as a seated guest does. If it
        // has no path out either, its Out state ends on the next step.
        SitDown();
    } else if (state == State::Out) {
        FinishExit();
    }
}

// Takes the facing from the step just made, PlaceOnPath's result being the start of it. A frame
// without movement has no heading, so the last direction is kept.
void Customer::Walk() {
    const Vec2 before = PlaceOnPath();
    const Vec2 after = Object().Position();
    if (before != after) curDir = GetDir(before, after);
    SetAni(state, curDir);
}

// Ends the walk in. The guest is moved onto the exact seat point, since the path may end beside
// it, and turned from the seat toward the table. The state is already WaitOrder when the staff are
// called, so they find a guest that is ready to order.
void Customer::SitDown() {
    state = State::WaitOrder;
    OfferSewingTutorial({1, 1}, {0, 0.5f});
    if (InGameRestaurantDesk* desk = IngameDesk.Get()) {
        if (SceneObject* seat = SeatPoint(desk->CustomerTrans)) Object().SetPosition(seat->Position());
        SceneObject* seat = SeatPoint(desk->CustomerTrans);
        SceneObject* table = SeatPoint(desk->ValueEffectTrans);
        if (seat && table) {
            SetAni(State::WaitOrder, GetDir(seat->Position(), table->Position()));
        }
    }
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}

// A group's guest does not end itself: it goes to WaitOut, stands with its group again, and
// ExitGroup decides what follows. Only a guest without a group reaches OnEnd here.
void Customer::FinishExit() {
    if (Group) {
        state = State::WaitOut;
        Group->ExitGroup();
        return;
    }
    PlayServingEventCatOnExit();
    OnEnd.CallOnce();
}

// Returns null for a negative seat number, one past the end of the list, or an empty entry, so
// every caller has to check the result.
SceneObject* Customer::SeatPoint(const std::vector<Ref<SceneObject>>& points) const {
    if (DeskSeatNum < 0 || DeskSeatNum >= static_cast<int>(points.size())) return nullptr;
    return points[DeskSeatNum].Get();
}

SceneObject& Customer::GetOrderTrans() const {
    if (InGameRestaurantDesk* desk = IngameDesk.Get()) {
        if (SceneObject* point = SeatPoint(desk->DeskTrans)) return *point;
        return desk->Object();
    }
    return Object();
}

SceneObject& Customer::GetOrderLineTrans() const {
    if (InGameRestaurantDesk* desk = IngameDesk.Get()) return desk->Object();
    return Object();
}

// Adds one line to the order: a dish and how many of it. The count is drawn from 1 to the dish's
// slot count, with 1 for a dish that has no slot. A critic orders a single unit and gives back the
// camera that FollowCritic took; the adventure's own count then overrides either.
void Customer::CreateOrder() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    std::vector<int> candidates = restaurant ? restaurant->GetEnableOrderSlot() : std::vector<int>{};
    const int featured = GameRoot::UserData().CurMode->MainFoodData.SelectFood();
    int menu = 0;
    if (candidates.empty()) {
        menu = FallBackOnFirstMachine();
    } else {
        // The choice may add the featured dish to the candidates, so it is made first.
        const int chosen = ChooseMenu(candidates, featured);
        menu = candidates[chosen];
    }
    const auto slot = GameRoot::UserData().CurMode->StageData.FindSlot(menu);
    const int slots = slot ? std::max(slot->SlotCount(), 1) : 1;
    int count = Between(1, slots);
    if (isCritic) {
        count = 1;
        if (PanAndZoom* camera = restaurant ? restaurant->IngameCamera() : nullptr) camera->EndFollow();
    }
    const bool adventure = GameRoot::CurGameType() == GameType::DailyAdventure;
    if (adventure) count = AdventureOrderCount(slots);
    OrderFoodList.push_back({.MenuIdx = menu, .OrderCount = count});
    RefreshOrderUI();
    SoundPlayer::SpacePlaySound("effect_bubble", Object());
    if (!restaurant) return;
    if (adventure) {
        restaurant->ActionNextStaff();
        return;
    }
    // One call for each unit ordered, so that as many staff as there are dishes can start; the
    // adventure makes a single call instead.
    for (int unit = 0; unit < count; ++unit) restaurant->ActionNextStaff();
}

int Customer::AdventureOrderCount(int slots) const {
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    // With 7 slots this draws 1 to 3. With 1 slot the upper bound is 0, and the max on the next
    // line keeps the count at 1 or more.
    const int drawn = Between(1, slots / 2);
    int count = std::min(std::max(drawn, 1), run.define_food_order_max_count);
    switch (run.curMissionType) {
        // Set after the cap, so the big eater's single order may exceed
        // define_food_order_max_count.
        case MissionType::CUSTOMER_ALONE: count = run.clearValue.ToInt(); break;
        case MissionType::CUSTOMER_FOOD: count = run.customer_OrderCnt; break;
        case MissionType::CUSTOMER_COUNTDOWN:
            if (dailyAdventrue_OrderCnt != 0) count = dailyAdventrue_OrderCnt;
            break;
        default: break;
    }
    return count;
}

// Returns an index into candidates, not a dish number, and may lengthen the list; candidates must
// not be empty. A featured number below 1 means there is none, and the draw is even. With a
// hit_menu_rate of 70, draws 0 to 69 take the featured dish and 70 to 99 one of the others. A
// single candidate always gives way to the featured dish, which also lets the redraw loop below
// end: it needs a second index to land on.
int Customer::ChooseMenu(std::vector<int>& candidates, int featured) {
    const int count = static_cast<int>(candidates.size());
    if (featured < 1) return Random::Range(0, count);
    // The featured dish draws most orders, and it is ordered even when the order limit left it out.
    if (Random::Range(0, 100) < GameRoot::MainFoodSystem().hit_menu_rate || count < 2) {
        auto found = std::find(candidates.begin(), candidates.end(), featured);
        if (found == candidates.end()) {
            candidates.push_back(featured);
            found = candidates.end() - 1;
        }
        return static_cast<int>(found - candidates.begin());
    }
    const auto found = std::find(candidates.begin(), candidates.end(), featured);
    const int featuredAt = found == candidates.end() ? -1 : static_cast<int>(found - candidates.begin());
    int at = Random::Range(0, count);
    while (at == featuredAt) at = Random::Range(0, count);
    return at;
}

// Takes one unit of a dish per call. Everything past the IsOrderComplete check happens once, with
// the last unit: the guest leaves or stays, its replacement is called and the quest is reported.
void Customer::ReceiveFood(int menu, const BigInt& paid) {
    if (OrderInfo* entry = FindEntry(menu, &OrderInfo::CompleteCount)) --entry->CompleteCount;
    if (InGameRestaurantDesk* desk = IngameDesk.Get()) {
        desk->ShowValueEffect(DeskSeatNum, paid, IsUniqueAbilityType(Config::CustomerAbilityType::FoodValue));
    }
    ProjectUtility::DailyAdventureReportMission(MissionType::CUSTOMER_ALONE, BigInt(1));
    ProjectUtility::DailyAdventureReportMission(MissionType::CUSTOMER_FOOD, BigInt(1));
    const bool alone = IsAdventureMission(MissionType::CUSTOMER_ALONE);
    if (!IsOrderComplete()) {
        // The big eater eats each dish as it comes.
        if (alone) PlayAni("Character_Eat", true);
        return;
    }

    InGameRestaurantDesk* desk = IngameDesk.Get();
    if (alone) {
        // ... and stays at the table when the last is eaten.
        PlayAni("Wait", true);
    } else {
        // The way out is asked for while the guest still holds its seat, because LeaveSeat gives
        // the seat up and clears the desk of a lone guest.
        StartPath(desk ? desk->GetExitPath(DeskSeatNum) : nullptr);
    }
    // The critic already has its path out but keeps its seat and state, so OnFrame does not walk
    // it yet.
    if (!isCritic && !alone) {
        LeaveSeat();
        state = State::Out;
    }
    // The first stage's guests leave smiling.
    if (GameRoot::UserData().CurMode->StageData.StageIdx == 1) ShowFace(CharacterFaceComponent::FaceType::Smile);
    SoundPlayer::SpacePlaySound("effect_nyang", Object());
    if (GameRoot::CurGameType() == GameType::DailyAdventure) {
        ServedInAdventure();
    } else if (isCritic) {
        // The critic stays at its seat for its verdict; it is replaced as it leaves.
        StartCriticFarewell();
    } else if (!Group) {
        Replace();
    }
    RefreshHeadIcon();
    if (FoodItemImg) FoodItemImg->Object().SetActive(false);
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::ClearOrder, 1, true);
    RefreshOrderUI();
}

// In the three missions that bring their own guests a served guest is not replaced. The countdown
// lowers the guest count before it reports, so whatever the report sets off sees the new number.
void Customer::ServedInAdventure() {
    ProjectUtility::DailyAdventureReportMission(MissionType::CUSTOMER_COMPLETE, BigInt(1));
    const bool ownGuests = IsAdventureMission(MissionType::CUSTOMER_ALONE) ||
                           IsAdventureMission(MissionType::CUSTOMER_FOOD) ||
                           IsAdventureMission(MissionType::CUSTOMER_COUNTDOWN);
    if (!ownGuests && !Group) Replace();
    if (IsAdventureMission(MissionType::CUSTOMER_COUNTDOWN)) {
        GameRoot::UserData().CurMode->StageData.AddGuest(-1);
        ProjectUtility::DailyAdventureReportMission(MissionType::CUSTOMER_COUNTDOWN, BigInt(0));
    }
}

// Tests the game type first, so a mission left set in DailyAdventureSystem has no effect in the
// other game types.
bool Customer::IsAdventureMission(MissionType mission) {
    return GameRoot::CurGameType() == GameType::DailyAdventure &&
           GameRoot::DailyAdventureSystem().curMissionType == mission;
}

// A group's guest keeps its desk pointer after giving up the seat; a lone guest loses it, and
// GetOrderTrans then falls back to the guest itself.
void Customer::LeaveSeat() {
    if (InGameRestaurantDesk* desk = IngameDesk.Get()) desk->OutCustomer(*this);
    if (!Group) IngameDesk = nullptr;
}

void Customer::Replace() const {
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->CreateCustomer(0);
}

void Customer::LeaveTip(int, const TipGiven& tip) {
    if (InGameRestaurantDesk* desk = IngameDesk.Get()) desk->AddTip(DeskSeatNum, tip.price, tip.critical, tip.unique);
}

void Customer::LoadShowUI() {
    if (OrderUI) return;
    // Captured by value in the callbacks below, as the bubble may finish loading after this method
    // has returned and its locals are gone.
    const auto placed = [this](InGameOrderUI& bubble) {
        OrderUI = bubble;
        bubble.Init(BubbleAnchor());
        bubble.SetDir(kSeatedBubbleDir);
        bubble.Object().SetActive(false);
        // An order taken before the bubble came shows now.
        RefreshOrderUI();
    };
    if (IsAdventureMission(MissionType::CUSTOMER_ALONE)) {
        GameRoot::UISystem().LoadFloatingUI<InGameOrderUI_AdventureType1>(
            {bubbleLoads, [placed](InGameOrderUI_AdventureType1& bubble) { placed(bubble); }});
    } else if (IsAdventureMission(MissionType::CUSTOMER_COUNTDOWN)) {
        GameRoot::UISystem().LoadFloatingUI<InGameOrderUI_AdventureType2>(
            {bubbleLoads, [placed](InGameOrderUI_AdventureType2& bubble) {
                 placed(bubble);
                 bubble.InitWarning();
             }});
    } else {
        GameRoot::UISystem().LoadFloatingUI<InGameOrderUI>({bubbleLoads, placed});
    }
}

// Tries the model's own first order point, then the guest's OrderTrans, then the guest itself, so
// it always gives a point. The answer changes once a model has loaded, which is why Dress calls
// Init on the bubble again.
SceneObject* Customer::BubbleAnchor() const {
    if (CharacterObj) {
        if (const auto* anchors = CharacterObj->GetInChildren<CharacterCustomComponent>(Search::IncludeInactive)) {
            if (SceneObject* first = anchors->GetOrderTrans(0)) return first;
        }
    }
    if (!OrderTrans.empty() && OrderTrans.front()) return OrderTrans.front().Get();
    return &Object();
}

// The bubble has room for one dish, so it shows the first line with units still to come and moves
// on when that line is done. With nothing left the count is set to 0.
void Customer::RefreshOrderUI() {
    if (!OrderUI) return;
    for (const OrderInfo& entry : OrderFoodList) {
        const int waiting = entry.RemainCount();
        if (waiting <= 0) continue;
        OrderUI->SetOrderItem(entry.MenuIdx);
        OrderUI->SetBgColor(IsUnique() || isCritic);
        OrderUI->SetCritic(isCritic);
        OrderUI->UpdatePos();
        OrderUI->SetCount(waiting);
        return;
    }
    OrderUI->SetCount(0);
}

std::string Customer::ChooseLook() const {
    // The adventure's big eater and bathers dress for it, whatever the stage's own guests.
    if (IsAdventureMission(MissionType::CUSTOMER_ALONE)) return kBigEaterLook;
    if (IsAdventureMission(MissionType::CUSTOMER_COUNTDOWN)) {
        return Format("Character_Customer_Daily3000001_{0}", Between(1, kBatherLooks));
    }
    const Morvasta::StageSetData* row = StageRow();
    if (!row) return Format("Character_Customer_{0}", 1);
    const bool onEvent = GameRoot::CurGameType() == GameType::Event;
    if (row->specific_customer_count >= 0) {
        // A count of 0 still means one look, so region 2 would use "Character_Customer_Region2_1";
        // a negative count sends the stage to the everyday looks below.
        const int n = Between(1, std::max(row->specific_customer_count, 1));
        return onEvent ? Format("Character_Customer_Event{0}_{1:D2}", row->region, n)
                       : Format("Character_Customer_Region{0}_{1}", row->region, n);
    }
    const int types = Morvasta::Define::ValueOr("customer_type_count", kFirstStageLooks);
    // Two calendar windows widen the draw. From 10 types, the first makes 11 and the second adds
    // 3, giving 14 if both hold. The first stage only asks whether the range was widened at all.
    int available = types;
    const DateTime now = TimeSystem::GetCurTime();
    if (GameRoot::UserData().CurMode->StageData.StageIdx >= 3 && now.Month() == 4 && now.Day() <= 7) {
        available = types + 1;
    }
    if (GameRoot::CurGameType() == GameType::Main && now < DateTime(2024, 2, 1)) available += 3;
    int type = 0;
    if (row->stage == 1) {
        const int r =
            available > types ? Between(1, kFirstStageLooks + kFirstStageExtraLooks) : Between(1, kFirstStageLooks);
        // Draws 1 to 10 are used as they are, while 11, 12 and 13 become 31, 32 and 33.
        type = r <= kFirstStageLooks ? r : r + kFirstStageExtraBase;
    } else {
        type = Between(1, available);
    }
    return Format("Character_Customer_{0}", type);
}

// Clears isLoadCharactor so that OnFrame waits for the new look. The unique number is drawn once,
// up front, because it decides both whether the old model must go and which one to load. An
// ordinary guest following an ordinary guest keeps the model and is ready at once.
void Customer::LoadCharacter() {
    isLoadCharactor = false;
    const int unique = GetUniqueRandomIdx();
    // A unique guest's or a critic's look is never handed on to an ordinary guest.
    // Nor are the adventure's own guests dressed in what the instance wore elsewhere.
    const bool ownLooks =
        IsAdventureMission(MissionType::CUSTOMER_ALONE) || IsAdventureMission(MissionType::CUSTOMER_COUNTDOWN);
    // UniqueIdx and wearsCriticLook still describe the instance's last guest here, while unique
    // and isCritic describe the new one; a special look on either side removes the model.
    if (UniqueIdx != 0 || isCritic || wearsCriticLook || unique != 0 || ownLooks) {
        wearsCriticLook = false;
        RemoveCharacter();
    }
    // A critic never keeps the unique guest that the instance last played.
    UniqueIdx = 0;
    if (isCritic) {
        // A critic whose prefab is not in the catalogue goes on to the looks below, and the camera
        // does not follow it.
        if (const auto critic = GameRoot::BadgeSystem().curCritic; critic && Catalogue::Exists(critic->prefab)) {
            wearsCriticLook = true;
            LoadModel(critic->prefab, [this](SceneObject& model) {
                Dress(model);
                FollowCritic();
            });
            return;
        }
    }
    const auto* row = unique != 0 ? Morvasta::Customer_Info::GetData(unique).Get() : nullptr;
    if (row && Catalogue::Exists(row->customers_prefab)) {
        UniqueIdx = unique;
        LoadModel(row->customers_prefab, [this](SceneObject& model) { Dress(model); });
        return;
    }
    if (CharacterObj) {
        isLoadCharactor = true;
        RefreshHeadIcon();
        return;
    }
    std::string look = ChooseLook();
    // A region that has no looks of its own yet gets the everyday guests.
    if (!Catalogue::Exists(look)) look = Format("Character_Customer_{0}", Between(1, kFirstStageLooks));
    LoadModel(look, [this](SceneObject& model) { Dress(model); });
}

void Customer::FollowCritic() {
    // The camera goes with the critic up and down the restaurant, zoomed out, until it orders.
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (PanAndZoom* camera = restaurant ? restaurant->IngameCamera() : nullptr) {
        camera->ReInit();
        camera->FollowCameraPos(Object(), camera->MaxZoomSize(), PanAndZoom::FollowType::OnlyY);
    }
    if (FoodItemImg) FoodItemImg->Object().SetActive(false);
}

// Finishes a freshly loaded model, in the adventure trying its atlas first and falling back to the
// general sprites for a name it lacks. Setting isLoadCharactor near the end is what lets OnFrame
// start.
void Customer::Dress(SceneObject& model) {
    const bool onEvent = GameRoot::CurGameType() == GameType::Event;
    // The adventure's own guests are drawn in its atlas; the sandwich counter's are the everyday ones.
    const bool adventureLooks =
        GameRoot::CurGameType() == GameType::DailyAdventure && !IsAdventureMission(MissionType::MACHINE_LEVELUP);
    RebindLookSprites(model, [onEvent, adventureLooks](const std::string& name) {
        if (adventureLooks) {
            if (Sprite own = Config::GetDailyAdventure_CharacterImg(name)) return own;
        }
        return Config::GetCharacterImg(name, onEvent);
    });
    if (OrderUI) OrderUI->Init(BubbleAnchor());
    model.SetLocalScale(IsAdventureMission(MissionType::CUSTOMER_ALONE) ? kBigEaterScale : kModelScale);
    ShowFace(CharacterFaceComponent::FaceType::Normal);
    isLoadCharactor = true;
    RefreshHeadIcon();
    // Starts an animation only when none has been chosen yet, so one asked for while the model was
    // loading is not replaced.
    if (curAniName.empty()) SetAni(state, curDir);
}
