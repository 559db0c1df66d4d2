#include "game/events/OneTimeEventSystem.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/save/records/OneTimeEventSaveData.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/SaveTest.h"

namespace {

/// Event 1 keeps the table's window and needs 10 of item 201; event 2 follows it; event 3 runs an hour from the
/// player's noon. Theme 1's track has three levels of 5, 10 and 20 points.
class OneTimeEventSystemTest : public SaveTest {
protected:
    OneTimeEventSystemTest() {
        WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n27,1,-1,0,0\n");
        WriteTable("OneTimeEventReward", "event_theme,level,mission_count\n1,1,5\n1,2,10\n1,3,20\n2,1,7\n");
        WriteTable("OneTimeEventGoodsShop", "event_theme,idx,cost,limit\n1,1,0,1\n1,2,10,3\n2,1,5,5\n");
        WriteTable("OneTimeEvent",
                   "idx,start_date,end_date,duration_sec,need_item_idx,need_item_value,unique_customer,minigame,"
                   "theme\n"
                   "1,2026-03-02 00:00:00,2026-03-12 00:00:00,-1,201,10,9991001,0,1\n"
                   "2,2026-03-23 00:00:00,2026-04-02 00:00:00,-1,202,10,9991003,0,2\n"
                   "3,2026-05-01 00:00:00,2026-05-30 00:00:00,3600,203,0,9991005,0,1\n");
        WriteTable("Define",
                   "idx,value\nevent_onetime_ad_count,3\nevent_onetime_exchange_period,3\n"
                   "event_onetime_exchange_period_end,9999\n");
        PassOpeningTutorial();
    }

    /// The opening tutorial is behind the player; its popup is the screens' business.
    static void PassOpeningTutorial() { GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_OneTimeEvent); }

    static OneTimeEventSystem& Events() { return GameRoot::OneTimeEventSystem(); }
    static void At(const char* when) { SetNow(*DateTime::Parse(when)); }
    static void Tick(const char* when) {
        At(when);
        Events().UpdateOneSecond();
    }
    static int CurIdx() { return Events().CurEvent ? Events().CurEvent->idx : 0; }
    static void Grant(int item, int count) { User().SetReward(Config::RewardType::Item, item, BigInt(count)); }
};

TEST_F(OneTimeEventSystemTest, AnEventIsUpcomingThenSoonThenLockedUntilItsItemThenExchanges) {
    struct Moment {
        const char* at;
        int current;
        bool soon, locked, opened, exchange;
    };
    At("2026-02-20 12:00:00");
    Events().Init();
    EXPECT_EQ(CurIdx(), 1);
    EXPECT_EQ(Events().StartTimeProperty.Value(), 9 * 86400 + 43200);
    const Moment moments[] = {
        // A day and more before: upcoming, and only a check moves it on.
        {"2026-03-01 00:00:00", 1, false, false, false, false},
        {"2026-03-01 00:00:01", 1, true, false, false, false},
        {"2026-03-02 00:00:00", 1, true, false, false, false},
        // One second past its start the soon countdown has run out: first sight, locked.
        {"2026-03-02 00:00:01", 1, false, true, false, false},
        {"2026-03-11 23:59:59", 1, false, true, false, false},
        // It ended; its exchange runs three days while the next one is upcoming.
        {"2026-03-12 00:00:00", 2, false, false, false, true},
        {"2026-03-14 23:59:59", 2, false, false, false, true},
        // Its last second still exchanges.
        {"2026-03-15 00:00:00", 2, false, false, false, true},
        {"2026-03-15 00:00:01", 2, false, false, false, false},
    };
    for (const Moment& moment : moments) {
        At(moment.at);
        if (std::string_view(moment.at) == "2026-03-01 00:00:01") Events().CheckEvent();
        Events().UpdateOneSecond();
        EXPECT_EQ(CurIdx(), moment.current) << moment.at;
        EXPECT_EQ(Events().IsSoonOpen.Value(), moment.soon) << moment.at;
        EXPECT_EQ(Events().IsLockOpen.Value(), moment.locked) << moment.at;
        EXPECT_EQ(Events().IsOpened.Value(), moment.opened) << moment.at;
        EXPECT_EQ(Events().IsExchange.Value(), moment.exchange) << moment.at;
    }
    ASSERT_EQ(User().OneTimeEvents.size(), 1u);
    EXPECT_EQ(User().OneTimeEvents[0]->StartDate, *DateTime::Parse("2026-03-02 00:00:00"));
    EXPECT_EQ(Events().ExchangeData, nullptr);
}

