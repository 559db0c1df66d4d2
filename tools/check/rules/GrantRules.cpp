// A grant after an ad or a purchase holds values only: see docs/architecture.md, "An ad or a purchase that grants".

#include "check/rules/GrantRules.h"

#include <fmt/core.h>

#include <map>
#include <optional>
#include <regex>
#include <vector>

#include "check/ContentCheck.h"
#include "core/Files.h"
#include "core/Text.h"

namespace {

/// The classes whose objects the scene owns: whatever derives from one of them lives and dies with its screen.
constexpr std::string_view kSceneRoots[] = {"Component", "SceneObject"};

/// The calls whose grant these rules read, and which of their arguments it is.
struct GrantCall {
    std::string_view name;
    std::size_t argument;
    /// Whether the argument is a `{owner, grant}` callback rather than the grant itself.
    bool owned;
};
constexpr GrantCall kGrantCalls[] = {
    {"ShowRewardedGrant", 1, false},
    {"InappPurchase", 3, true},
};

/// The text with its comments and the insides of its literals blanked out, line breaks kept, so that brackets and
/// names can be counted in it.
std::string CodeOnly(std::string_view text) {
    std::string code(text);
    const auto blank = [&code](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to && at < code.size(); ++at) {
            if (code[at] != '\n') code[at] = ' ';
        }
    };
    std::size_t at = 0;
    while (at < code.size()) {
        const char c = code[at];
        const char next = at + 1 < code.size() ? code[at + 1] : '\0';
        if (c == '/' && next == '/') {
            const std::size_t end = code.find('\n', at);
            blank(at, end == code.npos ? code.size() : end);
            at = end == code.npos ? code.size() : end;
        } else if (c == '/' && next == '*') {
            const std::size_t end = code.find("*/", at + 2);
            const std::size_t stop = end == code.npos ? code.size() : end + 2;
            blank(at, stop);
            at = stop;
        } else if (c == 'R' && next == '"' && (at == 0 || !std::isalnum(static_cast<unsigned char>(code[at - 1])))) {
            const std::size_t open = code.find('(', at);
            if (open == code.npos) break;
            const std::string closing = ")" + code.substr(at + 2, open - at - 2) + "\"";
            const std::size_t end = code.find(closing, open);
            const std::size_t stop = end == code.npos ? code.size() : end + closing.size();
            blank(at + 1, stop - 1);
            at = stop;
        } else if (c == '"' || c == '\'') {
            // A quote between digits is a digit separator.
            if (c == '\'' && at > 0 && std::isxdigit(static_cast<unsigned char>(code[at - 1])) &&
                std::isxdigit(static_cast<unsigned char>(next))) {
                ++at;
                continue;
            }
            std::size_t end = at + 1;
            while (end < code.size() && code[end] != c && code[end] != '\n') end += code[end] == '\\' ? 2 : 1;
            blank(at + 1, end);
            at = end + 1;
        } else {
            ++at;
        }
    }
    return code;
}

bool Opens(char c) {
    return c == '(' || c == '[' || c == '{';
}
bool Closes(char c) {
    return c == ')' || c == ']' || c == '}';
}

/// Where the bracket that opens at `open` closes, or npos.
std::size_t Closing(std::string_view code, std::size_t open) {
    int depth = 0;
    for (std::size_t at = open; at < code.size(); ++at) {
        if (Opens(code[at])) ++depth;
        if (Closes(code[at]) && --depth == 0) return at;
    }
    return code.npos;
}

struct Piece {
    std::string_view text;
    std::size_t at;
};

/// The parts of `code` between its commas outside brackets, trimmed, each with its place in the file.
std::vector<Piece> SplitTopLevel(std::string_view code, std::size_t base) {
    std::vector<Piece> pieces;
    int depth = 0;
    std::size_t start = 0;
    const auto add = [&](std::size_t end) {
        std::size_t from = start;
        while (from < end && std::isspace(static_cast<unsigned char>(code[from]))) ++from;
        std::size_t to = end;
        while (to > from && std::isspace(static_cast<unsigned char>(code[to - 1]))) --to;
        pieces.push_back({code.substr(from, to - from), base + from});
    };
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (Opens(code[at])) ++depth;
        if (Closes(code[at])) --depth;
        if (code[at] == ',' && depth == 0) {
            add(at);
            start = at + 1;
        }
    }
    add(code.size());
    return pieces;
}

