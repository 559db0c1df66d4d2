/*
 * Answers merge questions from one count of the player's costumes. The CostumeCounts constructor
 * tallies them by grade and design and by grade and part; TargetHolds compares the tally that a
 * grade's recipe asks for with its costume_count, and IngredientHolds turns the question round by
 * gathering what the owned targets take. That gathering reads the player's list again, so the list
 * must not change between construction and the first such question.
 */
#include "game/collection/CostumeMerge.h"

#include <optional>

#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr int kTopGrade = 11;
constexpr int kSameCostume = 1;
constexpr int kSamePart = 2;

using Query = ProjectUtility::CostumeCounts::Query;

std::optional<int> PartOf(int costumeIdx) {
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    return row ? std::optional(row->parts) : std::nullopt;
}

// Null means no merge: grade 11 and up, a grade without a row, or an ingredient type other than
// the two above. Callers can therefore take a type that is not one as the other.
const Morvasta::CostumeMergeData* Recipe(int grade) {
    if (grade >= kTopGrade) return nullptr;
    const auto row = Morvasta::CostumeMerge::GetData(grade);
    if (!row) return nullptr;
    if (row->ingredient_costume_type != kSameCostume && row->ingredient_costume_type != kSamePart) return nullptr;
    return row.Get();
}

// The grade fills the upper 32 bits and the design or part the lower, so grade 4 with 101 gives 4
// * 2^32 + 101. Casting to 32 bits unsigned first keeps a negative number's sign from spilling
// into the grade.
std::uint64_t KeyOf(int grade, int designOrPart) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(grade)) << 32 |
           static_cast<std::uint32_t>(designOrPart);
}

/// Whether a costume of this grade and design is an ingredient of the owned costume's recipe.
bool Serves(const CostumeData& target, const Morvasta::CostumeMergeData& recipe, int ingredientGrade, int ingredientIdx,
            std::optional<int> ingredientPart) {
    if (recipe.costume_type_grade != ingredientGrade) return false;
    if (recipe.ingredient_costume_type == kSameCostume) return target.CostumeIdx == ingredientIdx;
    // The first test keeps two costumes without a table row from passing as the same part, since
    // two empty optionals compare equal.
    return ingredientPart && PartOf(target.CostumeIdx) == ingredientPart;
}

}  // namespace

ProjectUtility::CostumeCounts::CostumeCounts() {
    for (const auto& owned : GameRoot::UserData().CostumeData) {
        // A try-out adds nothing to owned: two kept copies and one try-out give owned 2 and
        // withTryOuts 3. A design without a table row is tallied by design but not by part.
        const int counted = owned->hasExpire ? 0 : 1;
        Count& design = byDesign[KeyOf(owned->CostumeGrade, owned->CostumeIdx)];
        ++design.withTryOuts;
        design.owned += counted;
        if (const std::optional<int> part = PartOf(owned->CostumeIdx)) {
            Count& ofPart = byPart[KeyOf(owned->CostumeGrade, *part)];
            ++ofPart.withTryOuts;
            ofPart.owned += counted;
        }
    }
}

int ProjectUtility::CostumeCounts::Matching(const Morvasta::CostumeMergeData& recipe, int costumeidx,
                                            bool countTryOuts) const {
    const std::unordered_map<std::uint64_t, Count>* counts = &byDesign;
    int designOrPart = costumeidx;
    if (recipe.ingredient_costume_type == kSamePart) {
        const std::optional<int> part = PartOf(costumeidx);
        if (!part) return 0;
        counts = &byPart;
        designOrPart = *part;
    }
    // The grade looked up is the one the recipe takes, not the target's. Where the two agree, an
    // owned target is itself part of the count.
    const auto found = counts->find(KeyOf(recipe.costume_type_grade, designOrPart));
    if (found == counts->end()) return 0;
    return countTryOuts ? found->second.withTryOuts : found->second.owned;
}

