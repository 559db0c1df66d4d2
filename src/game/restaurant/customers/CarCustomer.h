#pragma once

#include "engine/ui/ScreenMapping.h"
#include "game/restaurant/customers/ICustomer.h"

class InGameOrderUI;
class InGameRestaurantFront;

/// A car at the drive-through: it queues to the order window, orders up to four dishes, queues on to the pickup
/// window and drives off with them.
class CarCustomer : public ICustomer {
public:
    /// Seconds between the cars of one batch.
    static constexpr float kBatchSpacing = 3;
    /// Path time kept between queued cars, before the order window and after it.
    static constexpr float kEnterQueueGap = 4.0f;
    static constexpr float kOrderQueueGap = 3.25f;
    /// How much faster a car drives off than it came.
    static constexpr float kExitSpeedFactor = 1.2f;

    void Init(InGameRestaurantStage& stage, int createOrder, int group) override;

    void WaitStaff() override { state = State::ProcessOrder; }
    void SetWait() override;
    void CreateOrder() override;
    void ReceiveFood(int menu, const BigInt& paid) override;

    SceneObject& GetOrderTrans() const override;
    SceneObject& GetReceiveTrans() const override;
    SceneObject& GetOrderLineTrans() const override;

    bool bGetOrder() const { return !OrderFoodList.empty(); }
    /// Has ordered, and stays at the order window until the queue on to the pickup window has room for it.
    bool HeldAtOrderWindow() const { return state == State::Wait && bGetOrder() && deltaTime <= 0 && TargetTime <= 0; }
    InGamePath* Path() const { return CurPath.Get(); }
    void SetMove(float time) { TargetTime = time; }
    void SetDelay(float seconds) { moveDelay = seconds; }
    void SetEnterMode() { state = State::Enter; }
    float TargetTime = 0;

    /// The driving state for a heading in degrees; empty to keep the current one.
    static std::string_view DrivingState(float angle, std::string_view current);

protected:
    void OnFrame() override;
    void LoadShowUI() override;
    void LoadCharacter() override;
    void LeaveTip(int menu, const TipGiven& tip) override;

private:
    void DriveIn();
    void DriveToPickup();
    void DriveOut();
    void SetAni(float angle);
    /// Stands still with the look of a car in that state, when its look has one.
    void CheckSetAni(State asIn);
    int CountFor(int menu) const;
    std::string ChooseLook() const;
    void Dress(SceneObject& model);
    /// The model's order point of that number, or the best there is.
    SceneObject* BubbleAnchor(int index) const;
    /// Each bubble shows its line of the order, and goes once that line is all served.
    void RefreshOrderUI();
    /// Moves the bubbles of the order together, as one block, out from under the HUD's bars and side buttons.
    void KeepOrderClearOfHud();

    Ref<InGameRestaurantFront> IngameFront;
    std::vector<Ref<InGameOrderUI>> OrderUIs;
    ScreenMapping orderMapping;
    float moveDelay = 0;
    bool bMoveWait = false;
};
