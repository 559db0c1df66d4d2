// A package given as a reward: its four contents, in order.

#include <array>

#include "game/data/tables/ShopTables.h"
#include "game/progression/Economy.h"
#include "game/save/RewardGrants.h"
#include "game/save/UserDataSystem.h"

namespace {

void GrantPackage(UserDataSystem&, const RewardGrants::Reward& reward) {
    const auto row = Morvasta::ShopPackage::GetData(reward.idx);
    if (!row) return;
    const std::array types{row->element_type1, row->element_type2, row->element_type3, row->element_type4};
    const std::array idxs{row->element_idx1, row->element_idx2, row->element_idx3, row->element_idx4};
    const std::array grades{row->element_grade1, row->element_grade2, row->element_grade3, row->element_grade4};
    const std::array counts{row->element_count1, row->element_count2, row->element_count3, row->element_count4};
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] < 1 || counts[i] < 1) continue;
        // A costume comes at its grade; anything else goes through the dispatcher.
        ProjectUtility::SetRewardWithCostume(types[i], idxs[i], grades[i], BigInt(counts[i]), 0);
    }
}

}  // namespace

REGISTER_REWARD_GRANT(Config::RewardType::Package, GrantPackage);
