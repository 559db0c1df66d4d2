#pragma once

#include "game/restaurant/staff/IStaff.h"

class InGameArrow;

/// A cashier: it takes orders, cooks at the machines that cashiers work, fetches dishes from the pass counters and
/// serves them, and the guest pays it.
class StaffCashier : public IStaff {
public:
    void Init(InGameRestaurantStage& stage, int index, int eventstaffIdx, bool isSelf, bool isClosed, bool isHelper,
              bool isAds) override;

    bool isWait() const override { return IStaff::isWait() && !targetCustomer; }
    bool isCustomerProcess() const override { return static_cast<bool>(targetCustomer); }
    void ChangeState(State next) override;

    void GotoCustomer(ICustomer& customer) override;
    void GotoSlot(InGameRestaurantSlot& slot) override;
    void GotoPassSection(InGameRestaurantPassSection& section, int foodSlotIdx) override;

    ICustomer* TargetCustomer() const { return targetCustomer.Get(); }

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void WorkStart();
    void GetFood();
    void ServeFood();
    void FinishTask();
    void CarryTo(ICustomer& customer);
    /// Points at the cat while it goes to, or serves, a critic.
    void InitArrow();
    void HideArrow();

    Ref<ICustomer> targetCustomer;
    float crew_order_time = 1;
    Ref<InGameArrow> arrow;
    bool arrowRequested = false;
};
