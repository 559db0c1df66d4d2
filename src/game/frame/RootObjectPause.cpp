/*
 * Reacts when the app is put aside and when it comes back. `Pause` logs the play time and stamps
 * the moment; `Resume` starts the count afresh, works out how long the player was away and queues
 * what to show. The queue moves on through `NextAction`, which a popup calls when it closes, so
 * that popups follow one another.
 */
#include <algorithm>

#include "game/ads/OpenSlotAdSystem.h"
#include "game/data/tables/Define.h"
#include "game/events/ui/EventNotices.h"
#include "game/frame/RootObject.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/OfflineReward.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/PlayGuard.h"
#include "game/save/UserDataSystem.h"
#include "game/services/LocalNotification.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

void RootObject::OnPause(bool paused) {
    // Before start-up is complete, the systems used below may not be there yet.
    if (!GameRoot::LoadComplete()) return;
    GameRoot::PluginSystem().OnPauseChanged(paused);
    if (paused) {
        Pause();
    } else {
        Resume();
    }
}

void RootObject::Pause() {
    VisitEvents::LogHeartBeat(playTime);
    GameRoot::TimerSystem().isAppPaused = true;
    _realGameOfflineTime = TimeSystem::GetCurTime();
}

void RootObject::Resume() {
    playTime = {};
    // Steps left from an earlier resume carry an outdated absence, so they are dropped.
    PauseActions.clear();
    GameRoot::TimerSystem().isAppPaused = false;
    LocalNotification::AllClearNotification();
    // The timer and the notifications above are put right in any mode; an adventure run gets no
    // offline reward.
    if (GameRoot::CurGameType() == GameType::DailyAdventure) return;
    // The calendar's countdown would be stale.
    if (PopupEventTeaser* teaser = GameRoot::UISystem().GetShownUI<PopupEventTeaser>()) teaser->Hide();
    if (GameRoot::TutorialSystem().IsActive()) return;
    const DateTime lastLogin = GameRoot::UserData().CurMode->LastLoginTime;
    // A default time means that no login has been stamped, and an absence counted from it would be
    // enormous.
    if (lastLogin == DateTime()) return;

    // The pause is not stamped under the offline reward's popup, so it may be the later of the two.
    const TimeSpan away = TimeSystem::GetCurTime() - std::max(lastLogin, _realGameOfflineTime);
    // Whole seconds, rounded down: 90.9 becomes 90. With a last login at 10:00, a pause at 10:20
    // and a return at 10:50, the absence is 30 minutes, not 50.
    GameRoot::ReturnUserSystem().CheckReturnUser(away.Ticks() / TimeSpan::kTicksPerSecond);
    QueueOfflineReward(away);
    NextAction();
    GameRoot::MainFoodSystem().Init(false);
    GameRoot::OpenSlotAdSystem().TimeRefresh();
}

void RootObject::QueueOfflineReward(TimeSpan away) {
    const double seconds = away.TotalSeconds();
    PauseActions.emplace_back(this, [this, seconds] {
        // Over a story or a mini game's timed run the popup waits for their end; what follows it here comes after it
        // in any case.
        const auto open = [this, seconds](Callback<> done) {
            OfflineReward::Show(seconds, {this, [this, done] {
                                              done();
                                              NextAction();
                                          }});
        };
        // `QueueEntry` is tried when play must not be disturbed, and it supplies the `done` to
        // call on closing. If nothing holds, or the entry is refused, the popup opens now with an
        // empty one.
        if (!PlayGuard::Holds() || !GameRoot::InGameSystem().QueueEntry(open)) open({});
    });
}

void RootObject::NextAction() {
    if (PauseActions.empty()) return;
    // Copied and removed before it runs, because the action can lead back into `NextAction` or to
    // a cleared queue.
    const Callback<> action = PauseActions.front();
    PauseActions.pop_front();
    action();
}
