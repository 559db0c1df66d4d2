#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Lifetime.h"

/// A platform account that a user signed in with.
struct AuthProvider {
    std::string providerId;
    std::string userId;
};

/// An account of the authentication service.
struct AuthUser {
    std::string userId;
    std::vector<AuthProvider> providers;

    bool IsAnonymous() const { return providers.empty(); }
};

/// A platform's proof of who the player is.
struct AuthCredential {
    std::string providerId;
    std::string idToken;
    std::string rawNonce;
    std::string accessToken;
};

/// Keeps one user signed in to the back end, across restarts. Every `done` is told whether the call succeeded.
class AuthKit {
public:
    virtual ~AuthKit() = default;

    virtual std::optional<AuthUser> CurrentUser() = 0;
    /// Asks the service about the current user, and signs out one whom it no longer knows.
    virtual void Reload(Callback<bool> done) = 0;
    /// The bearer token for server functions, or an empty text on failure.
    virtual void GetIdToken(bool forceRefresh, Callback<std::string> done) = 0;

    /// Keeps the current user if there is one by the time the service answers.
    virtual void SignInAnonymously(Callback<bool> done) = 0;
    virtual void SignIn(AuthCredential credential, Callback<bool> done) = 0;
    virtual void SignOut() = 0;
    /// Deletes the current user, who stays signed in when that fails.
    virtual void DeleteUser(Callback<bool> done) = 0;
};
