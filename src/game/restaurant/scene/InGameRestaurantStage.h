#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "engine/scene/SceneObject.h"
#include "game/data/Config.h"

class Camera;
class Animator;
class CatKingPivotAlign;
class ICustomer;
class CustomerGroup;
class InGameAstar;
class InGameOpenSlot;
class InGamePath;
class InGameRestaurantDesk;
class InGameRestaurantFront;
class InGameRestaurantPassSection;
class InGameRestaurantSlot;
class InGameRestaurantSlotGroup;
class IStaff;
class PanAndZoom;
class Tip;

/// The root of a stage template (see docs/stages.md): its furniture and spots, and which of them to use next.
/// A lookup that finds nothing gives null.
class InGameRestaurantStage : public Component {
public:
    template <class T>
    using List = std::vector<Ref<T>>;

    void Describe(Fields& fields) override;

    // Set-up (StageSetUp.cpp)
    /// Brings the furniture into the saved state, creates the actors and starts the entry popups.
    void Init(Callback<> LoadComplete);
    /// Lets in the guests that `Init` held back after a stage clear. Only the first call does anything.
    void CreateFirstCustomer();
    bool FirstGuestsCreated() const { return CreatedCustomer; }

    // Rapid cats of an event stage (StageRapidCats.cpp)
    /// Shows the cat that waits at the hire spot, unless one is there or a timed hire still works. `callback` runs
    /// once it stands there.
    void CreateEventStaff(Callback<> callback = {});
    /// A tap on the waiting cat: the hiring popup, while a hire is possible.
    void OnClickEventStaff();
    /// Records one hire and puts the waiting cat (or a new one) to work: timed after an ad, for good else.
    void AddEventStaff(bool isAd, bool isSpecial);
    /// Records one hire in the save alone, for a payment that came while no event stage stood (a reload was under
    /// way): the stage puts it to work as it sets up. Gives the hire's end.
    static DateTime RecordEventStaff(bool isAd, bool isSpecial);
    /// The package: as many cats for good as the team may have, whatever was hired before.
    void AddAllEventStaff();
    /// A rapid cat has left: the next hire spot, when there is room.
    void UpdateEventStaff();
    IStaff* GetEventStaffObj() const { return EventStaffObj.Get(); }
    bool IsEventStaffShown() const { return ShownEventStaff; }

    // Machines. `slotGroup` is a machine's number, from 1; `idx` is a position, from 0.
    const List<InGameRestaurantSlotGroup>& GetSlotList() const { return SlotList; }
    InGameRestaurantSlotGroup* GetSlotGroup(int idx) const;
    /// Reserves the machine's first idle slot.
    InGameRestaurantSlot* FindEnableWorkSlotAndEnter(int slotGroup) const;
    bool IsAvailableSlot(int slotGroup) const;
    void RefreshSlotProductTime(int slotGroup) const;
    void UpdateSlotOpenStatus() const;
    /// Toggles the offer to buy a machine; `callback` is what its button does.
    void OpenSlotUI(int slotGroup, Callback<> callback);

    // Desks
    const List<InGameRestaurantDesk>& GetDeskList() const { return DeskList; }
    const List<InGameRestaurantDesk>& GetSubDeskList() const { return SubDeskList; }
    const List<CustomerGroup>& GetGroupList() const { return CustomerGroupList; }
    InGameRestaurantDesk* GetFirstDesk() const;
    /// The first group for a position past the list.
    CustomerGroup* GetCustomerGroup(int idx) const;
    /// The seats of the regular desks and of the extra desks bought.
    int TotalSeat() const;
    /// The seats of an extra desk, counted from 1.
    int GetSubDeskSeat(int idx) const;
    InGameRestaurantDesk* FindEmptyDeskAndEnter(ICustomer& customer) const;
    bool IsUniqueCustomerGroup(int uniqueIdx) const;
    /// These two deliver the next extra desk or group table, and count it in the save.
    void OpenDesk();
    void OpenGroup();

    // Counters and tips
    InGameRestaurantFront* GetFront() const { return DriveFront.Get(); }
    const List<InGameRestaurantPassSection>& GetPassSectionList() const { return PassSections; }
    /// Reserves a place on the emptiest pass counter, or on the nearest of those.
    InGameRestaurantPassSection* FindFewSectionAndAddFood(const Config::FoodInfo& foodInfo,
                                                          const SceneObject& staffTrans) const;
    InGameRestaurantPassSection* FindSectionWithFood(int foodSlotIdx) const;
    Tip* FindActiveTip() const;
    std::vector<InGameRestaurantDesk*> FindActiveTipDesks() const;

    // Spots. An index past the last gives the first.
    SceneObject& GetSpawnTrans(int index) const;
    SceneObject& GetCashierSpawnTrans(int index) const;
    /// The parent of the spots where that kind of cat waits.
    SceneObject& GetSpawnTransform(Config::StaffType staffType) const;
    SceneObject* GetEventStaffSpawnTrans() const { return EventStaffTrans.Get(); }
    SceneObject* GetSellerSpawnTrans() const { return SellerTrans.Get(); }
    SceneObject* GetMannequinSpawnTrans() const { return MannequinTrans.Get(); }

