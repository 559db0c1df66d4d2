#pragma once

#include "core/Lifetime.h"
#include "core/Reactive.h"

/// Reminds the player, while they play one restaurant mode, that the other has been earning since they left it: after a
/// cool-down and a quiet spell without touches, with no popup open, a few times a day and mode, it opens the guide that
/// takes them there. Never in the daily adventure.
class OfflineGuideSystem : public Tracked {
public:
    void Init();
    void UpdateOneSecond();
    /// A touch began or ended: the guide waits for the player to be quiet again.
    void SetTouchDelay();
    void ResetCount() { count = 0; }
    void ShowOfflineGuide();

    int offline_notice_time_cnt_main = 0;
    int offline_notice_time_cnt_island = 0;
    int offine_notice_cooltime_main = 0;
    int offine_notice_cooltime_island = 0;
    int offline_notice_time = 0;
    int offine_notice_touch_delay = 0;

    int coolTime = 0;
    Reactive<bool> isCoolTime{false};
    int updateTimer = 0;
    int touchDelay = 0;
    /// Reminders since the last `Init` or offline reward.
    int count = 0;
    int eventTheme = 0;
    int eventMaxTheme = 12;
    int eventMissionCount = 0;
    int maxStage = 0;
    bool isInit = false;
};

namespace GameRoot {
/// The reminder of the other restaurant mode's idle income.
::OfflineGuideSystem& OfflineGuideSystem();
}  // namespace GameRoot
