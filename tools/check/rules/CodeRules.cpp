// The texts, sounds, sprites and addresses that the game's code names by a literal must exist in the pack.

#include <regex>

#include "check/ContentCheck.h"
#include "check/rules/Scripts.h"
#include "core/Files.h"
#include "core/Text.h"
#include "game/data/tables/Define.h"

namespace {

enum class Kind { Text, Sound, Sprite, AtlasSprite, Address, Constant };

struct Pattern {
    Kind kind;
    /// A cheap test before the expression runs.
    const char* marker;
    std::regex expression;
};

const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> patterns = {
        {Kind::Text, "Get", std::regex(R"re(\b(?:GetString|GetFormat)\(\s*"([^"]+)"(?!\s*\+))re")},
        {Kind::Text, "Key(", std::regex(R"re(\bSetKey\(\s*"([^"]+)"(?!\s*\+))re")},
        // A whole literal that looks like a text key, unless it is the start of one that the code completes.
        {Kind::Text, "\"str_", std::regex(R"re("(str_[A-Za-z0-9_]*[A-Za-z0-9])"(?!\s*\+))re")},
        {Kind::Sound, "Sound",
         std::regex(R"re(\b(?:PlaySound|SpacePlaySound|GetSoundData|HasSound)\(\s*"([^"]+)\")re")},
        {Kind::Sound, "BGM(", std::regex(R"re(\bPlayBGM\(\s*"([^"]+)\")re")},
        {Kind::Sprite, "Get", std::regex(R"re(\bGet\w*(?:Img|Image|Shop)\(\s*"([^"]+)"\s*\))re")},
        {Kind::AtlasSprite, "GetSprite(", std::regex(R"re(\bGetSprite\(\s*"([^"]+)"\s*,\s*"([^"]+)\")re")},
        // Every literal of the argument, which may choose between two.
        {Kind::Constant, "Define::Value(", std::regex(R"re(\bDefine::Value\(([^()]*"[^()]*)\))re")},
        {Kind::Address, "kPath", std::regex(R"re(\bkPath\{\s*"([^"]+)\")re")},
        {Kind::Address, "Catalogue::",
         std::regex(
             R"re(\bCatalogue::(?:Instantiate|LoadTemplate|LoadText|LoadScene|LoadClip|LoadAtlas)\([^"]*"([^"]+)"(?!\s*\+))re")},
    };
    return patterns;
}

const char* NotFound(const ContentCheck::Pack& pack, Kind kind, const std::string& name) {
    switch (kind) {
        case Kind::Text: return pack.HasText(name) ? nullptr : "there is no text \"{}\"";
        case Kind::Sound: return pack.HasSound(name) ? nullptr : "there is no sound \"{}\"";
        case Kind::Sprite:
        case Kind::AtlasSprite: return pack.HasSprite(name) ? nullptr : "there is no sprite \"{}\"";
        case Kind::Address: return pack.HasAddress(name) ? nullptr : "nothing has the address \"{}\"";
        case Kind::Constant:
            return pack.tables.GetTable<Morvasta::Define>().GetData(std::string_view(name))
                       ? nullptr
                       : "the table Define has no \"{}\"";
    }
    return nullptr;
}

std::vector<std::string> NamesOf(Kind kind, const std::smatch& match) {
    if (kind == Kind::AtlasSprite) return {match[1].str() + "/" + match[2].str()};
    if (kind != Kind::Constant) return {match[1].str()};
    static const std::regex literal(R"re("([^"]+)")re");
    std::vector<std::string> names;
    const std::string argument = match[1].str();
    for (auto each = std::sregex_iterator(argument.begin(), argument.end(), literal); each != std::sregex_iterator();
         ++each)
        names.push_back((*each)[1].str());
    return names;
}

/// The line without its comment, roughly: a "//" inside a literal is rare in this code.
std::string_view Code(std::string_view line) {
    const std::size_t comment = line.find("//");
    return comment == line.npos ? line : line.substr(0, comment);
}

/// Whether a string literal of the line holds Korean, Japanese or Chinese: a text that the player would read in that
/// language whatever the one chosen.
bool WritesAnEastAsianText(std::string_view code) {
    bool inside = false;
    std::size_t start = 0;
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (inside && code[at] == '\\') {
            ++at;
        } else if (code[at] == '"' && (inside || at == 0 || code[at - 1] != '\'')) {
            if (inside && ScriptsOf(code.substr(start, at - start)).Any()) return true;
            inside = !inside;
            start = at + 1;
        }
    }
    return false;
}

void CheckFile(const ContentCheck::Pack& pack, const std::filesystem::path& file, ContentProblems& problems) {
    const std::vector<std::string> lines = Text::Split(Files::Read(file).value_or(""), '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string code(Code(lines[index]));
        if (WritesAnEastAsianText(code)) {
            problems.push_back(SourceLine{file.string(), static_cast<int>(index) + 1}.Describe(
                "a text written into the code in one language: it belongs in texts/, in every language"));
        }
        for (const Pattern& pattern : Patterns()) {
            if (code.find(pattern.marker) == code.npos) continue;
            for (auto match = std::sregex_iterator(code.begin(), code.end(), pattern.expression);
                 match != std::sregex_iterator(); ++match) {
                for (const std::string& name : NamesOf(pattern.kind, *match)) {
                    if (const char* problem = NotFound(pack, pattern.kind, name)) {
                        problems.push_back(SourceLine{file.string(), static_cast<int>(index) + 1}.Describe(
                            fmt::format(fmt::runtime(problem), name)));
                    }
                }
            }
        }
    }
}

}  // namespace

CONTENT_RULE(CodeNamesWhatExists) {
    if (pack.sources.empty()) return;
    for (const std::filesystem::path& file : Files::List(pack.sources)) {
        if (file.extension() == ".cpp" || file.extension() == ".h") CheckFile(pack, file, problems);
    }
}
