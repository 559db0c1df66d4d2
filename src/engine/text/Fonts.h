#pragma once

#include <string>
#include <string_view>

/// The typeface of all texts, and the language that chooses among look-alike characters and line-breaking rules.
///
/// The build makes the game's own fonts beside the bin folder (`fonts/`): each installed font cut down to what the
/// content shows and a player can type. They come first in every list, each before the installed font it was cut
/// from, so a character they lack (a typed name) is drawn as before. Without them the installed fonts draw it all.
namespace Fonts {

/// `families` is a comma-separated list, tried in order for each character, such as "M PLUS 2, Noto Sans CJK KR".
/// `languageTag` is "en", "ko", "ja", "es", "zh-cn" or "zh-tw". Texts on screen follow at once.
void Use(std::string_view families, std::string_view languageTag);
/// As `Use`, with the families that suit the language.
void UseLanguage(std::string_view languageTag);

const std::string& Families();
/// Except in Japanese these leave out the families of Latin letters and kana, which have only some ideographs, and
/// those in their Japanese shapes.
const std::string& IdeographFamilies();
/// The size in pixels of the emoji font's one set of pictures, at which art asks for them.
constexpr int kEmojiSize = 109;
/// The fonts and size of the emoji that art names, in colour, as the text library writes a font.
const std::string& EmojiFont();
const std::string& LanguageTag();
/// Changes whenever the choice does, so that what was measured before can be told to be stale.
int Revision();

/// Whether the game's own fonts were found and are in use, for this process; the first call makes them known to the
/// text library, before it lists the fonts. Every accessor above calls it.
bool HasOwnFonts();

}  // namespace Fonts
