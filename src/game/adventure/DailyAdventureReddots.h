#pragma once

/// What lights the daily adventure's red dots: an upgrade the run's money pays for, and a quest or ladder step to
/// claim.
namespace DailyAdventureReddots {

bool AnyUpgradeAffordable();
bool AnyQuestClaimable();

}  // namespace DailyAdventureReddots
