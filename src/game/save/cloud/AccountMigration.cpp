/*
 * Carries a guest account over to the signed-in platform account in one asynchronous chain:
 * Migrate stores the choice and asks for an ID token, SendRequest sends the guest's id with it,
 * and OnReply handles the answer. Failure and success both leave through EndFlight, which frees
 * the single flight for the next attempt. The guest's id and the choice are deleted on a confirmed
 * reply or by ClearClientPending, so after a failure RetryIfNeeded can start the chain again.
 */
#include "game/save/cloud/AccountMigration.h"

#include "core/AppScope.h"
#include "engine/Preferences.h"
#include "game/frame/GameRoot.h"
#include "game/services/PluginSystem.h"
#include "game/services/Timeout.h"
#include "kits/DeviceKit.h"
#include "kits/DocumentStoreKit.h"
#include "kits/Kits.h"
#include "kits/ServerFunctionsKit.h"

namespace AccountMigration {
namespace {

constexpr const char* PendingCollection = "ACCOUNT_MIGRATION_PENDING";
constexpr const char* PrefsPreviousUid = "PendingMigratePreviousUid";
constexpr const char* PrefsKeepLocal = "PendingMigrateKeepLocal";

/// The one request that may be under way.
struct Flight {
    Scope steps;
    Callback<bool> onComplete;
    bool migrateInFlight = false;
};

void EndFlight(bool confirmed) {
    Flight& flight = PerApp<Flight>();
    flight.steps.Clear();
    // Reset before the callback runs, since a Migrate called from inside it would otherwise be
    // refused.
    flight.migrateInFlight = false;
    flight.onComplete.CallOnce(confirmed);
}

void ForgetGuest() {
    Preferences::DeleteKey(PrefsPreviousUid);
    Preferences::DeleteKey(PrefsKeepLocal);
}

void OnReply(const FunctionReply& reply) {
    const Json response = Json::Parse(reply.body).value_or(Json());
    // Leaves the stored guest and choice in place, so that a later RetryIfNeeded can send them
    // again.
    if (!reply.Succeeded() || !response["success"].AsBool()) return EndFlight(false);

    PluginSystem& plugins = GameRoot::PluginSystem();
    plugins.DataProp.SetPreviousUids(response["previousUids"]);
    ForgetGuest();
    plugins.UpdateAppsFlyerCustomerUserId();
    plugins.MailProp.GetMailList();
    EndFlight(true);
}

void SendRequest(const std::string& idToken) {
    // An empty token is also what the time-out in Migrate passes on.
    if (idToken.empty()) return EndFlight(false);
    const Json body = Json::Object({{"previousUid", GetPreviousUid()},
                                    {"keepLocal", GetKeepLocal()},
                                    {"platform", Kits::Get().device->PlatformName()}});
    Kits::Get().functions->Call({"MigrateGuestAccount", body.Dump(), idToken}, {PerApp<Flight>().steps, OnReply});
}

}  // namespace

bool HasPreviousUid() {
    return !GetPreviousUid().empty();
}

std::string GetPreviousUid() {
    return Preferences::GetString(PrefsPreviousUid);
}

void StorePreviousUid(const std::string& previousUid) {
    if (previousUid.empty()) return;
    Preferences::SetString(PrefsPreviousUid, previousUid);
    GameRoot::PluginSystem().DataProp.AddPreviousUid(previousUid);
}

bool HasKeepLocalDecision() {
    return Preferences::HasKey(PrefsKeepLocal);
}

bool GetKeepLocal() {
    return Preferences::GetInt(PrefsKeepLocal, 1) == 1;
}

void StoreKeepLocal(bool keepLocal) {
    Preferences::SetInt(PrefsKeepLocal, keepLocal ? 1 : 0);
}

void ClearClientPending() {
    ForgetGuest();
    EndFlight(false);
}

void WritePending(const std::string& guestUid, Callback<bool> onComplete) {
    // The guest's id names the document, so an empty one would give a path that ends at the
    // collection.
    if (guestUid.empty()) return onComplete(false);
    Kits::Get().documents->Set(std::string(PendingCollection) + "/" + guestUid,
                               Json::Object({{"createdAt", DocumentField::ServerTimestamp()}}),
                               WithTimeout(std::move(onComplete), false));
}

void Migrate(bool keepLocal, Callback<bool> onComplete) {
    Flight& flight = PerApp<Flight>();
    const std::string guestUid = GetPreviousUid();
    const bool hasGuestToCarry = !guestUid.empty() && guestUid != MvPlatformLoginProp::UserId();
    if (flight.migrateInFlight || !MvPlatformLoginProp::HasPlatformAccount() || !hasGuestToCarry) {
        // Answers the new caller alone; a flight under way keeps its own callback, and the stored
        // choice is not touched.
        return onComplete(false);
    }

    // Stored before the request goes out, because RetryIfNeeded repeats a migration only when both
    // a guest and a choice are on record.
    StoreKeepLocal(keepLocal);
    GameRoot::PluginSystem().DataProp.AddPreviousUid(guestUid);
    flight.migrateInFlight = true;
    flight.onComplete = std::move(onComplete);
    Kits::Get().auth->GetIdToken(true, WithTimeout<std::string>({flight.steps, SendRequest}, ""));
}

void RetryIfNeeded(Callback<bool> onComplete) {
    if (HasPreviousUid() && HasKeepLocalDecision()) return Migrate(GetKeepLocal(), std::move(onComplete));
    // With no guest stored this reports true; with a guest but no choice yet it reports false and
    // sends nothing.
    onComplete(!HasPreviousUid());
}

Routine RetryIfNeededRoutine() {
    Completion done;
    RetryIfNeeded(WithTimeout(done.Setter<bool>(), false));
    co_await done;
}

}  // namespace AccountMigration
