/*
 * Runs the badge collection: mileage buys a critic's visit, the visit yields badge pieces, pieces
 * pay for unlocking, levels and ranks, and the unlocked badges sum into a single buff. Invite
 * checks CanInvite, takes the mileage, draws and stores the reward, then starts the visit;
 * BadgeLevelUp and BadgeRankUp spend the pieces. Lasting progress sits in the user's BadgeData,
 * while curCritic and the visit's state are set up again by Init, which has to follow a change of
 * save.
 */
#include "game/guests/BadgeSystem.h"

#include <algorithm>
#include <cstdint>

#include "core/Random.h"
#include "game/data/Config.h"
#include "game/data/ConfigEnums.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/SavedInt.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

constexpr int kUnlockPackage = BadgeSystem::kUnlockPackageType;
constexpr int kGrowthPackage = BadgeSystem::kGrowthPackageType;
/// The first invitations give these constants' badges, one piece each.
constexpr const char* kFixedRewards[] = {"badge_get_1", "badge_get_2", "badge_get_3", "badge_get_4"};
/// No table has this many levels: a bound on walking a badge to its top.
constexpr int kMaxSteps = 100000;

constexpr SystemBook::Hooks kBadgeSteps{.init = [] { GameRoot::BadgeSystem().Init(); }};

BadgeData& Badges() {
    return GameRoot::UserData().badgeData;
}

// Relies on the table's last row being the highest rank; null when the table is empty.
const Morvasta::BadgeRankData* TopRank() {
    const auto ranks = Morvasta::BadgeRank::DataList();
    return ranks.empty() ? nullptr : &ranks.back();
}

Morvasta::RowRef<Morvasta::ShopPackageData> BadgePackage(int packageType, int badgeIdx) {
    return Morvasta::ShopPackage::Find([&](const Morvasta::ShopPackageData& row) {
        return row.package_type == packageType && row.element_type1 == static_cast<int>(Config::RewardType::Badge) &&
               row.element_idx1 == badgeIdx;
    });
}

void LogBadge(const char* event, const BadgeData::Badge& badge) {
    LogStageEvent(event, {{"idx", badge.idx}, {"level", badge.level}, {"rank", badge.rank}});
}

/// The badge's growth package comes on offer once it is unlocked, unless it was bought before.
void OfferGrowthPackage(const BadgeData::Badge& badge) {
    // Rank 1, level 1 is the state right after the unlock, so the caller has to raise the level
    // before calling this.
    if (badge.rank != 1 || badge.level != 1) return;
    const auto row = BadgePackage(kGrowthPackage, badge.idx);
    if (!row) return;
    const auto& bought = GameRoot::UserData().BuyInappIds;
    if (std::find(bought.begin(), bought.end(), row->product_id) != bought.end()) return;
    Badges().activeGrowthPackage.insert(row->idx);
    GameRoot::ShopSystem().AssignPackage();
    // The page opens from the badges once the unlock's animation is over, and redraws them as it closes.
    PopupBadgeList* popup = GameRoot::UISystem().GetUI<PopupBadgeList>();
    // Without the badge popup the package is still on offer; it just does not open by itself.
    if (!popup) return;
    const int idx = row->idx;
    popup->growthPackageAction = {popup, [popup, idx] {
                                      ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::badge, idx,
                                                                      {popup, [popup] { popup->Refresh(); }}, true,
                                                                      PagePackage::Place::hud);
                                  }};
}

bool UsableMachine() {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
    if (!stage) return false;
    for (const auto& [group, slot] : GameRoot::UserData().CurMode->StageData.SlotState) {
        // One slot that holds something and that the stage reports as available is enough.
        if (slot && slot->SlotCount() >= 1 && stage->IsAvailableSlot(slot->SlotGroup)) return true;
    }
    return false;
}

}  // namespace

REGISTER_SYSTEM(BadgeSystem, kBadgeSteps);

::BadgeSystem& GameRoot::BadgeSystem() {
    return SystemBook::Get<::BadgeSystem>();
}

void BadgeSystem::Init() {
    badge_mileage = Morvasta::Define::Value("badge_mileage");
    // A reload into another save must not carry this one's visit.
    waitSwpawn = false;
    tempRewrad = {0, 0};
    lastAssignedPackageIdx = 0;
    InitCritic();
    InitBuff();
}

