/*
 * Sets up a restaurant stage when it opens and cleans up after it. Init reskins the scenery, then
 * prepares machines, customer groups, the car front, pass sections and desks, and only then asks
 * the current InGameRestaurant for crew, guests and pets. Counts and opened places come from the
 * saved data behind CurrentStage, while the stage's type comes from its table row. Walking and
 * driving routes are worked out once through GridPath and handed to the desks and the front.
 * Camera framing and floating UI follow at the end, and OnDestroy gives back the background effect
 * and the serving event cats.
 */
#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/adventure/DailyAdventureStageObjActive.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/customers/CustomerGroup.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/paths/InGameAstar.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/CatKingPivotAlign.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/ui/InGameGuides.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

/// Group tables are numbered from here, in the order of their groups.
constexpr int kGroupDeskBase = 100;

// WithoutClone cuts this from sprite names, so that ReskinScenery looks up the plain name.
constexpr std::string_view kCloneSuffix = "(Clone)";
/// The second stage is seen from a little lower, so that its machines stand clear of the upgrade offer above the
/// stage quest's bar, and its queue's orders of the top bar.
constexpr Vec2 kSecondStageFocus{0, -0.8f};

// The last test of FrameStageOfItsKind. SetUpFront spells out the same three types itself, so a
// new type with cars has to be added in both places.
bool HasLane(Config::StageType type) {
    return type == Config::StageType::DriveThru || type == Config::StageType::DriveDiner ||
           type == Config::StageType::DriveRestaurant;
}

// A stage without a table row counts as a Diner: it gets no car front, and the player's own cat is
// a cashier.
Config::StageType StageTypeOf(int stageIdx) {
    const auto row = Morvasta::StageSet::GetData(stageIdx);
    return row ? static_cast<Config::StageType>(row->type) : Config::StageType::Diner;
}

// Looked up afresh on each call, so it follows CurMode. Do not keep the reference across a change
// of mode.
const StageData& CurrentStage() {
    return GameRoot::UserData().CurMode->StageData;
}

// Removes the suffix wherever it stands and as often as it occurs: "Table(Clone)(Clone)" becomes
// "Table". Each round shortens the name, so the loop ends. The name is taken by value, and the
// caller's string stays as it was.
std::string WithoutClone(std::string name) {
    for (auto at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix)) {
        name.erase(at, kCloneSuffix.size());
    }
    return name;
}

}  // namespace

// LoadComplete runs once the crew has been asked for and the stage is framed, but before the
// tutorial registers, the popups, the marketing marker and the background effect. A callback must
// not count on those four.
void InGameRestaurantStage::Init(Callback<> LoadComplete) {
    // Lets CreateFirstCustomer do its work once after this Init.
    CreatedCustomer = false;
    // Reset before the bounds are applied and the king is aligned, so that nothing is carried over
    // from an earlier Init. FrameStageOfItsKind adds catKingExtraMaxYPadding to the top bound
    // later on.
    catKingExtraMaxYPadding = 0;
    catKingFootPadding = 0;
    ReskinScenery();
    // A view reaches past the ground only where this stage's own framing lets it.
    if (InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get()) {
        if (PanAndZoom* camera = mode->IngameCamera()) camera->SetViewPastGround(0);
    }
    ApplyCameraBounds();
    if (CatKingPivotAlign* king = GetCatKingPivotAlign()) king->AlignToBgTop();
    SetUpMachines();
    SetUpGroups();
    SetUpFront();
    // An empty entry is skipped but still uses up its number, so the section at index 2 is number
    // 2 even if index 1 is empty.
    for (int i = 0; i < static_cast<int>(PassSections.size()); ++i) {
        if (PassSections[i]) PassSections[i]->Init(i);
    }
    SetUpDesks();
    CreateCrew();
    // When the player is moving on to a next stage the guests are held back, and
    // CreateFirstCustomer brings them in when it is called.
    if (!GameRoot::InGameSystem().nextStage) CreateGuests();
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->CreateMannequin();
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        for (const int pet : GameRoot::UserData().EquipPets) {
            // An entry of zero or below creates nothing.
            if (pet > 0) restaurant->CreatePet(pet);
        }
    }
    if (GameRoot::CurGameType() != GameType::DailyAdventure) CreateHelper();
    if (GameRoot::CurGameType() == GameType::Event) SetUpEventStaff();
    LoadOpenSlotUI();
    if (GameRoot::CurGameType() != GameType::DailyAdventure &&
        ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::seller, true)) {
        if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->CreateSeller();
    }
    FrameEarlyStage();
    LoadComplete();
    GameRoot::TutorialSystem().RefreshSceneRegisters();
    GameRoot::InGameSystem().InitPopups();
    GameRoot::UISystem().LoadFloatingUI<InGameMarcketingUI>(
        {this, [this](InGameMarcketingUI& marker) { marker.Init(*this); }});
    LoadBackgroundEffect();
    ProjectUtility::DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE::CUSTOMER_COUNTDOWN, BigInt(0));
    // Comes after FrameEarlyStage, so that the focus it sets is the one that stands.
    if (GameRoot::CurGameType() == GameType::DailyAdventure) SetUpAdventureStage();
}

