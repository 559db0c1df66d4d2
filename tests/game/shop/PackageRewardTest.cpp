/*
 * Checks a package granted straight to the player's data, and the contents the purchase popup
 * lists for two packs that have their own setters. The first test compares gems and item counts
 * before and after; the second reads back what the open popup shows.
 */
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PopupPurchaseDone.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"
#include "support/GameTest.h"
#include "support/PurchaseDoneView.h"

namespace {

class PackageRewardTest : public GameTest {};

TEST_F(PackageRewardTest, APackageGivenAsARewardGrantsItsContentsAndAMissingOneNothing) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // The expected amounts come from the table row, so the test follows changes to them. It relies
    // on the row's first element being gems and its second an item.
    const auto& soft = *Morvasta::ShopPackage::GetData(13);
    const int gems = user.Cash.Value();
    const int tickets = user.GetItemData(soft.element_idx2)->ItemCount();
    user.SetReward(Config::RewardType::Package, 13, BigInt(1));
    EXPECT_EQ(user.Cash.Value(), gems + soft.element_count1);
    EXPECT_EQ(user.GetItemData(soft.element_idx2)->ItemCount(), tickets + soft.element_count2);
    user.SetReward(Config::RewardType::Package, 987654, BigInt(1));
    EXPECT_EQ(user.Cash.Value(), gems + soft.element_count1);
}

TEST_F(PackageRewardTest, TheDonePopupFillsForTheTwoFixedPacks) {
    Boot();
    using PurchaseDoneView::Contents, PurchaseDoneView::Shown;
    const Ref<PopupPurchaseDone> popup = PurchaseDoneView::Open(*driver);
    ASSERT_TRUE(popup);
    popup->SetBoostPack();
    EXPECT_EQ(Shown(*popup), (Contents{{1, 2}, {2, 8}, {2, 9}, {2, 7}}));
    // The same popup is filled again: four entries must shrink to two, with none left from the
    // first pack.
    popup->SetChange2XPack();
    EXPECT_EQ(Shown(*popup), (Contents{{1, 2}, {2, 7}}));
}

}  // namespace
