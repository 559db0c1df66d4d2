/*
 * Builds the shop's boost tab from its template, outside the shop screen, and compares the labels
 * of its three rows with the expected texts. The time-away row is worked out from the player's
 * earnings, so its expected text is computed, and its table row is then changed to make it
 * worthless.
 */
#include <string>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/ShopContentsBoost.h"
#include "support/GameTest.h"

namespace {

class ShopBoostTest : public GameTest {
protected:
    // The part must exist and carry a Label, as neither lookup is checked.
    static std::string Text(const ItemShopBoost& row, const char* part) {
        return row.Object().FindDescendant(part)->Get<Label>()->Text();
    }
};

TEST_F(ShopBoostTest, TheBoostTabShowsEachBoostWithWhatItGivesAndHidesTimeAwayWhileItEarnsNothing) {
    Boot();
    SceneObject& made = Templates::Instantiate("UI/Shop/ShopContentsBoost", &GameRoot::GetMainCanvasTR());
    ShopContentsBoost& tab = *made.Get<ShopContentsBoost>();
    // The rows are read only after Init, and by position: time away, double earnings, rush.
    tab.Init();
    ASSERT_EQ(tab.Items().size(), 3u);
    Play("wait 0.5\n" + Shot("boost_tab"));
    const ItemShopBoost& away = *tab.Items()[0];
    const ItemShopBoost& twice = *tab.Items()[1];
    const ItemShopBoost& rush = *tab.Items()[2];
    // The timed boosts show their minutes and their price.
    EXPECT_TRUE(twice.Object().IsActive());
    EXPECT_EQ(Text(twice, "Name"), "Double earnings");
    EXPECT_EQ(Text(twice, "Time"), "30m");
    EXPECT_EQ(Text(twice, "Price"), "100");
    EXPECT_EQ(Text(rush, "Time"), "10m");
    EXPECT_EQ(Text(rush, "Price"), "150");

    // Two hours away pay what the restaurant earns in them, in the money's letters.
    const BigInt earned = ProjectUtility::GetOfflineValue(7200, false);
    // With no earnings the row would be hidden, so this guards the checks that follow.
    ASSERT_GT(earned, BigInt(0));
    EXPECT_TRUE(away.Object().IsActive());
    EXPECT_EQ(Text(away, "Time"), Morvasta::MvUtility::CalculateMoneyToString(earned));
    // A time away that earns nothing has nothing to sell: its row goes.
    auto& row = const_cast<Morvasta::ShopBoostData&>(*Morvasta::ShopBoost::GetData(away.Idx));
    // The table row is shared data edited in place, so the old value is kept and put back at the
    // end.
    const int hours = std::exchange(row.active_time, 0);
    // The references taken earlier are read again after this, so the list has to refill its rows
    // and not replace them.
    tab.InitList();
    EXPECT_FALSE(away.Object().IsActive());
    EXPECT_TRUE(twice.Object().IsActive());
    row.active_time = hours;
}

}  // namespace