// Parts that grow with the adventure get their info if the stage has them. The camera moves for
// the CUSTOMER_ALONE mission only, and without a current restaurant or a camera that step is left
// out. It passes the camera's own focusSize, so only the position is chosen here.
void InGameRestaurantStage::SetUpAdventureStage() {
    if (auto* growing = Object().GetInChildren<DailyAdventure_StageObjActive>()) growing->SetInfo();
    const bool alone =
        GameRoot::DailyAdventureSystem().curMissionType == Config::E_DAILYADVENTURE_MISSION_TYPE::CUSTOMER_ALONE;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    PanAndZoom* camera = restaurant ? restaurant->IngameCamera() : nullptr;
    // The big eater is the stage: the camera opens on it.
    if (alone && camera) camera->FocusPosition({0, 1}, camera->focusSize, false);
}

void InGameRestaurantStage::ReskinScenery() {
    const SceneObject* king = Object().FindDescendant(CatKingPivotAlign::kObjectName);
    // Inactive renderers are included, so parts that are switched on later already wear this
    // stage's image.
    for (SpriteRenderer* renderer : Object().GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (!renderer->sprite || renderer->sprite.Name().empty()) continue;
        // The cat king's whole subtree keeps its own sprites. If the stage has no king, nothing is
        // held back.
        if (king && renderer->Object().IsWithin(*king)) continue;
        renderer->sprite = Config::GetStageImg(WithoutClone(renderer->sprite.Name()));
    }
}

// Pairs saved machines with SlotList by position: the first entry of SlotState goes to
// SlotList[0], the second to SlotList[1]. The iteration order of SlotState therefore decides where
// each machine stands. Groups beyond the saved entries are not initialised here, and entries
// beyond the groups are dropped.
void InGameRestaurantStage::SetUpMachines() {
    // A machine in the left third of the grid gets its panels to the right, one in the right third to the left.
    const float third = Astar->MapSize().x / 3;
    // On a grid 9 cells wide a third is 3, so leftEnd is 3 and rightStart is 6: columns 0 to 2 are
    // left, 3 to 5 middle, and 6 onwards right. Where the width does not divide evenly, rounding
    // up here and down below favours the outer bands.
    const int leftEnd = static_cast<int>(std::ceil(third));
    const int rightStart = static_cast<int>(std::floor(2 * third));
    int i = 0;
    for (const auto& [machine, slot] : CurrentStage().SlotState) {
        if (i >= static_cast<int>(SlotList.size())) break;
        InGameRestaurantSlotGroup& group = *SlotList[i++];
        const int column = Astar->WorldToNode(group.Object().Position()).x;
        // The value tells where the machine stands, not where its panels go: -1 is left, 1 is
        // right and 0 is the middle.
        const int side = column < leftEnd ? -1 : (column >= rightStart ? 1 : 0);
        group.Init(machine, side);
    }
}

// The first GroupCount groups are open. With a count of 2 and three groups, tables 100 and 101 are
// opened and 102 stays closed. Closed groups are initialised too, but do not enter. A group may
// have no desk.
void InGameRestaurantStage::SetUpGroups() {
    const int open = CurrentStage().GroupCount;
    for (int g = 0; g < static_cast<int>(CustomerGroupList.size()); ++g) {
        CustomerGroup& group = *CustomerGroupList[g];
        if (InGameRestaurantDesk* table = group.Desk()) {
            // The open state is given before Init, here and in SetUpDesks, so that Init runs with
            // it already set.
            table->SetOpend(g < open);
            table->Init(kGroupDeskBase + g);
        }
        group.Init(*this, g);
        if (g < open) group.EnterGroup();
    }
}

// Cars drive three legs: entrance to order point, order point to pick-up point, pick-up point to
// exit. Each leg is set on its own, so one that finds no route is left unset while the others
// still get theirs.
void InGameRestaurantStage::SetUpFront() {
    // Every stage that has cars has a front for them to stop at, the drive-through diner included.
    const Config::StageType type = StageTypeOf(CurrentStage().StageIdx);
    const bool cars = type == Config::StageType::DriveThru || type == Config::StageType::DriveDiner ||
                      type == Config::StageType::DriveRestaurant;
    if (!DriveFront || !cars) return;
    InGameRestaurantFront& front = *DriveFront;
    front.Init();
    if (InGamePath* enter = GridPath(*CarEnterTrans, *front.OrderTrans)) front.SetEnterPath(*enter);
    if (InGamePath* order = GridPath(*front.OrderTrans, *front.ReceiveTrans)) front.SetOrderPath(*order);
    if (InGamePath* exit = GridPath(*front.ReceiveTrans, *CarExitTrans)) front.SetExitPath(*exit);
}

