/*
 * Shows a store review prompt from info that was requested beforehand, and opens the store page
 * when there is no info or the prompt was not shown.
 */
#include "engine/scene/Timers.h"
#include "game/services/Links.h"
#include "game/services/PluginSystem.h"
#include "kits/Kits.h"

namespace {

constexpr double kReviewSeconds = 120;

}  // namespace

void PluginSystem::RequestReviewInfo() {
    const auto keep = [this](std::optional<ReviewKit::Info> info) { reviewInfo = std::move(info); };
    Kits::Get().review->RequestReviewFlow({this, keep});
}

void PluginSystem::StartReview() {
    onReview = true;
    reviewPeriod.Clear();
    Timers::After(kReviewSeconds, {reviewPeriod, [this] { onReview = false; }});

    if (!reviewInfo) return Links::Open(Links::googleStoreURL);
    const auto onEnded = [](bool shown) {
        if (!shown) Links::Open(Links::googleStoreURL);
    };
    // The exchange empties reviewInfo, so one fetched info serves one launch.
    Kits::Get().review->LaunchReviewFlow(*std::exchange(reviewInfo, std::nullopt), {this, onEnded});
}
