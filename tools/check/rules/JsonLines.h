#pragma once

#include <algorithm>
#include <regex>
#include <string_view>
#include <vector>

#include "core/Text.h"

/// Where in a JSON file a mistake lies, for the checker's "file:line" when the JSON reader gives no place of its own.
namespace JsonLines {

/// The line that a JSON reader's message names, or else the last line: a file cut short ends where it fails.
inline int OfError(std::string_view error, std::string_view text) {
    static const std::regex line(R"re(\bline (\d+))re");
    std::match_results<std::string_view::const_iterator> match;
    if (std::regex_search(error.begin(), error.end(), match, line)) {
        if (const std::optional<int> number = Text::ParseInt(match[1].str())) return *number;
    }
    return static_cast<int>(std::ranges::count(text, '\n')) + (text.ends_with('\n') ? 0 : 1);
}

/// The line on which each text, list or object of the file's top-level list begins, in order.
inline std::vector<int> OfItems(std::string_view text) {
    std::vector<int> lines;
    int line = 1;
    int depth = 0;
    bool inText = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') ++line;
        if (inText) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
            if (depth == 1) lines.push_back(line);
        } else if (c == '[' || c == '{') {
            if (depth == 1) lines.push_back(line);
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return lines;
}

}  // namespace JsonLines
