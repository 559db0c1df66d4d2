#pragma once

#include "core/Lifetime.h"
#include "core/Reactive.h"

/// The revenue boost that a rewarded ad starts, endless for a no-ads owner, and the permanent x2 revenue bought in the
/// shop. Its value reaches the restaurant as the boost buff (`BuffSystem::UpdateBoostBuff`).
class BoostSystem : public Tracked {
public:
    void Init();
    /// The boost's clock, before the buffs' countdown.
    void UpdateOneSeconds();
    void UpdateMultiRevenue();
    void UpdateBoostValue();
    void UpdateBoostIncreamentTime();

    float GetBoostValueWithoutTreat() const;
    /// With the badges' revenue multiplier; the ad supply prices its money with it.
    float GetBoostValueWithBadge() const;

    /// One watched ad's time: `types` is 0 from the HUD's button, 1 from the booster popup.
    void AddEndTime(int types);
    /// For a no-ads owner.
    void SetInfiniteBoost();

    Reactive<bool> IsBoost{false};
    Reactive<int> RemainBoostTime{0};  // -1 with no boost
    Reactive<float> BoostIncreamentValue{1.0f};
    Reactive<float> BoostIncreamentValueButtomUI{1.0f};  // what one ad would give
    Reactive<float> BoostIncreamentValueTopUI{1.0f};     // with the boost treats
    Reactive<int> BoostIncreamentTime{1};                // seconds per ad
    Reactive<int> multiRevenue{1};                       // 2 once the x2 revenue is bought

    int booster_click_increment_time = 0;  // seconds per ad before the ability
    int booster_increment_value = 0;       // percent per ad before the ability

private:
    bool IsBoostingNow() const;
    /// Sets `IsBoost` from the time left; an ending boost takes its value back at once.
    void FollowRemainTime(bool hasEnded);
};
