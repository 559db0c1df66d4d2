#pragma once

#include <vector>

/// Which owned costumes can be merged into the next grade, and which would help. A target is named by its grade and
/// design (`CostumeIdx`), not by an owned copy; nothing here changes the player's costumes.
namespace ProjectUtility {

// A target of this grade and design
/// can merge now; try-outs do not count as ingredients.
bool IsEnableMerge(int grade, int costumeidx);
/// lacks exactly one ingredient (same design), or has exactly enough costumes of its part (same part).
bool IsInsufficientMerge(int grade, int costumeidx);
/// lacks at most one ingredient (same design), or has enough costumes of its part (same part).
bool IsSufficientMerge(int grade, int costumeidx);

// A costume of this grade and design would serve an owned costume (not a try-out) that
/// can merge now,
bool IsEnablMergeIngredient(int ingredientGrade, int ingredientIdx);
/// would then have all it needs,
bool IsInsufficientMergeIngredient(int ingredientGrade, int ingredientIdx);
/// or lacks at most that one.
bool IsSufficientMergeIngredient(int ingredientGrade, int ingredientIdx);

/// The instance ids of the owned costumes, try-outs too, whose merge takes such a costume, in the owned order.
std::vector<int> GetMergeableCostumeIdxWithIngredient(int grade, int costumeIdx);

}  // namespace ProjectUtility