TEST_F(OneTimeEventSystemTest, FirstSightZeroesTheItemAndEnoughOfItUnlocksOnceWithItsFirstAttendanceDay) {
    WriteTable("OneTimeEventAttendance", "event_idx,day,reward_count\n1,1,10\n1,2,10\n");
    PassOpeningTutorial();
    Grant(201, 5);
    At("2026-03-05 10:00:00");
    Events().Init();
    EXPECT_TRUE(Events().IsLockOpen.Value());
    EXPECT_EQ(User().GetItemData(201)->ItemCount(), 0);
    int opened = 0;
    Events().IsOpened.OnChange(Events(), [&opened](bool on) { opened += on ? 1 : 0; });
    Grant(201, 9);
    EXPECT_FALSE(Events().IsOpened.Value());
    Grant(201, 1);
    EXPECT_TRUE(Events().IsOpened.Value());
    EXPECT_FALSE(Events().IsLockOpen.Value());
    Grant(201, 10);
    Events().EndLock();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Events().CurUserData->attendance_Count, 1);
    EXPECT_EQ(Events().NextAttTime, *DateTime::Parse("2026-03-06 09:00:00"));
    // The second day counts at 09:00, and there is no third.
    Tick("2026-03-06 08:59:59");
    EXPECT_EQ(Events().CurUserData->attendance_Count, 1);
    Tick("2026-03-06 09:00:00");
    EXPECT_EQ(Events().CurUserData->attendance_Count, 2);
    Tick("2026-03-07 09:00:00");
    EXPECT_EQ(Events().CurUserData->attendance_Count, 2);
    EXPECT_EQ(Events().NextAttTime, DateTime());
    // The items earned while it ran are counted towards it.
    EXPECT_EQ(Events().CurUserData->totalItemCount, 20);
    // After a restart the record opens the event without the lock.
    User().Save(true);
    Relaunch();
    At("2026-03-07 10:00:00");
    Events().Init();
    EXPECT_TRUE(Events().IsOpened.Value());
}

TEST_F(OneTimeEventSystemTest, APlayerWindowBeginsAtTheLatestNoonSoAnHourLongOneSeenBeforeNoonHasEnded) {
    At("2026-05-10 11:59:00");
    Events().Init();
    ASSERT_EQ(User().OneTimeEvents.size(), 1u);
    EXPECT_EQ(User().OneTimeEvents[0]->StartDate, *DateTime::Parse("2026-05-09 12:00:00"));
    // Without a stack of its item it waits locked, whatever its need; the next tick finds it ended and exchanging.
    EXPECT_TRUE(Events().IsLockOpen.Value());
    Tick("2026-05-10 11:59:01");
    EXPECT_FALSE(Events().IsLockOpen.Value());
    EXPECT_TRUE(Events().IsExchange.Value());
    EXPECT_EQ(Events().GetExchangeDate(), *DateTime::Parse("2026-05-12 13:00:00"));
}

TEST_F(OneTimeEventSystemTest, TheItemsStillNeededCountTheTrackLessWhatIsHeldAndEarned) {
    At("2026-03-05 10:00:00");
    Events().Init();
    Grant(201, 10);
    ASSERT_TRUE(Events().IsOpened.Value());
    Events().InitGoodsShopCache();
    // Goods 10 x 3 and the levels 5 + 10 + 20.
    EXPECT_EQ(Events().GetTotalNeedItemCount(), 65);
    EXPECT_EQ(Events().totalNeedItemCount, 65);
    Grant(201, 40);
    Events().CurUserData->CurPoint = 10;
    EXPECT_EQ(Events().GetMaxLevelNeedItemCount(), 35 - 50 - 10);
    Events().CurUserData->CurLv = 4;
    EXPECT_EQ(Events().GetMaxLevelNeedItemCount(), 0);
}

/// A machine's step levels bring the item while the track still wants some, and after that while what was earned in
/// all falls short of the track and the goods together.
TEST_F(OneTimeEventSystemTest, StepLevelsOfferTheItemUntilTheTrackAndTheGoodsArePaid) {
    At("2026-03-05 10:00:00");
    Events().Init();
    Grant(201, 10);
    ASSERT_TRUE(Events().IsOpened.Value());
    Events().InitGoodsShopCache();
    ASSERT_EQ(Events().totalNeedItemCount, 65);
    struct Case {
        int held, earned;
        bool wanted;
    };
    for (const Case c : {Case{10, 10, true},
                         // The track's 35 held, the goods' 30 not yet earned.
                         Case{40, 40, true}, Case{35, 64, true}, Case{35, 65, false},
                         // Spent in the goods shop, the track wants some again.
                         Case{30, 65, true}}) {
        SCOPED_TRACE(fmt::format("{} held, {} earned", c.held, c.earned));
        User().GetItemData(201)->ResetItemCount(c.held);
        Events().CurUserData->totalItemCount = c.earned;
        EXPECT_EQ(Events().WantedItemIdx(), c.wanted ? 201 : 0);
    }
}

TEST_F(OneTimeEventSystemTest, AnEventUnseenTillItsEndGetsNoRecordNorExchange) {
    At("2026-03-13 10:00:00");
    Events().Init();
    EXPECT_TRUE(User().OneTimeEvents.empty());
    EXPECT_FALSE(Events().IsExchange.Value());
    EXPECT_EQ(CurIdx(), 2);
}

}  // namespace
