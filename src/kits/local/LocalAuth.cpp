/*
 * Signs players in and out against the accounts of the built-in back end. The session lives in
 * LocalCloud, so this class keeps no user of its own. Calls with a callback go through
 * LocalCloud::Request(), which waits for the switches and for a locked file, while CurrentUser()
 * and SignOut() act at once.
 */
#include "kits/AuthKit.h"
#include "kits/local/LocalCloud.h"
#include "kits/local/Makers.h"

namespace {

constexpr Faults::Service kService{"auth"};

class LocalAuth final : public AuthKit, public Tracked {
public:
    explicit LocalAuth(std::shared_ptr<LocalCloud> cloud) : cloud(std::move(cloud)) {}

    std::optional<AuthUser> CurrentUser() override {
        if (!cloud->Session()) return std::nullopt;
        return cloud->Session()->user;
    }

    void Reload(Callback<bool> done) override {
        const auto check = [&cloud = *cloud](Backend& backend) {
            // A key that the back end does not know ends the session, so `done` learns whether
            // anyone is still signed in.
            if (!backend.accounts.UserIdOfSession(cloud.SessionKey())) cloud.SetSession(std::nullopt);
            return cloud.Session().has_value();
        };
        cloud->Request(kService, check, std::move(done));
    }

    // Tokens cost nothing here, so each one is fresh.
    void GetIdToken(bool /*forceRefresh*/, Callback<std::string> done) override {
        // The work can return only a bool, so the token travels in storage that both lambdas
        // share. If the request fails it stays empty, and `done` gets an empty text.
        const auto token = std::make_shared<std::string>();
        const auto issue = [token, key = cloud->SessionKey()](Backend& backend) {
            *token = backend.accounts.IssueIdToken(key).value_or("");
            return true;
        };
        cloud->Request(kService, issue, {this, [token, done] { done(*token); }});
    }

    void SignInAnonymously(Callback<bool> done) override {
        const auto signIn = [&cloud = *cloud](Backend& backend) {
            // A session that exists is kept: a repeated call succeeds without making another
            // guest.
            if (!cloud.Session()) cloud.SetSession(backend.accounts.CreateGuest());
            return true;
        };
        cloud->Request(kService, signIn, std::move(done));
    }

    void SignIn(AuthCredential credential, Callback<bool> done) override {
        const auto signIn = [&cloud = *cloud, credential](Backend& backend) {
            const std::optional<Accounts::Session> session = backend.accounts.SignIn(credential, cloud.SessionKey());
            // A refused credential leaves the current session in place.
            if (session) cloud.SetSession(session);
            return session.has_value();
        };
        cloud->Request(kService, signIn, std::move(done));
    }

    void SignOut() override {
        cloud->Try([this](Backend& backend) {
            backend.accounts.EndSession(cloud->SessionKey());
            return true;
        });
        // Cleared after the back end has had the key, and even if that attempt failed: signing out
        // does not wait for a locked file.
        cloud->SetSession(std::nullopt);
    }

    void DeleteUser(Callback<bool> done) override {
        const auto remove = [&cloud = *cloud, key = cloud->SessionKey()](Backend& backend) {
            const std::optional<std::string> userId = backend.accounts.UserIdOfSession(key);
            if (!userId) return false;
            // The session is dropped only after the transaction. If the file is busy the player
            // stays signed in, and the retry uses the key taken at the call.
            backend.database.Transaction([&] { backend.DeleteUser(*userId); });
            cloud.SetSession(std::nullopt);
            return true;
        };
        cloud->Request(kService, remove, std::move(done));
    }

private:
    std::shared_ptr<LocalCloud> cloud;
};

}  // namespace

std::shared_ptr<AuthKit> LocalKits::MakeAuth(std::shared_ptr<LocalCloud> cloud) {
    return std::make_shared<LocalAuth>(std::move(cloud));
}
