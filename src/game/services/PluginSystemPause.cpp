#include "core/Log.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

/// A player back after longer than this may see an app-open ad.
constexpr double kAppOpenAdAfterSeconds = 5;

}  // namespace

void PluginSystem::OnPauseChanged(bool paused) {
    paused ? OnPause() : OnResume();
}

void PluginSystem::OnPause() {
    if (!GameRoot::LoadComplete()) return;
    if (const auto* offline = GameRoot::UISystem().GetUI<PopupOfflineReward>(); offline && offline->IsShown()) {
        Log::Info("offline reward Active");
        return;
    }
    UserDataSystem& userData = GameRoot::UserData();
    userData.CurMode->LastLoginTime = TimeSystem::GetCurTime();
    userData.Save(true);
    ScheduleLocalPushes();
}

void PluginSystem::OnResume() {
    MailProp.RefreshMailVisibility();
    const TimeSpan away = TimeSystem::GetCurTime() - GameRoot::UserData().CurMode->LastLoginTime;
    if (away.TotalSeconds() > kAppOpenAdAfterSeconds) ShowAppOpenAdIfAvailable();
}
