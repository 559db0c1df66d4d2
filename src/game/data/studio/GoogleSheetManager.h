#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vantreole {

/// One header key of a sheet dump: its column, how many columns it spans, and the keys one row below it.
struct GoogleSheetKeyData {
    std::string NAME;
    int INDEX = 0;
    int MERGE_LENGTH = 0;
    /// Above 0 for an element of an array, whose name ended in "_" and this number.
    int ARRAY_INDEX = 0;
    std::vector<GoogleSheetKeyData> CHILD;
};

/// Turns the dump of a spreadsheet, rows of cells as JSON, into a JSON array of row objects, by three header rows.
namespace GoogleSheetManager {

constexpr int kMAIN_KEY_ROW = 2;
constexpr int kMIDDLE_KEY_ROW = 3;
constexpr int kSUB_KEY_ROW = 4;
constexpr std::string_view kIGNORE_SUFFIX = "_D";
constexpr std::string_view kCLIENT_DATA_SUFFIX = "_C";
constexpr std::string_view kSERVER_DATA_SUFFIX = "_S";
constexpr std::string_view kALL_DATA_SUFFIX = "_A";

/// The JSON text of the rows, indented by four, or the empty text when the dump has no header or no data.
std::string ParseToJson(std::string_view text);

}  // namespace GoogleSheetManager

}  // namespace Vantreole
