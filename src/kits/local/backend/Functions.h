#pragma once

#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/Json.h"
#include "kits/ServerFunctionsKit.h"

struct Backend;

/// The server functions of the built-in back end. Backend.cpp lists them by name.
namespace Functions {

struct Call {
    Backend& backend;
    /// Whom the bearer token belongs to.
    std::string userId;
    Json body;
    /// The server's clock, in UTC.
    DateTime now;
};

enum Status { kOk = 200, kBadRequest = 400, kUnauthorized = 401, kForbidden = 403, kNotFound = 404 };

/// `{"success": true}` with the given members.
FunctionReply Success(Json members = Json::Object());
FunctionReply Refusal(Status status, std::string_view error);

FunctionReply MigrateGuestAccount(const Call& call);
FunctionReply AcquireMail(const Call& call);
FunctionReply ClaimMail(const Call& call);
FunctionReply CompleteMailClaim(const Call& call);
FunctionReply GrantStageClearMails(const Call& call);
/// The caller is the friend: each account counts once for an inviter, whatever id it gives for itself.
FunctionReply InviteFriendNew(const Call& call);
/// Answers with the count alone, as decimal text.
FunctionReply GetFriendsCount(const Call& call);

}  // namespace Functions
