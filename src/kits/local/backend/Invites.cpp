#include "kits/local/backend/Backend.h"
#include "kits/local/backend/Functions.h"

namespace {

/// One document for each friend that an inviter brought, under the inviter's id. No player can read them.
constexpr const char* kInvites = "INVITE_FRIENDS";

std::string FriendsOf(std::string_view inviterId) {
    return Documents::Path(kInvites, inviterId) + "/friends";
}

}  // namespace

FunctionReply Functions::InviteFriendNew(const Call& call) {
    const std::string inviter = call.body["user_id"].AsString();
    const std::string invited = call.body["friend_user_id"].AsString();
    if (inviter.empty() || invited.empty() || inviter.find('/') != std::string::npos ||
        invited.find('/') != std::string::npos) {
        return Refusal(kBadRequest, "invalid_body");
    }
    if (inviter == invited) return Refusal(kForbidden, "self_invite");
    // A friend is an account, and counts once however often its link is opened.
    const std::string path = FriendsOf(inviter) + "/" + call.userId;
    if (!call.backend.documents.Get(path)) call.backend.documents.Set(path, Json::Object({{"friendId", invited}}));
    return Success();
}

FunctionReply Functions::GetFriendsCount(const Call& call) {
    const std::string inviter = call.body["user_id"].AsString();
    if (inviter.empty() || inviter.find('/') != std::string::npos) return Refusal(kBadRequest, "invalid_body");
    const std::size_t count = call.backend.documents.Query({FriendsOf(inviter)}).size();
    return {kOk, std::to_string(count)};
}
