/*
 * Publishes dated broadcast mails and grants personal ones for cleared stages, then leads each
 * player's claim on a mail from acquired to issued to completed. The claim is a document of its
 * own under the player's mail state, and the three claim functions decide by its status before
 * they change it. The size of a mail id tells which kind it is and so where its document lies.
 * Mail dates are reckoned in Korea time but stored and compared in UTC.
 */
#include "kits/local/backend/Mail.h"

#include <algorithm>

#include "core/Text.h"
#include "kits/local/backend/Backend.h"
#include "kits/local/backend/Functions.h"

namespace {

// Broadcast ids are Unix milliseconds, which reach this number only in the year 2223, so the two
// ranges stay apart until then.
constexpr std::int64_t kPersonalMailIdBase = 8'000'000'000'000;
constexpr const char* kPublished = "published";
// An acquired mail is held for the player, an issued one has had its rewards sent in a reply, and
// a completed one gives nothing more.
constexpr const char* kAcquired = "acquired";
constexpr const char* kIssued = "issued";
constexpr const char* kCompleted = "completed";
/// Mail dates are written in Korea time, and Monday's gift opens there at 09:00, which is midnight in UTC.
constexpr int kKstHours = 9;

std::string Id(std::int64_t mailId) {
    return std::to_string(mailId);
}

std::string BroadcastPath(std::int64_t mailId) {
    return Documents::Path(Mail::kBroadcastMails, Id(mailId));
}

// Everything below this path falls under the OwnerReads rule: players see their claims and
// personal mails, but only the server changes them.
std::string UserPath(std::string_view userId, std::string_view below) {
    return Documents::Path(Documents::kMailStates, userId) + "/" + std::string(below);
}

std::string PersonalPath(std::string_view userId, std::int64_t mailId) {
    return UserPath(userId, "mails/" + Id(mailId));
}

std::string ClaimPath(std::string_view userId, std::int64_t mailId) {
    return UserPath(userId, "claims/" + Id(mailId));
}

std::int64_t ToUnixMilliseconds(DateTime utc) {
    return (utc - DateTime::UnixEpoch()).Ticks() / TimeSpan::kTicksPerMillisecond;
}

DateTime DateOf(const Json& mail, std::string_view field, DateTime missing) {
    return DocumentField::ReadTimestamp(mail[field]).value_or(missing);
}

/// The reward entries of a mail, in the form of the replies.
Json RewardsOf(const Json& mail) {
    Json rewards = Json::Array();
    for (const Json& reward : mail["REWARD"].Items()) {
        rewards.Push(Json::Object({{"type", reward["TYPE"].AsInt()},
                                   {"idx", reward["IDX"].AsInt()},
                                   {"grade", reward["GRADE"].AsInt(-1)},
                                   {"count", reward["COUNT"].AsInt()}}));
    }
    return rewards;
}

/// The dates are in UTC, as the store keeps them.
Json MailDocument(std::int64_t mailId, const Json& pack, DateTime start, DateTime end, DateTime expire) {
    Json mail = Json::Object({{"MAIL_ID", mailId},
                              {"STATUS", kPublished},
                              {"STDT", DocumentField::Timestamp(start)},
                              {"EDDT", DocumentField::Timestamp(end)},
                              {"EXPIRE_DT", DocumentField::Timestamp(expire)},
                              {"TITLE_IDX", pack["title"].AsString()},
                              {"MESSAGE_IDX", pack["message"].AsString()}});
    // The entries are taken over as they are, so the pack must already name their members TYPE,
    // IDX, GRADE and COUNT, which RewardsOf reads.
    if (pack.Has("rewards")) mail.Set("REWARD", pack["rewards"]);
    return mail;
}

struct Found {
    std::string path;
    Json mail;
};

// A personal mail is sought only under the given user, so the id of another player's mail leads to
// the caller's own documents.
std::optional<Found> FindMail(Documents& documents, std::string_view userId, std::int64_t mailId) {
    const std::string path = mailId >= kPersonalMailIdBase ? PersonalPath(userId, mailId) : BroadcastPath(mailId);
    std::optional<Json> mail = documents.Get(path);
    if (!mail) return std::nullopt;
    return Found{path, std::move(*mail)};
}

// Gives nothing for an id that is missing, no integer, zero or negative.
std::optional<std::int64_t> MailIdOf(const Json& body) {
    const Json& id = body["mailId"];
    if (!id.IsInteger() || id.AsInt64() < 1) return std::nullopt;
    return id.AsInt64();
}

// Empty means that the player has no claim on this mail yet.
std::string ClaimStatus(Documents& documents, std::string_view userId, std::int64_t mailId) {
    const std::optional<Json> claim = documents.Get(ClaimPath(userId, mailId));
    return claim ? (*claim)["STATUS"].AsString() : "";
}

// Replaces the claim whatever its status was, so callers must check first that the step is
// allowed.
void SetClaim(Documents& documents, std::string_view userId, std::int64_t mailId, std::string_view status) {
    documents.Set(ClaimPath(userId, mailId), Json::Object({{"STATUS", status}, {"MAIL_ID", mailId}}));
}

// The cursor is compared with broadcast ids directly, as those are start times in milliseconds.
// Without a state document it is 0, which holds no mail back.
std::int64_t Cursor(Documents& documents, std::string_view userId) {
    const std::optional<Json> state = documents.Get(Documents::Path(Documents::kMailStates, userId));
    return state ? (*state)["LAST_MAIL_CHECK_TIME"].AsInt64() : 0;
}

/// Why a mail may not be taken now, or empty.
std::string WhyNot(const Json& mail, DateTime now, bool inWindowNeeded) {
    if (mail["STATUS"].AsString() != kPublished) return "mail_not_published";
    // Missing dates refuse the mail: no expiry counts as expired, no end as ended and no start as
    // not yet begun. At the very moment of expiry the mail is gone, but at the very moment of its
    // end it may still be taken.
    if (DateOf(mail, "EXPIRE_DT", DateTime::MinValue()) <= now) return "mail_expired";
    if (!inWindowNeeded) return "";
    if (now > DateOf(mail, "EDDT", DateTime::MinValue())) return "mail_ended";
    // A mail that has not begun is answered like one that does not exist.
    if (now < DateOf(mail, "STDT", DateTime::MaxValue())) return "mail_not_found";
    return "";
}

}  // namespace