// Finds the critic for the saved step by cumulative unlock counts. With counts 3 and 5 the
// thresholds are 3 and 8: steps 0 to 2 give the first critic, 3 to 7 the second. A step past the
// final threshold keeps the last row, and curCritic stays null just for an empty table.
void BadgeSystem::InitCritic() {
    const int step = Badges().step;
    const auto critics = Morvasta::BadgeCritic::DataList();
    curCritic = nullptr;
    for (const Morvasta::BadgeCriticData& row : critics) {
        int threshold = 0;
        for (const Morvasta::BadgeCriticData& each : critics) {
            // Sums by idx, not by position, so a row's threshold does not depend on the rows
            // before it in the table.
            if (each.idx <= row.idx) threshold += each.unlock_count;
        }
        if (threshold > step) {
            curCritic = &row;
            break;
        }
    }
    if (!curCritic && !critics.empty()) curCritic = &critics.back();
    isActive = false;
}

// Rebuilds the badge buff from nothing. The old one is removed first, or repeated calls would
// stack it, and no buff is added when no badge contributes.
void BadgeSystem::InitBuff() {
    ::BuffSystem& buffs = GameRoot::BuffSystem();
    buffs.RemoveBuff(::BuffSystem::Badge, -1);
    float sum = 0;
    for (const auto& badge : Badges().listBadge) {
        if (badge && badge->level >= 1 && Morvasta::BadgeList::GetData(badge->idx)) {
            sum += CalcValue(badge.get(), badge->level);
        }
    }
    if (sum > 0) {
        buffs.AddBuff(::BuffSystem::BuffType::TotalValueMultifly, ::BuffSystem::Badge, sum,
                      ::BuffSystem::BuffTarget::SlotGroupAll, -1, 0, false);
    }
}

float BadgeSystem::CalcValue(const BadgeData::Badge* badge, int level) {
    if (!badge || level <= 0) return 0;
    const auto row = Morvasta::BadgeList::GetData(badge->idx);
    auto rank = Morvasta::BadgeRank::GetData(badge->rank);
    if (!row || !rank) return 0;
    // A level one past the rank's maximum asks for the value after a rank-up. Ranking up keeps the
    // level, so with max_lv 10, level 11 is computed as level 10 of the next rank; without a next
    // rank the result is 0.
    if (level > rank->max_lv) {
        rank = Morvasta::BadgeRank::GetData(badge->rank + 1);
        if (!rank) return 0;
        level -= 1;
    }
    // Table values are in thousandths. With value 20, grade 2, rank value 5, level 3 and per-level
    // additions 2 and 1, n is 20 + 10 + 2 * 3 = 36, which gives 0.036.
    const int n = row->value + row->grade * rank->value + (level - 1) * (row->level_value_add + rank->level_value_add);
    return static_cast<float>(n) / 1000.0f;
}

// Gives the pieces for the next level, or -1 when the badge or its rank has no table row. Level 0
// costs the unlock value. With upgrade_cost 10, upgrade_cost_add 2 and rank_upgrade_cost 5, level
// 1 costs 15 and level 3 costs 19.
int BadgeSystem::LevelUpCost(const BadgeData::Badge& badge) {
    const auto row = Morvasta::BadgeList::GetData(badge.idx);
    const auto rank = Morvasta::BadgeRank::GetData(badge.rank);
    if (!row || !rank) return -1;
    if (badge.level == 0) return row->unlock_value;
    return row->upgrade_cost + row->upgrade_cost_add * std::max(badge.level - 1, 0) + rank->rank_upgrade_cost;
}

