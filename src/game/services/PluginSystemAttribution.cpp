/*
 * Sets up the attribution kit and starts it for a known user. Setting up and signing in can finish
 * in either order, so StartAppsFlyerIfNeeded may be called after both and acts on the later one.
 * The kit counts as ready once a request is answered with 200, not when it is started.
 */
#include "engine/Settings.h"
#include "game/frame/MvLog.h"
#include "game/services/PluginSystem.h"
#include "kits/AttributionKit.h"
#include "kits/Kits.h"

namespace {

const Setting<std::string> APPSFLYER_DEV_KEY{"attribution.developer-key", "", "The attribution service's secret key"};
const Setting<std::string> APPSFLYER_APP_ID{"attribution.app-id", "", "The game's id in the store"};
const Setting<std::string> kInviteTemplate{"attribution.invite-template", "", "The template id of invite links"};

constexpr int kHttpOk = 200;

}  // namespace

void PluginSystem::InitAttribution() {
    AttributionKit& kit = *Kits::Get().attribution;
    kit.requestResponse.Add(this, &PluginSystem::AppsFlyerOnRequestResponse);
    kit.Init({.developerKey = APPSFLYER_DEV_KEY.Get(),
              .appId = APPSFLYER_APP_ID.Get(),
              .inviteTemplateId = kInviteTemplate.Get(),
              .debugLog = MvLog::kEnabled});
    kit.deepLink.Add(this, &PluginSystem::OnDeepLink);
    appsFlyerSdkInited = true;
    StartAppsFlyerIfNeeded();
}

void PluginSystem::StartAppsFlyerIfNeeded() {
    if (appsFlyerStarted || !appsFlyerSdkInited || !MvPlatformLoginProp::CurrentUser()) return;
    // The id goes in before the start, so that the first request can already carry it.
    UpdateAppsFlyerCustomerUserId();
    Kits::Get().attribution->Start();
    appsFlyerStarted = true;
}

void PluginSystem::UpdateAppsFlyerCustomerUserId() {
    if (!appsFlyerSdkInited || !MvPlatformLoginProp::CurrentUser()) return;
    Kits::Get().attribution->SetCustomerUserId(MvPlatformLoginProp::UserId());
}

void PluginSystem::AppsFlyerOnRequestResponse(int statusCode) {
    MV_LOG(Log, Format("AppsFlyerOnRequestResponse status code {0}", statusCode));
    // Another status leaves the flag as it is, so a later 200 can still open the way for events.
    if (statusCode != kHttpOk) return;
    appsFlyerReady = true;
    AnalyticsProp.AppsflyerSendReadyLog();
}
