#include "game/services/StartUpSignIn.h"

#include "engine/Time.h"
#include "game/frame/GameRoot.h"
#include "game/save/cloud/AccountMigration.h"
#include "game/services/PluginSystem.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

namespace {

constexpr double kPatienceSeconds = 15;

/// An attempt that answers late still counts, so the wait for the player ends with it.
Routine WaitForRetry(AuthRetryNotice showNotice, std::string textKey) {
    Completion retry;
    showNotice(textKey, retry.Setter());
    co_await Until([&retry] { return retry.IsOver() || MvPlatformLoginProp::CurrentUser(); });
}

Routine TryGuestSignIn(AuthRetryNotice showNotice) {
    if (!Kits::Get().device->IsNetworkReachable()) {
        co_await WaitForRetry(showNotice, "str_bakcend_400_HttpRequestException");
        co_return;
    }

    Completion answered;
    GameRoot::PluginSystem().LoginProp.EnsureGuestSignIn(answered.Setter<bool>());
    const double deadline = Time::Unscaled() + kPatienceSeconds;
    co_await Until([&answered, &deadline] { return answered.IsOver() || Time::Unscaled() >= deadline; });
    if (!answered.IsOver()) {
        // A slow answer is waited for, however long it takes: a second attempt would only start the wait again.
        co_await WaitForRetry(showNotice, "str_backend_login_failed");
        co_await Until([&answered] { return answered.IsOver(); });
    }
    if (!MvPlatformLoginProp::CurrentUser()) co_await WaitForRetry(showNotice, "str_backend_login_failed");
}

}  // namespace

Routine EnsureAuthReady(AuthRetryNotice showNotice) {
    PluginSystem& plugins = GameRoot::PluginSystem();
    Completion restored;
    plugins.LoginProp.InitPlatformLogin(restored.Setter());
    co_await restored;
    while (!MvPlatformLoginProp::CurrentUser()) co_await TryGuestSignIn(showNotice);

    plugins.StartAppsFlyerIfNeeded();
    plugins.StartFirebaseMessagingIfNeeded();

    // Read for the earlier account ids that come with it.
    Completion dateRead;
    plugins.DataProp.GetSaveDate(dateRead.Setter<VoZivedevoVizuVora::SaveDate>());
    co_await dateRead;
    co_await AccountMigration::RetryIfNeededRoutine();
}