// Tells whether the pieces in hand already cover the whole way to the top, even if none has been
// spent yet. A badge without a table row counts as complete, which keeps a held one out of the
// critic's rewards.
bool BadgeSystem::IsComplete(const BadgeData::Badge& held) {
    const auto row = Morvasta::BadgeList::GetData(held.idx);
    const Morvasta::BadgeRankData* top = TopRank();
    if (!row || !top) return true;
    // Walks the badge up to the top, adding what each level-up and rank-up costs.
    BadgeData::Badge badge = held;
    std::int64_t remaining = 0;
    for (int guard = 0; guard < kMaxSteps; ++guard) {
        const auto rank = Morvasta::BadgeRank::GetData(badge.rank);
        if (!rank) break;
        if (badge.level < rank->max_lv) {
            remaining += LevelUpCost(badge);
            ++badge.level;
        } else if (Morvasta::BadgeRank::GetData(badge.rank + 1)) {
            remaining += rank->rank_up_cost;
            ++badge.rank;
        } else {
            break;
        }
        // Stops as soon as the pieces fall short, which also keeps the sum and the walk short.
        if (remaining > held.count) return false;
    }
    return remaining <= held.count;
}

bool BadgeSystem::IsOpenReward(const Morvasta::BadgeCriticRewardData& row) {
    const auto badge = Badges().FindBadge(row.reward_idx);
    // A badge the player does not hold yet is open without looking at its costs.
    return !badge || !IsComplete(*badge);
}

std::vector<const Morvasta::BadgeCriticRewardData*> BadgeSystem::OpenRewards() const {
    if (!curCritic) return {};
    const int list = curCritic->reward_list_idx;
    return Morvasta::BadgeCriticReward::FindAll(
        [list](const Morvasta::BadgeCriticRewardData& row) { return row.idx == list && IsOpenReward(row); });
}

void BadgeSystem::ReadySpawnCritic() {
    // While this is set, CanInvite answers Visiting, so a second critic cannot be invited.
    isActive = true;
    waitSwpawn = true;
}

// Draws a badge and its piece count. The first four steps give fixed badges whatever the open
// rewards are; after that the draw is weighted by ratio. The result is {0, 0} when no row's
// running total exceeds the roll, as with no candidates.
std::pair<int, int> BadgeSystem::GetCriticRandomReward() const {
    const auto candidates = OpenRewards();
    int sum = 0;
    for (const auto* row : candidates) sum += std::max(row->ratio, 0);
    const int r = Random::Range(0, sum);
    const int step = Badges().step;
    if (step >= 0 && step < static_cast<int>(std::size(kFixedRewards))) {
        return {Morvasta::Define::Value(kFixedRewards[step]), 1};
    }
    int running = 0;
    for (const auto* row : candidates) {
        // With ratios 1 and 3 the running totals are 1 and 4: a roll of 0 takes the first row, 1
        // to 3 the second. A zero or negative ratio leaves the total unchanged, so its row is
        // never picked.
        running += std::max(row->ratio, 0);
        if (running > r) return {row->reward_idx, row->reward_value};
    }
    return {0, 0};
}

bool BadgeSystem::BadgeLevelUp(int badgeIdx) {
    const auto badge = Badges().FindBadge(badgeIdx);
    if (!badge) return false;
    const int cost = LevelUpCost(*badge);
    // The -1 of a missing table row must be refused here: negated below, it would hand out a piece
    // instead of taking one.
    if (cost < 0 || !ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Badge), badgeIdx, cost)) {
        return false;
    }
    UserDataSystem& user = GameRoot::UserData();
    user.SetReward(Config::RewardType::Badge, badgeIdx, BigInt(-cost), true);
    ++badge->level;
    // Has to follow the level change, because the buff is computed from the stored levels.
    InitBuff();
    LogBadge("m_badge_lv_up", *badge);
    GameRoot::GameNotification().UpdateNotification(Category::BadgeUpgradable);
    OfferGrowthPackage(*badge);
    RequestSave();
    return true;
}

bool BadgeSystem::BadgeRankUp(int badgeIdx) {
    // The price comes from the rank being left, so it is read before RankUp changes the badge.
    const auto badge = Badges().FindBadge(badgeIdx);
    if (!badge) return false;
    const auto rank = Morvasta::BadgeRank::GetData(badge->rank);
    if (!rank) return false;
    const int cost = rank->rank_up_cost;
    if (!ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Badge), badgeIdx, cost)) return false;
    GameRoot::UserData().SetReward(Config::RewardType::Badge, badgeIdx, BigInt(-cost), true);
    Badges().RankUp(badgeIdx);
    LogBadge("m_badge_rank_up", *badge);
    GameRoot::GameNotification().UpdateNotification(Category::BadgeUpgradable);
    RequestSave();
    return true;
}

