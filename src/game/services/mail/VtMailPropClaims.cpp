/*
 * Pays out mail rewards through server functions in two steps. ClaimMail and ClaimWithToken ask
 * the server what a mail holds, give it to the player and save it together with the mail's id in
 * PendingAppliedMailIds; CompleteClaim then sends the receipt, and only its success takes the id
 * out again. That saved list is what joins the steps: an id left in it means paid but not
 * confirmed, and RetryPendingCompletions sends such receipts again. Acquiring mails and asking for
 * stage-clear mails run beside this. Every request needs a signed-in user and an id token first,
 * and the answers arrive later through callbacks.
 */
#include <algorithm>

#include "core/Log.h"
#include "engine/Settings.h"
#include "engine/scene/Timers.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/cloud/AccountMigration.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/mail/VtMailProp.h"
#include "kits/AuthKit.h"
#include "kits/Kits.h"
#include "kits/ServerFunctionsKit.h"

namespace {

const Setting<std::string> kStageClearUntil{
    "mail.stage-clear-until", "2026-09-30 23:59:59",
    "Korea time after which no stage-clear mails are asked for, as yyyy-MM-dd HH:mm:ss, or never",
    TextRule{[](std::string_view text) {
                 // The rule accepts the same two forms that StageClearMailExpireKst reads, so a
                 // change to one needs the same change in the other.
                 return Text::EqualsIgnoringCase(text, "never") ||
                        DateTime::ParseExact(text, DateTime::kSortable).has_value();
             },
             "a time as yyyy-MM-dd HH:mm:ss, or never"}};

// The two reward types that GiveRewards handles apart from the rest; other types go straight to
// SetReward.
constexpr int kCostume = 3;
constexpr int kPackage = 102;

std::string MailRequestBody(std::int64_t mailId) {
    return Json::Object({{"mailId", mailId}}).Dump();
}

}  // namespace

// An empty result means no time limit, which is the opposite of MinValue: with MinValue the
// current time is never earlier, so CanRequestStageClearMailGrant answers false.
std::optional<DateTime> VtMailProp::StageClearMailExpireKst() {
    const std::string text = kStageClearUntil.Get();
    if (Text::EqualsIgnoringCase(text, "never")) return std::nullopt;
    // A value that cannot be read stops the requests rather than making them for ever.
    return DateTime::ParseExact(text, DateTime::kSortable).value_or(DateTime::MinValue());
}

// Tells RetryCompletion which refusals will not change by asking again. An error that is not
// listed here keeps the id pending, so a new server error is retried until it is added.
bool VtMailProp::IsPermanentCompletionError(std::string_view error) {
    return error == "claim_not_found" || error == "invalid_claim_status" || error == "invalid_mail_id" ||
           error == "method_not_allowed";
}

// Errors after which the mail can no longer be claimed, so ClaimWithToken takes it out of the
// list. With other errors the mail stays and the player can try again.
bool VtMailProp::ShouldDropMailOnClaimError(std::string_view error) {
    constexpr std::string_view kDrop[] = {"mail_expired",       "mail_ended",         "mail_already_completed",
                                          "mail_before_cursor", "mail_not_published", "mail_not_found"};
    return std::ranges::find(kDrop, error) != std::end(kDrop);
}