    // The camera (StageCamera.cpp)
    /// Gives the camera this stage's rectangle.
    void ApplyCameraBounds() const;
    /// Where the top of the view lies with the camera as high as it may go; 0 without a camera.
    static float GetViewportTopAtMaxScroll(const PanAndZoom* panAndZoom);
    /// Half the visible height of the view.
    static float GetPanAndZoomMarginY(const Camera& camera);
    void ClampCameraToBounds() const;
    /// Moves the top bound so that the view scrolled all the way up ends at `topWorldY`.
    void ApplyCatKingCameraPadding(float topWorldY);
    /// Fits the camera to the king cat: `him` is the lowest and the highest point of the king on his dais in the world,
    /// and `spanTop` the top of the bunting over him. Scrolled all the way up, the view shows him whole under the HUD's
    /// top bars. A view that opens with his head cut off at its top, or under the bars, rises by up to about twice the
    /// bars' height to show him whole below them; where that would push a machine's slot under the HUD, it widens
    /// about its foot to take him in. A view that may do neither, or opens lower, goes down until he is wholly out of
    /// sight; one that may not go down that far either widens, its foot as low as the bounds let it go, to take him
    /// in. Gives the top bound that it set, or nothing where none of these views keeps the slots clear: no view of
    /// this shape of screen shows him whole or not at all.
    std::optional<float> FitCameraToTheKing(float spanTop, Vec2 him);
    void SetCatKingCameraFitEnabled(bool enabled);
    /// The rows of the screen, in pixels up from its foot, that the cars driving along the front's lane take up once
    /// the view has come to rest, where the machines' slots then stand on it, each from its machine's foot, and the
    /// cats at work at the windows; none without a drive front.
    std::optional<Vec2> LaneRowsOnScreen(std::vector<Rect>& slots, std::vector<Rect>& staff) const;
    /// Where what a player taps and watches on the floor stands on the screen once the view has come to rest: each
    /// slot of a machine bought and the board of the next one to buy, each counter and open table as drawn, and the
    /// cats at work at the machines', the counters' and the windows' spots, and the wandering seller. Empty without a
    /// camera.
    std::vector<Rect> FloorOnScreen() const;
    /// Changes whenever what `FloorOnScreen` holds changes, but for the view: a machine bought or a slot opened, the
    /// next machine offered, a table opened, the seller come.
    std::uint64_t FloorMark() const;
    /// The wandering seller, while it stands on this stage; null otherwise.
    const SceneObject* SellerOnTheStage() const;
    /// What a player sees of the wandering seller in the world: the box that a tap reaches it in, and its badge over it
    /// at `pixelsPerUnit` screen pixels to a world unit. Nothing while no seller stands here.
    std::optional<Rect> SellerInTheWorld(float pixelsPerUnit) const;
    /// Where the view at rest leaves the seller or its badge at the screen's side or under the HUD's top or bottom
    /// bars, widens and moves it to show them whole between the bars, the machines' slots and the queues with them.
    void FrameTheSeller();
    /// The machine not bought yet with the lowest number whose board offers it; null when none shows.
    const InGameRestaurantSlotGroup* NextMachineOffered() const;
    /// Where the slots of the machines on show stand.
    std::vector<Vec2> SlotPositions() const;
    /// On a main-road stage with both a street of guests and a lane of cars, what the opening view keeps between the
    /// HUD's bars, in the world: a car stopped at each of the lane's windows and a guest at each counter's seat. Empty
    /// on every other stage.
    std::vector<Rect> QueuesInTheWorld() const;
    /// Frames the ability button's tutorial.
    void FocusAbilityTutorialCamera() const;
    /// The opening view of the stage's kind that is not the king's: the drive-through's windows, the lane, the early
    /// stages' close views; each takes the wandering seller in whole (`FrameTheSeller`).
    void FrameEarlyStage();
    /// The stage's king cat, when it has an active one.
    CatKingPivotAlign* GetCatKingPivotAlign();

    // The serving-event cats (ServingEventCats.cpp): one for each dish of a leaving guest, from the left of the view to
    // the king, where it throws the dish up, and off to the right. Only a show; nothing is paid or saved.
    /// `foodItemIdxList` holds a machine number for each dish served; `uniquePrefabKey` is a unique guest's own look.
    void PlayServingEventCats(const std::vector<int>& foodItemIdxList, SceneObject* customerCharacterObj,
                              const std::string& uniquePrefabKey);
    void PlayServingEventCat(int foodItemIdx, SceneObject* customerCharacterObj, const std::string& uniquePrefabKey);
    void ReleaseServingEventCat(SceneObject* obj);
    static void SetServingEventCatRenderersVisible(SceneObject& obj, bool visible);
    /// Dresses the cat as the guest that ate; true when anything of the guest's look was copied.
    static bool ApplyServingEventCatSkin(SceneObject& obj, const SceneObject* customerCharacterObj);
    /// "Body/Head/Hat" for a hat under a head under a body below `root`.
    static std::string GetRelativePath(const SceneObject* root, const SceneObject* target);
    static constexpr float ServingEventCatSpawnInterval = 0.4f;
    const List<SceneObject>& ServingEventCats() const { return servingEventCatObjs; }

