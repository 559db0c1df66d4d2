#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "core/Reactive.h"
#include "engine/scene/SceneObject.h"
#include "game/data/Config.h"
#include "game/frame/IAdTimeContents.h"
#include "game/progression/BuffSystem.h"
#include "game/restaurant/scene/Facing.h"

class Animator;
class EventCharacterAniController;
class ICustomer;
class IPet;
class InGameExpireCostumeProgress;
class InGameHelperUI;
class InGameItemValue;
class InGameProgress;
class InGameRapidCatUI;
class InGameRapidProgress;
class Sprite;
class InGameRestaurantPassSection;
class InGameRestaurantSlot;
class InGameRestaurantStage;
class SpriteRenderer;
class StaffSkinEquip;
class TreatControlComponent;

/// The names begin the names of the animator's states.
NAMED_ENUM(StaffState, Closed, Idle, Move, Process, Wait, Get);

/// A staff cat: how it walks, cooks and looks. It does nothing until the restaurant's dispatcher gives it a task.
class IStaff : public Component, public Morvasta::IAdTimeContents {
public:
    using State = StaffState;
    using Direction = Facing;

    /// Seconds that a watched ad adds to a temporary cat's stay.
    static constexpr double kAdExtraSeconds = 30;

    void Describe(Fields& fields) override;

    /// `index` picks its spawn spot. With `eventstaffIdx` too it is a hired rapid cat, and with neither the cat that
    /// waits to be hired.
    virtual void Init(InGameRestaurantStage& stage, int index, int eventstaffIdx, bool isSelf, bool isClosed,
                      bool isHelper, bool isAds);
    void SetAdsStaff(bool adsStaff, std::pair<int, int> key);
    /// Sets it up as a cat that only waves goodbye; its look is there when this returns.
    void CreateClearStaff(InGameRestaurantStage& stage, Config::StaffType staffType, Vec2 pos);

    State CurState() const { return state; }
    bool isClosed() const { return state == State::Closed; }
    /// Free for a new task.
    virtual bool isWait() const {
        return (state == State::Idle || state == State::Wait) && !targetSlot && !targetSection;
    }
    virtual bool isCustomerProcess() const { return false; }
    virtual void ChangeState(State next);
    Direction Dir() const { return dir; }

    // Tasks
    virtual void GotoCustomer(ICustomer&) {}
    virtual void GotoSlot(InGameRestaurantSlot&) {}
    virtual void GotoPassSection(InGameRestaurantPassSection& section, int foodSlotIdx) = 0;
    /// Whom the next dish is for: a unique customer may speed it up.
    void SetTargetUniqueCustomer(ICustomer& customer);
    /// Claims a spot and walks there; it is free again, and asks for work, on arrival.
    void MoveEmptyPos(Vec2 position);
    void SetCurPos() { CurPos = Object().Position(); }
    /// Stops it for good.
    void SetWait();
    void SetPause();
    void SetPlay();
    void AddAdTimes() override;

    // Helper cats (StaffHelper.cpp)
    /// Whether it may be taken away now: not while it walks, cooks or carries a dish.
    bool isHelperRemoveable() const;
    /// Closes and plays "Hide"; the restaurant removes it when that has played.
    void RemoveStaff();
    /// Its time is up after a task: a helper that may still be extended waits, any other leaves.
    void EndStaff(bool isSpecialRapid);
    /// Walks to a free rest spot and waits there for the player's decision.
    void SetWaitForHelper();
    void SetHelperContinue();

    // Rapid cats (StaffHelper.cpp)
    /// The waiting cat of the hire spot is hired: hire `eventstaffIdx` works until `endTime` (never when unset).
    void StartPartTime(int eventstaffIdx, DateTime endTime);
    /// The hire spot's answer to a tap.
    void PlayTween();
    /// The cat that waits at the hire spot, not hired yet.
    bool IsHireSpot() const { return isEventStaff && EventStaffIdx < 0; }

