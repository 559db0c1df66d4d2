#include "game/frame/GameRoot.h"
#include "game/progression/OfflineReward.h"
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/progression/ui/PopupOfflineRewardsGuide.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

class OfflineRewardScenarioTest : public GameTest {};

TEST_F(OfflineRewardScenarioTest, ThreeHoursAwayWithATwoHourCapPaysTwoOnce) {
    Boot();
    // A player past the first stage, whose first machine is open.
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 2;
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    const BigInt twoHours = OfflineReward::RewardOf(OfflineReward::BaseValue(7200));
    const BigInt threeHours = OfflineReward::RewardOf(OfflineReward::BaseValue(10800));
    ASSERT_GT(twoHours, 0);
    const BigInt before = mode.Money.Value();
    Play("away 10800\nuntil PopupOfflineReward\nwait 1\n" + Shot("offline_reward"));
    const BigInt paid = GameRoot::UserData().CurMode->Money.Value() - before;
    EXPECT_GE(paid, twoHours);
    EXPECT_LT(paid, threeHours);
    Play("tap PopupOfflineReward/okBtn\ngone PopupOfflineReward");
    // Closing pays nothing more, and the next absence counts from now.
    const BigInt closed = GameRoot::UserData().CurMode->Money.Value();
    EXPECT_LT(closed - before, threeHours);
    EXPECT_GT(GameRoot::UserData().CurMode->LastLoginTime, DateTime());
}

TEST_F(OfflineRewardScenarioTest, TheAdAddsItsBonusOnce) {
    options.app.settings = {"ads.seconds=2"};
    Boot();
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 2;
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    const BigInt reward = OfflineReward::RewardOf(OfflineReward::BaseValue(3600));
    const BigInt bonus = OfflineReward::BonusOf(reward);
    ASSERT_GT(bonus, 0);
    Play("away 3600\nuntil PopupOfflineReward\nwait 1");
    const BigInt before = mode.Money.Value();
    Play("tap doubleBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone PopupOfflineReward 10\nwait 2");
    const BigInt paid = GameRoot::UserData().CurMode->Money.Value() - before;
    EXPECT_GE(paid, bonus);
    EXPECT_LT(paid, bonus + reward);
}

TEST_F(OfflineRewardScenarioTest, TheGuideTellsHowLongTheOtherRestaurantWaited) {
    Boot();
    // TODO(tutorial): OfflineGuideSystem::ShowOfflineGuide opens it.
    GameRoot::UISystem().OpenUI<PopupOfflineRewardsGuide>(
        {GameRoot::Lifetime(), [](PopupOfflineRewardsGuide& guide) { guide.SetOfflineTime(5400); }});
    const std::string screen = Play("until PopupOfflineRewardsGuide\nwait 1\n" + Shot("offline_guide") + "\nscreen");
    EXPECT_NE(screen.find("1H 30M"), std::string::npos) << screen;
    Play("tap changeBtn\ngone PopupOfflineRewardsGuide");
}

}  // namespace
