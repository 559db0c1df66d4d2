/*
 * Hands a guest's data to the account that succeeded it and then deletes the guest. A lasting
 * record for each guest names the account that took it, which lets a repeated request succeed and
 * keeps other accounts out. The steps build on each other: copying must precede the deletion, and
 * the record is looked up before the pending request, which vanishes with the guest.
 */
#include "kits/local/backend/Backend.h"
#include "kits/local/backend/Functions.h"

namespace {

/// One document for each guest that was carried over, naming the account that took it. No player can read them.
constexpr const char* kDoneMigrations = "ACCOUNT_MIGRATION_DONE";

// The mail state moves in any case, and the save only when the account has none.
void CarryOver(Documents& documents, const std::string& guestId, const std::string& userId) {
    documents.MoveTree(Documents::Path(Documents::kMailStates, guestId),
                       Documents::Path(Documents::kMailStates, userId));

    // An account's own copy is only ever replaced by the player's explicit save.
    const std::string accountSave = Documents::Path(Documents::kSaves, userId);
    std::optional<Json> guestSave = documents.Get(Documents::Path(Documents::kSaves, guestId));
    if (!guestSave || documents.Get(accountSave)) return;
    // The save names its owner, so the copy must name the new one.
    guestSave->Set("userid", userId);
    documents.Set(accountSave, std::move(*guestSave));
}

FunctionReply ListPreviousIds(Documents& documents, const std::string& userId) {
    Json ids = Json::Array();
    const DocumentQuery takenByUser{kDoneMigrations, {{.field = "userId", .value = userId}}};
    for (const Document& done : documents.Query(takenByUser)) ids.Push(done.id);
    return Functions::Success(Json::Object({{"previousUids", ids}}));
}

}  // namespace

FunctionReply Functions::MigrateGuestAccount(const Call& call) {
    Documents& documents = call.backend.documents;
    const std::string guestId = call.body["previousUid"].AsString();
    // A missing keepLocal must not pass for false, which would delete the guest's data without
    // carrying it over.
    if (guestId.empty() || !call.body["keepLocal"].IsBool()) return Refusal(kBadRequest, "invalid_body");
    if (call.backend.accounts.Find(call.userId)->IsAnonymous()) return Refusal(kForbidden, "guest_account");

    // A request whose answer was lost comes again.
    const std::string donePath = Documents::Path(kDoneMigrations, guestId);
    if (const std::optional<Json> done = documents.Get(donePath)) {
        if ((*done)["userId"].AsString() != call.userId) return Refusal(kForbidden, "not_pending");
        return ListPreviousIds(documents, call.userId);
    }

    // Both sides must agree: the pending document, which among players only the guest may write,
    // and the successor that the accounts have on record.
    if (!documents.Get(Documents::Path(Documents::kPendingMigrations, guestId)) ||
        call.backend.accounts.SuccessorOf(guestId) != call.userId) {
        return Refusal(kForbidden, "not_pending");
    }

    if (call.body["keepLocal"].AsBool()) CarryOver(documents, guestId, call.userId);
    call.backend.DeleteUser(guestId);
    // This collection has no access rule, so DeleteOwnedBy never removes the record. Written
    // before the list is made, it puts this guest among the ids returned.
    documents.Set(donePath, Json::Object({{"userId", call.userId}, {"platform", call.body["platform"].AsString()}}));
    return ListPreviousIds(documents, call.userId);
}