    // Look (StaffLook.cpp)
    void SetAni(State shown, Direction facing);
    void ChangeAnimaiton(State shown, Direction facing) { SetAni(shown, facing); }
    void PlayAnimation(std::string_view aniKey);
    void SetSkin(int skinIdx);
    /// A tap: opens its box.
    void OnClick();

    // Floating UIs of temporary cats (StaffLook.cpp). Each does nothing until its widget has come.
    /// The badge of the cat that waits to be hired.
    void LoadRapidUI();
    void ShowRapidUI(bool value);
    /// The time bar of a rapid or helper cat; `loadComp` runs once it is there.
    void LoadRapidProgress(bool active, Callback<> loadComp = {});
    void SetProgressEndTime(float ActiveTime, DateTime endTime);
    /// The helper's badge, shown while the player decides whether it stays.
    void LoadHelperUI(bool shown);
    void ShowHelperUI(bool show);
    /// A lent costume's countdown over the cat; it goes by itself, and this cat keeps no hold on it.
    void LoadExpireCostumeProgress(const Sprite& _sprite, int _dutation, DateTime _endTime);
    bool HasLook() const { return static_cast<bool>(CharAni); }

    Config::StaffType StaffType = Config::StaffType::Cashier;
    /// The player's own cat.
    bool bSelf = false;
    bool isHelperStaff = false;
    bool isEventStaff = false;
    bool isAdsStaff = false;
    int HelperIndex = -1;
    int EventStaffIdx = -1;
    /// When a temporary cat leaves; never, by default.
    DateTime EndTime;

    /// The spot it claims, which idle cats keep off.
    Vec2 CurPos{0, 0};
    /// The way the look faces now.
    Direction curDir = Direction::Front;
    /// Cells a second.
    Reactive<float> Speed{1.0f};
    /// Dishes served or put on a pass counter.
    Reactive<int> ServeCount{0};
    std::optional<Config::FoodInfo> FoodInfo;

    Ref<SceneObject> CharacterObj;
    Ref<SceneObject> BoxObj;
    Ref<SceneObject> ProgressTrans;
    Ref<SceneObject> RapidProgressTrans;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Walks the grid to `position`; `onArrival` runs there.
    void WalkTo(Vec2 position, Callback<> onArrival);
    /// Faces from `from` towards `to` and shows the state that way.
    void Face(Vec2 from, Vec2 to, State shown);
    /// Seconds that a slot's dish takes this cat.
    float WorkTimeAt(const InGameRestaurantSlot& slot) const;
    /// The dish that `slot` has just made, valued with this cat's bonuses.
    Config::FoodInfo MakeDish(const InGameRestaurantSlot& slot) const;
    void CountServing();
    /// The pet that carries the own cat's next dish, while one is equipped and its skill is ready; null otherwise.
    IPet* AvailableCourier() const;
    /// Done with a task: free again and asking for work, or gone when its time is up.
    void EndTask();
    /// Shows the dish in its paw and the dish's value, or hides both.
    void ShowDish(bool shown);
    /// The seconds of the task in hand, and the bar that shows them.
    void ShowProgress(float done);
    /// A cook's bar takes the treat's colour; an order's does not.
    void SetProgressColor(bool isSlot);

    bool isCritical() const;
    bool isDirectMake() const;
    bool IsPaused() const { return isPause; }

    Ref<InGameRestaurantStage> IngameStage;
    Ref<InGameRestaurantSlot> targetSlot;
    Ref<InGameRestaurantPassSection> targetSection;
    /// The unique guest whose dish is in hand, who may speed it up.
    Ref<ICustomer> targetUniqueCustomer;
    /// The way it set off on its last walk, which the next state keeps.
    Direction dir = Direction::Front;
    float deltaTime = 0;
    float process_time = 1;
    float costume_ability403_value = 0;
    float ProductionTimeBuffValue = 1;
    float CustomerProductSpeed = 0;

private:
    void TakePlace(int index, int eventstaffIdx);
    void PlanWalk();
    void Walk();
    void FollowStaffSpeed();

