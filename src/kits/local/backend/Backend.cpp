#include "kits/local/backend/Backend.h"

#include <algorithm>

#include "engine/Time.h"

#include "kits/local/backend/Functions.h"

namespace Functions {

FunctionReply Success(Json members) {
    members.Set("success", true);
    return {kOk, members.Dump()};
}

FunctionReply Refusal(Status status, std::string_view error) {
    return {status, Json::Object({{"success", false}, {"error", error}}).Dump()};
}

}  // namespace Functions

namespace {

struct Route {
    std::string_view name;
    FunctionReply (*run)(const Functions::Call&);
};

// Every function wants the caller's token: what it does, it does for that account and no other.
constexpr Route kRoutes[] = {
    {"MigrateGuestAccount", Functions::MigrateGuestAccount},
    {"AcquireMail", Functions::AcquireMail},
    {"ClaimMail", Functions::ClaimMail},
    {"CompleteMailClaim", Functions::CompleteMailClaim},
    {"GrantStageClearMails", Functions::GrantStageClearMails},
    {"InviteFriendNew", Functions::InviteFriendNew},
    {"GetFriendsCount", Functions::GetFriendsCount},
};

}  // namespace

FunctionReply Backend::Serve(const FunctionRequest& request) {
    using namespace Functions;
    const Route* route = std::ranges::find(kRoutes, request.name, &Route::name);
    if (route == std::end(kRoutes)) return Refusal(kNotFound, "unknown_function");

    const std::optional<std::string> userId = accounts.UserIdOfToken(request.idToken);
    if (!userId) return Refusal(kUnauthorized, "unauthorized");
    const std::optional<Json> body = Json::Parse(request.body);
    if (!body) return Refusal(kBadRequest, "invalid_body");

    FunctionReply reply;
    database.Transaction([&] { reply = route->run({*this, *userId, *body, Time::DeviceUtcNow()}); });
    return reply;
}

void Backend::DeleteUser(std::string_view userId) {
    documents.DeleteOwnedBy(userId);
    accounts.Delete(userId);
}
