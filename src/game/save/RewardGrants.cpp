#include "game/save/RewardGrants.h"

#include <utility>
#include <vector>

#include "core/Format.h"
#include "core/Log.h"

namespace {

using Page = std::pair<Config::RewardType, RewardGrants::Grant>;

/// Filled while the program starts, read-only afterwards.
std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

}  // namespace

bool RewardGrants::Add(Config::RewardType type, Grant grant) {
    Pages().emplace_back(type, grant);
    return true;
}

RewardGrants::Grant RewardGrants::Find(Config::RewardType type) {
    Grant found = nullptr;
    for (const auto& [pageType, grant] : Pages()) {
        if (pageType != type) continue;
        // Two grants of one type would pay it twice, or the wrong one.
        if (found) Log::Error(Format("The reward type {0} has two grants", static_cast<int>(type)));
        found = grant;
    }
    return found;
}
