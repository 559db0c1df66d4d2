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

TEST_F(PackageRewardTest, TheDonePopupFillsForTheTwoFixedPacks) {
    Boot();
    Ref<PopupPurchaseDone> popup;
    GameRoot::UISystem().OpenUI<PopupPurchaseDone>(
        {GameRoot::Lifetime(), [&popup](PopupPurchaseDone& made) { popup = made; }});
    ASSERT_TRUE(driver->StepUntil([&popup] { return bool(popup); }, 5));
    const auto shown = [&popup] {
        std::vector<std::pair<int, int>> contents;
        for (ItemArticle* slot : popup->Object().GetAllInChildren<ItemArticle>(Search::IncludeInactive)) {
            if (slot->Object().IsActive()) contents.emplace_back(slot->Type, slot->Idx);
        }
        return contents;
    };
    using Contents = std::vector<std::pair<int, int>>;
    // Counts are the slots' own business (ItemArticle); which contents fill which slot is the popup's.
    popup->SetBoostPack();
    EXPECT_EQ(shown(), (Contents{{1, 2}, {2, 8}, {2, 9}, {2, 7}}));
    popup->SetChange2XPack();
    EXPECT_EQ(shown(), (Contents{{1, 2}, {2, 7}}));
}

}  // namespace
