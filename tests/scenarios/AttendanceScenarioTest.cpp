/*
 * Drives the running game through scripted taps and waits to check daily attendance, its comeback
 * tab, the welcome for returning players and the double-reward popup. The usual path is to boot,
 * edit the save data, save and restart so the game loads the prepared state, then play scripts and
 * compare the save data, HUD and screen text with the game's own tables. The scripts and the C++
 * checks act on the same live game, so a value read between two scripts belongs to that moment.
 * Baselines such as the gem count therefore have to be read before the tap that changes them.
 */
#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/collection/CostumeEquip.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/AttendanceSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/guests/ui/PageAttendance.h"
#include "game/guests/ui/ReturnUserScreens.h"
#include "game/progression/StageUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffectParts.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameTest.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

// The accessors go through GameRoot on each call instead of keeping a reference, so they can still
// be used after a test restarts or reloads the game.
class AttendanceScenarioTest : public GameTest {
protected:
    static UserDataSystem& User() { return GameRoot::UserData(); }
    static IUserDataMode& Mode() { return *User().CurMode; }
    // RewardIdx lists the claimed day numbers themselves, in no required order, so the search is
    // by value: day 7 is claimed when a 7 is in the list, not when the list has seven entries.
    static bool Claimed(const AttendanceTrack& track, int day) {
        return std::ranges::find(track.RewardIdx, day) != track.RewardIdx.end();
    }
    // Gives null both when the HUD is not up and when it has no part of that name, so callers
    // assert on the result before using it.
    static const SceneObject* HudPart(std::string_view name) {
        const HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
        return hud ? hud->FindPart(name).Get() : nullptr;
    }

    /// A game on stage 9 with every tutorial but the attendance's played and the upgrades before its own bought.
    void ReachStageNine() {
        Boot();
        Mode().StageData.SetStageIdx(9);
        for (int key = 1; key <= 33; ++key) {
            // Key 10 stays unplayed so that the attendance tutorial can still start; the keys are
            // stored as text.
            if (key != 10) User().Tutorial.push_back(std::to_string(key));
        }
        // Adds upgrades 1 and 2 only. The third is left for the test to buy through the popup.
        for (int order = 1; order < 3; ++order) Mode().UpdatedData.Add(order);
        // The save has to come before the restart, which otherwise would not find the stage,
        // tutorials and upgrades set above.
        User().Save(true);
        Restart();
        Play("wait 1");
        // Set after the restart, in the running game, to exactly the price of the third upgrade,
        // so the scripted tap can pay for it.
        Mode().Money = StageUpgrades::Price(StageUpgrades::Row(3)->cost);
    }
};