std::optional<VtMailProp::MailApiResponse> VtMailProp::ParseMailApiResponse(std::string_view body) {
    // An empty result stands for no usable answer: an empty body, text that is not JSON, or JSON
    // that is not an object. Callers must keep it apart from a reply whose success is false, since
    // only the latter carries an error to decide on.
    if (body.empty()) return std::nullopt;
    const std::optional<Json> json = Json::Parse(body);
    if (!json || !json->IsObject()) return std::nullopt;
    MailApiResponse reply{.success = (*json)["success"].AsBool(),
                          .mailId = (*json)["mailId"].AsInt64(),
                          .error = (*json)["error"].AsString(),
                          .alreadyIssued = (*json)["alreadyIssued"].AsBool(),
                          .alreadyAcquired = (*json)["alreadyAcquired"].AsBool()};
    // Rewards with the counts 5, 0 and -2 leave one entry in the reply. The list can therefore be
    // empty although the claim succeeded.
    for (const Json& reward : (*json)["rewards"].Items()) {
        const Post::PostReward given{.type = reward["type"].AsInt(),
                                     .idx = reward["idx"].AsInt(),
                                     .grade = reward["grade"].AsInt(-1),
                                     .count = reward["count"].AsInt()};
        // A reward takes nothing from the player: a count below one is the server's mistake, and is left out.
        if (given.count < 1) {
            Log::Warning("Mail " + std::to_string(reply.mailId) + ": a reward of type " + std::to_string(given.type) +
                         " with the count " + std::to_string(given.count) + " is left out");
            continue;
        }
        reply.rewards.push_back(given);
    }
    return reply;
}

// Sends one mail id to the named function and hands on the parsed body. The inner callback is
// bound to the same owner as onComplete, so it lives no longer than the caller's own.
void VtMailProp::PostMailRequest(std::string_view function, std::int64_t mailId, const std::string& idToken,
                                 Callback<std::optional<MailApiResponse>> onComplete) {
    FunctionRequest request{std::string(function), MailRequestBody(mailId), idToken, MailRequestTimeoutSeconds};
    // Failures carry the server's reason in their body too.
    Kits::Get().functions->Call(std::move(request), {onComplete.BoundTo(), [onComplete](const FunctionReply& reply) {
                                                         onComplete(ParseMailApiResponse(reply.body));
                                                     }});
}

// Fetches one token and uses it for a separate request per mail, so each id succeeds or fails by
// itself.
void VtMailProp::RequestAcquire(std::vector<std::int64_t> mailIds) {
    if (mailIds.empty() || !MvPlatformLoginProp::CurrentUser()) return;
    const auto withToken = [this, mailIds](const std::string& idToken) {
        if (idToken.empty()) {
            // No request goes out without a token, so no reply would ever release these ids; they
            // have to leave acquiringIds here.
            for (const std::int64_t id : mailIds) acquiringIds.erase(id);
            return;
        }
        for (const std::int64_t id : mailIds) {
            PostMailRequest("AcquireMail", id, idToken,
                            {perUser, [this, id](const std::optional<MailApiResponse>& reply) {
                                 // Released before the result is looked at, so that a failed
                                 // acquire does not leave the id marked as under way.
                                 acquiringIds.erase(id);
                                 if (!reply || !reply->success) return;
                                 lastAcquiredIds.insert(id);
                                 // Checked when the reply comes, not when the request was sent,
                                 // because the listener may have changed in between. Each acquired
                                 // mail rebuilds the list, so three successes mean three rebuilds.
                                 if (listeningUid.empty()) return;
                                 RebuildMailList(listeningUid, {this, [this] { ScheduleVisibilityRefresh(); }});
                             }});
        }
    };
    Kits::Get().auth->GetIdToken(false, {perUser, withToken});
}

// Claims one mail in stages: local checks, then the token, then ClaimWithToken. onComplete gets
// true only after the server has also accepted the receipt.
void VtMailProp::ClaimMail(const Post& post, Callback<bool> onComplete) {
    // Reported once, whatever becomes of the row that asked.
    const auto report = std::make_shared<Callback<bool>>(std::move(onComplete));
    // Copies of this callback share the one behind report, so the timer, the token handler and the
    // server's answer can each hold a copy.
    Callback<bool> once{GameRoot::Lifetime(), [report](bool success) { report->CallOnce(success); }};
    if (!MvPlatformLoginProp::CurrentUser()) return once(false);
    // A mail whose expiry equals the current Korea time already counts as expired. The refresh
    // brings the shown list in line with what was just found.
    if (!post.isCanReceive || post.expireAt <= MailTimeUtility::GetKstNow()) {
        RefreshMailVisibility();
        return once(false);
    }
    // The token is waited for on the device's clock, and no longer than a request would be.
    const auto waiting = std::make_shared<bool>(true);
    // The timer and the token race for the waiting flag, and whichever sets it to false first
    // decides. If the timer wins, a late token is ignored, so nothing is claimed after the player
    // was told it failed. If the token wins, the timer does nothing and the request runs under its
    // own timeout.
    Timers::AfterUnscaled(MailRequestTimeoutSeconds, {GameRoot::Lifetime(), [waiting, once] {
                                                          if (std::exchange(*waiting, false)) once(false);
                                                      }});
    const auto withToken = [this, post, waiting, once](const std::string& idToken) {
        if (!std::exchange(*waiting, false)) return;
        if (idToken.empty()) return once(false);
        ClaimWithToken(post, idToken, once);
    };
    Kits::Get().auth->GetIdToken(true, {GameRoot::Lifetime(), withToken});
}

