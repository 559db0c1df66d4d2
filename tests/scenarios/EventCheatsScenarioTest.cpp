/*
 * Drives the developer's cheat window through its buttons and text fields, then checks what
 * changed in the save data, the event systems and the clock. A test opens the window at a page,
 * presses a command with some input and reads the result straight from the game's global systems,
 * with short waits that give the game frames to act. Commands build on each other within a test,
 * so their order matters: the point total, the stored event dates and the one-time level carry
 * over from step to step. Date commands take hold through a restart, after which the window has to
 * be opened again. A second fixture reuses the helpers with another start date and stage.
 */
#include <climits>
#include <string>

#include "drive/Driver.h"
#include "engine/Preferences.h"
#include "engine/ui/TextInput.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"
#include "game/debug/CheatEventDate.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameSeasonalTest.h"

namespace {

using Morvasta::EventSystem;

/// The developer's window on the seasonal events: its page of event commands, and the machine commands on an event
/// stage.
class EventCheatsScenarioTest : public SeasonalGameTest {
protected:
    EventCheatsScenarioTest() = default;
    // Lets a derived fixture choose the starting clock and stage while keeping the window helpers.
    EventCheatsScenarioTest(DateTime now, int stage) : SeasonalGameTest(now, stage) {}

    // Counted in taps on FlipPage, not a page name: a page added or moved in the window shifts
    // this number.
    static constexpr int kEventPage = 3;

    /// Opens the window on the given page.
    void Open(int page) {
        // The flips are relative, so the window must come up on its first page. The tests hide it
        // or restart the game before they call Open again.
        GameRoot::SetCheatWindow(true);
        Play("wait 0.3");
        for (int i = 0; i < page; ++i) Play("tap CheatWindow/FlipPage");
    }
    // The commands share one input field, which keeps its text between presses. Passing an empty
    // string is therefore a real input that clears what the last command left there. The wait lets
    // the command finish before the caller checks its effect.
    void Press(const std::string& input, const std::string& button) {
        RootObject::GetInstance()->CheatWindow->FindDescendant("inputField")->Get<TextInput>()->SetText(input);
        Play("tap CheatWindow/" + button + "\nwait 0.3");
    }
    static int Cleared(int theme) { return User().GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme); }
    // A fresh copy in the order of SlotState, so it has to be read again after each command. The
    // tests rely on that order to tell which machine is last.
    static std::vector<int> Levels() {
        std::vector<int> levels;
        for (const auto& [number, slot] : User().CurMode->StageData.SlotState) levels.push_back(slot->Level());
        return levels;
    }
};

TEST_F(EventCheatsScenarioTest, ThemesAreMarkedPlayedAndForgottenAndQuestPointsAddUpToTheMost) {
    // Taken before any command, so the later check needs only a rise and not a fixed count.
    const int joins = User().GetRecordCount(Config::RecordCountKeys::EventJoinCnt);
    Open(kEventPage);
    Play("wait 0.5\n" + Shot("event_page"));

    // The first theme played through: the calendar moves on to the next.
    Press("1", "GotoSeasonal");
    EXPECT_EQ(Cleared(EventSystem::TutorialEventTheme), EventSystem::MissionCount(EventSystem::TutorialEventTheme));
    EXPECT_LT(Cleared(EventSystem::FirstEventTheme), 1);
    EXPECT_GT(User().GetRecordCount(Config::RecordCountKeys::EventJoinCnt), joins) << "counted as joined";
    EXPECT_EQ(Events().CurOpenedEventTheme, EventSystem::FirstEventTheme);
    EXPECT_TRUE(User().userEventData->continuityPageShown);

    // Forgotten: every theme is new again, and the first one comes back.
    Press("", "RemoveEventUserData");
    for (const Morvasta::EventMapData& row : Morvasta::EventMap::DataList()) EXPECT_EQ(Cleared(row.theme), 0);
    EXPECT_EQ(Events().CurOpenedEventTheme, EventSystem::TutorialEventTheme);

    // An empty field adds a great many points; they stop at the most a count can hold.
    Press("", "SetEventPoint");
    // The total starts from nothing because the user data was removed just above, so one press
    // shows exactly what an empty field adds.
    EXPECT_EQ(User().userEventData->QuestPoint.Value(), 999999999);
    Press("", "SetEventPoint");
    Press("", "SetEventPoint");
    // Two presses give 1,999,999,998, which still fits an int. The third would make 2,999,999,997,
    // past the limit of 2,147,483,647, so it is the one that meets the cap.
    EXPECT_EQ(User().userEventData->QuestPoint.Value(), INT_MAX);
    // A negative input subtracts. Landing exactly 5 below the cap shows that the excess of the
    // earlier presses was dropped and not kept somewhere.
    Press("-5", "SetEventPoint");
    EXPECT_EQ(User().userEventData->QuestPoint.Value(), INT_MAX - 5);
    Press("", "SetEventContinuity");
    EXPECT_TRUE(User().userEventData->buyContinue);
}

