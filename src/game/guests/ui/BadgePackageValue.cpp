/*
 * Fills a package card with two revenue percentages: the present one and the one expected after
 * buying. For the second, MultiplierAfter spends the package's pieces on copies of the player's
 * badges through Simulate and adds up what the badges would give. Init then puts that multiplier
 * in place of the one now in force. The save is read but not changed.
 */
#include "game/guests/ui/BadgePackageValue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(BadgePackageValueComponent);

namespace {

constexpr int kElements = 4;
/// No table has this many levels: a bound on a simulation.
constexpr int kMaxSteps = 100000;

/// The badge after `spare` more pieces have bought what they can, one step at a time.
BadgeData::Badge Simulate(const Morvasta::BadgeListData& row, BadgeData::Badge badge, int spare) {
    const auto ranks = Morvasta::BadgeRank::DataList();
    // With unlock 10, upgrade cost 5 rising by 2, no rank surcharge and 24 pieces: the unlock
    // leaves 14, level 2 costs 5, level 3 costs 7, and the last 2 cannot pay the 9 for level 4.
    for (int guard = 0; guard < kMaxSteps && spare > 0; ++guard) {
        const auto rank = Morvasta::BadgeRank::GetData(badge.rank);
        if (!rank || badge.level > rank->max_lv) break;
        if (badge.level == 0) {
            if (row.unlock_value > spare) break;
            spare -= row.unlock_value;
            badge.level = 1;
        } else if (badge.level < rank->max_lv) {
            const int cost =
                row.upgrade_cost + row.upgrade_cost_add * std::max(badge.level - 1, 0) + rank->rank_upgrade_cost;
            if (cost > spare) break;
            spare -= cost;
            // At the rank's highest level the next step is a rank up, which keeps the level and
            // lets the loop go on under the new rank's limit.
            ++badge.level;
        } else if (!ranks.empty() && badge.rank == ranks.back().rank) {
            break;
        } else {
            if (rank->rank_up_cost > spare) break;
            spare -= rank->rank_up_cost;
            ++badge.rank;
        }
    }
    return badge;
}

}  // namespace

void BadgePackageValueComponent::Describe(Fields& fields) {
    // The links are optional, so Init checks those it uses before writing to them.
    fields.OptionalLink("curValueText", curValueText);
    fields.OptionalLink("nextValueText", nextValueText);
    fields.OptionalLink("upValueText", upValueText);
    fields.OptionalLink("badgeImg", badgeImg);
}

float BadgePackageValueComponent::MultiplierAfter(const Morvasta::ShopPackageData& data) {
    const int types[kElements] = {data.element_type1, data.element_type2, data.element_type3, data.element_type4};
    const int idxs[kElements] = {data.element_idx1, data.element_idx2, data.element_idx3, data.element_idx4};
    const int counts[kElements] = {data.element_count1, data.element_count2, data.element_count3, data.element_count4};
    const BadgeData& badges = GameRoot::UserData().badgeData;
    // Badge values add to a base of 1 and do not multiply each other: 0.2 and 0.3 make 1.5.
    float multiplier = 1.0f;
    for (const Morvasta::BadgeListData& row : Morvasta::BadgeList::DataList()) {
        int spare = 0;
        bool inPackage = false;
        for (int i = 0; i < kElements; ++i) {
            if (types[i] != static_cast<int>(Config::RewardType::Badge) || idxs[i] != row.idx) continue;
            inPackage = true;
            // A badge named in several elements gets their sum. Pieces the player already holds
            // are not counted in.
            spare += counts[i];
        }
        const auto held = badges.FindBadge(row.idx);
        if (inPackage) {
            // A badge not yet held starts at rank 1 and level 0, so its pieces must pay the unlock
            // first.
            BadgeData::Badge badge{.idx = row.idx, .rank = held ? held->rank : 1, .level = held ? held->level : 0};
            const BadgeData::Badge after = Simulate(row, badge, spare);
            multiplier += BadgeSystem::CalcValue(&after, after.level);
        } else if (held) {
            multiplier += BadgeSystem::CalcValue(held.get(), held->level);
        }
    }
    return multiplier;
}

void BadgePackageValueComponent::Init(const Morvasta::ShopPackageData& data) {
    if (badgeImg) {
        badgeImg->SetSprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Badge, data.element_idx1, -1));
    }
    const float boost = GameRoot::BoostSystem().BoostIncreamentValueTopUI.Value();
    // The boost is divided out of the current figure; a boost of zero shows 0 and avoids the
    // division.
    const float now = boost > 0 ? static_cast<float>(ProjectUtility::GetRealTotalValue()) / boost : 0.0f;
    if (curValueText) {
        curValueText->SetText(
            ProjectUtility::GetThousandCommaText(static_cast<int>(std::nearbyint(static_cast<double>(now)))) + "%");
    }
    const BuffSystem& buffs = GameRoot::BuffSystem();
    const float factor =
        buffs.GetBuffValue(BuffSystem::BuffType::TotalValueMultifly, BuffSystem::BuffTarget::SlotGroupAll);
    // Dividing by the present factor takes it out before the simulated one goes in: 3000 with
    // factor 1.25 and a new multiplier of 1.5 becomes 3600.
    const float next =
        factor > 0 ? buffs.GetValueForAllStaff(false, false) * 100.0f / factor * MultiplierAfter(data) : 0.0f;
    if (nextValueText) nextValueText->SetText(ProjectUtility::GetThousandCommaText(static_cast<int>(next)) + "%");
}
