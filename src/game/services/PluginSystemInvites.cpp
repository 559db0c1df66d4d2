/*
 * Carries friend invites from link to count. A player's link holds their attribution id; a friend
 * who opens it reports that id along with their own, and the inviter later asks how many came.
 * Both requests go through PostInvite, with answers bound to the game root's lifetime. A report
 * waits for WaitUserData, which its answer clears again.
 */
#include "core/Log.h"
#include "core/Text.h"
#include "engine/Settings.h"
#include "engine/net/Http.h"
#include "engine/scene/Timers.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "kits/AttributionKit.h"
#include "kits/AuthKit.h"
#include "kits/Kits.h"
#include "kits/ServerFunctionsKit.h"

namespace {

const Setting<std::string> kInviteLink{"attribution.invite-link", "",
                                       "The base of invite links, to which the player's attribution id is added"};
const Setting<std::string> kFriendUrl{"invite.friend-url", "",
                                      "Where a friend reports the inviter; when empty, to the server functions"};
const Setting<std::string> kCountUrl{"invite.count-url", "",
                                     "Where the friends are counted; when empty, at the server functions"};

constexpr int kHttpOk = 200;

std::string AttributionId() {
    return Kits::Get().attribution->GetAppsFlyerId();
}

/// Posts to the function's own address when there is one, else through the server functions, with the player's
/// token: there the friend who reports a link is the account that asks.
void PostInvite(const Setting<std::string>& url, const char* function, const Json& body,
                Callback<int, std::string> done) {
    // The callback receives a status and a body by either way, so callers need not know which was
    // taken.
    if (!url.Get().empty()) {
        // The body names the players.
        HttpRequest post = HttpRequest::PostJson(url.Get(), body.Dump());
        post.secretOf = url.key;
        Http::Send(std::move(post),
                   {done.BoundTo(), [done](const HttpResponse& reply) { done(reply.status, reply.body); }});
        return;
    }
    // The body is turned to text now, as the reference to it may no longer hold when the token
    // arrives.
    const auto withToken = [function, text = body.Dump(), done](const std::string& idToken) {
        Kits::Get().functions->Call({function, text, idToken, 0}, {done.BoundTo(), [done](const FunctionReply& reply) {
                                                                       done(reply.status, reply.body);
                                                                   }});
    };
    Kits::Get().auth->GetIdToken(false, {done.BoundTo(), withToken});
}

}  // namespace

void PluginSystem::AppsflyerInviteUrl(Callback<std::string> onCallback) {
    if (!onCallback) return;
    // With base B and id 7 this gives B?deep_link_value=7, so the base must not have a query of
    // its own.
    onCallback(kInviteLink.Get() + "?deep_link_value=" + AttributionId());
}

void PluginSystem::OnDeepLink(const AttributionKit::DeepLink& link) {
    if (!link.found) return;
    // A player who opens their own link invites nobody.
    if (link.value.empty() || link.value == AttributionId()) return;
    // The value is the inviter's attribution id, as AppsflyerInviteUrl put it there.
    PostInviteFriend(link.value);
}

void PluginSystem::PostInviteFriend(std::string user_id) {
    // The friend is reported once the save is there to say who they are.
    if (!WaitUserData) {
        // Looks again frame by frame until the flag is set; the id is copied to live that long.
        Timers::NextFrame({GameRoot::Lifetime(), [this, user_id] { PostInviteFriend(user_id); }});
        return;
    }
    const Json body = Json::Object({{"user_id", user_id}, {"friend_user_id", AttributionId()}});
    const auto answered = [this, user_id](int status, const std::string&) {
        if (status == kHttpOk)
            AnalyticsProp.AllEvent(IngameEventType::None, "invited_user", {{"invite_user", user_id}});
        // Any answer clears the flag, a failure too: this report is not sent again, and the next
        // link waits until the flag is set anew.
        WaitUserData = false;
    };
    PostInvite(kFriendUrl, "InviteFriendNew", body, {GameRoot::Lifetime(), answered});
}

void PluginSystem::GetFriendCount(Callback<> callBack) {
    const auto answered = [callBack](int status, const std::string& body) {
        const std::optional<int> count = Text::ParseInt(Text::Trim(body));
        // A failure or a body that is no number leaves the record alone, and callBack does not
        // run.
        if (status != kHttpOk || !count) return;
        UserDataSystem& user = GameRoot::UserData();
        const int known = user.GetRecordValue(Config::RecordKeys::FriendCount);
        // With 5 known, an answer of 7 stores 7; one of 3 stores 5 again, and callBack runs in
        // both cases.
        if (*count == known) return;
        // The count never goes down.
        user.SetRecordValue(Config::RecordKeys::FriendCount, std::max(*count, known));
        callBack();
    };
    PostInvite(kCountUrl, "GetFriendsCount", Json::Object({{"user_id", AttributionId()}}),
               {GameRoot::Lifetime(), answered});
}
