#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BigInt.h"
#include "engine/scene/SceneObject.h"
#include "game/data/ConfigEnums.h"
#include "game/restaurant/scene/Facing.h"

class Animator;
class EventCharacterAniController;
class InGamePath;
class InGameRestaurantStage;
class SpriteRenderer;

/// What a guest on foot and a car have in common: an order, a path to follow, and the tip they may leave.
class ICustomer : public Component {
public:
    enum class State { WaitEnter, Enter, WaitOrder, ProcessOrder, Wait, WaitFood, Out, WaitOut };
    enum class Type { Normal, Car };
    using Direction = Facing;

    /// One line of an order. Each unit passes through the four counters in turn.
    struct OrderInfo {
        int RemainCount() const { return OrderCount + MakeCount + WaitServeCount + CompleteCount; }

        /// The number of the machine that makes it.
        int MenuIdx = 0;
        /// Not given to a cook yet.
        int OrderCount = 0;
        /// Being cooked, or standing on a pass counter.
        int MakeCount = 0;
        /// Claimed for this guest, and not fetched yet.
        int WaitServeCount = 0;
        /// On its way here.
        int CompleteCount = 0;
    };
    using Counter = int OrderInfo::*;

    /// Where a new customer waits, out of sight, for its first step.
    static constexpr Vec2 kParkingSpot{100, 100};

    void Describe(Fields& fields) override;
    virtual void Init(InGameRestaurantStage& stage, int createOrder, int group);

    State CurState() const { return state; }
    bool IsState(State asked) const { return state == asked; }
    bool isWaitOut() const { return state == State::WaitOut; }
    bool isWaitLine() const { return state == State::Wait && HasUnits(&OrderInfo::OrderCount); }
    bool isWaitFood() const { return state == State::WaitFood && HasUnits(&OrderInfo::OrderCount); }
    bool isWaitServe() const { return state == State::WaitFood && HasUnits(&OrderInfo::MakeCount); }

    // The order, step by step. A step for which no unit of that menu is ready does nothing.
    /// A cashier is on the way.
    virtual void WaitStaff() = 0;
    /// The cashier went elsewhere before it took the order: the guest waits for another.
    void SetReturnWait();
    virtual void CreateOrder() = 0;
    void GetOutOrder(int menu) { MoveUnit(menu, &OrderInfo::OrderCount, &OrderInfo::MakeCount); }
    void WaitServe(int menu) { MoveUnit(menu, &OrderInfo::MakeCount, &OrderInfo::WaitServeCount); }
    void ReadyToReceiveFood(int menu) { MoveUnit(menu, &OrderInfo::WaitServeCount, &OrderInfo::CompleteCount); }
    /// Works out a tip from the dish's own value, and leaves it where this kind of guest leaves tips.
    void SetTip(int menu, const BigInt& originPrice);
    /// Takes a dish that has been paid for.
    virtual void ReceiveFood(int menu, const BigInt& paid) = 0;
    bool HasUnits(Counter counter) const;
    bool HasUnits(Counter counter, int menu) const;

    // Where the cashier stands to take the order and to serve, and what it faces.
    virtual SceneObject& GetOrderTrans() const = 0;
    virtual SceneObject& GetReceiveTrans() const = 0;
    virtual SceneObject& GetOrderLineTrans() const = 0;

    // Unique customers
    bool IsUnique() const { return UniqueIdx != 0; }
    bool IsSynergy() const;
    bool IsUniqueSynergyAbilityType(Config::CustomerAbilityType type) const;
    bool IsUniqueAbilityType(Config::CustomerAbilityType type) const;
    /// The values of that ability, one for each level reached that has it.
    std::vector<int> AbilityValues(Config::CustomerAbilityType type) const;
    /// What a unique customer lends whoever makes its dish: a production speed on top of the buffs and a chance in
    /// percent that the dish is made on the spot. Nothing for an ordinary customer.
    struct MakerBonus {
        float productSpeed = 0;
        int directMakeRatio = 0;
    };
    MakerBonus GetMakerBonus() const;

    // Stopping
    /// The stage is cleared: it stands still.
    virtual void SetWait() = 0;
    void SetPause();
    void SetPlay();

    void RegisterServingEventCatFood(int menu) { servingEventCatFoodItemIdxList.push_back(menu); }
    void PlayServingEventCatOnExit();

