#pragma once

#include "game/restaurant/staff/IStaff.h"

/// A chef: it cooks at the machines that chefs work and puts each dish on the emptiest pass counter.
class StaffChef : public IStaff {
public:
    void Init(InGameRestaurantStage& stage, int index, int eventstaffIdx, bool isSelf, bool isClosed, bool isHelper,
              bool isAds) override;

    void GotoSlot(InGameRestaurantSlot& slot) override;
    void GotoPassSection(InGameRestaurantPassSection& section, int foodIdx) override;

protected:
    void OnFrame() override;

private:
    void WorkStart();
    void ServeFood();
    void FinishCooking();
};