TEST_F(AttendanceScenarioTest, TheUpgradeOpensThePageAndADayUnlocksAtEachReset) {
    ReachStageNine();
    // The same pointer is checked again after the claims, to see that this very button has become
    // visible.
    const SceneObject* button = HudPart("attendance");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->IsActiveInHierarchy());
    // Buys the upgrade, closes the popup and waits for the tutorial's conversation. The two taps
    // in the middle of the screen move the conversation on until the page opens.
    Play(
        "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 0.5\n"
        "tap PopupUpgrades/closeBtn\ngone PopupUpgrades\nuntil TutorialEntityConversation 5\nwait 1\n" +
        Shot("attendance_tutorial") + "\ntap 360 640\nwait 0.5\ntap 360 640\nuntil PageAttendance 5\nwait 1.5\n" +
        Shot("attendance_day1"));
    // This reference is used only up to the first claim. The checks around the later restart ask
    // User() again.
    const AttendanceData& track = User().AttData;
    ASSERT_EQ(track.AttIdx, 1);
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(Category::Attendance));
    const int gems = User().Cash.Value();
    // The tutorial's hole is over day 1; its gems burst from the cell and fly on to the HUD.
    Play("until TutorialMap/clickobj 5\ntap 173 540");
    // Finds the gem group that is active now, or null when none is flying. The cast gives both
    // return statements the same pointer type, which the lambda's deduced return type needs.
    const auto shower = [] {
        for (const CurrencyEffect* effect : Scene::Get().FindAll<CurrencyEffect>()) {
            SceneObject* group = effect->Object().FindDescendant("GemItem");
            if (group && group->IsActiveInHierarchy()) return group;
        }
        return static_cast<SceneObject*>(nullptr);
    };
    ASSERT_TRUE(driver->StepUntil([&] { return shower() != nullptr; }, 1)) << "the reward flies";
    Play(Shot("attendance_flying"));
    // Looked up once and then held, so the position is followed on one group even if another
    // effect appears.
    SceneObject* shown = shower();
    Vec2 last = shown->Position();
    ASSERT_TRUE(driver->StepUntil(
        [&] {
            // The active check comes before the sample, so once the group hides, last keeps the
            // final position it had while visible.
            if (!shown->IsActiveInHierarchy()) return true;
            last = shown->Position();
            return false;
        },
        8));
    // The target is asked from the game for the cash reward, so the check follows the HUD's layout
    // instead of fixed coordinates.
    const Vec2 counter = GameRoot::GetRewardEndPos(static_cast<int>(Config::RewardType::Currency),
                                                   static_cast<int>(Config::CurrencyID::Cash));
    EXPECT_NEAR(last.x, counter.x, 1) << "the gems land on the HUD's counter";
    EXPECT_NEAR(last.y, counter.y, 1);
    // The HUD keeps its own cash count beside the real one; the two agree once the flying gems
    // have been added to it.
    EXPECT_EQ(User().HUDCash.Value(), User().Cash.Value()) << "they reached the HUD";
    Play("wait 1\n" + Shot("attendance_claimed"));
    EXPECT_TRUE(Claimed(track, 1));
    EXPECT_EQ(User().Cash.Value(), gems + Morvasta::Attendance::GetData(1)->reward_count);
    EXPECT_FALSE(GameRoot::GameNotification().IsOn(Category::Attendance));
    // After it, the comeback tab, whose first day waits too.
    Play("wait 1\n" + Shot("attendance_comeback"));
    // Page 0 is the daily attendance and page 1 the comeback track.
    EXPECT_EQ(GameRoot::UISystem().GetUI<PageAttendance>()->selectPage, 1);
    // The comeback track is three days long.
    const std::string comeback = Play("screen");
    for (const char* day : {"DAY 1", "DAY 2", "DAY 3"}) EXPECT_NE(comeback.find(day), std::string::npos) << comeback;
    EXPECT_EQ(comeback.find("DAY 4"), std::string::npos) << comeback;
    Play("tap PageAttendance/claimBtn\nwait 1");
    EXPECT_TRUE(Claimed(User().ReturnUserAttData, 1));
    Play("tap PageAttendance/btn_Close\ngone PageAttendance\nwait 2\n" + Shot("attendance_hud"));
    EXPECT_TRUE(button->IsActiveInHierarchy());

    // A day a reset: at 09:00 day 2 unlocks while the player stays on; after five days away only one more does.
    const DateTime next = GameRoot::AttendanceSystem().NextResetTime;
    // A default DateTime would mean that no reset is scheduled, and the clock set from it below
    // would be meaningless.
    ASSERT_NE(next, DateTime());
    // Puts the clock two seconds past the reset. Time::Real() is taken off to allow for the
    // seconds already run: at 40 the argument is the reset time minus 38 seconds.
    TimeSystem::SetCheatTime(next.AddSeconds(2 - Time::Real()));
    Play("wait 3");
    EXPECT_EQ(User().AttData.AttIdx, 2);
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(Category::Attendance));
    // The restart takes the time away in seconds, here 432000. The index goes from 2 to 3, not to
    // 7, because missed days are not made up.
    Play("restart " + std::to_string(5 * 86400) + "\nwait 5");
    EXPECT_EQ(User().AttData.AttIdx, 3);

    // With the first week claimed the page shows the second, and its big day 14.
    for (int day = 2; day <= 7; ++day) User().AttData.RewardIdx.Add(day);
    Play("tap AttendanceBtn\nuntil PageAttendance\nwait 1\n" + Shot("attendance_week2"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("DAY 14"), std::string::npos) << screen;
    // Day 7 stands for the first week here because its text is not part of any second-week label,
    // whereas "DAY 1" would also match "DAY 14".
    EXPECT_EQ(screen.find("DAY 7"), std::string::npos) << screen;
    User().Language = Config::Language::ja;
    Play("tap PageAttendance/btn_Close\ngone PageAttendance\ntap AttendanceBtn\nuntil PageAttendance\nwait 1\n" +
         Shot("attendance_week2_ja"));
}

