#pragma once

#include <memory>

#include "kits/Kits.h"

class LocalCloud;

/// Each built-in kit is private to its own source file, and known outside only by its interface.
namespace LocalKits {

std::shared_ptr<AuthKit> MakeAuth(std::shared_ptr<LocalCloud> cloud);
std::shared_ptr<PlatformSignInKit> MakePlatformSignIn(std::shared_ptr<LocalCloud> cloud);
std::shared_ptr<DocumentStoreKit> MakeDocumentStore(std::shared_ptr<LocalCloud> cloud);
std::shared_ptr<ServerFunctionsKit> MakeServerFunctions(std::shared_ptr<LocalCloud> cloud);
std::shared_ptr<RemoteConfigKit> MakeRemoteConfig();

std::shared_ptr<AnalyticsKit> MakeAnalytics();
std::shared_ptr<AttributionKit> MakeAttribution();
std::shared_ptr<SocialKit> MakeSocial();

std::shared_ptr<DeviceKit> MakeDevice();
std::shared_ptr<ReviewKit> MakeReview();
std::shared_ptr<StoreKit> MakeStore();
std::shared_ptr<AdsKit> MakeAds();
std::shared_ptr<OfferwallKit> MakeOfferwall();
std::shared_ptr<NotificationKit> MakeNotifications();

}  // namespace LocalKits
