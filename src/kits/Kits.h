#pragma once

#include <memory>

class AdsKit;
class AnalyticsKit;
class AttributionKit;
class AuthKit;
class CloudKit;
class DeviceKit;
class DocumentStoreKit;
class NotificationKit;
class OfferwallKit;
class PlatformSignInKit;
class RemoteConfigKit;
class ReviewKit;
class ServerFunctionsKit;
class SocialKit;
class StoreKit;

/// The outside services of the running app: `Kits::Get().device->OpenUrl(...)`. They start as the built-in ones, and
/// the app or a test may replace any. A kit answers on the main thread, never inside the call that asked.
struct Kits {
    static Kits& Get();

    std::shared_ptr<CloudKit> cloud;
    std::shared_ptr<AuthKit> auth;
    std::shared_ptr<PlatformSignInKit> platformSignIn;
    std::shared_ptr<DocumentStoreKit> documents;
    std::shared_ptr<ServerFunctionsKit> functions;
    std::shared_ptr<RemoteConfigKit> remoteConfig;

    std::shared_ptr<AnalyticsKit> analytics;
    std::shared_ptr<AttributionKit> attribution;
    std::shared_ptr<SocialKit> social;

    std::shared_ptr<DeviceKit> device;
    std::shared_ptr<ReviewKit> review;
    std::shared_ptr<StoreKit> store;
    std::shared_ptr<AdsKit> ads;
    std::shared_ptr<OfferwallKit> offerwall;
    std::shared_ptr<NotificationKit> notifications;
};
