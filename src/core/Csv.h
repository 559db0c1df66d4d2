#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Csv {

struct Row {
    /// The line of the text where the row begins, counted from 1.
    int line = 0;
    std::vector<std::string> cells;
};

/// A misplaced or unclosed quote; the message begins with "name:line:".
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Every row of a text, the header included. Blank lines and a byte-order mark are skipped, and unquoted cells are
/// trimmed. Throws `Error`, in which the text is called `name`.
std::vector<Row> Parse(std::string_view text, std::string_view name = "CSV");

}  // namespace Csv
