/*
 * Keeps the list of mails the player can see, built from two live queries, one for broadcast and
 * one for personal mails, and from the player's claim documents. GetMailList reads the player's
 * cursor and starts the listeners; each snapshot is stored and leads through RebuildMailList to
 * ApplyClaims, which builds mailList afresh. A one-second timer drops mails that run out of time
 * and rebuilds when a date in the stored snapshots is passed. Code here that adds or removes mails
 * ends in ListChanged, which updates the notification and raises OnMailListUpdated only if the
 * list's hash differs. StopBroadcastListener resets the state tied to the player but leaves
 * mailList, which ClearMails empties.
 */
#include "game/services/mail/VtMailProp.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Text.h"
#include "engine/Time.h"
#include "engine/scene/Timers.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/PluginSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/Kits.h"

namespace {

constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr double kVisibilityRefreshSeconds = 1;

std::string UserStatePath(const std::string& uid) {
    return std::string(VtMailProp::UserStateCollection) + "/" + uid;
}

std::optional<std::int64_t> ParseId(std::string_view text) {
    return Text::ParseInt64(text);
}

/// An integer from a number or a decimal text. A number with a fraction, or beyond 64 bits, is none.
std::int64_t ToInt64(const Json& value, std::int64_t fallback) {
    if (value.IsInteger()) return value.AsInt64();
    if (value.IsNumber()) {
        // This is 2 to the 63rd, one past the largest 64-bit integer, which a double cannot hold
        // exactly. The strict comparisons keep the cast within range and also turn away
        // infinities, while NaN already fails the comparison with its truncation. So 12.0 gives
        // 12, and 12.5 gives the fallback.
        constexpr double kBeyond = 9223372036854775808.0;
        const double number = value.AsDouble();
        const bool whole = number == std::trunc(number) && number > -kBeyond && number < kBeyond;
        return whole ? static_cast<std::int64_t>(number) : fallback;
    }
    if (value.IsString()) return ParseId(Text::Trim(value.AsString())).value_or(fallback);
    return fallback;
}

/// A store timestamp is UTC; a text without a zone is the device's time.
std::optional<DateTime> ReadDate(const Json& value) {
    if (const std::optional<DateTime> utc = DocumentField::ReadTimestamp(value)) {
        return MailTimeUtility::FromUtcToKst(*utc);
    }
    if (!value.IsString()) return std::nullopt;
    const std::optional<DateTime> local = DateTime::Parse(value.AsString());
    if (!local) return std::nullopt;
    return MailTimeUtility::ToKst(*local);
}

bool IsBlank(const std::string& text) {
    return Text::Trim(text).empty();
}

// Tries the player's language, then English, then the string table under the index key. Blank text
// counts as missing at each step, so a map entry of spaces still falls through to the next source.
std::string ResolveLocalizedText(const Json& fields, std::string_view mapKey, std::string_view indexKey) {
    const std::string code = EnumName(PlayerLanguage());
    const Json& map = fields[mapKey];
    if (map.IsObject()) {
        if (const std::string text = map[code].AsString(); !IsBlank(text)) return text;
        if (code != "en") {
            if (const std::string text = map["en"].AsString(); !IsBlank(text)) return text;
        }
    }
    if (const std::string key = fields[indexKey].AsString(); !IsBlank(key)) {
        const std::string text = LocalizeExtention::GetString(key);
        // A table text that begins with this marker is treated as no text, so the marker never
        // reaches the mail.
        if (!IsBlank(text) && !text.starts_with("empty!!")) return text;
    }
    return "";
}

void HavePost(GameNotificationSystem& system) {
    system.ChangeOnceNotification(GameNotificationSystem::NotificationCategory::HavePost,
                                  !GameRoot::PluginSystem().MailProp.MailList().empty());
}
// Exists for its initializer, which registers the rule while the program's globals are set up.
const bool kRegistered =
    GameNotificationSystem::RuleBook::Add(GameNotificationSystem::NotificationCategory::HavePost, HavePost);

}  // namespace

