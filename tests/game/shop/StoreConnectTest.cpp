/*
 * Checks that the network wait object shows and hides with the store wrapper's connect event, and
 * stops reacting once it is disposed.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "game/shop/IAPManager.h"
#include "game/ui/studio/UIBasedNetworkProgress.h"
#include "support/GameTest.h"

namespace {

using Vantreole::IAPManager;
using Vantreole::UIBasedNetworkProgress;

class StoreConnectTest : public GameTest {};

TEST_F(StoreConnectTest, TheNetworkWaitFollowsTheStoreWrappersRequestsUntilItIsDisposed) {
    Boot();
    SceneObject& object = Templates::InstantiateText(
        R"(<Object class="UIBasedNetworkProgress" m_Root="Spinner"><Object id="Spinner"/></Object>)");
    auto& progress = *object.Get<UIBasedNetworkProgress>();
    // Leaves the object hidden and listening, so the events below can switch it.
    progress.Initialization();
    EXPECT_FALSE(object.IsActive());
    IAPManager::OnConnect()(true);
    EXPECT_TRUE(object.IsActive());
    IAPManager::OnConnect()(false);
    EXPECT_FALSE(object.IsActive());
    progress.DisposeObject();
    // The event is static and outlives the object, so disposal has to end the subscription.
    IAPManager::OnConnect()(true);
    EXPECT_FALSE(object.IsActive());
}

}  // namespace
