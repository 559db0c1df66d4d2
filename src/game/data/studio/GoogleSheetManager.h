#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "core/Json.h"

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

/// The objects of a JSON array, each read by `T::FromJson(const Json&)`; empty when the text is not an array.
template <class T>
std::vector<T> ParseToJsonData(std::string_view json) {
    std::vector<T> list;
    const std::optional<Json> array = Json::Parse(json);
    if (!array || !array->IsArray()) return list;
    for (const Json& item : array->Items()) {
        if (item.IsObject()) list.push_back(T::FromJson(item));
    }
    return list;
}

/// A sheet's rows as JSON. The game reads no sheet online, so there are none: the empty text.
std::string GetJson(std::string_view sheetName, std::string_view tag = {});
template <NamedEnum Sheet>
std::string GetJson(Sheet sheetName, std::string_view tag = {}) {
    return GetJson(EnumName(sheetName), tag);
}
/// A sheet's rows, read as `GetJson` gives them: none.
template <class T>
std::vector<T> GetSheetData(std::string_view sheetName, std::string_view tag = {}) {
    return ParseToJsonData<T>(GetJson(sheetName, tag));
}

}  // namespace GoogleSheetManager

/// One sheet that the studio's tools read: whether it is in use, its group, its name and its id.
struct GoogleSheetData {
    bool USE = false;
    std::string TAG;
    std::string NAME;
    std::string ID;
};

/// Where the studio's tools find their sheets and put what they make of them: the asset
/// `studio/GoogleSheetSetting.json` of the content. The game ships none. The credentials are never read from the
/// asset, which every player would have in the clear: they keep their placeholders here.
class GoogleSheetSetting {
public:
    static constexpr std::string_view kASSET_PATH = "Resources";
    static constexpr std::string_view kASSET_NAME = "GoogleSheetSetting";

    static GoogleSheetSetting& Instance();
    void Read(const Json& json);

    /// The id of the first entry of that name in use (in use or not when `isSaveFor`) and of that tag (any, when the
    /// tag is empty); empty when there is none.
    std::string GetSheetID(std::string_view sheetName, bool isSaveFor, std::string_view tag) const;
    /// The entries of a tag; none for the empty tag.
    std::vector<GoogleSheetData> GetSheetDatas(std::string_view tag) const;

    bool m_IsRemovedSheetLibrary = true;
    std::string m_ApplicationName = "Enter the application's name";
    std::string m_ApiKey = "Enter the API key";
    std::string m_ClientId = "Enter the client id";
    std::string m_ClientSecret = "Enter the client secret";
    std::string m_ServerOutputPath;
    std::string m_LocalOutputPath;
    std::string m_EncryptOutputPath;
    std::vector<GoogleSheetData> m_ListOfSheetData;
};

}  // namespace Vantreole