bool IsName(std::string_view text) {
    static const std::regex name(R"re([A-Za-z_]\w*)re");
    return std::regex_match(text.begin(), text.end(), name);
}

/// The last part of a type as written: "const Morvasta::ShopData*" gives "ShopData", and a smart pointer its
/// pointee.
std::string BareType(std::string type) {
    static const std::regex pointer(R"re((?:std::)?(?:shared_ptr|unique_ptr|weak_ptr)\s*<\s*(?:const\s+)?([\w:]+))re");
    std::smatch match;
    if (std::regex_search(type, match, pointer)) type = match[1].str();
    const std::size_t angle = type.find('<');
    if (angle != type.npos) type = type.substr(0, angle);
    const std::size_t colons = type.rfind("::");
    return colons == type.npos ? type : type.substr(colons + 2);
}

/// What a grant must not hold, as the problem names it, or nothing.
using Finding = std::optional<std::string>;

class GrantReader {
public:
    GrantReader(const std::string& file, std::string_view text, const GrantRules::Kinds& kinds,
                ContentProblems& problems)
        : file(file), code(CodeOnly(text)), kinds(kinds), problems(problems) {}

    void Run() {
        for (const GrantCall& call : kGrantCalls) {
            const std::regex pattern("\\b" + std::string(call.name) + "\\s*\\(");
            for (auto match = std::sregex_iterator(code.begin(), code.end(), pattern); match != std::sregex_iterator();
                 ++match) {
                ReadCall(call, static_cast<std::size_t>(match->position()) + match->length() - 1);
            }
        }
    }

private:
    void ReadCall(const GrantCall& call, std::size_t open) {
        const std::size_t close = Closing(code, open);
        if (close == code.npos) return;
        const std::vector<Piece> arguments =
            SplitTopLevel(std::string_view(code).substr(open + 1, close - open - 1), open + 1);
        if (arguments.size() <= call.argument) return;
        Piece grant = arguments[call.argument];
        if (call.owned) {
            // `{owner, grant}` or `Callback<>(owner, grant)`.
            const std::size_t brace = grant.text.find_first_of("{(");
            if (brace == grant.text.npos) return ReadNamedGrant(call, grant, open);
            const std::size_t end = Closing(code, grant.at + brace);
            if (end == code.npos) return;
            const std::vector<Piece> parts = SplitTopLevel(
                std::string_view(code).substr(grant.at + brace + 1, end - grant.at - brace - 1), grant.at + brace + 1);
            if (parts.size() < 2) return;
            if (parts[0].text == "this") {
                Report(call, open, "is bound to the screen: bind it to GameRoot::Lifetime() and hold values");
            }
            grant = parts[1];
        }
        if (grant.text.starts_with('[')) return ReadLambda(call, grant.at, open);
        ReadNamedGrant(call, grant, open);
    }

    /// A grant passed by its name, made earlier in the same function.
    void ReadNamedGrant(const GrantCall& call, Piece grant, std::size_t callAt) {
        std::string_view name = grant.text;
        if (name.starts_with("std::move(") && name.ends_with(')')) name = name.substr(10, name.size() - 11);
        if (!IsName(name)) return;
        const std::size_t start = FunctionStart(callAt);
        const std::regex made("\\b" + std::string(name) + "\\s*=\\s*\\[");
        std::optional<std::size_t> lambda;
        const std::string scope = code.substr(start, callAt - start);
        for (auto match = std::sregex_iterator(scope.begin(), scope.end(), made); match != std::sregex_iterator();
             ++match) {
            lambda = start + static_cast<std::size_t>(match->position()) + match->length() - 1;
        }
        if (lambda) ReadLambda(call, *lambda, callAt);
    }

