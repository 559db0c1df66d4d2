#pragma once

#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "core/OrderedSet.h"
#include "core/Reactive.h"
#include "game/services/LogCostCashType.h"

/// The player's badges, and the gem mileage that invites the critics who award them.
struct BadgeData {
    struct Badge {
        int idx = 0;
        int rank = 1;
        int level = 0;  // 0 while locked
        int count = 0;  // pieces held
        bool isLockOpenShow = false;
    };

    // Roughly the pieces that it takes to bring a badge to a rank and level, and to the very top.
    static int GetBadgeGetCount(int badgeIdx, int rank, int level);
    static int GetBadgeTopCount(int badgeIdx);

    std::shared_ptr<Badge> FindBadge(int idx) const;  // null when never received
    void AddBadge(int idx, int count);                // a negative count spends pieces
    void RankUp(int idx);

    // Spent gems become mileage. Those spent on costumes first pay back the gems that costumes refunded.
    void AddSpentGems(int spent, bool isCostumeUpgradeGem);
    void UseMileage();  // feeds one point to the critic meter
    void Clear();

    Reactive<int> mileage{0};
    Reactive<int> unUseMileage{0};
    int debtGem = 0;
    int step = 0;  // critics invited
    std::vector<std::shared_ptr<Badge>> listBadge;
    OrderedSet<int> activeUnlockPackage;
    OrderedSet<int> activeGrowthPackage;
    OrderedSet<int> activeSpecialPackage;
    OrderedSet<int> showedPackage;  // shown today
    DateTime lastBadgeAdTime;
    DateTime lastBadgeSpecialTime;
    LogCostCashType lastMileagePlace = LogCostCashType::None;
};