TEST_F(EventCheatsScenarioTest, OnAnEventStageTheMachinesStepDownAndTheLastStaysBelowTheTop) {
    EnterFromTheMap("magic");
    // The last machine is held to a different rule from the others, so at least two are needed for
    // both rules to be checked.
    ASSERT_GE(Levels().size(), 2u);
    Open(1);
    Press("200", "EventStageMagic");
    std::vector<int> expected;
    // The fourth machine gets 50; the fifth would get 0 and is raised to 1, as are those after it.
    // The cast keeps the sum signed, since an unsigned one would wrap to a huge level from the
    // sixth machine on.
    for (std::size_t i = 0; i < Levels().size(); ++i) expected.push_back(std::max(1, 200 - 50 * static_cast<int>(i)));
    EXPECT_EQ(Levels(), expected) << "200, 150, 100 ... in the machines' order";

    const int top = Morvasta::StageMachineExtention::MaxLevel();
    Press("", "SlotLevelUp");
    std::vector<int> levels = Levels();
    EXPECT_EQ(levels.back(), top - 1) << "the last machine would end the run";
    // Taken off once checked, so the loop below can expect the top level of all that remain.
    levels.pop_back();
    for (const int level : levels) EXPECT_EQ(level, top);
    // Asking for more than the top still leaves the last machine one level short of it.
    Press(std::to_string(top + 5), "StageMachineLevel");
    EXPECT_EQ(Levels().back(), top - 1);
    Play("tap CheatWindow/Hide\nwait 1\n" + Shot("machines"));

    // Afresh: the theme's run starts over on its stage.
    User().CurMode->Money = BigInt(777);
    Open(kEventPage);
    Press("", "ResetEvent");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15\nwait 1\n" + Shot("afresh"));
    EXPECT_LT(User().CurMode->Money.Value(), BigInt(777)) << "its money starts again from nothing";
    EXPECT_EQ(Levels().front(), 1);
    EXPECT_TRUE(User().userEventData->isWeekInit);
}

// The clock goes from 10 March to the 30th, back to the 24th, stays there through a plain restart
// and a span with no matching event, and returns to the 10th once the dates are removed. Each leg
// starts from the clock the one before it left.
TEST_F(EventCheatsScenarioTest, EventDatesMoveTheClockToTheFirstEventOfTheirKindUntilTheyAreRemoved) {
    Open(kEventPage);
    Play("tap CheatWindow/EventSetting\nwait 0.3\n" + Shot("event_dates"));
    // Looks the field up on each call, so the lambda can still be used after the restarts in this
    // test.
    const auto field = [](const char* name) -> TextInput& {
        return *RootObject::GetInstance()->CheatWindow->FindDescendant(name)->Get<TextInput>();
    };
    const auto dates = [&](const char* from, const char* to) {
        field("inputField_EventStart").SetText(from);
        field("inputField_EventEnd").SetText(to);
    };
    const std::optional<DateTime> shownStart = DateTime::Parse(field("inputField_EventStart").Text());
    const std::optional<DateTime> shownEnd = DateTime::Parse(field("inputField_EventEnd").Text());
    // Both dates must have parsed before they are dereferenced below.
    ASSERT_TRUE(shownStart && shownEnd) << "the dates filled in";
    EXPECT_LT(std::abs((*shownStart - TimeSystem::GetCurTime()).TotalSeconds()), 5) << "now";
    EXPECT_EQ((*shownEnd - *shownStart).TotalSeconds(), 5 * 86400.0) << "five days on";

    // The quest week of the span begins on the 30th: the clock goes there, the restart being the message's button.
    dates("2026-03-24 00:00:00", "2026-04-30 00:00:00");
    Play("tap CheatWindow/Detail_Quest\nuntil PopupMessage\nwait 0.5\n" + Shot("event_dates_restart"));
    // The choice is stored as kind, start and end joined by underscores, and already before the
    // restart is confirmed.
    EXPECT_EQ(Preferences::GetString(CheatEventDate::kPreference), "3_2026-03-24 00:00:00_2026-04-30 00:00:00");
    EXPECT_NE(Play("screen").find("\"Restart the game\""), std::string::npos) << "asked in the player's language";
    EXPECT_EQ(Events().GetEventType(), Config::EventType::StageMap) << "nothing moves before the restart";
    Play("tap PopupMessage/YesBtn\nwait 2\nuntil HUDTotal 30\nwait 1");
    // Days later by the clock, the game may greet a returning player first.
    const auto closeWelcome = [this] {
        if (driver->IsShown("PopupReturnReward")) Play("tap PopupReturnReward/okBtn\ngone PopupReturnReward\nwait 1");
    };
    closeWelcome();
    const auto near = [](DateTime expected) {
        // The clock runs on through the waits, so it may be up to two minutes past the expected
        // time, but never before it.
        const double off = (TimeSystem::GetCurTime() - expected).TotalSeconds();
        EXPECT_TRUE(off >= 0 && off < 120) << TimeSystem::GetCurTime().ToString();
    };
    near(DateTime{2026, 3, 30});
    EXPECT_EQ(Events().GetEventType(), Config::EventType::Quest);

    // The sewing week runs already at the span's start: the clock stands at the start. It stays so at a new start.
    Open(kEventPage);
    Play("tap CheatWindow/EventSetting\nwait 0.3");
    // The clock now stands at the 30th, so this choice has to move it backwards, to the 24th.
    dates("2026-03-24 00:00:00", "2026-04-30 00:00:00");
    Play(
        "tap CheatWindow/Detail_Sewing\nuntil PopupMessage\ntap PopupMessage/YesBtn\nwait 2\nuntil HUDTotal 30\nwait "
        "1");
    closeWelcome();
    EXPECT_EQ(Preferences::GetString(CheatEventDate::kPreference).substr(0, 2), "2_");
    near(DateTime{2026, 3, 24});
    Restart();
    near(DateTime{2026, 3, 24});
    Play("until HUDTotal 30\nwait 1");
    closeWelcome();

    // A span without such an event leaves the clock where it is.
    Open(kEventPage);
    Play("tap CheatWindow/EventSetting\nwait 0.3");
    dates("2026-03-24 00:00:00", "2026-03-25 00:00:00");
    Play(
        "tap CheatWindow/Detail_Stage\nuntil PopupMessage\ntap PopupMessage/YesBtn\nwait 2\nuntil HUDTotal 30\nwait 1");
    closeWelcome();
    near(DateTime{2026, 3, 24});

    // The real dates again: the device's clock.
    Open(kEventPage);
    Play(
        "tap CheatWindow/EventSetting\nwait 0.3\ntap CheatWindow/RemoveEventDate\nuntil PopupMessage\n"
        "tap PopupMessage/YesBtn\nwait 2\nuntil HUDTotal 30");
    // The key itself has to be gone, not just emptied.
    EXPECT_FALSE(Preferences::HasKey(CheatEventDate::kPreference));
    near(DateTime{2026, 3, 10, 10, 30});
    EXPECT_EQ(Events().GetEventType(), Config::EventType::StageMap);
}

