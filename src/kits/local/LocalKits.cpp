/*
 * Makes one `LocalCloud` and hands it to the sign-in, document and server-function kits, so that
 * they work on the same open file and a session set through one is seen by the others. The
 * remaining kits are made without it.
 */
#include "kits/local/LocalKits.h"

#include "kits/local/LocalCloud.h"
#include "kits/local/Makers.h"

void InstallLocalKits(Kits& kits) {
    using namespace LocalKits;
    const auto cloud = std::make_shared<LocalCloud>();

    kits.cloud = cloud;
    kits.auth = MakeAuth(cloud);
    kits.platformSignIn = MakePlatformSignIn(cloud);
    kits.documents = MakeDocumentStore(cloud);
    kits.functions = MakeServerFunctions(cloud);
    kits.remoteConfig = MakeRemoteConfig();

    kits.analytics = MakeAnalytics();
    kits.attribution = MakeAttribution();
    kits.social = MakeSocial();

    kits.device = MakeDevice();
    kits.review = MakeReview();
    kits.store = MakeStore();
    kits.ads = MakeAds();
    kits.offerwall = MakeOfferwall();
    kits.notifications = MakeNotifications();
}
