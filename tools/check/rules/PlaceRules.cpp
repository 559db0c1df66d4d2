// A text that a label shows whole, by its key, has no place left for a number or a name: shown so, the player would
// read "Helper Cat +{0}". A text with places is filled by the code that shows it.

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "check/ContentCheck.h"
#include "core/Files.h"
#include "core/Text.h"
#include "engine/Xml.h"
#include "engine/scene/Templates.h"
#include "game/data/tables/LocalizeTable.h"

namespace {

using Morvasta::LocalizeData;

/// The keys whose text holds a place ("{0}") in some language.
std::set<std::string, std::less<>> KeysWithPlaces(const ContentCheck::Pack& pack) {
    static const std::regex place(R"(\{\d+(:[^{}]*)?\})");
    std::set<std::string, std::less<>> keys;
    for (const LocalizeData& row : pack.Rows<Morvasta::Localize>()) {
        for (const std::string* text : {&row.en, &row.ko, &row.ja, &row.es, &row.cn, &row.tw}) {
            if (std::regex_search(*text, place)) keys.insert(row.idx);
        }
    }
    return keys;
}

/// The templates' elements that show a text whole by its key.
void CheckTemplate(const XmlElement& element, const std::set<std::string, std::less<>>& placed,
                   ContentProblems& problems) {
    if (const std::string* key = element.Find("key"); key && placed.contains(*key)) {
        problems.push_back(SourceLine{*element.file, element.line}.Describe(
            fmt::format("\"{}\" is shown whole, and its text has a place that nothing fills", *key)));
    }
    for (const XmlElement& child : element.children) CheckTemplate(child, placed, problems);
}

/// The code's labels keyed by a literal whose text has places.
void CheckCode(const std::filesystem::path& file, const std::set<std::string, std::less<>>& placed,
               ContentProblems& problems) {
    static const std::regex literal(R"re(\bSetKey\(\s*"([^"]+)"\s*\))re");
    const std::vector<std::string> lines = Text::Split(Files::Read(file).value_or(""), '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string& code = lines[index];
        if (code.find("SetKey(") == code.npos) continue;
        const SourceLine where{file.string(), static_cast<int>(index) + 1};
        std::smatch match;
        if (std::regex_search(code, match, literal) && placed.contains(match[1].str())) {
            problems.push_back(where.Describe(
                fmt::format("\"{}\" is shown whole, and its text has a place that nothing fills", match[1].str())));
        }
    }
}

}  // namespace

CONTENT_RULE(TextsShownWholeHaveNoPlaces) {
    const std::set<std::string, std::less<>> placed = KeysWithPlaces(pack);
    for (const std::string& address : Templates::Addresses()) {
        try {
            CheckTemplate(XmlElement::Load(pack.content / "templates" / (address + ".xml")), placed, problems);
        } catch (const std::exception&) {
            // The template rules report what does not read.
        }
    }
    if (pack.sources.empty()) return;
    for (const std::filesystem::path& file : Files::List(pack.sources)) {
        if (file.extension() == ".cpp" || file.extension() == ".h") CheckCode(file, placed, problems);
    }
}