// Takes its arguments by value because the answer comes after this call has returned. The handler
// is mutable because it writes the server's rewards into its own copy of the post.
void VtMailProp::ClaimWithToken(Post post, std::string idToken, Callback<bool> onComplete) {
    const auto claimed = [this, post, idToken, onComplete](const std::optional<MailApiResponse>& reply) mutable {
        if (!reply || !reply->success) {
            if (reply && ShouldDropMailOnClaimError(reply->error)) DropMail(post.mailId);
            return onComplete(false);
        }
        // A reference into the user data, so the push below changes the list that is saved.
        std::vector<std::int64_t>& pending = GameRoot::UserData().PendingAppliedMailIds;
        // Granted at most once: an id that is pending was paid before its receipt was lost.
        if (std::ranges::find(pending, post.mailId) == pending.end()) {
            // What is paid is what the server answered now, not what the mail showed in the list.
            post.rewards = reply->rewards;
            post.isCanReceive = !post.rewards.empty();
            GiveRewards(post.rewards);
            // The id must be in the list before the save, so that this save holds both the rewards
            // and the mark that they were paid. Marked later, an app closed in between could pay
            // the mail twice.
            pending.push_back(post.mailId);
            GameRoot::UserData().Save(true);
        }
        // Also reached when the id was already pending. If mail 7 was paid earlier and its receipt
        // got lost, claiming it again skips the rewards and only sends the receipt.
        CompleteClaim(std::move(post), idToken, onComplete);
    };
    PostMailRequest("ClaimMail", post.mailId, idToken, {GameRoot::Lifetime(), claimed});
}

void VtMailProp::CompleteClaim(Post post, std::string idToken, Callback<bool> onComplete) {
    const auto completed = [this, post, onComplete](const std::optional<MailApiResponse>& reply) {
        // A false here does not mean unpaid: the rewards are already saved. The id stays pending,
        // and the receipt goes out again with the next claim of this mail or the next
        // RetryPendingCompletions.
        if (!reply || !reply->success) return onComplete(false);
        // Removed only once the server has confirmed, because until then the id is what prevents a
        // second payment.
        std::erase(GameRoot::UserData().PendingAppliedMailIds, post.mailId);
        GameRoot::UserData().Save(true);
        GetMailList();
        DropMail(post.mailId);
        onComplete(true);
    };
    PostMailRequest("CompleteMailClaim", post.mailId, idToken, {GameRoot::Lifetime(), completed});
}

// Gives each reward by its type. A reward that cannot be resolved is skipped with a warning and
// does not hold back the others.
void VtMailProp::GiveRewards(const std::vector<Post::PostReward>& rewards) {
    for (const Post::PostReward& reward : rewards) {
        if (reward.type == kPackage) {
            const auto row = Morvasta::ShopPackage::GetData(reward.idx);
            if (!row) {
                Log::Warning("A mail's package " + std::to_string(reward.idx) + " is not in the shop's table");
                continue;
            }
            // The table row keeps up to four elements in numbered columns; the array lets one loop
            // go through them.
            const Post::PostReward elements[] = {
                {row->element_type1, row->element_idx1, row->element_grade1, row->element_count1},
                {row->element_type2, row->element_idx2, row->element_grade2, row->element_count2},
                {row->element_type3, row->element_idx3, row->element_grade3, row->element_count3},
                {row->element_type4, row->element_idx4, row->element_grade4, row->element_count4}};
            for (const Post::PostReward& element : elements) {
                // Columns that are not filled have a type or count below one. A row with two
                // filled elements gives two rewards.
                if (element.type < 1 || element.count < 1) continue;
                ProjectUtility::SetRewardWithCostume(element.type, element.idx, element.grade, element.count, 0);
            }
        } else if (reward.type == kCostume) {
            ProjectUtility::SetRewardWithCostume(reward.type, reward.idx, reward.grade, 1, 0);
        } else {
            GameRoot::UserData().SetReward(reward.type, reward.idx, reward.count, true);
        }
    }
}

