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
#include "game/restaurant/scene/Facing.h"

class Animator;
class ICustomer;
class InGameItemValue;
class InGameProgress;
class InGameRestaurantPassSection;
class InGameRestaurantSlot;
class InGameRestaurantStage;
class LockBox;
class SpriteRenderer;
class TreatControlComponent;

/// The names begin the names of the animator's states.
NAMED_ENUM(StaffState, Closed, Idle, Move, Process, Wait, Get);

/// A staff cat: how it walks, cooks and looks. It does nothing until the restaurant's dispatcher gives it a task.
class IStaff : public Component, public Morvasta::IAdTimeContents {
public:
    using State = StaffState;
    using Direction = Facing;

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
    void ChangeState(State next);

    // Tasks
    virtual void GotoCustomer(ICustomer&) {}
    virtual void GotoSlot(InGameRestaurantSlot& slot);
    virtual void GotoPassSection(InGameRestaurantPassSection& section, int foodSlotIdx) = 0;
    /// Whom the next dish is for: a unique customer may speed it up.
    void SetTargetUniqueCustomer(const ICustomer& customer);
    void MoveEmptyPos(Vec2 position);
    void SetCurPos() { CurPos = Object().Position(); }
    /// Stops it for good.
    void SetWait();
    void SetPause();
    void SetPlay();
    void AddAdTimes() override;

    // Look (StaffLook.cpp)
    void SetAni(State shown, Direction facing);
    void ChangeAnimaiton(State shown, Direction facing) { SetAni(shown, facing); }
    void PlayAnimation(std::string_view aniKey);
    void SetSkin(int skinIdx);
    /// A tap: opens its box.
    void OnClick();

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
    Direction curDir = Direction::Front;
    /// Cells a second.
    Reactive<float> Speed{1.0f};
    /// Dishes served or put on a pass counter.
    Reactive<int> ServeCount{0};
    std::optional<Config::FoodInfo> FoodInfo;

    Ref<SceneObject> CharacterObj;
    Ref<LockBox> BoxObj;
    Ref<SceneObject> ProgressTrans;
    Ref<SceneObject> RapidProgressTrans;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// The time of the task in hand has passed.
    virtual void OnWorkDone() = 0;
    /// It has reached its slot, or the customer whose order it takes.
    virtual void WorkStart();

    void WalkTo(Vec2 position, Callback<> onArrival);
    void BeginWork();
    /// Takes the dish off `targetSlot` into its paw.
    void FinishCooking();
    void CountServing();
    /// Becomes free, and asks for more work.
    void EndTask();
    /// Shows the dish in its paw and the dish's value, or hides both.
    void ShowDish(bool shown);

    Ref<InGameRestaurantStage> IngameStage;
    Ref<InGameRestaurantSlot> targetSlot;
    Ref<InGameRestaurantPassSection> targetSection;
    Direction dir = Direction::Front;
    float process_time = 1;

private:
    void TakePlace(int index, int eventstaffIdx);
    void PlanWalk();
    void Walk();
    void Work();

    // StaffBuffs.cpp
    void SubscribeBuff();
    void CalculateSpeed();
    void CalculateProductionBuffValue();
    void CalculateCriticalRatio();
    void CalculateDirectMakeRatio();
    bool isCritical() const;
    bool isDirectMake() const;
    BigInt ValueDish(const BigInt& slotValue, bool critical) const;

    // StaffLook.cpp
    std::string LookAddress() const;
    void LoadCharacter();
    void WearLook(SceneObject& look);
    std::string_view CheckTreat() const;
    void LoadBox();
    void SetLockObj();
    Routine WaitShowAniEnded();
    void ShowUI();
    void RefreshProgress();
    void RefreshDish();

    std::vector<Ref<SceneObject>> LockObj;
    std::vector<Ref<SceneObject>> UnLockObj;
    Ref<SceneObject> ObjectValueTrans;
    Ref<SceneObject> CharRoot;
    Ref<SceneObject> BoxRoot;

    State state = State::Idle;
    std::deque<Vec2> MoveNodeList;
    Vec2 TargetPosition{0, 0};
    Callback<> NextAction;
    float waitTime = 0;
    float deltaTime = 0;
    bool stateChanged = false;
    bool isPause = false;
    float pauseSaveSpeed = 1;
    std::pair<int, int> adsKey;

    float ProductionTimeBuffValue = 1;
    float CustomerProductSpeed = 0;
    int CriticalFoodRatio = 0;
    int DirectMakeRatio = 0;
    int CustomerDirectMakeRatio = 0;

    Ref<Animator> CharAni;
    Ref<SpriteRenderer> FoodItemImg;
    Ref<SceneObject> CriticalObj;
    Ref<TreatControlComponent> TreatControl;
    Ref<InGameProgress> progressUI;
    Ref<InGameItemValue> itemvalueUI;
    bool treatActive = false;
    bool carriesDish = false;
    bool isDozing = false;
};
