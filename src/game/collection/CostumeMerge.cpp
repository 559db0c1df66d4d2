#include "game/collection/CostumeMerge.h"

#include <optional>

#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr int kTopGrade = 11;
constexpr int kSameCostume = 1;
constexpr int kSamePart = 2;

enum class Query { Enable, Insufficient, Sufficient };

std::optional<int> PartOf(int costumeIdx) {
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    return row ? std::optional(row->parts) : std::nullopt;
}

const Morvasta::CostumeMergeData* Recipe(int grade) {
    if (grade >= kTopGrade) return nullptr;
    const auto row = Morvasta::CostumeMerge::GetData(grade);
    if (!row) return nullptr;
    if (row->ingredient_costume_type != kSameCostume && row->ingredient_costume_type != kSamePart) return nullptr;
    return row.Get();
}

/// The owned costumes at the recipe's grade that match the target's design or part.
int CountMatching(const Morvasta::CostumeMergeData& recipe, int costumeidx, bool countTryOuts) {
    const std::optional<int> part = recipe.ingredient_costume_type == kSamePart ? PartOf(costumeidx) : std::nullopt;
    int count = 0;
    for (const auto& owned : GameRoot::UserData().CostumeData) {
        if (owned->CostumeGrade != recipe.costume_type_grade) continue;
        if (owned->hasExpire && !countTryOuts) continue;
        const bool matches = recipe.ingredient_costume_type == kSameCostume ? owned->CostumeIdx == costumeidx
                                                                            : part && PartOf(owned->CostumeIdx) == part;
        if (matches) ++count;
    }
    return count;
}

bool TargetHolds(Query query, int grade, int costumeidx) {
    const auto* recipe = Recipe(grade);
    if (!recipe) return false;
    const bool sameCostume = recipe->ingredient_costume_type == kSameCostume;
    const bool targetIsIngredientGrade = grade == recipe->costume_type_grade;
    const int count = CountMatching(*recipe, costumeidx, query != Query::Enable);
    switch (query) {
        case Query::Enable: return count - (targetIsIngredientGrade ? 1 : 0) >= recipe->costume_count;
        case Query::Insufficient:
            return sameCostume ? count == recipe->costume_count - (targetIsIngredientGrade ? 0 : 1)
                               : count == recipe->costume_count;
        case Query::Sufficient:
            return sameCostume ? count >= recipe->costume_count - (targetIsIngredientGrade ? 0 : 1)
                               : count >= recipe->costume_count;
    }
    return false;
}

/// Whether a costume of this grade and design is an ingredient of the owned costume's recipe.
bool Serves(const CostumeData& target, const Morvasta::CostumeMergeData& recipe, int ingredientGrade, int ingredientIdx,
            std::optional<int> ingredientPart) {
    if (recipe.costume_type_grade != ingredientGrade) return false;
    if (recipe.ingredient_costume_type == kSameCostume) return target.CostumeIdx == ingredientIdx;
    return ingredientPart && PartOf(target.CostumeIdx) == ingredientPart;
}

bool IngredientHolds(Query query, int ingredientGrade, int ingredientIdx) {
    const std::optional<int> part = PartOf(ingredientIdx);
    for (const auto& target : GameRoot::UserData().CostumeData) {
        if (target->hasExpire) continue;
        const auto* recipe = Recipe(target->CostumeGrade);
        if (!recipe || !Serves(*target, *recipe, ingredientGrade, ingredientIdx, part)) continue;
        if (TargetHolds(query, target->CostumeGrade, target->CostumeIdx)) return true;
    }
    return false;
}

}  // namespace

bool ProjectUtility::IsEnableMerge(int grade, int costumeidx) {
    return TargetHolds(Query::Enable, grade, costumeidx);
}

bool ProjectUtility::IsInsufficientMerge(int grade, int costumeidx) {
    return TargetHolds(Query::Insufficient, grade, costumeidx);
}

bool ProjectUtility::IsSufficientMerge(int grade, int costumeidx) {
    return TargetHolds(Query::Sufficient, grade, costumeidx);
}

bool ProjectUtility::IsEnablMergeIngredient(int ingredientGrade, int ingredientIdx) {
    return IngredientHolds(Query::Enable, ingredientGrade, ingredientIdx);
}

bool ProjectUtility::IsInsufficientMergeIngredient(int ingredientGrade, int ingredientIdx) {
    return IngredientHolds(Query::Insufficient, ingredientGrade, ingredientIdx);
}

bool ProjectUtility::IsSufficientMergeIngredient(int ingredientGrade, int ingredientIdx) {
    return IngredientHolds(Query::Sufficient, ingredientGrade, ingredientIdx);
}

std::vector<int> ProjectUtility::GetMergeableCostumeIdxWithIngredient(int grade, int costumeIdx) {
    const std::optional<int> part = PartOf(costumeIdx);
    std::vector<int> targets;
    for (const auto& target : GameRoot::UserData().CostumeData) {
        const auto* recipe = Recipe(target->CostumeGrade);
        if (recipe && Serves(*target, *recipe, grade, costumeIdx, part)) targets.push_back(target->Idx);
    }
    return targets;
}
