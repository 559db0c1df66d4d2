#pragma once

#include "core/Lifetime.h"
#include "core/Reactive.h"

/// The piggy bank: every stage upgrade drops gems into it up to its full count, and once it holds its minimum the
/// player can buy it open for the gems inside, which raises its level. With the design's time limit a full bank
/// empties when its countdown runs out. This holds the current level's counts and the countdown; the bank's contents
/// are the player's state.
class PiggyBankSystem : public Tracked {
public:
    PiggyBankSystem() = default;

    /// Loads the current level's counts and restarts the countdown.
    void Init();
    /// The countdown from the saved reset time; a bank whose time has passed empties.
    void InitReset();
    void UpdateOneSecond();
    /// Empties the bank and clears its reset and popup times.
    void ResetPiggy();

    /// The highest level there is.
    static int LastLevel();
    /// Whether the bank can be bought now.
    bool CanPurchase() const;

    Reactive<int> piggybank_get_count{0};
    Reactive<int> piggybank_full_count{0};
    Reactive<int> piggybank_purchase_min_count{0};
    /// Whole seconds until a full bank empties; 0 or less while no countdown runs.
    Reactive<int> piggybank_remain_reset_time{0};
    /// The `ShopEtc` row of the current level's product.
    Reactive<int> piggybank_product_id{0};
};

namespace GameRoot {
/// The running game's piggy bank.
::PiggyBankSystem& PiggyBankSystem();
}  // namespace GameRoot
