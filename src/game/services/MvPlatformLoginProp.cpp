/*
 * Keeps a cached session user and moves it between a guest and a platform account.
 * `InitPlatformLogin` restores the session, and `EnsureGuestSignIn` fills it when it is empty.
 * `Login` runs a chain of callbacks: the platform's sign-in, the migration marker, the sign-in at
 * the auth kit, the token, and `FinishLogin`, where its failures end too. Logging out and deleting
 * both go on to a new guest. The static queries read the cached `fUser`, so it has to be refreshed
 * with `ApplySession` after the account changes.
 */
#include "game/services/MvPlatformLoginProp.h"

#include <algorithm>

#include "core/Crypto.h"
#include "engine/Settings.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/save/cloud/AccountMigration.h"
#include "game/services/PlatformSignInRules.h"
#include "game/services/PluginSystem.h"
#include "game/services/Timeout.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"
#include "kits/PlatformSignInKit.h"

namespace {

using Platform = MvPlatformLoginProp::LoginPlatformType;

const Setting<std::string> webClientId{"sign-in.web-client-id", "", "The game's client id for the web sign-in"};

constexpr int kNonceLength = 32;

/// Past this main stage a guest is reminded that linking an account keeps the progress safe.
constexpr int kGuestReminderStage = 7;

/// Lit for a guest past the stages of the first days.
void CheckLogin(GameNotificationSystem& system) {
    // Stage 7 leaves the mark off and stage 8 lights it. With no user `IsGuest` is false, so the
    // mark stays off then too.
    system.ChangeOnceNotification(
        GameNotificationSystem::NotificationCategory::CheckLogin,
        MvPlatformLoginProp::IsGuest() && GameRoot::UserData().mainData->StageData.StageIdx > kGuestReminderStage);
}
// The rule is added while static objects are initialised, as the side effect of setting this
// constant.
const bool kRegistered =
    GameNotificationSystem::RuleBook::Add(GameNotificationSystem::NotificationCategory::CheckLogin, CheckLogin);

// The order decides for a user with several providers: one linked to both Google and Apple counts
// as Google.
constexpr std::pair<std::string_view, Platform> kPlatformsByProvider[] = {
    {MvPlatformLoginProp::GoogleProviderId, Platform::Google},
    {"social-network", Platform::SocialNetwork},
    {MvPlatformLoginProp::AppleProviderId, Platform::Apple},
};

AuthKit& Auth() {
    return *Kits::Get().auth;
}

// The pointer leads into `user.providers` and is good only while that user stays alive and
// unchanged.
const AuthProvider* FindProvider(const AuthUser& user, std::string_view providerId) {
    const auto found = std::ranges::find(user.providers, providerId, &AuthProvider::providerId);
    return found != user.providers.end() ? &*found : nullptr;
}

Platform GetPlatformFromUser(const AuthUser& user) {
    if (user.IsAnonymous()) return Platform::Guest;
    for (const auto& [providerId, platform] : kPlatformsByProvider) {
        if (FindProvider(user, providerId)) return platform;
    }
    return Platform::None;
}

}  // namespace

const AuthUser* MvPlatformLoginProp::CurrentUser() {
    const std::optional<AuthUser>& user = GameRoot::PluginSystem().LoginProp.fUser;
    return user ? &*user : nullptr;
}

std::string MvPlatformLoginProp::UserId() {
    return CurrentUser() ? CurrentUser()->userId : "";
}

bool MvPlatformLoginProp::IsGuest() {
    return CurrentUser() && CurrentUser()->IsAnonymous();
}

bool MvPlatformLoginProp::HasPlatformAccount() {
    return CurrentUser() && !IsGuest();
}

MvPlatformLoginProp::LoginState MvPlatformLoginProp::State() {
    return GameRoot::PluginSystem().LoginProp.state;
}

Platform MvPlatformLoginProp::LoginPlatform() const {
    return fUser ? GetPlatformFromUser(*fUser) : Platform::None;
}

void MvPlatformLoginProp::InitPlatformLogin(Callback<> onComplete) {
    // The exchange keeps a repeated call from adding a second handler. On other devices the flag
    // stays false, which also turns off Apple login and `Update`.
    if (Kits::Get().device->IsIPhone() && !std::exchange(hasAppleManager, true)) {
        Kits::Get().platformSignIn->credentialsRevoked.Add(this, [this] { Logout(); });
    }

    ApplySession();
    if (!fUser) return onComplete();
    // `onComplete` runs even when the reload fails, and it does not wait for the credential check:
    // a logout may still follow it.
    const auto onReloaded = [this, onComplete](bool reloaded) {
        ApplySession();
        if (reloaded) TryValidateAppleCredentialState();
        onComplete();
    };
    Auth().Reload(WithTimeout<bool>({this, onReloaded}, false));
}

void MvPlatformLoginProp::EnsureGuestSignIn(Callback<bool> onResult) {
    ApplySession();
    if (fUser) return onResult(true);
    // Success is judged by whether the session now has a user.
    const auto onAnswer = [this, onResult] {
        ApplySession();
        onResult(fUser.has_value());
    };
    Auth().SignInAnonymously({this, onAnswer});
}

