#pragma once

#include <string>

#include "game/frame/RootState.h"
#include "support/SaveTest.h"

/// A test of the economy's rules on tables of its own, with the main restaurant being played and the clock stopped.
class ProgressionTest : public SaveTest {
protected:
    static constexpr std::string_view kDefines =
        "idx,value\ntip_value,30\nbooster_ad_time,300\nbooster_ad_value,200\nhit_menu_activetime,600\n"
        "hit_menu_cooltime,1200\nhit_menu_rate,60\nevent_machine1_cost_increment_lv1,1150\n"
        "event_machine1_cost_increment_lv10,1180\nevent_machine1_cost_increment_lv25,1200\n";

    ProgressionTest() {
        WriteTable("Define", kDefines);
        Enter(GameType::Main);
        SetNow(kStart);
    }

    static void Enter(GameType mode) { RootState::Get().CurGameType = mode; }
    /// Moves the game clock on, and ticks once per second as the root does.
    void Tick(int seconds = 1);
    static void SetClock(double secondsFromStart) { SetNow(kStart.AddSeconds(secondsFromStart)); }

    static inline const DateTime kStart{2026, 3, 1, 12};
    double clock = 0;
};