    /// Called once, when it has left.
    Callback<> OnEnd;
    std::vector<OrderInfo> OrderFoodList;
    Type CustomerType = Type::Normal;
    Ref<SceneObject> CharacterObj;
    /// A row of Customer_Info, or 0 for an ordinary customer.
    int UniqueIdx = 0;
    bool isCritic = false;
    /// It brings cloth for the sewing event.
    bool isEventCustomer = false;
    /// A sewing week is on and can be entered: cars may bring cloth.
    static bool SewingOpen();
    int ClothIdx = -1;
    Direction curDir = Direction::Front;

protected:
    struct TipGiven {
        BigInt price;
        bool critical = false;
        bool unique = false;
    };

    void OnDestroy() override;

    virtual void LoadShowUI() = 0;
    virtual void LoadCharacter() = 0;
    virtual void LeaveTip(int menu, const TipGiven& tip) = 0;

    /// Sees to it that the first machine can be bought, and gives its number.
    int FallBackOnFirstMachine() const;
    int GetUniqueRandomIdx() const;
    /// The first entry of that menu that has units at that step, or null.
    OrderInfo* FindEntry(int menu, Counter counter);
    bool IsOrderComplete() const;

    void StartPath(InGamePath* path);
    /// Stands on its path at the time it has reached, and gives where it stood before.
    Vec2 PlaceOnPath();
    void AdvancePath(float speedFactor = 1);
    bool IsAtPathEnd() const;

    /// Loads a model in place of any that is on its way; `dressed` runs once it is worn. The load, like the order
    /// bubbles' (`bubbleLoads`), belongs to the tree, whichever guest it is by then.
    void LoadModel(const std::string& address, std::function<void(SceneObject&)> dressed);
    void RemoveCharacter();
    void PlayAni(const std::string& name, bool fromStart = false);
    /// The cloth it brings, or the coin of a customer who always tips.
    void RefreshHeadIcon();
    /// Arrived with cloth in a sewing week before its tutorial: it becomes that tutorial's target, tapped in a box of
    /// `size` at `offset`.
    void OfferSewingTutorial(Vec2 size, Vec2 offset);
    /// Served with cloth: the cloth is the player's, and once its tutorial is done it flies to the HUD, which opens the
    /// sewing week's button and its own tutorial.
    void BringCloth();
    /// The sewing week's button and its tutorial, after the car's tutorial when that is still on the screen.
    static void OpenSewingWeek();

    Ref<InGameRestaurantStage> IngameStage;
    Ref<InGamePath> CurPath;
    Ref<Animator> CharAni;
    /// The model's motions for the theme of the event stage it visits.
    Ref<EventCharacterAniController> EventAniChanger;
    Ref<SceneObject> CharRoot;
    std::vector<Ref<SceneObject>> OrderTrans;
    Ref<SpriteRenderer> FoodItemImg;
    State state = State::Enter;
    /// The time reached on `CurPath`, and how much of it passes in a second.
    float deltaTime = 0;
    float moveSpeed = 1;
    float originMoveSpeed = 1;
    bool isPause = false;
    std::string curAniName;
    Scope bubbleLoads;

private:
    OrderInfo* MoveUnit(int menu, Counter from, Counter to);
    std::optional<TipGiven> RollTip(int menu, const BigInt& originPrice) const;
    int CheckUniqueIdx() const;
    void FollowBuffs();
    void UpdateSpeed();
    void UpdateCriticalRatio();

    /// Where it was last put on its path, and at what time of it.
    struct PathPlace {
        Ref<InGamePath> path;
        float time = 0;
        Vec2 position{0, 0};
    };

    std::vector<int> servingEventCatFoodItemIdxList;
    PathPlace placed;
    float pauseSaveSpeed = 1;
    int CriticalRatio = 0;
    int costume_ability204_value = 0;
    Scope modelLoad;
    Scope buffWatch;
};

namespace ProjectUtility {

/// A tip in the way every guest works it out. `tipPercent` is the tip ability's value, `tipBuff` the tip buffs' factor
/// (0 for none), `uniqueValues` the percentages of a unique guest's tip levels, and `criticalPercent`, when the tip
/// is critical, what it is multiplied by.
BigInt CalculateTip(const BigInt& originPrice, float productionTime, int tipPercent, float tipBuff,
                    const std::vector<int>& uniqueValues, std::optional<int> criticalPercent);

}  // namespace ProjectUtility
