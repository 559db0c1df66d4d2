/*
 * Tracks badge pieces and gem mileage, and takes badge packages out of the shop's offers once the
 * player has no more need of them. AddBadge drives the package side: it changes the held count,
 * then weighs the badge against the unlock, growth and special packages. To do so it adds the
 * pieces held to those already put into rank and level, which GetBadgeGetCount works out from the
 * tables. Mileage runs apart from this: AddSpentGems fills unUseMileage, and UseMileage moves it
 * on a point at a time. AddBadge is the one method here that asks for a save, so callers of the
 * others must see to it themselves.
 */
#include "game/save/records/BadgeData.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "game/data/ConfigEnums.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/FindRecord.h"
#include "game/save/records/SavedInt.h"
#include "game/shop/ShopSystem.h"

namespace {

// Values of a ShopPackage row's package_type.
constexpr int kUnlockPackage = 6;
constexpr int kGrowthPackage = 7;
constexpr int kSpecialPackage = 8;

void OfferSpecialPackage(BadgeData& badges) {
    const auto row = Morvasta::ShopPackage::Find([](const auto& each) { return each.package_type == kSpecialPackage; });
    if (!row) return;
    badges.activeSpecialPackage.insert(row->idx);
    GameRoot::ShopSystem().AssignPackage();
}

// A package is withdrawn once its pieces would take the badge to the package's goal or past it.
void WithdrawIfNeedless(OrderedSet<int>& offered, int packageType, const BadgeData::Badge& badge, int goal) {
    const auto row = Morvasta::ShopPackage::Find([&](const Morvasta::ShopPackageData& each) {
        return each.package_type == packageType && each.element_type1 == static_cast<int>(Config::RewardType::Badge) &&
               each.element_idx1 == badge.idx;
    });
    const int pieces = BadgeData::GetBadgeGetCount(badge.idx, badge.rank, badge.level) + badge.count;
    if (row && pieces + row->element_count1 >= goal) offered.erase(row->idx);
}

// The special package goes once any badge it holds would reach its top with the package's pieces; the shop then
// offers what comes after it.
void WithdrawSpecialIfNeedless(BadgeData& badges) {
    // The loop walks a copy because the body erases from the set, which would upset a walk over
    // the set itself.
    for (const int idx : std::vector<int>(badges.activeSpecialPackage.begin(), badges.activeSpecialPackage.end())) {
        const auto row = Morvasta::ShopPackage::GetData(idx);
        if (!row) continue;
        const std::pair<int, int> elements[] = {{row->element_type1, row->element_idx1},
                                                {row->element_type2, row->element_idx2},
                                                {row->element_type3, row->element_idx3},
                                                {row->element_type4, row->element_idx4}};
        const int counts[] = {row->element_count1, row->element_count2, row->element_count3, row->element_count4};
        for (std::size_t k = 0; k < std::size(elements); ++k) {
            const auto [type, badgeIdx] = elements[k];
            // A slot counts only if it gives a positive number of pieces of a real badge; other
            // rewards and empty slots are passed over.
            if (type != static_cast<int>(Config::RewardType::Badge) || badgeIdx < 1 || counts[k] < 1) continue;
            const auto badge = badges.FindBadge(badgeIdx);
            // A badge the player never received cannot be near its top, so it does not withdraw
            // the package.
            if (!badge) continue;
            const int pieces = BadgeData::GetBadgeGetCount(badge->idx, badge->rank, badge->level) + badge->count;
            if (pieces + counts[k] >= BadgeData::GetBadgeTopCount(badgeIdx)) {
                badges.activeSpecialPackage.erase(idx);
                GameRoot::ShopSystem().AssignPackage();
                // One badge is enough to withdraw the package, so its remaining slots need no
                // check and AssignPackage runs once for it.
                break;
            }
        }
    }
}

}  // namespace

// Gives the pieces already put into a badge, not those still held. A locked badge, a rank below 1
// or an unknown badge gives 0. The first level is paid for by unlock_value, so upgrade_cost counts
// from the second on. With an unlock_value of 10, an upgrade_cost of 5 and rank costs of 0 and 20,
// rank 2 at level 3 gives 10 + 5 * 2 + 0 + 20 = 40.
int BadgeData::GetBadgeGetCount(int badgeIdx, int rank, int level) {
    const auto row = Morvasta::BadgeList::GetData(badgeIdx);
    if (!row || rank < 1 || level == 0) return 0;
    int pieces = row->unlock_value + row->upgrade_cost * std::max(level - 1, 0);
    for (const Morvasta::BadgeRankData& each : Morvasta::BadgeRank::DataList()) {
        if (each.rank <= rank) pieces += each.rank_up_cost;
    }
    return pieces;
}

// Takes the last row of BadgeRank as the top, so that table must be ordered by rank. With an empty
// table the result is 0, a goal that any badge meets.
int BadgeData::GetBadgeTopCount(int badgeIdx) {
    const auto ranks = Morvasta::BadgeRank::DataList();
    return ranks.empty() ? 0 : GetBadgeGetCount(badgeIdx, ranks.back().rank, ranks.back().max_lv);
}

std::shared_ptr<BadgeData::Badge> BadgeData::FindBadge(int idx) const {
    return FindRecord(listBadge, &Badge::idx, idx);
}

void BadgeData::AddBadge(int idx, int count) {
    // This must come before the badge is added, since an empty list is what marks the player's
    // first badge.
    if (listBadge.empty()) OfferSpecialPackage(*this);
    if (const auto badge = FindBadge(idx)) {
        badge->count += count;
        // The count has to be changed before these checks, as they read it from the badge. An
        // unlocked badge already has its unlock_value counted in, so its unlock package is dropped
        // too.
        if (const auto row = Morvasta::BadgeList::GetData(idx)) {
            WithdrawIfNeedless(activeUnlockPackage, kUnlockPackage, *badge, row->unlock_value);
            WithdrawIfNeedless(activeGrowthPackage, kGrowthPackage, *badge, GetBadgeTopCount(idx));
        }
        WithdrawSpecialIfNeedless(*this);
    } else {
        // A new badge starts locked at rank 1, and a negative count becomes 0, as there is nothing
        // to spend from.
        listBadge.push_back(std::make_shared<Badge>(Badge{.idx = idx, .count = std::max(count, 0)}));
    }
    RequestSave();
}

// Takes no pieces and asks for no save; an unknown badge is ignored.
void BadgeData::RankUp(int idx) {
    if (const auto badge = FindBadge(idx)) ++badge->rank;
}

void BadgeData::AddSpentGems(int spent, bool isCostumeUpgradeGem) {
    // The debt is paid first and only the rest earns mileage. With a debt of 30, spending 50 on
    // costumes repays 30 and earns 20; spending 20 repays 20, leaves a debt of 10 and earns
    // nothing. A negative debt counts as none, and other spending leaves the debt alone.
    const int repaid = isCostumeUpgradeGem ? std::min(std::max(debtGem, 0), spent) : 0;
    debtGem -= repaid;
    unUseMileage += spent - repaid;
}

void BadgeData::UseMileage() {
    if (unUseMileage.Value() <= 0) return;
    unUseMileage -= 1;
    mileage += 1;
}

// Every field goes back to its default except the four named here, whose old values are read
// before the assignment. A new field that must outlive a reset has to be added to this list.
void BadgeData::Clear() {
    *this = {.step = step,
             .lastBadgeAdTime = lastBadgeAdTime,
             .lastBadgeSpecialTime = lastBadgeSpecialTime,
             .lastMileagePlace = lastMileagePlace};
}
