// Every text is written in each of the game's languages, each translation has the places of the English one, and the
// HUD's buttons read apart in each.

#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "check/ContentCheck.h"
#include "check/rules/Scripts.h"
#include "core/Files.h"
#include "core/Text.h"
#include "game/data/tables/LocalizeTable.h"

namespace {

using Morvasta::LocalizeData;

struct Language {
    const char* name;
    std::string LocalizeData::*text;
};

constexpr Language kLanguages[] = {{"en", &LocalizeData::en}, {"ko", &LocalizeData::ko}, {"ja", &LocalizeData::ja},
                                   {"es", &LocalizeData::es}, {"cn", &LocalizeData::cn}, {"tw", &LocalizeData::tw}};

/// "{0}", "{1:N0}" and the like.
std::set<std::string> PlacesOf(const std::string& text) {
    static const std::regex place(R"(\{\d+(:[^{}]*)?\})");
    std::set<std::string> places;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), place); match != std::sregex_iterator(); ++match) {
        places.insert(match->str());
    }
    return places;
}

/// A text that reads as words: a run of three letters with a small one among them ("Upgrade", not "MAX" or "Lv.").
bool HasWords(const std::string& text) {
    int run = 0;
    bool small = false;
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            small = small || std::islower(static_cast<unsigned char>(c));
            if (++run >= 3 && small) return true;
        } else {
            run = 0;
            small = false;
        }
    }
    return false;
}

/// Whether the text is written in the script of its language; a Latin language's holds no East Asian script.
bool InItsScript(const Language& language, const std::string& text) {
    const EastAsianScripts scripts = ScriptsOf(text);
    const std::string_view name = language.name;
    if (name == "en" || name == "es") return !scripts.Any();
    // Marks such as "MAX", "NEW!" or "Lv." stay in Latin letters in every language.
    if (!HasWords(text)) return true;
    if (name == "ko") return scripts.hangul;
    if (name == "ja") return scripts.kana || scripts.han;
    return scripts.han;
}

constexpr const char* ScriptName(std::string_view language) {
    return language == "ko"                       ? "Korean"
           : language == "ja"                     ? "Japanese"
           : language == "en" || language == "es" ? "Latin letters"
                                                  : "Chinese";
}

}  // namespace

CONTENT_RULE(TextsHaveEveryLanguage) {
    for (const LocalizeData& row : pack.Rows<Morvasta::Localize>()) {
        const auto blank = [&](const Language& language) { return (row.*language.text).empty(); };
        if (std::ranges::all_of(kLanguages, blank)) continue;
        std::vector<std::string> missing;
        for (const Language& language : kLanguages) {
            if (blank(language)) missing.emplace_back(language.name);
        }
        if (!missing.empty()) {
            problems.push_back(pack.Where<Morvasta::Localize>(row).Describe(
                fmt::format("\"{}\" has no {} text", row.idx, Text::Join(missing, ", "))));
        }
    }
}

// The HUD's buttons open different things: no two of them read alike in a language where English tells them apart.
CONTENT_RULE(HudButtonsReadApart) {
    for (const Language& language : kLanguages) {
        std::map<std::string, const LocalizeData*> seen;
        for (const LocalizeData& row : pack.Rows<Morvasta::Localize>()) {
            const std::string& text = row.*language.text;
            if (!row.idx.starts_with("str_hud_") || text.empty()) continue;
            const auto [first, isNew] = seen.try_emplace(text, &row);
            if (isNew || first->second->en == row.en) continue;
            problems.push_back(pack.Where<Morvasta::Localize>(row).Describe(
                fmt::format("the {} text of \"{}\" reads as that of \"{}\": \"{}\"", language.name, row.idx,
                            first->second->idx, text)));
        }
    }
}

CONTENT_RULE(TextsHaveTheSamePlaces) {
    for (const LocalizeData& row : pack.Rows<Morvasta::Localize>()) {
        const std::set<std::string> english = PlacesOf(row.en);
        for (const Language& language : kLanguages) {
            const std::string& text = row.*language.text;
            if (text.empty() || PlacesOf(text) == english) continue;
            problems.push_back(pack.Where<Morvasta::Localize>(row).Describe(fmt::format(
                "the {} text of \"{}\" has other places than the English one: \"{}\"", language.name, row.idx, text)));
        }
    }
}

// The pack is text only, read as UTF-8 throughout: a file saved in another encoding shows as garbage.
CONTENT_RULE(TextFilesAreUtf8) {
    for (const std::filesystem::path& file : Files::List(pack.content)) {
        const std::string text = Files::Read(file).value_or("");
        int number = 0;
        for (const std::string& line : Text::Split(text, '\n')) {
            ++number;
            if (!Text::IsValidUtf8(line)) {
                problems.push_back(SourceLine{file.string(), number}.Describe("this line is not UTF-8"));
            }
        }
    }
}

// A text left in another language's table is a translation missed: Korean in the English column, English in the
// Japanese one. A name that every language writes alike, as a language's own name in the settings, is no miss.
CONTENT_RULE(TextsAreWrittenInTheirLanguage) {
    for (const LocalizeData& row : pack.Rows<Morvasta::Localize>()) {
        const auto same = [&](const Language& language) { return row.*language.text == row.en; };
        if (std::ranges::all_of(kLanguages, same)) continue;
        for (const Language& language : kLanguages) {
            const std::string& text = row.*language.text;
            if (text.empty() || InItsScript(language, text)) continue;
            problems.push_back(pack.Where<Morvasta::Localize>(row).Describe(
                fmt::format("the {} text of \"{}\" is not written in {}: \"{}\"", language.name, row.idx,
                            ScriptName(language.name), text)));
        }
    }
}
