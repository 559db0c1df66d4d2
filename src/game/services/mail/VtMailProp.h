#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Signal.h"
#include "game/data/ConfigEnums.h"
#include "game/services/mail/Post.h"
#include "kits/DocumentStoreKit.h"

/// The mail box: the mails of everyone and the player's own, as the document store holds them, less those that are
/// taken or out of their time. Claims grant each mail's rewards once and confirm the receipt to the server.
class VtMailProp : public Tracked {
public:
    static constexpr const char* BroadcastCollection = "MAIL_BROADCAST/current/mails";
    static constexpr const char* UserStateCollection = "MAIL_USER_STATE";
    static constexpr const char* PersonalMailsCollection = "mails";
    static constexpr std::int64_t StageClearMailIdBase = 8'000'000'000'000;
    static constexpr float MailRequestTimeoutSeconds = 20;

    struct MailRequest {
        std::int64_t mailId = 0;
    };
    struct MailApiResponse {
        bool success = false;
        std::int64_t mailId = 0;
        std::vector<Post::PostReward> rewards;
        std::string error;
        bool alreadyIssued = false;
        bool alreadyAcquired = false;
    };
    struct GrantStageClearMailRequest {
        int currentStageIdx = 0;
    };
    struct GrantStageClearMailResponse {
        bool success = false;
        std::string error;
    };

    // The list (VtMailProp.cpp)
    /// Reads the player's cursor and listens for their mails; `onComplete` may be empty.
    void GetMailList(Callback<bool> onComplete = {});
    const std::vector<Post>& MailList() const { return mailList; }
    /// Drops mails whose time is over, and reads the list again when a mail's time has come.
    void RefreshMailVisibility();
    /// The same drop, unannounced.
    void DiscardInvisibleMails() { PurgeInvisibleMails(false); }
    /// Writes the mails' titles and texts again in the player's language, when it changed since they were read.
    void RefreshTexts();
    /// Forgets the player, and keeps the list.
    void StopMailListener();
    /// Forgets the player and the list.
    void DiscardStaleMails();
    /// Raised when the visible list changes.
    Signal<> OnMailListUpdated;

    // Claims (VtMailPropClaims.cpp)
    /// Tells `onComplete` once whether the rewards were granted and the receipt confirmed.
    void ClaimMail(const Post& post, Callback<bool> onComplete);
    void TryGrantStageClearMails();
    bool CanRequestStageClearMailGrant() const;
    void RequestAcquire(std::vector<std::int64_t> mailIds);
    void RetryPendingCompletions();
    void DropMail(std::int64_t mailId);
    static void GiveRewards(const std::vector<Post::PostReward>& rewards);

    static std::uint64_t ComputeMailListHash(const std::vector<Post>& posts);
    /// The last moment at which the stage-clear mails are asked for; none while they always are.
    static std::optional<DateTime> StageClearMailExpireKst();
    static bool IsPermanentCompletionError(std::string_view error);
    static bool ShouldDropMailOnClaimError(std::string_view error);
    static std::optional<MailApiResponse> ParseMailApiResponse(std::string_view body);

private:
    struct Snapshot {
        std::vector<Document> documents;
    };

    void StartOrRefreshBroadcastListener(const std::string& uid, std::int64_t cursor, Callback<bool> onComplete);
    void StopBroadcastListener();
    void RebuildMailList(const std::string& uid, Callback<bool> onComplete);
    void ApplyClaims(const std::vector<Document>& claims, Callback<bool> onComplete);
    void AppendSnapshotMails(const std::vector<Document>& documents, const std::set<std::int64_t>& hiddenIds,
                             std::vector<std::int64_t>& toAcquire);
    std::optional<Post> CreatePost(const Json& fields, const std::set<std::int64_t>& hiddenIds) const;
    bool IsVisible(const Post& post, DateTime now) const;
    bool PurgeInvisibleMails(bool notify);
    void ScheduleVisibilityRefresh();
    void TryRebuildIfVisibilityBoundaryPassed();
    std::optional<DateTime> NextVisibilityBoundary(DateTime since) const;
    void ListChanged(bool notify = true);
    void UpdateNotification();
    void ClearMails();

    void ClaimWithToken(Post post, std::string idToken, Callback<bool> onComplete);
    void CompleteClaim(Post post, std::string idToken, Callback<bool> onComplete);
    void RetryCompletion(std::int64_t mailId, std::string idToken);
    void PostMailRequest(std::string_view function, std::int64_t mailId, const std::string& idToken,
                         Callback<std::optional<MailApiResponse>> onComplete);

    std::vector<Post> mailList;
    /// The language of the mails' texts.
    Config::Language textLanguage = Config::Language::en;
    /// Holds the two listeners: clearing it stops them.
    Scope listeners;
    std::string listeningUid;
    std::int64_t listeningCursor = -1;
    std::optional<std::vector<Document>> latestMailSnapshot;
    std::optional<std::vector<Document>> latestPersonalSnapshot;
    Scope visibilityRefresh;
    bool visibilityRefreshRunning = false;
    Scope grantStageClearMail;
    std::uint64_t lastMailListHash = 0;
    DateTime lastVisibilityCheckKst = DateTime::MinValue();
    std::set<std::int64_t> lastAcquiredIds;
    std::set<std::int64_t> acquiringIds;
    /// Ends the per-user requests in flight when the player changes.
    Scope perUser;
};