// The result is a shifted clock and no longer a UTC moment, so take the nine hours off again
// before storing it or making an id of it.
DateTime Mail::KstNow(DateTime utcNow) {
    return utcNow.AddHours(kKstHours);
}

void Mail::Publish(Documents& documents, const Json& pack, DateTime utcNow) {
    const DateTime kst = KstNow(utcNow);
    // Monday is day 1 of the week; the gift of a week is opened at 09:00 that Monday.
    const int sinceMonday = (kst.DayOfWeek() + 6) % 7;
    // On a Wednesday, day 3, (3 + 6) % 7 goes back 2 days; on a Sunday, day 0, it goes back 6.
    DateTime week = kst.Date().AddDays(-sinceMonday).AddHours(kKstHours);
    // On a Monday at 08:00 in Korea this week's gift is still an hour away, so the current one is
    // that of the Monday before.
    if (week > kst) week = week.AddDays(-7);
    const DateTime month = DateTime(kst.Year(), kst.Month(), 1).AddHours(kKstHours);

    const auto publish = [&documents](std::int64_t id, const Json& mail) {
        // Ids follow from the start time, so a later run finds the same paths and leaves them
        // alone, even if the pack has changed. Of two weekly entries the first in the pack wins,
        // since both give the same ids.
        if (!documents.Get(BroadcastPath(id))) documents.Set(BroadcastPath(id), mail);
    };
    for (const Json& entry : pack.Items()) {
        // Stage entries match neither branch; GrantStageClearMails hands those out.
        const std::string kind = entry["kind"].AsString();
        if (kind == "weekly") {
            // This week's and the next, which the players' clients open at its moment.
            for (const DateTime kstStart : {week, week.AddDays(7)}) {
                const DateTime start = kstStart.AddHours(-kKstHours);
                const std::int64_t id = ToUnixMilliseconds(start);
                // The gift of Monday 5 January 2026 starts at midnight UTC with id 1767571200000,
                // ends on the 12th and expires on the 19th. The last week is for players who
                // acquired it in time.
                publish(id, MailDocument(id, entry, start, start.AddDays(7), start.AddDays(14)));
            }
        } else if (kind == "monthly") {
            for (const DateTime kstStart : {month, month.AddMonths(1)}) {
                const DateTime start = kstStart.AddHours(-kKstHours);
                // One millisecond on, so that a month that begins on a Monday keeps both mails.
                const std::int64_t id = ToUnixMilliseconds(start) + 1;
                // The month is added in Korea time, before the shift back to UTC. End and expiry
                // are the same moment, so acquiring a monthly mail wins no extra time.
                const DateTime end = kstStart.AddMonths(1).AddHours(-kKstHours);
                publish(id, MailDocument(id, entry, start, end, end));
            }
        }
    }
}

// Stage 12 gives 8000000000012 for every player; the user id in the path keeps their mails apart.
std::int64_t Mail::StageClearMailId(int stage) {
    return kPersonalMailIdBase + stage;
}

// Holds a broadcast mail for the player while its window is open, so that ClaimMail can still
// issue it afterwards. Personal mails cannot be held.
FunctionReply Functions::AcquireMail(const Call& call) {
    Documents& documents = call.backend.documents;
    const std::optional<std::int64_t> mailId = MailIdOf(call.body);
    if (!mailId || *mailId >= kPersonalMailIdBase) return Refusal(kBadRequest, "invalid_mail_id");
    const std::optional<Found> found = FindMail(documents, call.userId, *mailId);
    if (!found) return Refusal(kNotFound, "mail_not_found");
    if (*mailId < Cursor(documents, call.userId)) return Refusal(kForbidden, "mail_before_cursor");

    const std::string status = ClaimStatus(documents, call.userId, *mailId);
    if (status == kIssued || status == kCompleted) return Refusal(kForbidden, "mail_already_completed");
    // A repeated request succeeds without another look at the dates.
    if (status == kAcquired) return Success(Json::Object({{"mailId", *mailId}, {"alreadyAcquired", true}}));
    if (const std::string why = WhyNot(found->mail, call.now, true); !why.empty()) {
        return Refusal(kForbidden, why);
    }
    SetClaim(documents, call.userId, *mailId, kAcquired);
    return Success(Json::Object({{"mailId", *mailId}, {"alreadyAcquired", false}}));
}