// Regular desks are numbered from 0 and the sub desks carry on after them. With 4 regular desks, 3
// sub desks and OpenSubDesk 1, the sub desks are 4, 5 and 6, and only 4 is open. Group tables
// start at 100, so regular and sub desks together must not exceed 100 or the numbers would
// overlap.
void InGameRestaurantStage::SetUpDesks() {
    const int regular = static_cast<int>(DeskList.size());
    for (int i = 0; i < regular; ++i) {
        DeskList[i]->SetOpend(true);
        DeskList[i]->Init(i);
    }
    const int open = CurrentStage().OpenSubDesk;
    for (int i = 0; i < static_cast<int>(SubDeskList.size()); ++i) {
        SubDeskList[i]->SetOpend(i < open);
        SubDeskList[i]->Init(regular + i);
    }
    for (InGameRestaurantDesk* desk : WalkInDesks()) {
        // Each seat has its own way in and out, handed over in the order of CustomerTrans. A seat
        // without a route adds no path.
        for (const Ref<SceneObject>& seat : desk->CustomerTrans) {
            if (InGamePath* in = GridPath(*EnterTrans, *seat)) desk->SetEnterPath(*in);
            if (InGamePath* out = GridPath(*seat, *ExitTrans)) desk->SetExitPath(*out);
        }
    }
}

// Returns null after a warning when the grid offers no route, and an empty node list counts as
// none. Callers test the result and leave that path out, so a badly placed object costs one route
// and not the whole set-up.
InGamePath* InGameRestaurantStage::GridPath(const SceneObject& from, const SceneObject& to) const {
    const InGameAstar::NodeList* nodes = Astar->FindPath(from.Position(), to.Position());
    if (!nodes || nodes->empty()) {
        Log::Warning(Format("{0}: no path from {1} to {2}", Object().Name(), from.Name(), to.Name()));
        return nullptr;
    }
    return &Astar->CreatePath(*nodes);
}

// Numbers run on across the staff types, in the order of StaffDatas. With 2 cashiers followed by 3
// chefs, the cashiers are 0 and 1 and the chefs 2, 3 and 4. Types with no data or a count below
// one use up no numbers.
void InGameRestaurantStage::CreateCrew() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return;
    const Config::StageType type = StageTypeOf(CurrentStage().StageIdx);
    // The player's own cat takes the orders where there is no kitchen, and cooks where there is one.
    const bool ownCatServes = type == Config::StageType::Diner || type == Config::StageType::DriveDiner;
    const Config::StaffType ownType = ownCatServes ? Config::StaffType::Cashier : Config::StaffType::Chef;
    int index = 0;
    for (const auto& [staffType, data] : CurrentStage().StaffDatas) {
        if (!data || data->StaffCount < 1) continue;
        for (int j = 0; j < data->StaffCount; ++j) {
            // Only the first cat of the fitting type is the player's own, so at most one is made
            // here. If that type has no staff, none is.
            const bool own = j == 0 && staffType == static_cast<int>(ownType);
            restaurant->CreateStaff(staffType, index + j, -1, own, false, false, {}, true);
        }
        index += data->StaffCount;
    }
}

void InGameRestaurantStage::CreateHelper() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return;
    HelperData& helpers = GameRoot::UserData().HelperData;
    // A helper that is no longer on the list cannot come back.
    if (helpers.InviteHelper() > 0 && !HelperSystem::FindListEntry(helpers.InviteHelper())) {
        helpers.InviteHelperProperty = -1;
    }
    if (helpers.InviteHelper() <= 0) return;
    const auto type =
        restaurant->StageType == Config::StageType::Diner ? Config::StaffType::Cashier : Config::StaffType::Chef;
    const auto crew = CurrentStage().FindStaff(static_cast<int>(type));
    // The helper is numbered after the stored crew of its type: with 2 chefs it gets 2, and with
    // no crew entry it gets 0.
    const int index = crew ? crew->StaffCount : 0;
    restaurant->CreateStaff(static_cast<int>(type), index, -1, false, false, true, {}, true);
}

