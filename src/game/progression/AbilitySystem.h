#pragma once

#include "core/Lifetime.h"
#include "core/OrderedMap.h"
#include "core/Reactive.h"

/// The nine permanent abilities bought with gems, and what the rest of the game asks of them. In the daily adventure
/// every ability answers 0.
class AbilitySystem : public Tracked {
public:
    enum class AbilityType {
        TipRatio = 1,
        AdSupplyGemRatio = 2,
        BoosterValue = 3,
        OfflineRewardValue = 4,
        TipValue = 5,
        OfflineTime = 6,
        BoosterTime = 7,
        CustomerSpeed = 8,
        AdSupplyMoneyValue = 9,
        Max = 10,
    };

    /// Starts over from the player's records, and follows them from then on.
    void Init();
    void UpdateAbility(int type);
    float GetAbilityBuffValue(AbilityType type) const;
    /// Whether the customer being served leaves a tip.
    bool isThrowTip();

    /// The value of an ability's level: `value` at level 1, then `value_add` more each level.
    static int ValueAt(int ability, int level);
    /// Gems for the next step: to buy it at level 0, else to raise the level by one.
    static int CostAt(int ability, int level);
    /// Whether the player has bought the ability.
    static bool IsOwned(AbilityType type);

    OrderedMap<AbilityType, float> AbilityValues;
    int tip_value = 0;
    bool forceTip = false;

private:
    void FollowLevel(int type, const Reactive<int>& level);

    Scope records;  // the watch over the player's ability records
};