// Issues the rewards of a mail, broadcast or personal. Acquiring it first is not required while
// its window is open.
FunctionReply Functions::ClaimMail(const Call& call) {
    Documents& documents = call.backend.documents;
    const std::optional<std::int64_t> mailId = MailIdOf(call.body);
    if (!mailId) return Refusal(kBadRequest, "invalid_mail_id");
    const std::optional<Found> found = FindMail(documents, call.userId, *mailId);
    if (!found) return Refusal(kNotFound, "mail_not_found");

    const std::string status = ClaimStatus(documents, call.userId, *mailId);
    // Both finished states are settled before the dates are checked, so a lost reply can be
    // repeated even after the mail has expired.
    if (status == kCompleted) return Refusal(kForbidden, "mail_already_completed");
    const Json rewards = RewardsOf(found->mail);
    // An answer that was lost is given again, and nothing is issued twice.
    if (status == kIssued) {
        return Success(Json::Object({{"mailId", *mailId}, {"rewards", rewards}, {"alreadyIssued", true}}));
    }
    const bool personal = *mailId >= kPersonalMailIdBase;
    // A broadcast mail that the player holds may be claimed after its window, until it expires.
    const bool held = personal ? false : status == kAcquired;
    // A mail already held is exempt from the cursor, which may have moved past it since.
    if (!personal && !held && *mailId < Cursor(documents, call.userId)) {
        return Refusal(kForbidden, "mail_before_cursor");
    }
    // Only a held mail skips the window check, and its expiry still counts. A weekly gift acquired
    // on its sixth day can be claimed on its tenth, but one not acquired is then refused as ended.
    if (const std::string why = WhyNot(found->mail, call.now, !held); !why.empty()) {
        return Refusal(kForbidden, why);
    }
    // This comes before the claim is written, so a mail without rewards leaves the claim as it
    // was.
    if (rewards.Size() == 0) return Refusal(kBadRequest, "mail_without_reward");
    SetClaim(documents, call.userId, *mailId, kIssued);
    return Success(Json::Object({{"mailId", *mailId}, {"rewards", rewards}, {"alreadyIssued", false}}));
}

// Closes a claim once its rewards were issued. The mail itself is not looked up, so this works
// after its expiry, and completing twice succeeds again.
FunctionReply Functions::CompleteMailClaim(const Call& call) {
    Documents& documents = call.backend.documents;
    const std::optional<std::int64_t> mailId = MailIdOf(call.body);
    if (!mailId) return Refusal(kBadRequest, "invalid_mail_id");
    const std::string status = ClaimStatus(documents, call.userId, *mailId);
    if (status.empty()) return Refusal(kNotFound, "claim_not_found");
    // No rewards have gone out yet, and ClaimMail would refuse them once the claim was completed.
    if (status == kAcquired) return Refusal(kForbidden, "invalid_claim_status");
    SetClaim(documents, call.userId, *mailId, kCompleted);
    return Success(Json::Object({{"mailId", *mailId}}));
}

FunctionReply Functions::GrantStageClearMails(const Call& call) {
    Documents& documents = call.backend.documents;
    const Json& named = call.body["currentStageIdx"];
    if (!named.IsInteger()) return Refusal(kBadRequest, "invalid_body");
    // The stage that the client names is only its word: the one that counts is in the account's own save.
    const std::optional<Json> save = documents.Get(Documents::Path(Documents::kSaves, call.userId));
    const std::optional<int> saved = save ? Text::ParseInt((*save)["stageIdx"].AsString()) : std::nullopt;
    if (!saved) return Refusal(kForbidden, "no_saved_stage");
    // With 12 in the save, a client that names 50 gets the mails up to stage 12, and one that
    // names 5 gets those up to 5.
    const int stage = std::min(named.AsInt(), *saved);
    const DateTime now = call.now;
    for (const Json& entry : call.backend.mailPack.Items()) {
        if (entry["kind"].AsString() != "stage" || entry["stage"].AsInt() > stage) continue;
        const std::int64_t id = Mail::StageClearMailId(entry["stage"].AsInt());
        // A mail granted before is left alone, so asking again neither renews its expiry nor
        // brings it back under a new id.
        if (documents.Get(PersonalPath(call.userId, id))) continue;
        // An entry that gives no number of days lasts 30.
        const int days = entry["days"].AsInt(30);
        documents.Set(PersonalPath(call.userId, id),
                      MailDocument(id, entry, now, now.AddDays(days), now.AddDays(days)));
    }
    return Success();
}