void InGameRestaurantStage::CreateGuests() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return;
    // The saved count is held to the seats there are: 12 saved guests and 10 seats make 10. Cars
    // have no such limit here.
    const int guests = std::min(CurrentStage().GuestCount, TotalSeat());
    for (int order = 0; order < guests; ++order) restaurant->CreateCustomer(order);
    const int cars = CurrentStage().CarCount;
    for (int order = 0; order < cars; ++order) {
        // With 3 cars the queue moves when the callback reports 2, as 2 + 1 equals 3. The count is
        // captured by value because the callback may run after this method has returned. With no
        // cars, MoveCar is not called from here.
        restaurant->CreateCar(order, {restaurant, [restaurant, cars](int made) {
                                          // The queue starts once the last car of the batch is there.
                                          if (made + 1 == cars) restaurant->MoveCar();
                                      }});
    }
}

void InGameRestaurantStage::CreateFirstCustomer() {
    if (CreatedCustomer) return;
    // Set before the guests are made, so that a second call, even one made meanwhile, does
    // nothing.
    CreatedCustomer = true;
    CreateGuests();
}

// The panel arrives later than it is asked for. It is hidden on arrival, and if a slot was meant
// to open in the meantime, the request kept in pendingOpenSlot is carried out then.
void InGameRestaurantStage::LoadOpenSlotUI() {
    const Callback<InGameOpenSlot&> arrived{loads, [this](InGameOpenSlot& made) {
                                                openSlotUI = made;
                                                made.Object().SetActive(false);
                                                // The exchange empties the pending request before it
                                                // runs, so it is not carried out twice and a new one
                                                // can be stored meanwhile.
                                                if (auto pending = std::exchange(pendingOpenSlot, std::nullopt)) {
                                                    OpenSlotUI(pending->first, std::move(pending->second));
                                                }
                                            }};
    GameRoot::UISystem().LoadFloatingUI<InGameOpenSlot>(arrived, false, InGameRestaurantSlotGroup::PanelScale());
}

void InGameRestaurantStage::FrameEarlyStage() {
    FrameStageOfItsKind();
    FrameTheSeller();
}

// The order of the tests matters. In the main game a DriveThru restaurant is framed by
// FocusDriveWindows and nothing else. Other main stages apart from number 3 get the street framing
// first, and the branches below may then refine it.
void InGameRestaurantStage::FrameStageOfItsKind() {
    const int stageIdx = CurrentStage().StageIdx;
    const InGameRestaurant* current = InGameRestaurant::Current();
    if (GameRoot::CurGameType() == GameType::Main && current && current->StageType == Config::StageType::DriveThru) {
        return FocusDriveWindows();
    }
    if (GameRoot::CurGameType() == GameType::Main && stageIdx != 3) FocusStreetAndLane();
    // A stage with a cat king, or one outside the main game, gets none of the framing by stage
    // number below.
    if (GetCatKingPivotAlign() || GameRoot::CurGameType() != GameType::Main) return;
    if (stageIdx == 1) {
        if (InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get()) {
            // Only the top bound gets the extra 1: with cameraMaxYPadding 2 and no king padding it
            // becomes 3.
            mode->SetCameraBound(cameraMinXPadding, cameraMinYPadding, cameraMaxXPadding,
                                 catKingExtraMaxYPadding + cameraMaxYPadding + 1);
        }
    } else if (stageIdx == 2) {
        FocusEarlyStage(kSecondStageFocus);
    } else if (stageIdx == 3) {
        FocusDriveThru();
    } else if (const InGameRestaurant* restaurant = InGameRestaurant::Current();
               restaurant && HasLane(restaurant->StageType)) {
        FocusLane();
    }
}

void InGameRestaurantStage::LoadBackgroundEffect() {
    // Seasonal decorations ran until the end of January 2024.
    const DateTime kEffectsEnd{2024, 2, 1};
    const auto row = Morvasta::StageSet::GetData(CurrentStage().StageIdx);
    if (!row || row->bg_effect.empty() || GameRoot::CurGameType() != GameType::Main) return;
    if (TimeSystem::GetCurTime() >= kEffectsEnd) return;
    // The effect is kept once it has been made, so that OnDestroy can remove it.
    Catalogue::Instantiate(loads, row->bg_effect, &Object()).Then([this](const Ref<SceneObject>& made) {
        obj_BgEffect = made;
    });
}

void InGameRestaurantStage::OnDestroy() {
    if (obj_BgEffect) obj_BgEffect->Destroy();
    obj_BgEffect = nullptr;
    // Each cat leaves the list before it is destroyed, so the list does not hold one that is
    // already going. Entries that are already gone are just dropped.
    while (!servingEventCatObjs.empty()) {
        const Ref<SceneObject> cat = servingEventCatObjs.back();
        servingEventCatObjs.pop_back();
        if (cat) cat->Destroy();
    }
}
