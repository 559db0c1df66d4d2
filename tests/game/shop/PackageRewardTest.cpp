#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

class PackageRewardTest : public GameTest {};

TEST_F(PackageRewardTest, APackageGivenAsARewardGrantsItsContentsAndAMissingOneNothing) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    const auto& soft = *Morvasta::ShopPackage::GetData(13);
    const int gems = user.Cash.Value();
    const int tickets = user.GetItemData(soft.element_idx2)->ItemCount();
    user.SetReward(Config::RewardType::Package, 13, BigInt(1));
    EXPECT_EQ(user.Cash.Value(), gems + soft.element_count1);
    EXPECT_EQ(user.GetItemData(soft.element_idx2)->ItemCount(), tickets + soft.element_count2);
    user.SetReward(Config::RewardType::Package, 987654, BigInt(1));
    EXPECT_EQ(user.Cash.Value(), gems + soft.element_count1);
}

}  // namespace
