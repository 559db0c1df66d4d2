#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/AuthKit.h"

class Database;

/// The back end's users and the secrets that prove who they are. Secrets are random, and only their hashes are kept.
class Accounts {
public:
    /// What a device holds while its user is signed in.
    struct Session {
        AuthUser user;
        std::string key;
    };

    explicit Accounts(Database& database);

    // The stand-in for the platforms' own account services.
    std::vector<std::string> PlatformAccounts(std::string_view providerId);
    /// Makes the account if it is new, and gives a token that is good for one sign-in.
    std::string IssuePlatformToken(std::string_view providerId, std::string_view name, std::string_view hashedNonce);

    Session CreateGuest();
    /// Ends the session that the device held until now. When that was a guest's, the account becomes its successor.
    std::optional<Session> SignIn(const AuthCredential& credential, std::string_view previousKey);
    void EndSession(std::string_view key);
    /// Ends all the user's sessions with it.
    void Delete(std::string_view userId);

    std::optional<AuthUser> Find(std::string_view userId);
    /// The one account that may take a guest over.
    std::optional<std::string> SuccessorOf(std::string_view guestId);
    std::optional<std::string> UserIdOfSession(std::string_view key);

    /// Good for an hour, and no longer than the session.
    std::optional<std::string> IssueIdToken(std::string_view sessionKey);
    std::optional<std::string> UserIdOfToken(std::string_view idToken);

private:
    std::string CreateUser();
    Session OpenSession(const std::string& userId);

    Database& database;
};
