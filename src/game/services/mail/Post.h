#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"

/// One mail that the player can see, with its dates in Korea time.
class Post {
public:
    struct PostReward {
        int type = 0;
        int idx = 0;
        int grade = -1;
        int count = 0;

        bool operator==(const PostReward&) const = default;
    };

    bool isCanReceive = false;
    std::int64_t mailId = 0;
    DateTime startAt;
    DateTime endAt;
    DateTime expireAt;
    std::string title;
    std::string content;
    std::vector<PostReward> rewards;
};

/// Every mail date is compared in Korea time, UTC+9.
namespace MailTimeUtility {

TimeSpan KstOffset();
/// The game clock, which runs in the device's zone, in Korea time.
DateTime GetKstNow();
/// From the device's zone.
DateTime ToKst(DateTime local);
DateTime FromUtcToKst(DateTime utc);

}  // namespace MailTimeUtility
