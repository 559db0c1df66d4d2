#pragma once

#include <optional>

#include "core/BigInt.h"
#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/data/Config.h"

/// The ad supply: after a cool time the HUD offers coins (or, by the gem-ratio ability's chance, gems) for one
/// rewarded ad, for a hold time, and the cycle starts again. Each watched supply ad also climbs a daily ladder that
/// pays bonus gems at two of its steps and starts over at the 09:00 reset. Phases and the offer live in memory only;
/// the ladder's count is saved.
class AdSupplySystem : public Tracked {
public:
    enum class Status { Hide = 0, Show = 1 };

    AdSupplySystem() = default;
    AdSupplySystem(const AdSupplySystem&) = delete;

    /// Reads the constants, starts the ladder over when a reset came while the game was closed, then `Create`.
    void Init();
    /// A new stage or mode: hidden, with a full cool time, waiting for the content to open where it is shut.
    void Create();
    void UpdateOneSeconds();

    void SetReward();
    /// Prices a coin offer again after the boost or a machine's level changed; a gem offer keeps its amount.
    void SetMoneyRewardValue();
    /// The tutorial's gem offer, shown at once.
    void SetDirectGemSupply();
    void CancelSupply();
    void SetAppearCoolTime();
    void RefreshAdSupplyReward();
    void UpdateRewardTime();
    void ResetReward();
    /// Plays the supply ad and pays the offer; `callback` learns the reward index and the amount paid.
    void ShowAd(Callback<int, const BigInt&> callback);
    /// The ladder's bonus gems that the coming watch earns.
    int AddGemLog() const;

    /// What one coin offer pays now.
    BigInt MoneyRewardValue() const;
    /// The event item that every supply ad pays besides its offer, while a one-time event, open or still waiting for
    /// its item, needs more of it; else 0. The offer shows it and the ad pays it by this one rule.
    static int EventBonusItem();
    /// How many of that item each supply ad pays.
    static int EventBonusCount();
    bool IsPossible() const { return bPossible; }

    int supply_ad_appear_cooltime = 0;
    int supply_ad_appear_holdtime = 0;
    int supply_ad_money_value = 0;
    int supply_ad_gem_value = 0;
    Reactive<Status> AdSupplyProperty{Status::Hide};
    Reactive<int> RemainTimeProperty{0};
    DateTime AdSupplyRewardResetTime;
    Reactive<int> AdSupplyRewardResetTimeProperty{-1};
    /// The popup is open: the offer's countdown waits.
    bool isOpenPopup = false;
    std::optional<Config::RewardItemData> AdSupplyReward;

private:
    void CheckOpenStage();
    bool ContentOpen() const;
    void Pay(Callback<int, const BigInt&> callback);

    Scope rewardDisposables;
    Scope disposables;
    bool bPossible = false;
};

namespace GameRoot {
::AdSupplySystem& AdSupplySystem();
}  // namespace GameRoot
