#pragma once

#include <string>
#include <string_view>

/// The typeface of all texts, and the language that chooses among look-alike characters and line-breaking rules.
namespace Fonts {

/// `families` is a comma-separated list, tried in order for each character, such as "M PLUS 2, Noto Sans CJK KR".
/// `languageTag` is "en", "ko", "ja", "es", "zh-cn" or "zh-tw". Texts on screen follow at once.
void Use(std::string_view families, std::string_view languageTag);
/// As `Use`, with the families that suit the language.
void UseLanguage(std::string_view languageTag);

const std::string& Families();
/// Except in Japanese these leave out the first family, which has only some ideographs, and in their Japanese shapes.
const std::string& IdeographFamilies();
const std::string& LanguageTag();
/// Changes whenever the choice does, so that what was measured before can be told to be stale.
int Revision();

}  // namespace Fonts
