#pragma once

#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/frame/IAdTimeContents.h"

/// The featured dish: for a while a share of the orders goes to one machine's dish, then a cool time follows. The
/// state is the current mode's, and runs on the game clock, also while the game is closed.
class MainFoodSystem final : public Tracked, public Morvasta::IAdTimeContents {
public:
    MainFoodSystem() = default;
    MainFoodSystem(const MainFoodSystem&) = delete;

    /// Reads the constants and catches up on the time away; at start-up and after every mode change.
    void Init(bool isInit);
    /// A new stage: nothing featured, and a dish may be chosen at once.
    void Create();
    void UpdateOneSeconds();

    bool EnableSelectMainFood() const;
    void SelectMainFood(int slotIdx);
    void EndMainFood();
    /// Ends a cool time.
    void ResetMainFood(bool noti);
    void CalculateOfflineTime();
    void CheckContentsOpen();
    /// A watched ad lengthens a running feature. The system joins the root's list in `Init`, and both last as long as
    /// the app.
    void AddAdTimes() override;

    int hit_menu_activetime = 0;
    int hit_menu_cooltime = 0;
    int hit_menu_rate = 0;               // percent of the orders that go to the featured dish
    Reactive<int> ResetTimeProperty{0};  // seconds left of the running period
    bool isOpend = false;

private:
    bool AnyOpenSlot() const;

    Scope contentsopenDisposables;
};

namespace GameRoot {
/// The running game's featured dish.
::MainFoodSystem& MainFoodSystem();
}  // namespace GameRoot
