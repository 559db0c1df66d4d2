#pragma once

#include <string_view>

#include "core/Lifetime.h"

/// What nothing may open over on its own: a mini game's page, a run of the daily adventure, a tutorial and a story.
/// The stage's entries, the content introductions and the offers that open on their own trigger wait while one of
/// them stands, and come once it has ended (`InGameSystem::QueueEntry` holds them).
namespace PlayGuard {

/// A page that derives from this holds back everything that would open over it while it is open: a mini game's page,
/// whose run is timed.
class Page {
public:
    virtual ~Page() = default;
};

/// What stands now ("tutorial", "story", "mini game", "adventure run"), or empty when nothing does.
std::string_view Holding();
inline bool Holds() {
    return !Holding().empty();
}
/// Runs `then` once nothing stands: at once when that is so already, else on the first frame after it has ended.
void WhenFree(Callback<> then);

}  // namespace PlayGuard