bool BadgeSystem::HasUsableMachine() {
    return UsableMachine();
}

bool BadgeSystem::IsDriveThruStage() {
    // A stage without a table row is treated as not drive-through.
    const auto stage = Morvasta::StageSet::GetData(GameRoot::UserData().CurMode->StageData.StageIdx);
    return stage && stage->type == static_cast<int>(Config::StageType::DriveThru);
}

// Returns the first obstacle found, so the order decides which reason the caller gets when several
// apply. A price of zero or less refuses as Mileage, so an unset constant does not make visits
// free.
BadgeSystem::InviteRefusal BadgeSystem::CanInvite() const {
    if (Badges().mileage.Value() < badge_mileage || badge_mileage <= 0) return InviteRefusal::Mileage;
    if (isActive.Value()) return InviteRefusal::Visiting;
    if (!curCritic) return InviteRefusal::NoCritic;
    if (OpenRewards().empty()) return InviteRefusal::NoReward;
    if (!HasUsableMachine()) return InviteRefusal::NoMachine;
    return InviteRefusal::None;
}

BadgeSystem::InviteRefusal BadgeSystem::Invite() {
    if (const InviteRefusal refusal = CanInvite(); refusal != InviteRefusal::None) return refusal;
    BadgeData& badges = Badges();
    badges.mileage -= badge_mileage;
    const auto [badgeIdx, count] = GetCriticRandomReward();
    // The badge is looked up before the reward is stored, because the unlock package depends on
    // the pieces held until now. With an unlock value of 10 and 9 pieces held, the package is
    // still offered although this reward may bring the tenth.
    const auto held = badges.FindBadge(badgeIdx);
    const auto list = Morvasta::BadgeList::GetData(badgeIdx);
    if (!held || (held->level == 0 && list && held->count < list->unlock_value)) {
        if (const auto package = BadgePackage(kUnlockPackage, badgeIdx)) {
            badges.activeUnlockPackage.insert(package->idx);
            lastAssignedPackageIdx = package->idx;
        }
    }
    GameRoot::UserData().SetReward(Config::RewardType::Badge, badgeIdx, BigInt(count), true);
    const bool tutorial = GameRoot::TutorialSystem().IsActive();
    LogStageEvent("m_badge_get",
                  {{"critic", curCritic->idx},
                   {"badge", badgeIdx},
                   {"usetype", static_cast<int>(tutorial ? LogCostCashType::None : badges.lastMileagePlace)}});
    // Capped one below the sum of the unlock counts: with a total of 8 it stops at 7, which still
    // falls under the last critic's threshold in InitCritic.
    if (badges.step < TotalUnlockCount() - 1) ++badges.step;
    tempRewrad = {badgeIdx, count};
    // The pieces are already stored, so a drive-through stage skips the visit without losing the
    // reward. isActive is not set in that case, and so does not hold back the next invitation.
    if (!IsDriveThruStage()) ReadySpawnCritic();
    GameRoot::GameNotification().UpdateNotification(Category::CriticInvitable);
    RequestSave();
    return InviteRefusal::None;
}

Color BadgeSystem::GetBadgeColor(int grade) {
    switch (grade) {
        case 1: return Config::GetImageColor("Item_Grade_Common");
        case 2: return Config::GetImageColor("Item_Grade_UnCommon");
        case 3:
        case 4:
        case 5: return Config::GetImageColor("Item_Grade_Legendary");
        default: return Config::GetImageColor("");
    }
}

std::string BadgeSystem::GetBadgeGradeText(int grade) {
    switch (grade) {
        // The text keys are not numbered like the grades: grade 2 reads str_grade3, and grades 3
        // to 5 share str_grade4, just as they share one color.
        case 1: return LocalizeExtention::GetString("str_grade1");
        case 2: return LocalizeExtention::GetString("str_grade3");
        case 3:
        case 4:
        case 5: return LocalizeExtention::GetString("str_grade4");
        default: return {};
    }
}

int BadgeSystem::TotalUnlockCount() {
    int total = 0;
    for (const Morvasta::BadgeCriticData& row : Morvasta::BadgeCritic::DataList()) total += row.unlock_count;
    return total;
}
