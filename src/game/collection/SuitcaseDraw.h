#pragma once

#include <memory>
#include <vector>

struct CostumeData;

/// The costume box draw. A box has two keys: the offer opened (its `ShopSuitCase` row, the shop box key), which
/// counts the openings that bring a guaranteed grade due, and the box itself (its `Suitcase` row, the box key), whose
/// experience sets its level and the level the grade weights.
namespace ProjectUtility {

/// Draws `count` costumes from the box and grants them. `fixedList` gets the positions drawn at a guaranteed grade.
std::vector<std::shared_ptr<CostumeData>> GetRandomGachaList(int ShopBoxIdx, int boxIdx, int count,
                                                             std::vector<int>& fixedList);
/// The level of a box key; `exp` is the experience gathered within it, or -1 at the top level.
int GetSuitcaseLevel(int suitcaseIdx, int& exp);

}  // namespace ProjectUtility

namespace Morvasta::SuitcaseExtention {

/// One costume of the box, not granted: at `fixedGrade` when that is 1 or more, else at a grade drawn by the weights
/// of the box's level. `RandSeed` 1 or more reseeds the shared generator first.
std::shared_ptr<CostumeData> RandomBoxGacha(int boxIdx, int fixedGrade, int RandSeed);

}  // namespace Morvasta::SuitcaseExtention