TimeSpan MailTimeUtility::KstOffset() {
    // A fixed offset is enough, since Korea keeps no daylight saving time.
    return TimeSpan::FromHours(9);
}

DateTime MailTimeUtility::GetKstNow() {
    return ToKst(TimeSystem::GetCurTime());
}

DateTime MailTimeUtility::ToKst(DateTime local) {
    // Goes through UTC: on a device at UTC+2, 10:00 becomes 08:00 UTC and then 17:00 in Korea.
    return FromUtcToKst(local - Time::DeviceUtcOffset());
}

DateTime MailTimeUtility::FromUtcToKst(DateTime utc) {
    return utc + KstOffset();
}

void VtMailProp::GetMailList(Callback<bool> onComplete) {
    if (!MvPlatformLoginProp::CurrentUser()) {
        StopMailListener();
        ClearMails();
        return onComplete(false);
    }
    const std::string uid = MvPlatformLoginProp::UserId();
    const auto read = [this, uid, onComplete](const DocumentStoreKit::Read& state) {
        if (!state.succeeded) return onComplete(false);
        // A player without a state document, or whose cursor is not a number, gets cursor 0, so
        // the broadcast query then takes mails from id 0 up.
        const Json& cursor = state.fields ? (*state.fields)["LAST_MAIL_CHECK_TIME"] : Json();
        const auto listened = [this, onComplete](bool success) {
            if (success) TryGrantStageClearMails();
            onComplete(success);
        };
        StartOrRefreshBroadcastListener(uid, cursor.IsNumber() ? ToInt64(cursor, 0) : 0, {this, listened});
        RetryPendingCompletions();
    };
    Kits::Get().documents->Get(UserStatePath(uid), {this, read});
}

void VtMailProp::StartOrRefreshBroadcastListener(const std::string& uid, std::int64_t cursor,
                                                 Callback<bool> onComplete) {
    // The same player and cursor keep the running listeners, and the caller hears success at once
    // with no new read. A changed cursor starts both queries again.
    if (!listeningUid.empty() && listeningUid == uid && listeningCursor == cursor) return onComplete(true);
    // Must come before the two assignments below, because it clears both fields.
    StopBroadcastListener();
    listeningUid = uid;
    listeningCursor = cursor;

    // Only the first report reaches the caller.
    const auto report = std::make_shared<Callback<bool>>(std::move(onComplete));
    // Both listeners share this closure, and it runs for each snapshot from either of them. The
    // caller may therefore hear back when only one query has answered; the other fills in its
    // mails on a later rebuild.
    const auto rebuild = [this, uid, report] {
        RebuildMailList(uid, {this, [this, report](bool success) {
                                  // Runs even when the claims could not be read, so the mails
                                  // already listed still expire on time.
                                  ScheduleVisibilityRefresh();
                                  report->CallOnce(success);
                              }});
    };
    using Filter = DocumentQuery::Filter;
    const DocumentQuery broadcast{BroadcastCollection,
                                  {{.field = "STATUS", .value = "published"},
                                   {.field = "MAIL_ID", .test = Filter::Test::AtLeast, .value = cursor}}};
    Kits::Get().documents->Listen(broadcast, {listeners, [this, rebuild](const DocumentStoreKit::Snapshot& snapshot) {
                                                  latestMailSnapshot = snapshot;
                                                  rebuild();
                                              }});
    const DocumentQuery personal{UserStatePath(uid) + "/" + PersonalMailsCollection,
                                 {{.field = "STATUS", .value = "published"}}};
    Kits::Get().documents->Listen(personal, {listeners, [this, rebuild](const DocumentStoreKit::Snapshot& snapshot) {
                                                 latestPersonalSnapshot = snapshot;
                                                 rebuild();
                                             }});
}

void VtMailProp::RebuildMailList(const std::string& uid, Callback<bool> onComplete) {
    const auto claims = [this, onComplete](const std::optional<DocumentStoreKit::Snapshot>& claims) {
        // A failed read leaves the old list standing rather than showing mails whose claims are
        // unknown.
        if (!claims) return onComplete(false);
        ApplyClaims(*claims, onComplete);
    };
    Kits::Get().documents->Query({UserStatePath(uid) + "/claims"}, {perUser, claims});
}

