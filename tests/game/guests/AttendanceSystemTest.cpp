#include "game/guests/AttendanceSystem.h"

#include "game/data/tables/Define.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/progression/ProgressionTest.h"
#include "game/save/UserDataSystem.h"

namespace {

/// Four days of attendance, two comeback days and three comeback quests; the attendance opens on stage 1.
class AttendanceSystemTest : public ProgressionTest {
protected:
    AttendanceSystemTest() {
        WriteTable("Define", std::string(kDefines) +
                                 "return_user_check_stage,5\nreturn_user_check_day,604800\n"
                                 "return_user_period,600\nreturn_user_attendance_end,0\n");
        WriteTable("Attendance", "day,reward_type,reward_idx,reward_count\n1,1,2,10\n2,1,2,10\n3,1,2,10\n4,1,2,10\n");
        WriteTable("ReturnUserAttendance", "day,reward_type,reward_idx,reward_count\n1,1,2,5\n2,1,2,5\n");
        WriteTable("ReturnUserQuestList",
                   "Idx,quest_type,quest_count,reward_type,reward_idx,reward_count\n"
                   "1,2,3,1,2,7\n2,6,2,1,2,8\n3,7,1,1,2,9\n");
        WriteTable("StageSet", "stage,region\n1,1\n5,1\n6,1\n7,1\n9001,1\n");
        WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n14,1,-1,0,0\n");
        Enter(GameType::Main);
        SetNow({2026, 3, 1, 8, 59});
    }
    static ::AttendanceSystem& Att() { return GameRoot::AttendanceSystem(); }
    static ::ReturnUserSystem& Returns() { return GameRoot::ReturnUserSystem(); }
    static void OnMainStage(int stage) { User().mainData->StageData.StageIdx = stage; }
};

TEST_F(AttendanceSystemTest, ADayUnlocksAtEachResetAndOnlyOneAfterAnAbsence) {
    Att().Init();
    const AttendanceData& track = User().AttData;
    EXPECT_EQ(track.AttIdx, 1);
    // Unlocked at 08:59, the next day comes at 09:00 the same day.
    EXPECT_EQ(Att().NextResetTime, DateTime(2026, 3, 1, 9));
    SetNow({2026, 3, 1, 8, 59, 59});
    Att().UpdateOneSeconds();
    EXPECT_EQ(track.AttIdx, 1);
    SetNow({2026, 3, 1, 9});
    Att().UpdateOneSeconds();
    EXPECT_EQ(track.AttIdx, 2);
    EXPECT_EQ(Att().NextResetTime, DateTime(2026, 3, 2, 9));
    // Five days away: one more day.
    SetNow({2026, 3, 7, 12});
    Att().Init();
    EXPECT_EQ(track.AttIdx, 3);
    SetNow({2026, 3, 8, 9});
    Att().UpdateOneSeconds();
    EXPECT_EQ(track.AttIdx, 4);
    // The track has run out: nothing more is scheduled, and the days stay as they are.
    SetNow({2026, 3, 9, 9});
    Att().UpdateOneSeconds();
    EXPECT_EQ(track.AttIdx, 4);
    EXPECT_FALSE(Att().isInit);
    EXPECT_EQ(Att().NextResetTime, DateTime());
}

TEST_F(AttendanceSystemTest, TheOpeningUpgradeUnlocksTheFirstDayAndTheNextComesWhileThePlayerStays) {
    WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n14,1,3,0,0\n");
    Att().Init();
    Returns().Init();
    EXPECT_EQ(User().AttData.AttIdx, 0);
    User().CurMode->UpdatedData.Add(2);
    EXPECT_EQ(User().AttData.AttIdx, 0);
    User().CurMode->UpdatedData.Add(3);
    EXPECT_EQ(User().AttData.AttIdx, 1);
    EXPECT_EQ(User().ReturnUserAttData.AttIdx, 1);  // the comeback track moves for every player
    // The game has not been restarted nor the stage left: the next reset still brings the next day.
    SetNow({2026, 3, 2, 10});
    Att().UpdateOneSeconds();
    Returns().UpdateOneSecond();
    EXPECT_EQ(User().AttData.AttIdx, 2);
    EXPECT_EQ(User().ReturnUserAttData.AttIdx, 2);
}

TEST_F(AttendanceSystemTest, AReturningPlayerIsDetectedOnceAfterALongEnoughAbsence) {
    const struct {
        int stage;
        std::int64_t away;
        bool detected;
    } cases[] = {
        {4, 700000, false},                       // before the check stage
        {7, 700000, false},                       // the last main stage
        {6, 604800, false},                       // exactly the limit
        {6, 604801, true},  {6, 9000000, false},  // only once
    };
    for (const auto& c : cases) {
        OnMainStage(c.stage);
        const int before = User().GetRecordCount(Config::RecordCountKeys::ReturnUser);
        Returns().CheckReturnUser(c.away);
        EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::ReturnUser) - before, c.detected ? 1 : 0)
            << c.stage << " " << c.away;
    }
    EXPECT_TRUE(Returns().IsReturnUser());
    ASSERT_TRUE(Returns().CurQuest());
    EXPECT_EQ(Returns().CurQuest()->Idx, 1);
    EXPECT_EQ(Returns().RemainSeconds(), 600);
    // The window closes at the instant its period is over.
    SetNow(DateTime(2026, 3, 1, 8, 59).AddSeconds(599));
    EXPECT_TRUE(Returns().IsReturnUser());
    SetNow(DateTime(2026, 3, 1, 9, 9));
    EXPECT_FALSE(Returns().IsReturnUser());
    EXPECT_EQ(Returns().RemainSeconds(), 0);
}

