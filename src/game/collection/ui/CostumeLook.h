#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "game/data/ConfigEnums.h"

/// How a costume's grade reads on screens.
namespace CostumeLook {

/// The named grade that a grade is drawn as: 5 and 6 as Epic, 8 to 10 as Legendary; Common below 1.
Config::CostumeGrade Band(int grade);
/// The grade's own name, as "Epic ★1".
std::string GradeName(int grade);
/// The grade's name in its colour of `prefix`, for a text with markup.
std::string ColouredGradeName(int grade, const std::string& prefix);
/// "Costume_Frame_BG_" with the named grade, or the number of a grade that has no name.
std::string FrameKey(int grade);
/// A costume's picture at a grade: its grander one from Epic up; none without its row.
Sprite Icon(int costumeIdx, int grade);
/// "+1,234%".
std::string ValueText(int percent);

/// The grades that open a costume's four special abilities.
inline constexpr int kAbilityGrades[] = {3, 4, 7, 11};
/// The type and value of the k-th special ability (0 to 3) of a costume row; none without the row.
std::optional<std::pair<int, int>> Ability(int costumeIdx, int k);
/// The special ability that reaching `grade` opens, when it opens one.
std::optional<std::pair<int, int>> AbilityOpenedAt(int costumeIdx, int grade);

}  // namespace CostumeLook
