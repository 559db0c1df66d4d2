#pragma once

#include <optional>
#include <string>

#include "core/Lifetime.h"
#include "kits/AuthKit.h"

/// Keeps the player signed in: silently as a guest from the first start, and later perhaps with a platform account.
class MvPlatformLoginProp : public Tracked {
public:
    enum class LoginState { None, Login };
    enum class LoginPlatformType { None, Guest, Google, SocialNetwork, Apple };
    /// Gets the signed-in user, or else null and whether the player cancelled.
    using LoginCallback = Callback<const AuthUser*, bool>;

    static constexpr const char* AppleProviderId = "apple.com";
    static constexpr const char* GoogleProviderId = "google.com";

    /// Null when nobody is signed in. Good until the account changes, so do not keep it.
    static const AuthUser* CurrentUser();
    /// Empty when nobody is signed in.
    static std::string UserId();
    /// False with no user at all, as is `HasPlatformAccount`.
    static bool IsGuest();
    static bool HasPlatformAccount();
    /// `Login` while a platform sign-in runs.
    static LoginState State();
    LoginPlatformType LoginPlatform() const;

    /// Restores the user of the last run.
    void InitPlatformLogin(Callback<> onComplete);
    void EnsureGuestSignIn(Callback<bool> onResult);
    /// Only a guest can sign in. The guest's id is then left with `AccountMigration`.
    void Login(LoginPlatformType loginType, LoginCallback callback);
    /// Goes on as a new guest. A guest is not logged out.
    void Logout(Callback<bool> onComplete = {});
    /// Tells whether the account is gone. When it is not, the player stays signed in.
    void DeleteAccountAndRecreateGuest(Callback<bool> onComplete);

    void Update();

private:
    void ApplySession();
    void TryValidateAppleCredentialState();
    void ClearSessionAndRecreateGuest(Callback<bool> onComplete);

    void SignInWithPlatform(const std::string& providerId, const std::string& clientId, const std::string& rawNonce,
                            const LoginCallback& callback);
    void SignInWithFirebase(const AuthCredential& credential, const LoginCallback& callback);
    void CompleteFirebaseAuth(const LoginCallback& callback, const std::string& previousUid);
    void FinishLogin(const LoginCallback& callback, const AuthUser* user, bool canceled);

    std::optional<AuthUser> fUser;
    LoginState state = LoginState::None;
    /// Only an iPhone has one.
    bool hasAppleManager = false;
};