TEST_F(AttendanceSystemTest, ComebackQuestsCountTheirOwnTypeAndAreClaimedOnlyWhenDone) {
    OnMainStage(6);
    Returns().CheckReturnUser(700000);
    EXPECT_FALSE(Returns().ClaimQuest());
    Returns().ReportQuest(QuestSystem::QuestType::ClearOrder, 5);
    EXPECT_EQ(User().ReturnUserQuestCount.Value(), 0);
    for (int i = 0; i < 5; ++i) Returns().UpdateOneSecond();
    EXPECT_EQ(User().ReturnUserQuestCount.Value(), 3);  // never past the target
    const BigInt gems = User().Cash.Value();
    ASSERT_TRUE(Returns().ClaimQuest());
    EXPECT_EQ(User().Cash.Value(), gems + 7);
    EXPECT_EQ(Returns().CurQuest()->Idx, 2);
    EXPECT_EQ(User().ReturnUserQuestCount.Value(), 0);

    // Outside the main mode nothing counts.
    Enter(GameType::Event);
    Returns().ReportQuest(QuestSystem::QuestType::ClearOrder, 2);
    EXPECT_EQ(User().ReturnUserQuestCount.Value(), 0);
    Enter(GameType::Main);
    Returns().ReportQuest(QuestSystem::QuestType::ClearOrder, 2);
    // A finished quest after the window has closed gives nothing.
    SetNow({2026, 3, 1, 10});
    EXPECT_FALSE(Returns().ClaimQuest());
    EXPECT_EQ(User().Cash.Value(), gems + 7);

    // The last claim closes the window at once.
    SetNow({2026, 3, 1, 9});
    ASSERT_TRUE(Returns().ClaimQuest());
    Returns().ReportQuest(QuestSystem::QuestType::MachineLevelUp, 1);
    ASSERT_TRUE(Returns().ClaimQuest());
    EXPECT_FALSE(Returns().IsReturnUser());
    EXPECT_FALSE(Returns().CurQuest());
}

TEST_F(AttendanceSystemTest, TheComebackTrackIsShownUntilItsEndDay) {
    Returns().Init();
    EXPECT_TRUE(Returns().IsActiveAttendance());
    EXPECT_EQ(User().ReturnUserAttData.AttIdx, 1);
    Morvasta::Define::SetValue("return_user_attendance_end", 20260302);
    Returns().Init();
    EXPECT_TRUE(Returns().IsActiveAttendance());
    SetNow({2026, 3, 2});
    Returns().Init();
    EXPECT_FALSE(Returns().IsActiveAttendance());
    EXPECT_EQ(User().ReturnUserAttData.AttIdx, 2);  // the days still move on
}

}  // namespace
