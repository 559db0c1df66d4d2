/*
 * Checks which link callbacks reach the OnInviteLink handler. The test calls the component through
 * its listener interface, first with no handler and then with one that records each call, and
 * compares the whole record at the end.
 */
#include "engine/scene/SceneObject.h"
#include "game/services/invite/AppsflyerCallbackInvite.h"
#include "support/EngineTest.h"

namespace {

class AppsflyerCallbackInviteTest : public EngineTest {};

TEST_F(AppsflyerCallbackInviteTest, AMadeLinkOrItsFailureIsHandedOnAndAStoreLinkIsNot) {
    AppsflyerCallbackInvite& callbacks =
        *Instantiate(R"(<Object class="AppsflyerCallbackInvite"/>)").Get<AppsflyerCallbackInvite>();
    AttributionKit::InviteLinkListener& listener = callbacks;
    // Unset, as the game leaves it: nothing happens.
    listener.onInviteLinkGenerated("https://invite.example/?deep_link_value=a");

    Scope scope;
    std::vector<std::pair<bool, std::string>> heard;
    // From here on, each report that is handed on adds one pair to heard.
    callbacks.OnInviteLink = {scope, [&heard](bool made, const std::string& link) { heard.emplace_back(made, link); }};
    listener.onInviteLinkGenerated("https://invite.example/?deep_link_value=b");
    listener.onOpenStoreLinkGenerated("https://store.example/vriskorn");
    listener.onInviteLinkGeneratedFailure("no network");
    // Three calls leave two entries: the store link adds none, and the failure arrives as false
    // with an empty link, its "no network" text dropped.
    const std::vector<std::pair<bool, std::string>> expected = {{true, "https://invite.example/?deep_link_value=b"},
                                                                {false, ""}};
    EXPECT_EQ(heard, expected);
}

}  // namespace
