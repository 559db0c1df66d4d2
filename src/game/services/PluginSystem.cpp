/*
 * Starts the outside services and passes their answers on. The cloud check and Init are separate
 * entries; Init sets off the ad mediation, whose completion goes on to the rewarded ads, the
 * attribution and the caller's action. A flag set by InitMax keeps the ad kits from being started
 * twice.
 */
#include "game/services/PluginSystem.h"

#include "core/Log.h"
#include "engine/Time.h"
#include "engine/scene/Timers.h"
#include "game/services/CloudStoreNotice.h"
#include "game/services/LocalNotification.h"
#include "game/services/MorvastaNative.h"
#include "game/services/Timeout.h"
#include "kits/AdsKit.h"
#include "kits/CloudKit.h"
#include "kits/Kits.h"
#include "kits/SocialKit.h"

namespace {

void InitCallback() {
    SocialKit& social = *Kits::Get().social;
    if (social.IsInitialized()) social.ActivateApp();
}

// True comes when the game is back on screen; false stops scaled time until then.
void OnGameHidden(bool isGameShown) {
    Time::SetScale(isGameShown ? 1 : 0);
}

// The game acts on no pushed message, but the service delivers them only to an app that listens.
void OnTokenReceived() {}
void OnMessageReceived() {}

}  // namespace

void PluginSystem::InitFirebase(Callback<bool> callback) {
    using Status = CloudKit::Status;
    const auto onChecked = [this, callback](Status status) {
        if (status == Status::Available) DataProp.Init();
        // As the network may fail, so may the cloud: the game plays on, and its saves are kept as ever.
        if (status == Status::Unavailable) Log::Warning("The cloud back end cannot start: its status is Unavailable");
        callback(status == Status::Available);
    };
    CloudStoreNotice::Watch();
    // A check that gets no answer in time counts as Faulted: the callback gets false, and DataProp
    // is not started.
    Kits::Get().cloud->CheckDependencies(WithTimeout<Status>({this, onChecked}, Status::Faulted));
}

void PluginSystem::Init() {
    MorvastaNative::getLocaleCountry();
    InitMax();
    RequestReviewInfo();
    LocalNotification::Init();
    InitSocialKit();
    TapjoyProp.InitConnect();
    AnzuProp.Awake();
}

void PluginSystem::InitMax(Callback<> action) {
    // The flag is set before the kits start, so a second call made meanwhile does not start them
    // again, but its action may run before they are up.
    if (std::exchange(initMax, true)) return action();
    AdmobProp.InitAdmob();
    Kits::Get().ads->Start({this, [this, action] { OnMediationInitialized(action); }});
}

void PluginSystem::StartFirebaseMessagingIfNeeded() {
    CloudKit& cloud = *Kits::Get().cloud;
    cloud.pushTokenReceived.Add(this, OnTokenReceived);
    cloud.pushMessageReceived.Add(this, OnMessageReceived);
}

void PluginSystem::OnMediationInitialized(const Callback<>& action) {
    ADProp.InitializeRewardedAds();
    InitAttribution();
    action();
}

void PluginSystem::InitSocialKit() {
    SocialKit& social = *Kits::Get().social;
    // Already running, the kit needs just the activation; otherwise InitCallback activates it
    // after its start, if that succeeded.
    if (social.IsInitialized()) return social.ActivateApp();
    social.Init({this, InitCallback}, {this, OnGameHidden});
}
