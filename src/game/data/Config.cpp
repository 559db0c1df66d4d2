/*
 * Resolves named colours, grade colours and the addresses and fonts that depend on the language.
 * Both colour lists sit in one Colors object, built once per app at the first call of Load or of a
 * colour getter. The grade functions turn a grade into a key made of prefix and grade name, then
 * look that key up in the text or image list.
 */
#include "game/data/Config.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/scene/Styles.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Label.h"
#include "game/data/Sheet.h"
#include "game/frame/MvUtility.h"
#include "game/frame/SingletonScriptableObject.h"

namespace Config {
namespace {

const Setting<std::string> URL_SURVEY_KR{"survey.url.ko", "", "the address of the survey form in Korean"};
const Setting<std::string> URL_SURVEY_EN{"survey.url.en", "", "the address of the survey form in English"};
const Setting<std::string> URL_SURVEY_ES{"survey.url.es", "", "the address of the survey form in Spanish"};
const Setting<std::string> URL_SURVEY_JA{"survey.url.ja", "", "the address of the survey form in Japanese"};

class ColorTable {
public:
    // Goes through all sheets and rows before it throws, so that one start reports every mistake
    // in the list together. A repeated key counts as a mistake even when it stands in another
    // sheet.
    explicit ColorTable(std::string_view name) {
        ContentProblems problems;
        for (const Sheet& sheet :
             Sheet::LoadList(Engine::Get().ContentDir() / "config" / name, {"key_string", "color"})) {
            for (const Csv::Row& row : sheet.rows) {
                const std::string& key = row.cells[0];
                const std::optional<Color> color = Styles::Get().FindColor(row.cells[1]);
                if (!color) {
                    problems.push_back(sheet.Where(row).Describe('"' + row.cells[1] + "\" is not a colour"));
                } else if (!colors.emplace(key, *color).second) {
                    problems.push_back(sheet.Where(row).Describe("duplicate key \"" + key + '"'));
                }
            }
        }
        ThrowIfAny(problems);
    }

    Color Get(std::string_view key) const {
        const auto found = colors.find(key);
        return found == colors.end() ? Color::White() : found->second;
    }

private:
    // The transparent comparison lets Get search with a string_view without building a string.
    std::map<std::string, Color, std::less<>> colors;
};

struct Colors {
    ColorTable text{"TextColors"};
    ColorTable image{"ImageColors"};
};

std::string LanguageTag(Language language) {
    // The two Chinese members need tags that differ from their names; the rest use the member
    // name, and a value outside the enumeration becomes "en".
    if (language == Language::cn) return "zh-cn";
    if (language == Language::tw) return "zh-tw";
    return EnumName(IsDefined(language) ? language : Language::en);
}

CostumeGrade MainGradeOf(CostumeGrade grade) {
    // The highest grade must come first, since the first match wins: 12 gives Mystic, 8 gives
    // Legendary and 5 gives Epic. Starting with Epic would turn all three into Epic. Grades below
    // Epic come back unchanged.
    for (const CostumeGrade main : {CostumeGrade::Mystic, CostumeGrade::Legendary, CostumeGrade::Epic}) {
        if (grade >= main) return main;
    }
    return grade;
}

std::string GradeKey(std::string_view prefix, NamedEnum auto grade) {
    return std::string(prefix) + "_" + EnumName(grade);
}

}  // namespace

Routine Create() {
    return Morvasta::LoadRegistry("Config", &Load);
}

void Load() {
    // Asking for the object is enough to build it; later getters share the same one.
    PerApp<Colors>();
}

void UpdateFallbackOrder(Language language) {
    // The font choice comes before the refresh, so that the labels are redone with the new
    // language's fonts.
    Fonts::UseLanguage(LanguageTag(language));
    Label::RefreshAll();
}

std::string SurveyUrl(Language language) {
    switch (language) {
        case Language::ko: return URL_SURVEY_KR.Get();
        case Language::es: return URL_SURVEY_ES.Get();
        case Language::ja: return URL_SURVEY_JA.Get();
        // English also serves cn, tw and values outside the enumeration.
        default: return URL_SURVEY_EN.Get();
    }
}

Color GetTextColor(std::string_view key) {
    return PerApp<Colors>().text.Get(key);
}

Color GetImageColor(std::string_view key) {
    return PerApp<Colors>().image.Get(key);
}

std::string GetHexFromColor(Color color) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (const float channel : {color.r, color.g, color.b}) {
        // Clamping keeps the value within 0 to 255, and so both digit indexes within 0 to 15. A
        // channel of 0.5 gives 127.5, rounded to 128 and written as "80".
        const int value = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        digits += kDigits[value >> 4];
        digits += kDigits[value & 0xF];
    }
    return digits;
}

Color GetColorFromHex(std::string_view hexCode) {
    return MvUtility::ConvertColorHexToRGB(Text::Trim(hexCode), Color::White());
}

// Ranks are matched by hand because neither names nor numbers agree: a pet's Legendary (4) becomes
// Epic (4), while Special (11) becomes Legendary (7), though 11 as a costume grade is Mystic.
CostumeGrade ParseCostumeGrade(PetShowGrade grade) {
    switch (grade) {
        case PetShowGrade::Rare: return CostumeGrade::UnCommon;
        case PetShowGrade::Unique: return CostumeGrade::Rare;
        case PetShowGrade::Legendary: return CostumeGrade::Epic;
        case PetShowGrade::Special: return CostumeGrade::Legendary;
        case PetShowGrade::Event: return CostumeGrade::Mystic;
        default: return CostumeGrade::Common;
    }
}

// Grades below Common are not raised here; GetGradeImageColor does that before it asks for the
// key.
std::string GetGradeImageColorKey(CostumeGrade grade, std::string_view prefix) {
    return GradeKey(prefix, MainGradeOf(grade));
}

std::string GetGradeTextColorKey(CostumeGrade grade, std::string_view prefix) {
    // Raising to Common first means that a grade of 0 still gives the key of Common.
    return GradeKey(prefix, MainGradeOf(std::max(grade, CostumeGrade::Common)));
}

std::string GetGradeTextColorKey(PetShowGrade grade, std::string_view prefix) {
    // ParseCostumeGrade returns main grades only, so MainGradeOf is not needed.
    return GradeKey(prefix, ParseCostumeGrade(grade));
}

// Keeps the pet's own grade name: with the prefix "A", Special gives "A_Special" here, but
// "A_Legendary" through the overload above.
std::string GetGradePetTextColorKey(PetShowGrade grade, std::string_view prefix) {
    return GradeKey(prefix, grade);
}

Color GetGradeImageColor(CostumeGrade grade, std::string_view prefix) {
    return GetImageColor(GetGradeImageColorKey(std::max(grade, CostumeGrade::Common), prefix));
}

Color GetGradeImageColor(PetShowGrade grade, std::string_view prefix) {
    return GetGradeImageColor(ParseCostumeGrade(grade), prefix);
}

Color GetGradePetImageColor(PetShowGrade grade, std::string_view prefix) {
    return GetImageColor(GradeKey(prefix, grade));
}

Color GetGradeTextColor(CostumeGrade grade, std::string_view prefix) {
    return GetTextColor(GetGradeTextColorKey(grade, prefix));
}

Color GetGradeTextColor(PetShowGrade grade, std::string_view prefix) {
    return GetTextColor(GetGradeTextColorKey(grade, prefix));
}

}  // namespace Config
