/*
 * Turns the two invite results into one callback with a success flag and the link, and ignores
 * them while none is set.
 */
#include "game/services/invite/AppsflyerCallbackInvite.h"

REGISTER_COMPONENT(AppsflyerCallbackInvite);

void AppsflyerCallbackInvite::onInviteLinkGenerated(const std::string& link) {
    if (OnInviteLink) OnInviteLink(true, link);
}

void AppsflyerCallbackInvite::onInviteLinkGeneratedFailure(const std::string&) {
    if (OnInviteLink) OnInviteLink(false, "");
}

void AppsflyerCallbackInvite::onOpenStoreLinkGenerated(const std::string&) {}