    void ReadLambda(const GrantCall& call, std::size_t bracket, std::size_t callAt) {
        const std::size_t end = Closing(code, bracket);
        if (end == code.npos) return;
        for (const Piece& capture :
             SplitTopLevel(std::string_view(code).substr(bracket + 1, end - bracket - 1), bracket + 1)) {
            if (capture.text.empty()) continue;
            if (const Finding finding = Judge(capture.text, callAt)) Report(call, callAt, "holds " + *finding);
        }
    }

    /// What one capture holds, when it must not.
    Finding Judge(std::string_view capture, std::size_t callAt) const {
        if (capture == "this" || capture == "*this") return "`this`: the screen may be gone when it runs";
        if (capture == "&") return "everything by reference ([&]), the screen with it: capture the values it needs";
        if (capture == "=") return "whatever it names ([=]), the screen with it: capture the values it needs";
        if (capture.starts_with('&')) {
            return fmt::format("`{}` by reference: it may be gone when the grant runs", capture.substr(1));
        }
        const std::size_t equals = capture.find('=');
        if (equals == capture.npos) return JudgeName(capture, callAt);
        std::string_view value = capture.substr(equals + 1);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
        if (value == "this" || value == "*this" || value.starts_with('&')) {
            return fmt::format("`{}`: the screen may be gone when it runs", value);
        }
        if (IsName(value)) return JudgeName(value, callAt);
        return std::nullopt;
    }

    /// A captured name, by its declaration in the function around the call.
    Finding JudgeName(std::string_view name, std::size_t callAt) const {
        static const std::set<std::string, std::less<>> notTypes = {"return",   "else",   "case", "throw", "co_return",
                                                                    "co_yield", "delete", "new",  "goto",  "using"};
        const std::size_t start = FunctionStart(callAt);
        const std::string scope = code.substr(start, callAt - start);
        const std::regex declared(
            R"re(([A-Za-z_][\w:]*(?:\s*<[^;{}()=]*>)?)\s*((?:const\s*)?[*&]*(?:\s*const)?)\s*\b)re" +
            std::string(name) + R"re(\b\s*([=;,(){]|\[|:(?!:)))re");
        std::optional<std::smatch> last;
        for (auto match = std::sregex_iterator(scope.begin(), scope.end(), declared); match != std::sregex_iterator();
             ++match) {
            const std::string type = (*match)[1].str();
            if (notTypes.contains(type)) continue;
            const auto before = static_cast<std::size_t>(match->position());
            if (before > 0 && (scope[before - 1] == '.' || scope[before - 1] == '>')) continue;
            last = *match;
        }
        if (!last) return std::nullopt;
        const std::string type = (*last)[1].str();
        const std::string marks = (*last)[2].str();
        const bool indirect = marks.find_first_of("*&") != std::string::npos;
        const std::string bare = BareType(type);
        if (bare == "Ref" || bare == "Owner" || bare == "Callback") return std::nullopt;
        if (bare == "auto") {
            // Judged by what it was made from.
            const std::size_t from = static_cast<std::size_t>(last->position()) + last->length();
            const std::size_t stop = scope.find(';', from);
            const std::string value = scope.substr(from, stop == std::string::npos ? std::string::npos : stop - from);
            if (std::regex_search(value, std::regex(R"re(^\s*\*?this\b|\bFindRecord\s*\()re"))) {
                return fmt::format("`{}`, made from `this` or a record of the save", name);
            }
            if (indirect && std::regex_search(value, std::regex(R"re(\bUserData\s*\(\s*\))re"))) {
                return fmt::format("`{}`, a record of the save: a reload replaces it, so find it again by its id",
                                   name);
            }
            if (indirect && std::regex_search(value, std::regex(R"re(\bGetUI\s*<|\bGet\s*<)re"))) {
                return fmt::format("`{}`, a scene object: the screen may be gone when it runs", name);
            }
            return std::nullopt;
        }
        const bool tableRow = type.find("Morvasta::") != std::string::npos;
        if (!tableRow && kinds.records.contains(bare)) {
            return fmt::format("`{}`, a record of the save ({}): a reload replaces it, so find it again by its id",
                               name, bare);
        }
        const bool smart = type.find("_ptr") != std::string::npos;
        if ((indirect || smart) && kinds.sceneClasses.contains(bare)) {
            return fmt::format("`{}`, a {} of the screen: it may be gone when the grant runs; hold a Ref", name,
                               indirect && marks.find('&') != std::string::npos ? "reference" : "pointer");
        }
        return std::nullopt;
    }