TEST_F(AttendanceScenarioTest, TheComebackTabFollowsTheTutorialHalfASecondAfterItsEnd) {
    ReachStageNine();
    Play(
        "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 0.5\n"
        "tap PopupUpgrades/closeBtn\ngone PopupUpgrades\nuntil TutorialEntityConversation 5\nwait 1\n"
        "tap 360 640\nwait 0.5\ntap 360 640\nuntil PageAttendance 5\nuntil TutorialMap/clickobj 5\ntap 173 540");
    // Steps to the moment the tutorial ends, which is the starting point for the waits measured
    // below.
    ASSERT_TRUE(driver->StepUntil([] { return !GameRoot::TutorialSystem().IsActive(); }, 5));
    // Gives -1 when the page is not up, so a missing page cannot pass for either tab.
    const auto tab = [] {
        const PageAttendance* page = GameRoot::UISystem().GetUI<PageAttendance>();
        return page ? page->selectPage : -1;
    };
    EXPECT_EQ(tab(), 0) << "as the tutorial ends";
    Play("wait 0.4");
    EXPECT_EQ(tab(), 0) << "within the half second";
    // Together with the 0.4 before it this makes about 0.7 seconds, past the half-second delay.
    Play("wait 0.3");
    EXPECT_EQ(tab(), 1);
}

TEST_F(AttendanceScenarioTest, AReturningPlayerIsWelcomedOnceAndClaimsTheQuestsWhenDone) {
    Boot();
    Mode().StageData.SetStageIdx(6);
    // All the tutorials count as played, the attendance's too, so none gets in the way of the
    // welcome.
    for (int key = 1; key <= 33; ++key) User().Tutorial.push_back(std::to_string(key));
    User().Save(true);
    // Away longer than the threshold.
    Restart(8 * 86400);
    Play("until PopupReturnReward 20\nwait 1\n" + Shot("return_reward"));
    EXPECT_TRUE(GameRoot::ReturnUserSystem().IsReturnUser());
    // The mark is already set while the popup is still open, before its button is tapped.
    EXPECT_TRUE(User().ReturnReward);
    Play("tap PopupReturnReward/okBtn\ngone PopupReturnReward\nwait 3\n" + Shot("return_hud"));
    const SceneObject* panel = HudPart("returning player");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->FindDescendant("panel")->IsActiveInHierarchy());
    // A tap before the quest is done gives nothing.
    const int gems = User().Cash.Value();
    Play("tap HudReturnUser/rewardBtn\nwait 0.5");
    EXPECT_EQ(User().ReturnUserQuestIdx.Value(), 1);
    EXPECT_EQ(User().Cash.Value(), gems);
    // The first quest counts play time.
    const auto quest = GameRoot::ReturnUserSystem().CurQuest();
    // Fetched before the claim, so the reward compared later is the first quest's, although the
    // index has moved on to 2 by then.
    ASSERT_TRUE(quest);
    // Waits two seconds longer than the quest asks. The count must stop at the goal: a quest of 60
    // seconds reads 60 after 62, not 62.
    Play("wait " + std::to_string(quest->quest_count + 2) + "\n" + Shot("return_quest_done"));
    EXPECT_EQ(User().ReturnUserQuestCount.Value(), quest->quest_count);
    Play("tap HudReturnUser/rewardBtn\nwait 1");
    EXPECT_EQ(User().ReturnUserQuestIdx.Value(), 2);
    EXPECT_EQ(User().Cash.Value(), gems + quest->reward_count);
    // Not welcomed twice.
    Restart(8 * 86400);
    Play("wait 6");
    EXPECT_FALSE(driver->IsShown("PopupReturnReward"));
    User().Language = Config::Language::es;
    // The game no longer opens the popup by itself, so it is opened directly to picture its
    // Spanish text.
    GameRoot::UISystem().OpenUI<PopupReturnReward>();
    Play("until PopupReturnReward\nwait 1\n" + Shot("return_reward_es"));
}

