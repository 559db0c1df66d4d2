#pragma once

#include <string>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "kits/AttributionKit.h"

/// Hears the attribution service's answers when it is asked to make an invite link, and hands a made link (or the
/// failure) to `OnInviteLink`. The game makes its invite links itself, so nothing asks the service for one and
/// `OnInviteLink` stays unset; a link to the store is not an invite and is passed over.
class AppsflyerCallbackInvite : public Component, public AttributionKit::InviteLinkListener {
public:
    void onInviteLinkGenerated(const std::string& link) override;
    void onInviteLinkGeneratedFailure(const std::string& error) override;
    void onOpenStoreLinkGenerated(const std::string& link) override;

    /// Whether a link was made, and the link (empty on a failure).
    Callback<bool, const std::string&> OnInviteLink;
};