void VtMailProp::ApplyClaims(const std::vector<Document>& claims, Callback<bool> onComplete) {
    std::set<std::int64_t> hidden;
    std::set<std::int64_t> acquired;
    for (const Document& claim : claims) {
        // A claim document is named by its mail's id, so "42" belongs to mail 42; names that are
        // not numbers are passed over.
        const std::optional<std::int64_t> id = ParseId(claim.id);
        if (!id) continue;
        const std::string status = claim.fields["STATUS"].AsString();
        // Completed and issued mails leave the list. An acquired one stays, and may be shown past
        // its end date until it expires.
        if (status == "completed" || status == "issued") hidden.insert(*id);
        if (status == "acquired") acquired.insert(*id);
    }
    // Both updates must precede AppendSnapshotMails, because IsVisible reads lastAcquiredIds. The
    // ids are merged rather than replaced, so one already known stays even if this read does not
    // show it.
    for (const std::int64_t id : hidden) lastAcquiredIds.erase(id);
    lastAcquiredIds.insert(acquired.begin(), acquired.end());

    mailList.clear();
    textLanguage = PlayerLanguage();
    std::vector<std::int64_t> toAcquire;
    if (latestMailSnapshot) AppendSnapshotMails(*latestMailSnapshot, hidden, toAcquire);
    if (latestPersonalSnapshot) AppendSnapshotMails(*latestPersonalSnapshot, hidden, toAcquire);
    // The highest id comes first; on equal ids the stable sort keeps the broadcast mail ahead of
    // the personal one.
    std::ranges::stable_sort(mailList, std::greater{}, &Post::mailId);
    ListChanged();
    onComplete(true);
    // Sent last, so the list is announced and the caller answered without waiting for the server.
    RequestAcquire(std::move(toAcquire));
}

void VtMailProp::AppendSnapshotMails(const std::vector<Document>& documents, const std::set<std::int64_t>& hiddenIds,
                                     std::vector<std::int64_t>& toAcquire) {
    const DateTime now = MailTimeUtility::GetKstNow();
    for (const Document& document : documents) {
        std::optional<Post> post = CreatePost(document.fields, hiddenIds);
        if (!post) continue;
        const std::int64_t id = post->mailId;
        const bool inAcquireWindow = post->startAt <= now && now <= post->endAt && now < post->expireAt;
        mailList.push_back(std::move(*post));
        // The insert stands last on purpose: it marks the id only when the other tests pass, and
        // it fails if the id is already marked, so repeated rebuilds do not ask again. Ids from
        // StageClearMailIdBase up are not acquired here.
        if (id < StageClearMailIdBase && !lastAcquiredIds.contains(id) && inAcquireWindow &&
            acquiringIds.insert(id).second) {
            toAcquire.push_back(id);
        }
    }
}

std::optional<Post> VtMailProp::CreatePost(const Json& fields, const std::set<std::int64_t>& hiddenIds) const {
    Post post;
    post.mailId = ToInt64(fields["MAIL_ID"], 0);
    if (post.mailId < 1 || hiddenIds.contains(post.mailId)) return std::nullopt;
    const DateTime now = MailTimeUtility::GetKstNow();
    // Unreadable dates count against the mail: a missing expiry hides it outright, and a missing
    // start or end hides it unless it was already acquired.
    post.startAt = ReadDate(fields["STDT"]).value_or(DateTime::MaxValue());
    post.endAt = ReadDate(fields["EDDT"]).value_or(DateTime::MinValue());
    post.expireAt = ReadDate(fields["EXPIRE_DT"]).value_or(DateTime::MinValue());
    if (!IsVisible(post, now)) return std::nullopt;

    post.title = ResolveLocalizedText(fields, "TITLE", "TITLE_IDX");
    post.content = ResolveLocalizedText(fields, "MESSAGE", "MESSAGE_IDX");
    for (const Json& entry : fields["REWARD"].Items()) {
        if (!entry.IsObject()) continue;
        const Post::PostReward reward{.type = static_cast<int>(ToInt64(entry["TYPE"], 0)),
                                      .idx = static_cast<int>(ToInt64(entry["IDX"], 0)),
                                      .grade = static_cast<int>(ToInt64(entry["GRADE"], -1)),
                                      .count = static_cast<int>(ToInt64(entry["COUNT"], 0))};
        // Entries without a type or count of at least 1 are dropped.
        if (reward.type >= 1 && reward.count >= 1) post.rewards.push_back(reward);
    }
    // A mail with no usable reward is still listed for its text, but cannot be claimed.
    post.isCanReceive = !post.rewards.empty();
    return post;
}