    /// The start of the function that holds `at`: functions begin at the start of a line, and what is inside them
    /// is indented.
    std::size_t FunctionStart(std::size_t at) const {
        std::size_t line = code.rfind('\n', at == 0 ? 0 : at - 1);
        while (line != std::string::npos) {
            const std::size_t begin = line + 1;
            if (begin < at && (std::isalpha(static_cast<unsigned char>(code[begin])) || code[begin] == '_')) {
                return begin;
            }
            if (line == 0) break;
            line = code.rfind('\n', line - 1);
        }
        return 0;
    }

    void Report(const GrantCall& call, std::size_t at, const std::string& problem) {
        const int line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(at), '\n'));
        const std::string message =
            SourceLine{file, line}.Describe(fmt::format("the grant passed to {} {}", call.name, problem));
        if (std::find(problems.begin(), problems.end(), message) == problems.end()) problems.push_back(message);
    }

    const std::string& file;
    const std::string code;
    const GrantRules::Kinds& kinds;
    ContentProblems& problems;
};

}  // namespace

GrantRules::Kinds GrantRules::ReadKinds(const std::filesystem::path& sources) {
    static const std::regex declaration(R"re(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(:[^{;]*)?\{)re");
    static const std::regex base(R"re(^\s*(?:(?:public|protected|private|virtual)\s+)*([\w:]+))re");
    std::map<std::string, std::vector<std::string>> bases;
    Kinds kinds;
    for (const std::filesystem::path& file : Files::List(sources)) {
        if (file.extension() != ".h" && file.extension() != ".cpp") continue;
        const std::string code = CodeOnly(Files::Read(file).value_or(""));
        const std::string relative = file.lexically_relative(sources).generic_string();
        // The records of the save, and the state and modes that hold them (not the rewards handed between features).
        const bool saved = relative.starts_with("game/save/records/") || relative == "game/save/PlayerState.h" ||
                           relative == "game/save/UserDataMode.h";
        for (auto match = std::sregex_iterator(code.begin(), code.end(), declaration); match != std::sregex_iterator();
             ++match) {
            const std::string name = (*match)[1].str();
            if (saved) kinds.records.insert(name);
            const std::string list = (*match)[2].matched ? (*match)[2].str().substr(1) : "";
            for (const std::string& part : Text::Split(list, ',')) {
                std::smatch found;
                if (std::regex_search(part, found, base)) bases[name].push_back(BareType(found[1].str()));
            }
        }
    }
    for (const std::string_view root : kSceneRoots) kinds.sceneClasses.emplace(root);
    // Grows the set until no class is added: a class is the scene's when one of its bases is.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, parents] : bases) {
            if (kinds.sceneClasses.contains(name)) continue;
            for (const std::string& parent : parents) {
                if (kinds.sceneClasses.contains(parent)) {
                    kinds.sceneClasses.insert(name);
                    grew = true;
                    break;
                }
            }
        }
    }
    // The player's whole state is a record too.
    kinds.records.insert("UserDataSystem");
    return kinds;
}

void GrantRules::CheckSource(const std::string& file, std::string_view text, const Kinds& kinds,
                             ContentProblems& problems) {
    if (text.find("ShowRewardedGrant") == text.npos && text.find("InappPurchase") == text.npos) return;
    GrantReader(file, text, kinds, problems).Run();
}

CONTENT_RULE(GrantsHoldValuesOnly) {
    if (pack.sources.empty()) return;
    const GrantRules::Kinds kinds = GrantRules::ReadKinds(pack.sources);
    for (const std::filesystem::path& file : Files::List(pack.sources)) {
        if (file.extension() != ".cpp" && file.extension() != ".h") continue;
        GrantRules::CheckSource(file.string(), Files::Read(file).value_or(""), kinds, problems);
    }
}
