/*
 * Turns a costume's id and grade into what the screens show: names, colours, frames, icons, buff
 * texts and special abilities. The functions keep no state of their own and look their data up on
 * each call. FrameKey builds on Band, and AbilityOpenedAt finds the slot for a grade and leaves
 * the reading to Ability.
 */
#include "game/collection/ui/CostumeLook.h"

#include "core/EnumNames.h"
#include "core/Format.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/FrameUtility.h"

namespace CostumeLook {

Config::CostumeGrade Band(int grade) {
    auto band = Config::CostumeGrade::Common;
    // Keeps the last name not above the grade, so the list must stay in rising order. With Epic at
    // 4 and Legendary at 7, grade 5 gives Epic; a grade below Common gives Common.
    for (const auto named :
         {Config::CostumeGrade::Common, Config::CostumeGrade::UnCommon, Config::CostumeGrade::Rare,
          Config::CostumeGrade::Epic, Config::CostumeGrade::Legendary, Config::CostumeGrade::Mystic}) {
        if (static_cast<int>(named) <= grade) band = named;
    }
    return band;
}

std::string GradeName(int grade) {
    return LocalizeExtention::GetString(Format("str_grade{0}", grade));
}

std::string ColouredGradeName(int grade, const std::string& prefix) {
    const Color colour = Config::GetGradeTextColor(static_cast<Config::CostumeGrade>(grade), prefix);
    return "<color=#" + Config::GetHexFromColor(colour) + ">" + GradeName(grade) + "</color>";
}

std::string FrameKey(int grade) {
    const Config::CostumeGrade band = Band(grade);
    // A grade that has a name of its own uses it, one in between uses its number: with Epic at 4,
    // grade 5 ends the key in 5.
    const bool named = static_cast<int>(band) == grade;
    return "Costume_Frame_BG_" + (named ? std::string(EnumName(band)) : std::to_string(grade));
}

Sprite Icon(int costumeIdx, int grade) {
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    if (!row) return {};
    return Config::GetCostumeImg(grade < static_cast<int>(Config::CostumeGrade::Epic) ? row->icon_basic
                                                                                      : row->icon_revolution);
}

std::string ValueText(int percent) {
    return "+" + ProjectUtility::GetThousandCommaText(percent) + "%";
}

std::optional<std::pair<int, int>> Ability(int costumeIdx, int k) {
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    if (!row) return std::nullopt;
    switch (k) {
        case 0: return std::pair{row->special_ability1_type, row->special_ability1_value};
        case 1: return std::pair{row->special_ability2_type, row->special_ability2_value};
        case 2: return std::pair{row->special_ability3_type, row->special_ability3_value};
        // Slot 3 and any other k end here, so callers keep k within 0 to 3.
        default: return std::pair{row->special_ability4_type, row->special_ability4_value};
    }
}

std::optional<std::pair<int, int>> AbilityOpenedAt(int costumeIdx, int grade) {
    for (int k = 0; k < 4; ++k) {
        if (kAbilityGrades[k] == grade) return Ability(costumeIdx, k);
    }
    return std::nullopt;
}

}  // namespace CostumeLook
