#pragma once

#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "core/Signal.h"

struct PlatformSignInRequest {
    std::string providerId;
    std::string clientId;
    /// The platform seals this into the token, so that only the holder of the raw nonce can use it.
    std::string hashedNonce;
};

/// One reason a platform gives for a failed sign-in. Some platforms report the player's own cancelling this way.
struct PlatformSignInError {
    std::string text;
    std::string statusName;
    int code = 0;
};

struct PlatformSignInResult {
    enum class Outcome { SignedIn, Cancelled, Failed };

    Outcome outcome = Outcome::Failed;
    std::string idToken;
    std::string authorizationCode;
    std::vector<PlatformSignInError> errors;
};

/// Lets the player pick one of their platform accounts, and vouches for it.
class PlatformSignInKit {
public:
    enum class CredentialState { Revoked, Authorized, NotFound, Transferred, Error };

    virtual ~PlatformSignInKit() = default;

    virtual void SignIn(PlatformSignInRequest request, Callback<PlatformSignInResult> done) = 0;
    virtual void GetCredentialState(std::string providerId, std::string userId, Callback<CredentialState> done) = 0;
    /// Raises `credentialsRevoked` when the player has withdrawn the game's access since the last call.
    virtual void Update() = 0;

    Signal<> credentialsRevoked;
};
