/*
 * Checks what the plugin system sends out and takes in: analytics and attribution events,
 * reminders, the store review and remote values laid over the game's constants. What was sent is
 * read back from the journals that the local kits write, one for each kind of service. Much of the
 * work ends later than the call that begins it, so tests wait before they read. Start-up matters
 * too: attribution holds ordinary events until it has started for a user, and a pause saves
 * nothing until loading is complete.
 */
#include "core/Files.h"
#include "engine/Time.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/frame/RootState.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/OfflineReward.h"
#include "game/services/MorvastaNative.h"
#include "game/services/MvRemoteProp.h"
#include "game/services/ServicesTest.h"
#include "kits/Kits.h"
#include "kits/NotificationKit.h"
#include "kits/local/Journal.h"

namespace {

using PluginSystemTest = ServicesTest;
using Morvasta::Define;

// Joins the event names in the order they were written, so one comparison covers both which events
// were sent and their order. An empty journal gives an empty string.
std::string EventsOf(std::string_view kit) {
    std::vector<std::string> names;
    for (const Json& line : Journal::Read(kit)) names.push_back(line["event"].AsString());
    return Text::Join(names, " ");
}

// Compares as text, which fixes the order of the keys and tells 9 from "9". At least one event
// must have been written, as there is no last line otherwise.
std::string LastValues(std::string_view kit) {
    return Journal::Read(kit).back()["values"].Dump();
}

TEST_F(PluginSystemTest, AttributionHoldsEventsBackUntilItHasStartedForAUser) {
    Plugins().Init();
    LogEvent("first");
    Plugins().AnalyticsProp.TargetEvent(MvAnalyticsProp::Analytics::Remote, IngameEventType::None, "remote_only");
    Plugins().AnalyticsProp.InAppPurchaseEvent({"USD", "gems", "0.99", "order", "0"});
    LogEvent("second");
    Wait(1);
    EXPECT_EQ(EventsOf("analytics"), "first remote_only second");
    // The purchase goes out at once, while "first" and "second" are held back.
    EXPECT_EQ(EventsOf("attribution"), "currency af_purchase");

    StartUp();
    Plugins().StartAppsFlyerIfNeeded();
    Wait(1);
    LogEvent("third");
    // The held events follow the customer in the order they were logged and come before "third".
    // "remote_only" is not among them, as it was aimed at analytics alone.
    EXPECT_EQ(EventsOf("attribution"), "currency af_purchase customer first second third");
}

TEST_F(PluginSystemTest, ParametersKeepTheirKindsAndOddOnesDoNoHarm) {
    StartUp();
    Plugins().Init();
    Wait(1);
    GameRoot::UserData().mainData->StageData.StageIdx = 4;
    // The parameter without a name is dropped, -1 becomes an empty string, and 0 and -0.5 stay as
    // they are. The main stage is added right after "stage". Attribution gets the same values, all
    // of them as text.
    LogStageEvent("m_test", {{"stage", 9}, {"", 1}, {"unset", -1}, {"zero", 0}, {"real", -0.5}, {"name", "x"}});
    EXPECT_EQ(LastValues("analytics"), R"({"stage":9,"main_stage":4,"unset":"","zero":0,"real":-0.5,"name":"x"})");
    EXPECT_EQ(LastValues("attribution"),
              R"({"stage":"9","main_stage":"4","unset":"","zero":"0","real":"-0.5","name":"x"})");

    GameRoot::UserData().eventData->StageData.StageIdx = 2;
    // For this purchase "stage" is the event's stage, 2, next to the main stage, 4.
    Plugins().AnalyticsProp.InAppPurchaseEvent({"USD", "vriskorn_event_continue_1", "0.99", "order", "0"});
    EXPECT_TRUE(Text::Contains(LastValues("attribution"), R"("main_stage":"4","stage":"2")"));
}

TEST_F(PluginSystemTest, WornCostumesAreLoggedInSlotOrder) {
    const std::string sheet = Files::Read(DefaultContentDir() / "tables/CostumeInfo.csv").value();
    const std::string otherCells = ",0,0,0,0,0,0,0,0,,,0\n";
    // Keeps the real table's header and gives it two designs: 10 for slot 1 and 30 for slot 3.
    WriteContent("tables/CostumeInfo.csv", Text::Split(sheet, '\n')[0] + "\n10,,1" + otherCells + "30,,3" + otherCells);
    // The costumes are worn in the order 30, 10, 99, and each one's level equals its own index.
    // The log puts slot 1 first, with design 10 at level 2, then slot 3 with design 30 at level 1.
    // Design 99 has no row and is left out.
    for (const auto& [idx, design] : {std::pair(1, 30), std::pair(2, 10), std::pair(3, 99)}) {
        const auto costume = std::make_shared<CostumeData>();
        costume->Idx = costume->CostumeLevel = idx;
        costume->CostumeIdx = design;
        GameRoot::UserData().CostumeData.Add(costume);
        GameRoot::UserData().EquipCostumes.Add(idx);
    }
    MvParameters parameters;
    MvAnalyticsProp::AddCostumeParam(parameters);
    LogEvent("m_test", parameters);
    EXPECT_EQ(LastValues("analytics"), R"({"costume_slot_1_idx":10,"costume_slot_1_grade":1,"costume_slot_1_lv":2,)"
                                       R"("costume_slot_3_idx":30,"costume_slot_3_grade":1,"costume_slot_3_lv":1})");
}

TEST_F(PluginSystemTest, APauseStampsAndSavesOnceStartUpIsComplete) {
    StartUp();
    // A pause while the game is still loading must write no save, as the player's data may not be
    // complete yet.
    Plugins().OnPauseChanged(true);
    EXPECT_FALSE(Files::Exists(UserDataSystem::GetSaveFilePath()));

    RootState::Get().LoadComplete = true;
    const DateTime pausedAt = TimeSystem::GetCurTime();
    Plugins().OnPauseChanged(true);
    // Restarting shows that the time was written to the save and not just kept in memory.
    Restart();
    StartUp();
    EXPECT_EQ(GameRoot::UserData().CurMode->LastLoginTime, pausedAt);
}

TEST_F(PluginSystemTest, EachEventDaysReminderIsDueOnItsOwnDay) {
    TimeSystem::SetCheatTime(DateTime(2026, 3, 2, 12));
    const DateTime now = TimeSystem::GetCurTime();
    Morvasta::EventInfoData event;
    event.start_date = "2026-03-03 09:00:00";
    event.end_date = "2026-03-10 09:00:00";
    const DateTime start(2026, 3, 3, 9);
    // Row, and the moment its reminder is for: the day's start, or the event's last hours.
    const std::pair<int, DateTime> rows[] = {
        {4, start},  {5, start.AddDays(1)},  {8, start.AddDays(4)},  {16, start.AddDays(5)},
        {10, start}, {11, start.AddDays(1)}, {12, start.AddDays(2)}, {17, DateTime(2026, 3, 10, 6, 30)},
    };
    for (const auto& [row, moment] : rows) {
        // The other reminders are timed a minute before their moment, and row 17 is not. From noon
        // on the 2nd to 09:00 on the 3rd is 75,600 seconds, so row 4 is due in 75,540.
        const double lead = row == 17 ? 0 : 60;
        EXPECT_NEAR(PluginSystem::GetEventLocalPushRemainTime(row, &event), (moment - now).TotalSeconds() - lead, 1)
            << "row " << row;
    }
    // Without an event there is no time to count to, and -1 says so.
    EXPECT_EQ(PluginSystem::GetEventLocalPushRemainTime(5, nullptr), -1);
    TimeSystem::SetCheatTime(DateTime(2026, 3, 4, 12));
    EXPECT_EQ(PluginSystem::GetEventLocalPushRemainTime(11, &event), -1) << "the second day has begun";
}

// The "till is full" reminder is due when the offline reward stops growing, with the longer time an ability gives,
// wherever the player went away from: the restaurant or the adventure.
TEST_F(PluginSystemTest, TheFullTillsReminderIsDueWhenTheOfflineRewardIsFullInEveryMode) {
    StartUp();
    RootState::Get().LoadComplete = true;
    GameRoot::AbilitySystem().AbilityValues[AbilitySystem::AbilityType::OfflineTime] = 150;
    const double cap = OfflineReward::Cap();
    // The ability has to lengthen the time, or the test could not tell the longer limit from the
    // plain constant.
    ASSERT_GT(cap, Define::Value("offline_reward_max_time"));
    for (const GameType mode : {GameType::Main, GameType::DailyAdventure}) {
        RootState::Get().CurGameType = mode;
        const DateTime before = Time::DeviceUtcNow();
        Plugins().OnPauseChanged(true);
        // Dropping the scheduled reminders writes each one to the journal with the time it was
        // due, which is where the test reads it.
        Kits::Get().notifications->DropScheduled();
        std::optional<DateTime> due;
        for (const Json& line : Journal::Read("notifications")) {
            if (line["event"].AsString() == "dropped" && line["values"]["id"].AsInt() == 1) {
                // The journal still holds the lines of the round before, so the last match is the
                // one that counts.
                due = DateTime::Parse(line["values"]["due"].AsString());
            }
        }
        ASSERT_TRUE(due) << static_cast<int>(mode);
        EXPECT_NEAR((*due - before).TotalSeconds(), cap, 2) << static_cast<int>(mode);
    }
    // The mode lives in shared state, so it is put back after the loop.
    RootState::Get().CurGameType = GameType::Main;
}

TEST_F(PluginSystemTest, TheReviewSheetShowsOnceAndThenTheStorePage) {
    Settings::Set("links.store", "https://store.example/game");
    Plugins().Init();
    Wait(1);
    // The first request launches the store's sheet and opens no page. The second adds no launch
    // and opens the store page instead.
    for (const char* opened : {"", "open"}) {
        Plugins().StartReview();
        // The player counts as being on the review for about two minutes, and a new request starts
        // that time again. After the second one 119 seconds are still inside it, and 2 more are
        // past it.
        Wait(119);
        EXPECT_TRUE(Plugins().IsOnReview());
        EXPECT_EQ(EventsOf("review"), "launch");
        EXPECT_EQ(EventsOf("device"), opened);
    }
    Wait(2);
    EXPECT_FALSE(Plugins().IsOnReview());
}

TEST_F(PluginSystemTest, RemoteValuesOverlayTheConstantsAndABadKeyIsSkipped) {
    const int tip = Define::Value("tip_value");
    // "many" is no number, so that constant keeps its value. A key beginning with Define_Remote_
    // holds a list of rows; one that does not parse is skipped, and so is a row whose name is
    // unknown, without losing the row after it. 4294967301 is 2^32 + 5, and the constant reads 5
    // afterwards.
    ASSERT_TRUE(Files::Write(data / "remote-config.json", R"({
        "tip_value": "many", "Define_Remote_broken": "{", "no_such_row": 1, "login_bonus_gem": 4294967301,
        "Define_Remote_a": [{"idx": "no_such_row", "value": "1"}, {"idx": "offline_reward_min_time", "value": "601"}]
    })"));
    ASSERT_TRUE(Ends(GameRoot::StartRoutine(MvRemoteProp::FetchRemote())));
    EXPECT_EQ(Define::Value("tip_value"), tip);
    EXPECT_EQ(Define::Value("login_bonus_gem"), 5);
    EXPECT_EQ(Define::Value("offline_reward_min_time"), 601);
}

TEST_F(PluginSystemTest, AFailedOrLateFetchChangesNothing) {
    ASSERT_TRUE(Files::Write(data / "remote-config.json", R"({"tip_value": 12345})"));
    for (const char* fault : {"kits.offline=true", "kits.fail=cloud", "kits.stall=remote-config"}) {
        Restart();
        Settings::Assign(fault);
        // The routine has to end within 21 seconds even when no answer comes, so a stalled fetch
        // cannot hold it for good.
        EXPECT_TRUE(Ends(GameRoot::StartRoutine(MvRemoteProp::FetchRemote()), 21)) << fault;
        // Lets a stalled answer through after the fetch has given up. Even then it must not change
        // the constants.
        Settings::Set("kits.stall", "");
        Wait(1);
        EXPECT_NE(Define::Value("tip_value"), 12345) << fault;
    }
}

TEST_F(PluginSystemTest, OldOrSmallDevicesAreLowEnd) {
    EXPECT_FALSE(MorvastaNative::IsLow());
    // Either limit is enough to make a device low-end: level 29 is low with plenty of memory, and
    // 2000 megabytes is low at level 30. Level 30 with 2048 megabytes just passes.
    const std::tuple<int, int, bool> cases[] = {{29, 8192, true}, {30, 2048, false}, {30, 2000, true}};
    for (const auto& [level, memory, low] : cases) {
        Settings::Load(Format("device.sdk-level={0}\ndevice.memory-megabytes={1}", level, memory), "test");
        EXPECT_EQ(MorvastaNative::IsLow(), low) << level << " " << memory;
    }
}

}  // namespace
