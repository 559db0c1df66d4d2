#include <fmt/core.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "drive/Autoplay.h"
#include "game/data/tables/EventTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

constexpr double kHour = 3600;

/// A festival run that timed out asks for gems to go on, over everything: the plain player finishes it instead.
void FinishTimedOutRun(Driver& driver) {
    if (!driver.IsShown("PopupMiniGameCarryOn/noBtn")) return;
    try {
        driver.Tap("PopupMiniGameCarryOn/noBtn");
    } catch (const DriverError&) {
    }
}

/// The items that the event's whole level track takes.
int TrackItems(int theme) {
    int items = 0;
    for (const auto& row : Morvasta::OneTimeEventReward::DataList()) {
        if (row.event_theme == theme) items += row.mission_count;
    }
    return items;
}

/// The items that buy out the event's goods shop, which the restaurant keeps paying for once the track is paid.
int GoodsItems(int theme) {
    int items = 0;
    for (const auto& row : Morvasta::OneTimeEventGoodsShop::DataList()) {
        if (row.event_theme == theme && row.cost > 0) items += row.cost * row.limit;
    }
    return items;
}

/// The last level of the track that `items` pay for, 0 when they pay for none.
int LevelPaid(int theme, int items) {
    int level = 0;
    for (const auto& row : Morvasta::OneTimeEventReward::DataList()) {
        if (row.event_theme != theme) continue;
        if (items < row.mission_count) break;
        items -= row.mission_count;
        level = row.level;
    }
    return level;
}

/// A plain player on stage 17, who taps, buys what he can afford, watches no ads and plays an hour a day, meets a
/// one-time event on its first day: the event unlocks that day, and the items that the restaurant gives him carry
/// him at least two thirds of the way along its track before it ends. Items beyond the track go to its goods shop.
class OneTimeEventReachTest : public GameTest {};

TEST_F(OneTimeEventReachTest, APlainPlayerOnStage17AnHourADayOpensItOnTheFirstDayAndWalksTwoThirdsOfItsTrack) {
    // The day that the save was played on, which is the first of a visit of the second theme: nobody is welcomed back
    // with weeks of earnings.
    options.now = DateTime{2026, 3, 2, 10, 30};
    BootOnStage(17, 720, 1280);
    // The app, and its tables, are made anew at each start: only values are kept across.
    const auto events = []() -> OneTimeEventSystem& { return GameRoot::OneTimeEventSystem(); };
    ASSERT_TRUE(events().CurEvent) << "a visit runs";
    const int eventIdx = events().CurEvent->idx;
    const int theme = events().CurEvent->theme;
    const int track = TrackItems(theme);
    const int goods = GoodsItems(theme);
    const int levels = LevelPaid(theme, track);
    const DateTime end = events().EndOf(*events().CurEvent, events().CurUserData.get());
    std::ostringstream log;
    std::ostringstream pace;
    pace << fmt::format(
        "one-time event {} of theme {}: {} items along its track of {} levels, {} more for its goods, "
        "until {}\n",
        eventIdx, theme, track, levels, goods, end.ToString());
    int openedOnDay = -1;
    int earned = 0;
    // A visit lasts days, not weeks.
    constexpr int kMostDays = 14;
    for (int day = 0; day < kMostDays && TimeSystem::GetCurTime().AddSeconds(kHour) < end; ++day) {
        Autoplay player(*driver, log);
        player.patience = 10 * 60;
        const double until = driver->SecondsPlayed() + kHour;
        try {
            while (driver->SecondsPlayed() < until) {
                FinishTimedOutRun(*driver);
                player.Step();
            }
        } catch (const DriverError& error) {
            FAIL() << error.what() << "\n" << log.str() << pace.str();
        }
        if (openedOnDay < 0 && events().IsOpened.Value()) openedOnDay = day;
        if (const auto record = OneTimeEventSystem::FindRecord(eventIdx)) earned = record->totalItemCount;
        // Looked up without making the stack, which would open the event.
        const int item = events().CurEvent ? events().CurEvent->need_item_idx : 0;
        const auto held = FindRecord(GameRoot::UserData().ItemData, &::ItemData::ItemIdx, item);
        const int alongTrack = std::min(earned, track);
        pace << fmt::format(
            "day {:2}: stage {:2}, {}, {:3} items earned, {:3} of the track's {} ({:.0f}%, level {} of {} paid), "
            "{:3} of the goods' {}, {} held\n",
            day + 1, GameRoot::UserData().mainData->StageData.StageIdx,
            events().IsOpened.Value()     ? "open  "
            : events().IsLockOpen.Value() ? "locked"
                                          : "closed",
            earned, alongTrack, track, 100.0 * alongTrack / track, LevelPaid(theme, earned), levels,
            earned - alongTrack, goods, held ? held->ItemCount() : 0);
        Play(Shot(fmt::format("day{:02}", day + 1)));
        std::cout << pace.str() << std::flush;
        pace.str("");
        // The track and the goods paid, the restaurant drops no more items.
        if (earned >= track + goods) break;
        // Away for the rest of the day.
        Restart(24 * kHour - kHour);
    }
    std::cout << pace.str() << std::flush;
    EXPECT_EQ(openedOnDay, 0) << "the event unlocks on its first day";
    EXPECT_GE(3 * std::min(earned, track), 2 * track)
        << "two thirds of the track before it ends: " << earned << " of " << track;
}

}  // namespace
