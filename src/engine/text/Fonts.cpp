#include "engine/text/Fonts.h"

#include <SDL.h>
#include <fmt/core.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "core/AppScope.h"
#include "core/Log.h"

namespace {

/// The face of the ideographs in the shapes of each language; Japanese is the default.
struct LanguageFace {
    std::string_view tag;
    std::string_view face;
};
constexpr LanguageFace kDefaultFace = {"", "JP"};
constexpr LanguageFace kLanguageFaces[] = {kDefaultFace, {"ko", "KR"}, {"zh-cn", "SC"}, {"zh-tw", "TC"}};

constexpr std::string_view kOwnLetters = "Vriskorn Sans";
constexpr std::string_view kOwnIdeographs = "Vriskorn Sans CJK ";
/// The families of Latin letters and kana, with some ideographs in their Japanese shapes only.
constexpr std::array<std::string_view, 2> kKanaFamilies = {kOwnLetters, "M PLUS 2"};

/// The game's own fonts first, each before the installed one it was cut from.
std::string FamiliesOf(const LanguageFace& language) {
    return fmt::format("{},{}{},M PLUS 2,Noto Sans CJK {}", kOwnLetters, kOwnIdeographs, language.face, language.face);
}

/// The text library draws emoji from the generic family "emoji", whatever a list names, which the system sends to the
/// installed emoji font: the game's own goes before it where art asks for one, at the font's own size. A typed emoji
/// stays whole in the installed font, whose sequences the game's may hold only part of.
///
/// And it measures a font's average letter on a sentence of the language, set in that font alone, taking what the
/// font lacks from the system's sans-serif. The game's fonts send it to one another first, which hold those sentences,
/// so that measuring opens no other font: a list of the letters' family alone gets the language's ideographs after it.
std::string OwnFallbacks() {
    std::string rules = fmt::format(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match>
    <test name="family"><string>Noto Color Emoji</string></test>
    <test name="pixelsize"><double>{}</double></test>
    <edit name="family" mode="prepend" binding="same"><string>Vriskorn Emoji</string></edit>
  </match>
  <match>
    <test name="family"><string>Vriskorn Emoji</string></test>
    <edit name="family" mode="append" binding="same"><string>{}</string></edit>
  </match>
)",
                                    Fonts::kEmojiSize, kOwnLetters);
    for (const LanguageFace& language : kLanguageFaces) {
        rules += fmt::format("  <match>\n    <test name=\"family\"><string>{}</string></test>\n", kOwnLetters);
        for (const LanguageFace& other : kLanguageFaces) {
            rules +=
                fmt::format("    <test name=\"family\" qual=\"all\" compare=\"not_eq\"><string>{}{}</string></test>\n",
                            kOwnIdeographs, other.face);
            if (language.tag.empty() && !other.tag.empty()) {
                rules +=
                    fmt::format("    <test name=\"lang\" compare=\"not_eq\"><string>{}</string></test>\n", other.tag);
            }
        }
        if (!language.tag.empty()) {
            rules += fmt::format("    <test name=\"lang\"><string>{}</string></test>\n", language.tag);
        }
        rules += fmt::format(
            "    <edit name=\"family\" mode=\"append\" binding=\"same\"><string>{}{}</string></edit>\n  </match>\n",
            kOwnIdeographs, language.face);
    }
    return rules + "</fontconfig>\n";
}

std::string IdeographFamiliesOf(std::string_view families, std::string_view languageTag) {
    if (languageTag == "ja") return std::string(families);
    std::string kept;
    for (std::size_t start = 0; start <= families.size();) {
        const std::size_t comma = std::min(families.find(',', start), families.size());
        const std::string_view family = families.substr(start, comma - start);
        if (!family.empty() && std::ranges::find(kKanaFamilies, family) == kKanaFamilies.end()) {
            kept += kept.empty() ? "" : ",";
            kept += family;
        }
        start = comma + 1;
    }
    return kept.empty() ? std::string(families) : kept;
}

struct FontChoice {
    std::string families = FamiliesOf(kDefaultFace);
    std::string ideographFamilies = IdeographFamiliesOf(families, "en");
    std::string languageTag = "en";
    int revision = 0;
};

bool RegisterOwnFonts() {
    namespace fs = std::filesystem;
    const std::unique_ptr<char, decltype(&SDL_free)> binaryFolder(SDL_GetBasePath(), SDL_free);
    if (!binaryFolder) return false;
    const fs::path folder = (fs::path(binaryFolder.get()) / "../fonts").lexically_normal();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        Log::Info("The game's own fonts are not in " + folder.string() + ": the installed ones draw every text");
        return false;
    }
    FcConfig* config = FcConfigGetCurrent();
    const auto* path = reinterpret_cast<const FcChar8*>(folder.c_str());
    if (!FcConfigAppFontAddDir(config, path) ||
        !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(OwnFallbacks().c_str()), FcTrue)) {
        Log::Error("Cannot add the game's own fonts in " + folder.string());
        return false;
    }
    return true;
}

FontChoice& Choice() {
    Fonts::HasOwnFonts();
    return PerApp<FontChoice>();
}

}  // namespace

namespace Fonts {

bool HasOwnFonts() {
    static const bool registered = RegisterOwnFonts();
    return registered;
}

void Use(std::string_view families, std::string_view languageTag) {
    FontChoice& choice = Choice();
    if (choice.families == families && choice.languageTag == languageTag) return;
    choice = {std::string(families), IdeographFamiliesOf(families, languageTag), std::string(languageTag),
              choice.revision + 1};
}

void UseLanguage(std::string_view languageTag) {
    const auto* known = std::ranges::find(kLanguageFaces, languageTag, &LanguageFace::tag);
    Use(FamiliesOf(known == std::end(kLanguageFaces) ? kDefaultFace : *known), languageTag);
}

const std::string& Families() {
    return Choice().families;
}

const std::string& IdeographFamilies() {
    return Choice().ideographFamilies;
}

const std::string& EmojiFont() {
    static const std::string font = fmt::format("Vriskorn Emoji,Noto Color Emoji {}px", kEmojiSize);
    HasOwnFonts();
    return font;
}

const std::string& LanguageTag() {
    return Choice().languageTag;
}

int Revision() {
    return Choice().revision;
}

}  // namespace Fonts