TEST_F(AttendanceScenarioTest, TheDoubleRewardTakesOnceOrTwiceAfterTheAd) {
    Boot();
    int taken = 0;
    GameRoot::UISystem().OpenUI<PopupAttDoubleReward>(
        {GameRoot::Lifetime(), [&taken](PopupAttDoubleReward& popup) {
             // The callback receives how many times to take the reward, not the amount. Adding up
             // instead of assigning makes a repeated call visible: two calls with 2 would give 4.
             popup.Show(30, {GameRoot::Lifetime(), [&taken](int n) { taken += n; }});
         }});
    Play("until PopupAttDoubleReward\nwait 1\n" + Shot("double_reward"));
    const std::string screen = Play("screen");
    // The popup shows the doubled amount, 2 times 30.
    EXPECT_NE(screen.find("60"), std::string::npos) << screen;
    // The double take is the caller's to keep: a reload while the ad plays takes the popup, not the take.
    Play("tap DoubleRewardBtn\nuntil AdStandIn");
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 1");
    EXPECT_EQ(taken, 2) << "twice, taken once";
    GameRoot::UISystem().OpenUI<PopupAttDoubleReward>(
        {GameRoot::Lifetime(), [&taken](PopupAttDoubleReward& popup) {
             // Assigns this time, so the 2 left from the first popup does not count towards the
             // expected 1.
             popup.Show(30, {GameRoot::Lifetime(), [&taken](int n) { taken = n; }});
         }});
    Play("until PopupAttDoubleReward\nwait 1\ntap NormalRewardBtn\ngone PopupAttDoubleReward");
    EXPECT_EQ(taken, 1);
}

TEST_F(AttendanceScenarioTest, AWeeksBigDayWearsItsCostumeAndGivesIt) {
    Boot();
    Mode().StageData.SetStageIdx(9);
    for (int key = 1; key <= 33; ++key) User().Tutorial.push_back(std::to_string(key));
    // Includes the third upgrade, so the attendance button is there from the start without the
    // purchase or its tutorial.
    for (int order = 1; order <= 3; ++order) Mode().UpdatedData.Add(order);
    AttendanceData& track = User().AttData;
    for (int day = 1; day <= 6; ++day) track.RewardIdx.Add(day);
    track.AttIdx = 7;
    // Day 7 counts as reached just now, so the restart does not unlock day 8; the assertion after
    // it confirms this.
    track.LastAttTime = TimeSystem::GetCurTime();
    User().Save(true);
    Restart();
    ASSERT_EQ(User().AttData.AttIdx, 7);
    const auto day7 = Morvasta::Attendance::GetData(7);
    ASSERT_TRUE(day7);
    // The rest of the test rests on the table giving a costume on day 7, so a change there stops
    // it here.
    ASSERT_EQ(day7->reward_type, static_cast<int>(Config::RewardType::Costume));
    Play("wait 1\ntap AttendanceBtn\nuntil PageAttendance 5\nwait 1\n" + Shot("attendance_costume_day"));
    const SceneObject& cell = *GameRoot::UISystem().GetUI<PageAttendance>()->Object().FindDescendant("attBig7");
    const SceneObject& model = *cell.FindDescendant("BigRewardCostume");
    ASSERT_TRUE(model.IsActiveInHierarchy());
    EXPECT_FALSE(cell.FindDescendant("Article")->IsActiveInHierarchy()) << "the cat stands in the picture's place";
    bool worn = false;
    for (const CostumeEquip::CostumeItem& group : model.Get<CostumeEquip>()->Groups()) {
        if (group.costumeIdx != day7->reward_idx) continue;
        // One active piece in the matching group is enough; empty references are skipped.
        for (const Ref<SceneObject>& piece : group.costumeItems) worn = worn || (piece && piece->IsActive());
    }
    EXPECT_TRUE(worn) << "the cat wears the day's costume";
    // Searches the owned costumes by index, skipping null entries, and gives the end iterator when
    // the costume is not owned.
    const auto owned = [&day7] {
        return std::ranges::find_if(User().CostumeData, [&day7](const auto& costume) {
            return costume && costume->CostumeIdx == day7->reward_idx;
        });
    };
    // The costume must not be owned beforehand, or finding it after the tap would not show that
    // the claim gave it.
    ASSERT_EQ(owned(), User().CostumeData.end());
    Play("tap attBig7/claimBtn\nwait 2");
    EXPECT_TRUE(Claimed(User().AttData, 7));
    ASSERT_NE(owned(), User().CostumeData.end());
    EXPECT_EQ((*owned())->CostumeGrade, day7->reward_grade);
}

}  // namespace
