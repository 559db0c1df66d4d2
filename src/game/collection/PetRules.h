#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/data/Config.h"

namespace Morvasta {
struct PetFishRatioData;
struct PetRatioData;
}  // namespace Morvasta

/// The pets' rules: weighted draws, an opening of the pet gacha with its free and correcting draws, the fish cookies
/// of surplus pieces, unlocking a full pet and levelling an unlocked one up.
namespace ProjectUtility {

/// What one opening gave: an entry per pet of each draw (pieces kept, or below zero pieces turned into fish cookies),
/// one fish-cookie amount per draw, and for each entry the draw that gave it (a draw that fills a pet gives two).
struct PetGachaResult {
    std::vector<Config::RewardItemData> first;
    std::vector<int> second;
    std::vector<int> drawOf;
};

/// A row of the group, drawn by its weight; none for an empty group or one whose weights add up to 0.
const Morvasta::PetRatioData* PetGacha(int group);
const Morvasta::PetFishRatioData* PetUpgradeCostGacha(int group);
/// Counts the opening, draws `count` times and applies the pieces and fish cookies. It charges nothing itself.
PetGachaResult PetGachaReward(int clocheIdx, int group, int count, bool isFree);

/// Unlocks a pet that holds all its pieces; anything else is left as it is.
void PetGetUnlock(int petIdx);

/// What a level-up of an unlocked pet came to.
enum class PetLevelUp { Done, NotUnlocked, AtTop, ShortOfCost };
/// Charges the step's fish cookies and raises the pet one level, when it can.
PetLevelUp PetUpgrade(int petIdx);
/// The highest level of a pet grade; 0 when it has no rows.
int PetMaxLevel(int grade);

}  // namespace ProjectUtility