/// The window on a player of stage 14 on the second day of a one-time event.
class OnetimeCheatsScenarioTest : public EventCheatsScenarioTest {
protected:
    OnetimeCheatsScenarioTest() : EventCheatsScenarioTest(DateTime{2026, 3, 24, 10, 30}, 14) {}
};

TEST_F(OnetimeCheatsScenarioTest, TheLevelStaysOnTheTrackAndTheDaysAttendedLightTheirDot) {
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    ASSERT_TRUE(events.CurEvent && events.CurUserData);
    const auto level = [&] { return events.CurUserData->CurLv; };
    Open(kEventPage);
    Press("6", "OnetimeLevel");
    // The input counts levels done, so the current level is one more: 6 gives 7, 20 would give 21
    // and is held at 15, and -5 would give -4 and is raised to 1.
    EXPECT_EQ(level(), 7) << "six done, the seventh next";
    Press("20", "OnetimeLevel");
    EXPECT_EQ(level(), 15);
    // Tried while the level is 15, so text wrongly read as zero would show up as level 1.
    Press("x", "OnetimeLevel");
    EXPECT_EQ(level(), 15) << "no number, no change";
    Press("-5", "OnetimeLevel");
    EXPECT_EQ(level(), 1) << "the track's first level";
    // Leaves the level at 4, which is checked again further down, after the event has opened and
    // the attendance has changed.
    Press("3", "OnetimeLevel");
    Play("tap CheatWindow/Hide\nwait 0.3");

    // The event open, the days attended decide the attendance dot.
    User().SetReward(Config::RewardType::Item, events.CurEvent->need_item_idx,
                     BigInt(events.CurEvent->need_item_value));
    ASSERT_TRUE(events.IsOpened.Value());
    Play("wait 1");
    for (const char* popup : {"PopupOneTimeEventInfo", "PopupOneTimeEventOpen"}) {
        // Either notice may be up once the event opens; both are put away before the window is
        // used again.
        if (driver->IsShown(popup)) Play(std::string("tap ") + popup + "/closeBtn\ngone " + popup);
    }
    const auto dot = [] {
        return GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::OneTimeEventAtt);
    };
    Open(kEventPage);
    Press("0", "OnetimeAttendance");
    EXPECT_EQ(events.CurUserData->attendance_Count, 0);
    EXPECT_FALSE(dot());
    Press("3", "OnetimeAttendance");
    EXPECT_EQ(events.CurUserData->attendance_Count, 3);
    EXPECT_TRUE(dot());
    Play("tap CheatWindow/Hide\nwait 0.5\ntap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 2\n" + Shot("level4"));
    EXPECT_EQ(level(), 4);
    // The page stands at either end of the track.
    for (const auto& [done, name] : {std::pair{"-5", "level1"}, std::pair{"20", "level15"}}) {
        // Each pass ends with the page open, as does the step before the loop, so the next one
        // closes it first and opens it anew at the new level.
        Play("tap PageCatDayEvent/closeBtn\ngone PageCatDayEvent");
        Open(kEventPage);
        Press(done, "OnetimeLevel");
        Play("tap CheatWindow/Hide\nwait 0.3\ntap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 2\n" + Shot(name));
    }
    EXPECT_EQ(level(), 15);
}

}  // namespace
