#include "engine/text/Fonts.h"

#include <algorithm>

#include "core/AppScope.h"

namespace {

struct LanguageFonts {
    std::string_view tag;
    std::string_view families;
};

constexpr std::string_view kDefaultFamilies = "M PLUS 2,Noto Sans CJK JP";
constexpr LanguageFonts kLanguageFonts[] = {
    {"ko", "M PLUS 2,Noto Sans CJK KR"},
    {"zh-cn", "M PLUS 2,Noto Sans CJK SC"},
    {"zh-tw", "M PLUS 2,Noto Sans CJK TC"},
};

struct FontChoice {
    std::string families{kDefaultFamilies};
    std::string ideographFamilies{kDefaultFamilies.substr(kDefaultFamilies.find(',') + 1)};
    std::string languageTag = "en";
    int revision = 0;
};

}  // namespace

namespace Fonts {

void Use(std::string_view families, std::string_view languageTag) {
    FontChoice& choice = PerApp<FontChoice>();
    if (choice.families == families && choice.languageTag == languageTag) return;
    const std::size_t comma = families.find(',');
    const bool skipsFirst = languageTag != "ja" && comma != families.npos;
    choice = {std::string(families), std::string(skipsFirst ? families.substr(comma + 1) : families),
              std::string(languageTag), choice.revision + 1};
}

void UseLanguage(std::string_view languageTag) {
    const auto* known = std::ranges::find(kLanguageFonts, languageTag, &LanguageFonts::tag);
    Use(known == std::end(kLanguageFonts) ? kDefaultFamilies : known->families, languageTag);
}

const std::string& Families() {
    return PerApp<FontChoice>().families;
}

const std::string& IdeographFamilies() {
    return PerApp<FontChoice>().ideographFamilies;
}

const std::string& LanguageTag() {
    return PerApp<FontChoice>().languageTag;
}

int Revision() {
    return PerApp<FontChoice>().revision;
}

}  // namespace Fonts
