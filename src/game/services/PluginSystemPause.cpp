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
    UserDataSystem& userData = GameRoot::UserData();
    if (const auto* offline = GameRoot::UISystem().GetUI<PopupOfflineReward>(); offline && offline->IsShown()) {
        Log::Info("offline reward Active");
        userData.FinishWrites();
        return;
    }
    userData.CurMode->LastLoginTime = TimeSystem::GetCurTime();
    // A paused game may never come back: its save is on the disk before the pause goes on.
    userData.SaveFile();
    ScheduleLocalPushes();
}

void PluginSystem::OnResume() {
    MailProp.RefreshMailVisibility();
    const TimeSpan away = TimeSystem::GetCurTime() - GameRoot::UserData().CurMode->LastLoginTime;
    if (away.TotalSeconds() > kAppOpenAdAfterSeconds) ShowAppOpenAdIfAvailable();
}
