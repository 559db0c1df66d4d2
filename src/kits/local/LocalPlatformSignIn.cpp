/*
 * Plays the part of a phone platform's account service, with accounts and tokens taken from the
 * shared back end. `SignIn` passes the fault switches, lists the provider's accounts, takes a name
 * from the setting or the chooser, and has `Vouch` turn it into a token. Apart from that, `Update`
 * watches the revocation setting and tells the game when it is switched on.
 */
#include <algorithm>

#include "core/Crypto.h"
#include "engine/Settings.h"
#include "kits/PlatformSignInKit.h"
#include "kits/local/AccountChooser.h"
#include "kits/local/LocalCloud.h"
#include "kits/local/Makers.h"

namespace {

const Setting<std::string> kAccount{"sign-in.account", "", "The platform account to sign in with, without asking"};
const Setting<bool> kRevoked{"sign-in.revoked", false, "The platform has withdrawn the game's access to the account"};

constexpr Faults::Service kService{"sign-in"};
constexpr int kAuthorizationCodeBytes = 16;

using Outcome = PlatformSignInResult::Outcome;

class LocalPlatformSignIn final : public PlatformSignInKit, public Tracked {
public:
    explicit LocalPlatformSignIn(std::shared_ptr<LocalCloud> cloud) : cloud(std::move(cloud)) {}

    void SignIn(PlatformSignInRequest request, Callback<PlatformSignInResult> done) override {
        const auto ask = [this, request, done](bool allowed) {
            std::vector<std::string> names;
            // A refusal by the switches and a database that fails or is busy look the same to the
            // caller. `Try` doesn't wait for a locked file.
            if (!allowed || !ListAccounts(request.providerId, names)) return done(Unreachable());
            // A name from the setting goes straight to `Vouch`, without the chooser and without
            // being looked up in `names`.
            if (!kAccount.Get().empty()) return done(Vouch(request, kAccount.Get()));
            AccountChooser::Open(names,
                                 {this, [this, request, done](std::string name) { done(Vouch(request, name)); }});
        };
        Faults::Answer(kService, {this, ask});
    }

    void GetCredentialState(std::string providerId, std::string userId, Callback<CredentialState> done) override {
        const auto answer = [this, providerId, userId, done](bool allowed) {
            std::vector<std::string> names;
            if (!allowed || !ListAccounts(providerId, names)) return done(CredentialState::Error);
            // Looked up before the revocation setting is read, so an unknown user is `NotFound`
            // even while that setting is on.
            if (std::ranges::count(names, userId) == 0) return done(CredentialState::NotFound);
            done(kRevoked.Get() ? CredentialState::Revoked : CredentialState::Authorized);
        };
        Faults::Answer(kService, {this, answer});
    }

    void Update() override {
        // Raised on the change from off to on, not on every frame while it stays on. As `revoked`
        // starts from the setting, one that is on from the beginning raises nothing until it has
        // been off.
        const bool before = std::exchange(revoked, kRevoked.Get());
        if (revoked && !before) credentialsRevoked();
    }

private:
    static PlatformSignInResult Unreachable() {
        PlatformSignInResult result;
        result.errors.push_back({"The account service cannot be reached", "NetworkError"});
        return result;
    }

    bool ListAccounts(const std::string& providerId, std::vector<std::string>& names) {
        // `Try` runs the work before it returns, which is why it may capture the caller's `names`
        // by reference.
        return cloud->Try([&](Backend& backend) {
            names = backend.accounts.PlatformAccounts(providerId);
            return true;
        });
    }

    PlatformSignInResult Vouch(const PlatformSignInRequest& request, const std::string& name) {
        PlatformSignInResult result;
        // An empty name means that no account was chosen. The outcome becomes `SignedIn` only
        // after the token has been issued.
        result.outcome = Outcome::Cancelled;
        if (name.empty()) return result;

        const bool issued = cloud->Try([&](Backend& backend) {
            result.idToken = backend.accounts.IssuePlatformToken(request.providerId, name, request.hashedNonce);
            return true;
        });
        if (!issued) return Unreachable();
        result.outcome = Outcome::SignedIn;
        // New for each sign-in: 16 random bytes, written as 32 hexadecimal digits.
        result.authorizationCode = Crypto::Hex(Crypto::SecureRandomBytes(kAuthorizationCodeBytes));
        return result;
    }

    std::shared_ptr<LocalCloud> cloud;
    bool revoked = kRevoked.Get();
};

}  // namespace

std::shared_ptr<PlatformSignInKit> LocalKits::MakePlatformSignIn(std::shared_ptr<LocalCloud> cloud) {
    return std::make_shared<LocalPlatformSignIn>(std::move(cloud));
}
