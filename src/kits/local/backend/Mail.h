#pragma once

#include <cstdint>

#include "core/DateTime.h"
#include "core/Json.h"

class Documents;

/// The mails of the built-in back end. A content pack lists them: "weekly" and "monthly" mails, which every player
/// may take in their week or month, and "stage" mails, which a player is given on reaching their stage.
namespace Mail {

constexpr const char* kBroadcastMails = "MAIL_BROADCAST/current/mails";

DateTime KstNow(DateTime utcNow);
/// Writes the broadcast mails of this week and month and of the next, unless they are there already.
void Publish(Documents& documents, const Json& pack, DateTime utcNow);
std::int64_t StageClearMailId(int stage);

}  // namespace Mail