bool ProjectUtility::CostumeCounts::TargetHolds(Query query, int grade, int costumeidx) const {
    const auto* recipe = Recipe(grade);
    if (!recipe) return false;
    const bool sameCostume = recipe->ingredient_costume_type == kSameCostume;
    const bool targetIsIngredientGrade = grade == recipe->costume_type_grade;
    const int count = Matching(*recipe, costumeidx, query != Query::Enable);
    switch (query) {
        // A target of the ingredient grade cannot feed its own merge, so one is taken off: with
        // costume_count 2, three matching costumes are needed, or two if the ingredients are of
        // another grade.
        case Query::Enable: return count - (targetIsIngredientGrade ? 1 : 0) >= recipe->costume_count;
        // For the same design with costume_count 2, this holds at a count of 2 when the target is
        // among those counted, and at 1 when it is of another grade: one ingredient is missing
        // either way. For the same part the count is compared as it stands.
        case Query::Insufficient:
            return sameCostume ? count == recipe->costume_count - (targetIsIngredientGrade ? 0 : 1)
                               : count == recipe->costume_count;
        case Query::Sufficient:
            return sameCostume ? count >= recipe->costume_count - (targetIsIngredientGrade ? 0 : 1)
                               : count >= recipe->costume_count;
    }
    return false;
}

bool ProjectUtility::CostumeCounts::IngredientHolds(Query query, int ingredientGrade, int ingredientIdx) const {
    // The ingredients that the owned costumes for which the query holds take, gathered on the first question.
    Served& served = ingredients[static_cast<std::size_t>(query)];
    // Each query has its own slot, indexed by its enum value, so a new query needs a larger array.
    // The slot is filled even through a const object, which matters if one is shared between
    // threads.
    if (!served.gathered) {
        served.gathered = true;
        for (const auto& target : GameRoot::UserData().CostumeData) {
            if (target->hasExpire) continue;
            const auto* recipe = Recipe(target->CostumeGrade);
            if (!recipe || !TargetHolds(query, target->CostumeGrade, target->CostumeIdx)) continue;
            if (recipe->ingredient_costume_type == kSameCostume) {
                served.designs.insert(KeyOf(recipe->costume_type_grade, target->CostumeIdx));
            } else if (const std::optional<int> part = PartOf(target->CostumeIdx)) {
                served.parts.insert(KeyOf(recipe->costume_type_grade, *part));
            }
        }
    }
    if (served.designs.contains(KeyOf(ingredientGrade, ingredientIdx))) return true;
    const std::optional<int> part = PartOf(ingredientIdx);
    return part && served.parts.contains(KeyOf(ingredientGrade, *part));
}

bool ProjectUtility::IsEnableMerge(int grade, int costumeidx) {
    return CostumeCounts().TargetHolds(Query::Enable, grade, costumeidx);
}

bool ProjectUtility::IsInsufficientMerge(int grade, int costumeidx) {
    return CostumeCounts().TargetHolds(Query::Insufficient, grade, costumeidx);
}

bool ProjectUtility::IsSufficientMerge(int grade, int costumeidx) {
    return CostumeCounts().TargetHolds(Query::Sufficient, grade, costumeidx);
}

bool ProjectUtility::IsEnablMergeIngredient(int ingredientGrade, int ingredientIdx) {
    return CostumeCounts().IngredientHolds(Query::Enable, ingredientGrade, ingredientIdx);
}

bool ProjectUtility::IsInsufficientMergeIngredient(int ingredientGrade, int ingredientIdx) {
    return CostumeCounts().IngredientHolds(Query::Insufficient, ingredientGrade, ingredientIdx);
}

bool ProjectUtility::IsSufficientMergeIngredient(int ingredientGrade, int ingredientIdx) {
    return CostumeCounts().IngredientHolds(Query::Sufficient, ingredientGrade, ingredientIdx);
}

// Lists targets by recipe alone, whether or not enough ingredients are owned. Instance ids are not
// compared, so the offered costume can appear among its own targets when its recipe takes its own
// grade.
std::vector<int> ProjectUtility::GetMergeableCostumeIdxWithIngredient(int grade, int costumeIdx) {
    const std::optional<int> part = PartOf(costumeIdx);
    std::vector<int> targets;
    for (const auto& target : GameRoot::UserData().CostumeData) {
        const auto* recipe = Recipe(target->CostumeGrade);
        if (recipe && Serves(*target, *recipe, grade, costumeIdx, part)) targets.push_back(target->Idx);
    }
    return targets;
}
