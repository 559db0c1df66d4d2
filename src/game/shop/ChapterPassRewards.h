#pragma once

#include <vector>

namespace Morvasta {
struct ChapterPassData;
}

/// The chapter pass's sums: each region pays gems for its reached stages, on a free track for everybody and on a pass
/// track for the owners of the region's pass; from the second region on, owning the passes of a region and of the one
/// before it also pays a bonus once.
namespace ChapterPassRewards {

/// The main restaurant's stage, whatever mode is being played.
int MainStage();
/// The region of the main stage; 0 when the stage has no row.
int CurrentRegion();
/// The stages of a region, in table order.
std::vector<int> StagesOf(int region);
/// The region's first stage; 0 without stages.
int FirstStage(int region);
bool IsPassOwned(int region);
/// The pass track's gems for `stage` of a region whose first stage is `first`.
int PassReward(const Morvasta::ChapterPassData& row, int stage, int first);

bool IsNormalReceived(int stage);
bool IsPassReceived(int stage);
bool IsBonusReceived(int region);

/// What the entry panel tells: the gems the passes hold for the stages reached (`now`) and those still ahead (`later`).
struct Outlook {
    int now = 0;
    int later = 0;
};
Outlook OutlookFromStage(int stage);

/// A free reward, a pass reward or a bonus waits in some region.
bool AnyPending();

}  // namespace ChapterPassRewards
