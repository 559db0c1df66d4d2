#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Morvasta {
struct CostumeMergeData;
}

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

/// The owned costumes counted once by grade, design and part, for asking about many targets or ingredients at a
/// time: each question is then answered at once, however many costumes the player has. Good until the costumes
/// change. The functions above ask one of their own.
class CostumeCounts {
public:
    /// Can merge now, lacks exactly what is said above, or lacks at most that.
    enum class Query { Enable, Insufficient, Sufficient };

    CostumeCounts();

    /// Of a target of this grade and design.
    bool TargetHolds(Query query, int grade, int costumeidx) const;
    /// Whether a costume of this grade and design would serve an owned costume (not a try-out) of which the query
    /// holds.
    bool IngredientHolds(Query query, int ingredientGrade, int ingredientIdx) const;
    /// The owned costumes at the recipe's grade that match the target's design or part.
    int Matching(const Morvasta::CostumeMergeData& recipe, int costumeidx, bool countTryOuts) const;

private:
    struct Count {
        int owned = 0;
        int withTryOuts = 0;
    };
    struct Served {
        bool gathered = false;
        std::unordered_set<std::uint64_t> designs;
        std::unordered_set<std::uint64_t> parts;
    };
    std::unordered_map<std::uint64_t, Count> byDesign;
    std::unordered_map<std::uint64_t, Count> byPart;
    mutable std::array<Served, 3> ingredients;
};

/// The instance ids of the owned costumes, try-outs too, whose merge takes such a costume, in the owned order.
std::vector<int> GetMergeableCostumeIdxWithIngredient(int grade, int costumeIdx);

}  // namespace ProjectUtility