// A Post holds only the texts already chosen, so the other language comes from the stored
// snapshots, without a new request. A mail found in neither snapshot keeps its old texts.
void VtMailProp::RefreshTexts() {
    const Config::Language language = PlayerLanguage();
    if (language == textLanguage) return;
    textLanguage = language;
    for (Post& post : mailList) {
        for (const auto* snapshot : {&latestMailSnapshot, &latestPersonalSnapshot}) {
            if (!*snapshot) continue;
            const auto document = std::ranges::find_if(**snapshot, [&post](const Document& each) {
                return ToInt64(each.fields["MAIL_ID"], 0) == post.mailId;
            });
            if (document == (*snapshot)->end()) continue;
            post.title = ResolveLocalizedText(document->fields, "TITLE", "TITLE_IDX");
            post.content = ResolveLocalizedText(document->fields, "MESSAGE", "MESSAGE_IDX");
            break;
        }
    }
}

bool VtMailProp::IsVisible(const Post& post, DateTime now) const {
    // Start and end are inclusive, while expiry is not. For a mail that runs from day 1 to day 10
    // and expires on day 20, day 15 shows it only if it was acquired, and at the moment of expiry
    // it goes for everyone.
    if (post.expireAt <= now) return false;
    return lastAcquiredIds.contains(post.mailId) || (post.startAt <= now && now <= post.endAt);
}

bool VtMailProp::PurgeInvisibleMails(bool notify) {
    const DateTime now = MailTimeUtility::GetKstNow();
    if (std::erase_if(mailList, [&](const Post& post) { return !IsVisible(post, now); }) == 0) return false;
    ListChanged(notify);
    return true;
}

void VtMailProp::ScheduleVisibilityRefresh() {
    // The list has just been rebuilt, so boundaries up to now are already reflected in it.
    lastVisibilityCheckKst = MailTimeUtility::GetKstNow();
    PurgeInvisibleMails(true);
    if (visibilityRefreshRunning) return;
    visibilityRefreshRunning = true;
    // On the device's own clock, which goes on while the game is slowed or stopped.
    Timers::EveryUnscaled(kVisibilityRefreshSeconds, {visibilityRefresh, [this] {
                                                          // With no player listened for, the timer ends itself
                                                          // and lowers the flag, so a later call can start it
                                                          // again.
                                                          if (listeningUid.empty()) {
                                                              visibilityRefresh.Clear();
                                                              visibilityRefreshRunning = false;
                                                              return;
                                                          }
                                                          RefreshMailVisibility();
                                                      }});
}

void VtMailProp::RefreshMailVisibility() {
    try {
        // Purging can only remove mails; one whose start has arrived needs the rebuild that
        // follows.
        PurgeInvisibleMails(true);
        TryRebuildIfVisibilityBoundaryPassed();
    } catch (const std::exception& error) {
        Log::Warning(std::string("The mail list could not be refreshed: ") + error.what());
    }
}