// Sends the receipts that are still owed, with one token for all of them. It gives no rewards,
// since those were paid before the ids entered the list.
void VtMailProp::RetryPendingCompletions() {
    if (!MvPlatformLoginProp::CurrentUser() || GameRoot::UserData().PendingAppliedMailIds.empty()) return;
    const auto withToken = [this](const std::string& idToken) {
        if (idToken.empty()) return;
        // Loops over a copy, because the answers erase ids from the real list and would invalidate
        // the iteration if one came during the loop.
        for (const std::int64_t id : std::vector(GameRoot::UserData().PendingAppliedMailIds))
            RetryCompletion(id, idToken);
    };
    Kits::Get().auth->GetIdToken(false, {GameRoot::Lifetime(), withToken});
}

void VtMailProp::RetryCompletion(std::int64_t mailId, std::string idToken) {
    const auto answered = [this, mailId](const std::optional<MailApiResponse>& reply) {
        // Without a readable answer nothing is known about the receipt, so the id stays for the
        // next retry.
        if (!reply) return;
        if (reply->success) {
            std::erase(GameRoot::UserData().PendingAppliedMailIds, mailId);
            GameRoot::UserData().Save(true);
            GetMailList();
        } else if (IsPermanentCompletionError(reply->error)) {
            Log::Warning("The receipt of mail " + std::to_string(mailId) + " was refused for good: " + reply->error);
            // Dropped although it was not confirmed, because the same refusal would come back on
            // every retry.
            std::erase(GameRoot::UserData().PendingAppliedMailIds, mailId);
            GameRoot::UserData().Save(true);
        }
    };
    PostMailRequest("CompleteMailClaim", mailId, idToken, {GameRoot::Lifetime(), answered});
}

// Requests need a signed-in user and no previous uid on record from AccountMigration.
bool VtMailProp::CanRequestStageClearMailGrant() const {
    if (!MvPlatformLoginProp::CurrentUser() || !AccountMigration::GetPreviousUid().empty()) return false;
    const std::optional<DateTime> until = StageClearMailExpireKst();
    // The limit itself is already too late: with the default setting, 23:59:58 Korea time on the
    // last day still passes and 23:59:59 does not.
    return !until || MailTimeUtility::GetKstNow() < *until;
}

void VtMailProp::TryGrantStageClearMails() {
    if (!CanRequestStageClearMailGrant()) return;
    // Read before the token is asked for, so the request reports the stage at the time of the call
    // even if the player moves on meanwhile.
    const int stage = GameRoot::UserData().mainData->StageData.StageIdx;
    const auto withToken = [this, stage](const std::string& idToken) {
        if (idToken.empty()) return;
        // Lets go of an earlier request's handler, so that only the newest answer is followed.
        grantStageClearMail.Clear();
        FunctionRequest request{"GrantStageClearMails", Json::Object({{"currentStageIdx", stage}}).Dump(), idToken,
                                MailRequestTimeoutSeconds};
        // The mails come through the listener of the player's own mails.
        Kits::Get().functions->Call(std::move(request), {grantStageClearMail, [](const FunctionReply& reply) {
                                                             if (!reply.Succeeded()) {
                                                                 Log::Info("The stage-clear mails were not granted");
                                                             }
                                                         }});
    };
    Kits::Get().auth->GetIdToken(true, {perUser, withToken});
}