    // Buffs
    /// A rapid cat of a live event, hired: its own buffs apply to it.
    bool IsRapidCat() const { return isEventStaff && EventStaffIdx >= 0; }
    void JoinAdTimes();
    /// A hired rapid cat's end time from its saved hire, and its time bar.
    void InitRapidCat();
    /// Removes its saved hire, and tells whether that was the tutorial's special one.
    bool ForgetRapidHire();
    /// A watched ad: a timed hire works longer, in the save too.
    void ExtendRapidHire();
    void ShowRapidTime();
    void SubscribeBuff();
    void UpdateBuff(BuffSystem::BuffType type);
    /// A run buff of the daily adventure has come on or gone off.
    void UpdateDailyAdventureBuff(int type);
    void RecalculateAll();
    void CalculateSpeed();
    void CalculateProductionBuffValue();
    void CalculateCriticalRatio();
    void CalculateDirectMakeRatio();

    // StaffHelper.cpp
    void InitHelper();
    void SetChangeStateWaitForHelper();
    void CheckRemoveStaffHelper();
    /// The time bar runs to `EndTime` over a whole visit.
    void ShowHelperTime();
    /// The invited helper's three costumes on its look.
    void WearHelperCostumes(SceneObject& look) const;

    // StaffLook.cpp
    void ShowUI();
    std::string LookAddress() const;
    void LoadCharacter();
    void WearLook(SceneObject& look, bool staffSprites);
    std::string_view CheckTreat() const;
    void LoadBox();
    void SetLockObj();
    static Routine WaitShowAniEnded(Ref<IStaff> staff);
    /// An ad cat out of its box: its icon flies to the HUD, which then offers it for an ad.
    void OfferAdsWorker();

    std::vector<Ref<SceneObject>> LockObj;
    std::vector<Ref<SceneObject>> UnLockObj;
    Ref<SceneObject> ObjectValueTrans;
    Ref<SceneObject> CharRoot;
    Ref<SceneObject> BoxRoot;

    State state = State::Idle;
    std::deque<Vec2> MoveNodeList;
    std::optional<Vec2> CurTargetNode;
    Vec2 TargetPosition{0, 0};
    Callback<> NextAction;
    float waitTime = 0;
    bool stateChanged = false;
    bool isPause = false;
    float pauseSaveSpeed = 1;
    std::pair<int, int> adsKey;
    float crew_default_speed = 1;

    int CriticalFoodRatio = 0;
    int DirectMakeRatio = 0;
    int CustomerDirectMakeRatio = 0;

    Ref<Animator> CharAni;
    Ref<Animator> BoxAni;
    Ref<SceneObject> BoxArrow;
    Ref<SpriteRenderer> FoodItemImg;
    /// The treat's hat and the critic's sweat on its look.
    Ref<TreatControlComponent> TreatControl;
    /// The look's motions for the theme of the event stage it works on.
    Ref<EventCharacterAniController> EventAniChanger;
    Ref<StaffSkinEquip> skinEquip;
    Ref<SceneObject> CriticalObj;
    Ref<InGameProgress> progressUI;
    Ref<InGameItemValue> itemvalueUI;
    Ref<InGameRapidCatUI> RapidUI;
    Ref<InGameRapidProgress> RapidProgress;
    Ref<InGameHelperUI> HelperUI;
    bool uiRequested = false;
    bool removing = false;
    bool treatActive = false;
    Scope lookLoads;
};

namespace ProjectUtility {

/// The toasts of a temporary cat's leaving. A visit ends on the clock, so over a tutorial, a story, a mini game or a
/// run the toast waits for their end, and in a stage's entry queue for its turn.
void ToastHelperLeft(int helper);
void ToastRapidCatLeft();

}  // namespace ProjectUtility