    Ref<InGameAstar> Astar;
    Ref<InGameOpenSlot> openSlotUI;

    // What the camera may show.
    float cameraMinXPadding = -5;
    float cameraMaxXPadding = 5;
    float cameraMinYPadding = -10;
    float cameraMaxYPadding = 10;
    float catKingExtraMaxYPadding = 0;
    /// How far under the stage's own bounds the view that shows the king whole reaches down.
    float catKingFootPadding = 0;

protected:
    void OnDestroy() override;

private:
    /// The ground's fill at its left and right, where a view reaches past it.
    std::vector<Ref<SceneObject>> groundFill;

    void ReskinScenery();
    /// The opening view of the stage's kind, before the seller is taken in.
    void FrameStageOfItsKind();
    void SetUpMachines();
    void SetUpGroups();
    void SetUpFront();
    void SetUpDesks();
    void CreateCrew();
    /// The invited helper cat, back at work.
    void CreateHelper();
    /// The hired rapid cats of the save, and the hire spot.
    void SetUpEventStaff();
    void CreateGuests();
    void LoadOpenSlotUI();
    void LoadBackgroundEffect();
    /// The adventure's own opening of its stage: the growing scenery and the camera.
    void SetUpAdventureStage();
    void FocusEarlyStage(Vec2 point) const;
    void FocusDriveThru() const;
    void FocusLane() const;
    /// A stage with a street and a lane opens as wide as it must for the cars at the lane's windows and the guests at
    /// the counters to stand between the HUD's bars. Where the ground is too narrow for that, the view reaches a little
    /// past its sides, and the ground's fill is drawn there over whatever comes and goes.
    void FocusStreetAndLane();
    /// Draws the ground's fill `reach` past each side of the ground, over the guests and cars that come in from there;
    /// none for 0.
    void FillPastTheGround(float reach);
    /// A stage of cars only opens on its drive front's two windows, wide enough that the cars stopped at them stand
    /// clear of the HUD's side columns on a phone.
    void FocusDriveWindows() const;
    Routine CoPlayServingEventCats(std::vector<int> foods, Ref<SceneObject> customer, std::string unique);
    Routine CoPlayServingEventCat(int foodItemIdx, Ref<SceneObject> customer, std::string unique);
    Routine MoveServingEventCat(Ref<SceneObject> obj, Vec2 targetPos);
    Routine WaitForCatKingThrowCondition(Ref<SceneObject> servingCatObj);
    Routine WaitServingEventCatAnimation(Ref<Animator> animator, std::string stateName, float normalizedTime);
    Routine CoFlyServingEventCatFood(Ref<SceneObject> foodObj, std::shared_ptr<bool> complete);
    void InitServingEventCatCharacter(SceneObject& obj, const SceneObject* customerCharacterObj, bool isUniqueCustomer);
    SceneObject* InitServingEventCatFood(SceneObject& obj, int foodItemIdx) const;

    /// The regular desks, and then the extra ones.
    std::vector<InGameRestaurantDesk*> WalkInDesks() const;
    /// The seats that a desk fills.
    static int SeatsOf(const InGameRestaurantDesk& desk);
    /// A walking path on the grid from one spot to another, or null when none leads there.
    InGamePath* GridPath(const SceneObject& from, const SceneObject& to) const;

    List<InGameRestaurantSlotGroup> SlotList;
    List<InGameRestaurantDesk> DeskList;
    List<InGameRestaurantDesk> SubDeskList;
    List<CustomerGroup> CustomerGroupList;
    List<InGameRestaurantPassSection> PassSections;
    Ref<InGameRestaurantFront> DriveFront;

    Ref<SceneObject> SpawnGroup;
    Ref<SceneObject> CashierSpawnGroup;
    Ref<SceneObject> EventStaffTrans;
    Ref<IStaff> EventStaffObj;
    bool ShownEventStaff = false;
    Scope eventStaffDisposables;
    Ref<SceneObject> SellerTrans;
    Ref<SceneObject> MannequinTrans;
    Ref<SceneObject> EnterTrans;
    Ref<SceneObject> ExitTrans;
    Ref<SceneObject> CarEnterTrans;
    Ref<SceneObject> CarExitTrans;

    Ref<SceneObject> obj_BgEffect;
    Ref<CatKingPivotAlign> catKingPivotAlign;
    List<SceneObject> servingEventCatObjs;
    /// A tap on a machine that came before the install offer had loaded.
    std::optional<std::pair<int, Callback<>>> pendingOpenSlot;
    bool CreatedCustomer = false;
    /// Owns the loads that the stage started.
    Scope loads;
};
