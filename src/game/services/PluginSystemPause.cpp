#include "core/Log.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"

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
    // TODO(services): LocalNotification::AllClearNotification(), then schedule the LocalPush rows.
}

void PluginSystem::OnResume() {
    // TODO(services): MailProp.RefreshMailVisibility().
    // TODO(ads): ShowAppOpenAdIfAvailable() when the current mode's LastLoginTime lies more than 5 s before now.
}
