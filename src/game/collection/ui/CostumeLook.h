#pragma once

#include <string>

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
/// "+1,234%".
std::string ValueText(int percent);

}  // namespace CostumeLook