void MvPlatformLoginProp::Login(Platform loginType, LoginCallback callback) {
    state = LoginState::Login;
    if (loginType == Platform::Google) {
        SignInWithPlatform(GoogleProviderId, webClientId.Get(), "", callback);
    } else if (loginType == Platform::Apple && hasAppleManager) {
        SignInWithPlatform(AppleProviderId, "", PlatformSignInRules::GenerateNonce(kNonceLength), callback);
    } else {
        // Apple login without the Apple manager ends here too. Null with false tells the caller
        // that it failed without being cancelled.
        FinishLogin(callback, nullptr, false);
    }
}

void MvPlatformLoginProp::Logout(Callback<bool> onComplete) {
    if (IsGuest()) return onComplete(false);
    GameRoot::PluginSystem().MailProp.DiscardStaleMails();
    Auth().SignOut();
    ClearSessionAndRecreateGuest(std::move(onComplete));
}

void MvPlatformLoginProp::DeleteAccountAndRecreateGuest(Callback<bool> onComplete) {
    if (!Auth().CurrentUser()) return EnsureGuestSignIn(std::move(onComplete));
    const auto onAnswer = [this, onComplete](bool deleted) {
        if (!deleted) return onComplete(false);
        // The account is already gone at this point, so true is reported even if no new guest
        // could be made.
        ClearSessionAndRecreateGuest({this, [onComplete] { onComplete(true); }});
    };
    Auth().DeleteUser({this, onAnswer});
}

void MvPlatformLoginProp::Update() {
    if (hasAppleManager) Kits::Get().platformSignIn->Update();
}

void MvPlatformLoginProp::ApplySession() {
    fUser = Auth().CurrentUser();
}

void MvPlatformLoginProp::TryValidateAppleCredentialState() {
    using Credential = PlatformSignInKit::CredentialState;
    if (!hasAppleManager || LoginPlatform() != Platform::Apple) return;
    // `LoginPlatform` returned Apple, so the provider is in the list and the pointer is not null.
    const std::string& appleUserId = FindProvider(*fUser, AppleProviderId)->userId;
    if (appleUserId.empty()) return;

    const auto onAnswer = [this](Credential credential) {
        if (credential == Credential::Revoked || credential == Credential::NotFound) Logout();
    };
    Kits::Get().platformSignIn->GetCredentialState(AppleProviderId, appleUserId, {this, onAnswer});
}

void MvPlatformLoginProp::ClearSessionAndRecreateGuest(Callback<bool> onComplete) {
    // The migration state concerns the account being left, so it is cleared before the next guest
    // is created.
    AccountMigration::ClearClientPending();
    GameRoot::PluginSystem().DataProp.ClearAccountMigrationState();
    state = LoginState::None;
    EnsureGuestSignIn(std::move(onComplete));
}

void MvPlatformLoginProp::SignInWithPlatform(const std::string& providerId, const std::string& clientId,
                                             const std::string& rawNonce, const LoginCallback& callback) {
    const auto onAnswer = [this, providerId, rawNonce, callback](const PlatformSignInResult& result) {
        if (result.outcome == PlatformSignInResult::Outcome::SignedIn) {
            return SignInWithFirebase({providerId, result.idToken, rawNonce, result.authorizationCode}, callback);
        }
        FinishLogin(callback, nullptr, PlatformSignInRules::IsCancellation(result, providerId == AppleProviderId));
    };
    // The platform gets only the hash, while the auth kit later gets the raw nonce to check
    // against the hash in the token. An empty nonce, as for Google, stays empty.
    const std::string hashedNonce = rawNonce.empty() ? "" : Crypto::Sha256Hex(rawNonce);
    Kits::Get().platformSignIn->SignIn({providerId, clientId, hashedNonce}, {this, onAnswer});
}

void MvPlatformLoginProp::SignInWithFirebase(const AuthCredential& credential, const LoginCallback& callback) {
    // The session may have changed while the platform's sign-in was open, so the guest check uses
    // a fresh copy.
    ApplySession();
    if (!IsGuest()) return FinishLogin(callback, nullptr, false);

    // A copy, since the sign-in replaces `fUser`.
    const std::string previousUid = fUser->userId;
    const auto onSignedIn = [this, callback, previousUid](bool signedIn) {
        signedIn ? CompleteFirebaseAuth(callback, previousUid) : FinishLogin(callback, nullptr, false);
    };
    // Only the guest can write the marker, so it has to be there before the guest is left.
    const auto onMarked = [this, credential, callback, onSignedIn](bool marked) {
        marked ? Auth().SignIn(credential, {this, onSignedIn}) : FinishLogin(callback, nullptr, false);
    };
    AccountMigration::WritePending(previousUid, {this, onMarked});
}

void MvPlatformLoginProp::CompleteFirebaseAuth(const LoginCallback& callback, const std::string& previousUid) {
    ApplySession();
    GameRoot::PluginSystem().MailProp.StopMailListener();
    if (!fUser) return FinishLogin(callback, nullptr, false);
    // Only a changed id leaves something to migrate: when the user keeps the guest's id, nothing
    // is stored.
    if (fUser->userId != previousUid) AccountMigration::StorePreviousUid(previousUid);

    // Looks the user up again at the end instead of keeping a pointer across the wait. The token's
    // text is not used, and a time-out finishes the login as well.
    const auto finish = [this, callback] { FinishLogin(callback, CurrentUser(), false); };
    Auth().GetIdToken(true, WithTimeout<std::string>({this, finish}, ""));
}

// The callback runs first, so `State()` still tells `Login` inside it.
void MvPlatformLoginProp::FinishLogin(const LoginCallback& callback, const AuthUser* user, bool canceled) {
    callback(user, canceled);
    state = LoginState::None;
}
