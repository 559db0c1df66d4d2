/*
 * Puts a player through an absence and checks what greets the return: the offline reward, its ad
 * bonus, the welcome-back reward or the seasonal restaurant's guide. Each reward test first gives
 * the player a stage and an open machine. Expected money comes from OfflineReward itself, and
 * payments are checked against a lower and an upper bound, which leaves room for other income
 * while the game runs.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/OfflineReward.h"
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/OfflineGuideSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameSeasonalTest.h"
#include "support/GameTest.h"

namespace {

class OfflineRewardScenarioTest : public GameTest {};

TEST_F(OfflineRewardScenarioTest, ThreeHoursAwayWithATwoHourCapPaysTwoOnce) {
    Boot();
    // A player past the first stage, whose first machine is open.
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 2;
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    // Two and three hours in seconds, worked out before the absence from the same stage and
    // machine.
    const BigInt twoHours = OfflineReward::RewardOf(OfflineReward::BaseValue(7200));
    const BigInt threeHours = OfflineReward::RewardOf(OfflineReward::BaseValue(10800));
    // A reward of 0 would leave the lower bound below without meaning.
    ASSERT_GT(twoHours, 0);
    const BigInt before = mode.Money.Value();
    Play("away 10800\nuntil PopupOfflineReward\nwait 1\n" + Shot("offline_reward"));
    // The popup says in words that the time away is at its cap.
    EXPECT_TRUE(driver->IsShown("Full"));
    const BigInt paid = GameRoot::UserData().CurMode->Money.Value() - before;
    EXPECT_GE(paid, twoHours);
    EXPECT_LT(paid, threeHours);
    Play("tap PopupOfflineReward/okBtn\ngone PopupOfflineReward");
    // Closing pays nothing more, and the next absence counts from now.
    const BigInt closed = GameRoot::UserData().CurMode->Money.Value();
    // Measured from before the absence, so it includes the popup's payment; a second one would
    // make it twice the two-hour reward.
    EXPECT_LT(closed - before, threeHours);
    EXPECT_GT(GameRoot::UserData().CurMode->LastLoginTime, DateTime());
}

TEST_F(OfflineRewardScenarioTest, TheAdAddsItsBonusOnce) {
    // Set ahead of Boot, which starts the game with these options. A two-second ad is over within
    // the three seconds waited below.
    options.app.settings = {"ads.seconds=2"};
    Boot();
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 2;
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    const BigInt reward = OfflineReward::RewardOf(OfflineReward::BaseValue(3600));
    const BigInt bonus = OfflineReward::BonusOf(reward);
    ASSERT_GT(bonus, 0);
    Play("away 3600\nuntil PopupOfflineReward\nwait 1");
    // The reward itself is paid by the time the popup shows, so counting here leaves the bonus
    // alone in the difference.
    const BigInt before = mode.Money.Value();
    Play("tap doubleBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone PopupOfflineReward 10\nwait 2");
    const BigInt paid = GameRoot::UserData().CurMode->Money.Value() - before;
    EXPECT_GE(paid, bonus);
    EXPECT_LT(paid, bonus + reward);
}

/// How long a player on the fifth stage, the first where a long absence makes a returning player, kept the game
/// closed, and which of the two rewards for the time away greet him.
struct Absence {
    double seconds;
    bool offlineReward;
    bool returnReward;
};

class AbsenceScenarioTest : public GameTest, public testing::WithParamInterface<Absence> {};

TEST_P(AbsenceScenarioTest, PaysTheOfflineRewardOrTheWelcomeBackButNeverBoth) {
    Boot();
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    ASSERT_TRUE(mode.StageData.ResetToStart(Morvasta::Define::Value("return_user_check_stage")));
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    // Puts tutorials 1 to 33 behind the player, so that they don't start among the greetings.
    for (int key = 1; key <= 33; ++key) GameRoot::UserData().Tutorial.push_back(std::to_string(key));
    // The restart reads the save back, so the stage, machine and tutorials set above must be
    // written first.
    GameRoot::UserData().Save(true);
    Restart(GetParam().seconds);
    std::vector<std::string> greeted;
    // Looks at every frame, so a popup that comes and goes during a wait is still noted, once, in
    // order of first appearance.
    driver->EachFrame([this, &greeted] {
        for (const char* popup : {"PopupReturnReward", "PopupOfflineReward"}) {
            if (driver->IsShown(popup) && std::ranges::find(greeted, popup) == greeted.end()) {
                greeted.emplace_back(popup);
            }
        }
    });
    Play("wait 6");
    // An offline reward could be queued behind the welcome, so the welcome is closed and time is
    // given for another popup to show.
    if (driver->IsShown("PopupReturnReward")) Play("tap PopupReturnReward/okBtn\ngone PopupReturnReward\nwait 6");
    // An empty function takes the watcher off before the list that it holds by reference goes out
    // of scope.
    driver->EachFrame({});
    std::vector<std::string> expected;
    // The comparison covers order as well as content; for the 60-second absence both lists must be
    // empty.
    if (GetParam().returnReward) expected.emplace_back("PopupReturnReward");
    if (GetParam().offlineReward) expected.emplace_back("PopupOfflineReward");
    EXPECT_EQ(greeted, expected);
}

INSTANTIATE_TEST_SUITE_P(Absences, AbsenceScenarioTest,
                         testing::Values(Absence{60, false, false},      // under the offline minimum
                                         Absence{180, true, false},      // just over it
                                         Absence{700000, false, true}),  // a returning player: the welcome alone
                         [](const testing::TestParamInfo<Absence>& info) {
                             // Gives names such as 180s. Test names must be unique, and the cast
                             // drops fractions, so absences need to differ in whole seconds.
                             return std::to_string(static_cast<long>(info.param.seconds)) + "s";
                         });

using OfflineGuideScenarioTest = SeasonalGameTest;

TEST_F(OfflineGuideScenarioTest, AnHourAfterTheSeasonalRestaurantWasLeftItsGuideTellsHowLongItWaited) {
    EnterFromTheMap("enter");
    BuyMachine(0);
    // The machine meets the first mission.
    Play(
        "until PopupEventMissionClear\nwait 1\ntap okBtn\nuntil PageSeasonPass\nwait 1\ntap PageSeasonPass/closeBtn\n"
        "gone PageSeasonPass 5\ntap MainBtn");
    // Waits for the game type and a current restaurant together, as the clock and the guide's
    // timer are changed only once the main restaurant stands.
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingBasic 15\nwait 1");
    ASSERT_FALSE(driver->IsShown("PopupOfflineRewardsGuide"));
    // An hour and a half later, with a quarter of an hour played here since the last reminder.
    TimeSystem::SetCheatTime(TimeSystem::GetCurTime().AddSeconds(5400 - Time::Real()));
    // Sets the played time to the table's limit directly instead of playing it out.
    GameRoot::OfflineGuideSystem().coolTime = Morvasta::Define::Value("offine_notice_cooltime_main");
    // The closing screen step puts the displayed text into the result; 5400 seconds away must read
    // as 1H 30M.
    const std::string screen = Play("until PopupOfflineRewardsGuide 15\nwait 1\n" + Shot("offline_guide") + "\nscreen");
    EXPECT_NE(screen.find("1H 30M"), std::string::npos) << screen;
    EXPECT_NE(screen.find("The island shop has been waiting for you all this time."), std::string::npos) << screen;
    Play("tap changeBtn\ngone PopupOfflineRewardsGuide");
    // The guide's button must lead back to the seasonal restaurant, not just close the popup.
    EXPECT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
}

}  // namespace
