#include <algorithm>

#include "game/data/tables/Define.h"
#include "game/frame/RootObject.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"

void RootObject::OnPause(bool paused) {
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
    PauseActions.clear();
    GameRoot::TimerSystem().isAppPaused = false;
    // TODO(services): LocalNotification::AllClearNotification().
    if (GameRoot::CurGameType() == GameType::DailyAdventure) return;
    // TODO(events): hide PopupEventTeaser when it is shown.
    // TODO(tutorial): return while TutorialSystem::IsActive().
    const DateTime lastLogin = GameRoot::UserData().CurMode->LastLoginTime;
    if (lastLogin == DateTime()) return;

    // The pause is not stamped under the offline reward's popup, so it may be the later of the two.
    const TimeSpan away = TimeSystem::GetCurTime() - std::max(lastLogin, _realGameOfflineTime);
    // TODO(guests): ReturnUserSystem::CheckReturnUser with the whole seconds of `away`.
    QueueOfflineReward(away);
    NextAction();
    GameRoot::MainFoodSystem().Init(false);
    // TODO(ads): OpenSlotAdSystem::TimeRefresh.
}

void RootObject::QueueOfflineReward(TimeSpan away) {
    const UserDataSystem& user = GameRoot::UserData();
    if (user.mainData->StageData.StageIdx == 1) return;
    const bool hasOpenMachine = std::ranges::any_of(
        user.CurMode->StageData.SlotState, [](const auto& machine) { return machine.second->SlotCount() > 0; });
    [[maybe_unused]] const bool earned =
        hasOpenMachine && away.TotalSeconds() > Morvasta::Define::Value("offline_reward_min_time");
    // TODO(progression): when `earned` or PopupOfflineReward is shown, push a step that opens it, or adds to it, with
    // NextAction at its close.
}

void RootObject::NextAction() {
    if (PauseActions.empty()) return;
    const Callback<> action = PauseActions.front();
    PauseActions.pop_front();
    action();
}