void VtMailProp::TryRebuildIfVisibilityBoundaryPassed() {
    if (listeningUid.empty()) return;
    const DateTime now = MailTimeUtility::GetKstNow();
    // With no earlier check, the search starts from now. It looks only for later dates, so this
    // pass rebuilds nothing.
    const DateTime since = lastVisibilityCheckKst == DateTime::MinValue() ? now : lastVisibilityCheckKst;
    const std::optional<DateTime> boundary = NextVisibilityBoundary(since);
    // Moved on before the rebuild, so each boundary triggers once. If the last check was at
    // 11:59:59.5 and now is 12:00:00.5, a mail starting at 12:00 causes a rebuild, and the next
    // check begins after it.
    lastVisibilityCheckKst = now;
    if (boundary && *boundary <= now) RebuildMailList(listeningUid, {});
}

// Searches the raw documents rather than mailList, since a mail that has not started yet is absent
// from the list. The earliest date is enough, because a rebuild tests every mail anew.
std::optional<DateTime> VtMailProp::NextVisibilityBoundary(DateTime since) const {
    std::optional<DateTime> next;
    const auto consider = [&](const Json& value) {
        // An unreadable date becomes the minimum, which is never later than `since`, so it is
        // ignored.
        const DateTime date = ReadDate(value).value_or(DateTime::MinValue());
        if (date > since && (!next || date < *next)) next = date;
    };
    for (const auto* snapshot : {&latestMailSnapshot, &latestPersonalSnapshot}) {
        if (!*snapshot) continue;
        for (const Document& document : **snapshot) {
            // Start and end no longer affect an acquired mail, so only its expiry counts as a
            // boundary.
            if (!lastAcquiredIds.contains(ToInt64(document.fields["MAIL_ID"], 0))) {
                consider(document.fields["STDT"]);
                consider(document.fields["EDDT"]);
            }
            consider(document.fields["EXPIRE_DT"]);
        }
    }
    return next;
}

// An FNV-style hash that folds in whole 64-bit values, in list order. It covers ids, end and
// expiry dates and reward counts, so a change of text alone does not alter it.
std::uint64_t VtMailProp::ComputeMailListHash(const std::vector<Post>& posts) {
    std::uint64_t hash = kFnvOffsetBasis;
    const auto fold = [&hash](std::int64_t value) { hash = (hash ^ static_cast<std::uint64_t>(value)) * kFnvPrime; };
    for (const Post& post : posts) {
        fold(post.mailId);
        fold(post.endAt.Ticks());
        fold(post.expireAt.Ticks());
        fold(static_cast<std::int64_t>(post.rewards.size()));
    }
    return hash;
}

void VtMailProp::ListChanged(bool notify) {
    UpdateNotification();
    const std::uint64_t hash = ComputeMailListHash(mailList);
    if (hash == lastMailListHash) return;
    // Stored even when the change is not announced, so a silent purge is not reported by a later
    // call that finds the same list.
    lastMailListHash = hash;
    if (notify) OnMailListUpdated();
}

void VtMailProp::UpdateNotification() {
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::HavePost);
}

void VtMailProp::StopMailListener() {
    StopBroadcastListener();
}

void VtMailProp::StopBroadcastListener() {
    listeners.Clear();
    visibilityRefresh.Clear();
    visibilityRefreshRunning = false;
    latestMailSnapshot.reset();
    latestPersonalSnapshot.reset();
    // The empty uid is also the sign to the timer and the boundary check that nobody is being
    // listened for.
    listeningUid.clear();
    listeningCursor = -1;
    lastVisibilityCheckKst = DateTime::MinValue();
    lastAcquiredIds.clear();
    acquiringIds.clear();
    // Ends a claims read still in flight, which could otherwise fill the list for the player who
    // has just left.
    perUser.Clear();
    grantStageClearMail.Clear();
}

void VtMailProp::DiscardStaleMails() {
    StopBroadcastListener();
    ClearMails();
}

void VtMailProp::ClearMails() {
    mailList.clear();
    ListChanged();
}

void VtMailProp::DropMail(std::int64_t mailId) {
    // Takes the mail out at once, without waiting for a snapshot; an id not in the list changes
    // nothing and announces nothing.
    if (std::erase_if(mailList, [mailId](const Post& post) { return post.mailId == mailId; }) > 0) ListChanged();
}
