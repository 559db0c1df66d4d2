#include "game/data/studio/GoogleSheetManager.h"

#include <algorithm>
#include <optional>

#include "core/Json.h"
#include "core/Text.h"
#include "game/data/studio/StudioAssets.h"

namespace Vantreole {

namespace {

using Key = GoogleSheetKeyData;
using Rows = std::vector<std::vector<std::string>>;

std::string Cell(const Rows& rows, int row, int column) {
    const int index = row - 1;
    if (index < 0 || index >= static_cast<int>(rows.size())) return "";
    if (column < 0 || column >= static_cast<int>(rows[index].size())) return "";
    return rows[index][column];
}

/// Ignored and server-only columns are left out of this game's data.
bool Ignored(std::string_view cell) {
    return cell.ends_with(GoogleSheetManager::kIGNORE_SUFFIX) ||
           cell.ends_with(GoogleSheetManager::kSERVER_DATA_SUFFIX);
}

/// The name without its data suffix, and an array element's number taken off.
Key MakeKey(std::string cell, int column, bool mayBeElement) {
    for (const std::string_view suffix :
         {GoogleSheetManager::kCLIENT_DATA_SUFFIX, GoogleSheetManager::kALL_DATA_SUFFIX}) {
        if (cell.ends_with(suffix)) cell.erase(cell.size() - suffix.size());
    }
    Key key{.NAME = cell, .INDEX = column};
    if (!mayBeElement) return key;
    const std::size_t underscore = cell.rfind('_');
    if (underscore == std::string::npos || underscore + 1 == cell.size()) return key;
    if (const std::optional<int> number = Text::ParseInt(std::string_view(cell).substr(underscore + 1))) {
        key.NAME = cell.substr(0, underscore);
        key.ARRAY_INDEX = *number;
    }
    return key;
}

int End(const Key& key) {
    return key.INDEX + key.MERGE_LENGTH;
}

std::vector<Key> MainKeys(const Rows& rows, int lastColumn) {
    std::vector<Key> keys;
    const int width = static_cast<int>(rows[GoogleSheetManager::kMAIN_KEY_ROW - 1].size());
    bool open = false;
    for (int column = 0; column < width; ++column) {
        const std::string cell = Cell(rows, GoogleSheetManager::kMAIN_KEY_ROW, column);
        if (Ignored(cell)) {
            if (column != width - 1) open = false;
        } else if (!cell.empty()) {
            keys.push_back(MakeKey(cell, column, false));
            open = true;
        } else if (open) {
            ++keys.back().MERGE_LENGTH;
        }
    }
    if (!keys.empty() && open)
        keys.back().MERGE_LENGTH = std::max(keys.back().MERGE_LENGTH, lastColumn - keys.back().INDEX);
    return keys;
}

Key* Owner(std::vector<Key>& keys, int column) {
    Key* owner = nullptr;
    for (Key& key : keys) {
        if (key.INDEX <= column) owner = &key;
    }
    return owner;
}

void MiddleKeys(const Rows& rows, std::vector<Key>& mains, int lastColumn) {
    Key* current = nullptr;
    for (int column = 0; column <= lastColumn; ++column) {
        Key* main = Owner(mains, column);
        const std::string cell = Cell(rows, GoogleSheetManager::kMIDDLE_KEY_ROW, column);
        if (!main || column > End(*main)) {
            current = nullptr;
            continue;
        }
        if (Ignored(cell)) continue;
        if (!cell.empty()) {
            main->CHILD.push_back(MakeKey(cell, column, true));
            current = &main->CHILD.back();
        } else if (current) {
            ++current->MERGE_LENGTH;
        }
    }
}

void SubKeys(const Rows& rows, std::vector<Key>& mains, int lastColumn) {
    for (int column = 0; column <= lastColumn; ++column) {
        Key* main = Owner(mains, column);
        const std::string cell = Cell(rows, GoogleSheetManager::kSUB_KEY_ROW, column);
        if (!main || column > End(*main) || cell.empty() || Ignored(cell)) continue;
        if (Key* middle = Owner(main->CHILD, column)) middle->CHILD.push_back(MakeKey(cell, column, true));
    }
}

std::optional<Json> ValueOf(const Key& key, const Rows& rows, int row);

/// The children of one array element, or all of them.
Json ObjectOf(const std::vector<const Key*>& children, const Rows& rows, int row) {
    Json object = Json::Object();
    for (const Key* child : children) {
        if (std::optional<Json> value = ValueOf(*child, rows, row)) object.Set(child->NAME, std::move(*value));
    }
    return object;
}

std::optional<Json> ValueOf(const Key& key, const Rows& rows, int row) {
    if (key.CHILD.empty()) {
        std::string text(Text::Trim(Cell(rows, row, key.INDEX)));
        if (text.empty()) return std::nullopt;
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
            text.replace(at, 2, "\n");
        }
        return Json(text);
    }
    std::vector<int> numbers;
    for (const Key& child : key.CHILD) {
        if (child.ARRAY_INDEX > 0 && std::ranges::find(numbers, child.ARRAY_INDEX) == numbers.end()) {
            numbers.push_back(child.ARRAY_INDEX);
        }
    }
    if (numbers.empty()) {
        std::vector<const Key*> children;
        for (const Key& child : key.CHILD) children.push_back(&child);
        Json object = ObjectOf(children, rows, row);
        if (object.Size() == 0) return std::nullopt;
        return object;
    }
    Json array = Json::Array();
    for (const int number : numbers) {
        std::vector<const Key*> children;
        for (const Key& child : key.CHILD) {
            if (child.ARRAY_INDEX == number) children.push_back(&child);
        }
        Json element = ObjectOf(children, rows, row);
        if (element.Size() > 0) array.Push(std::move(element));
    }
    if (array.Size() == 0) return std::nullopt;
    return array;
}

}  // namespace

std::string GoogleSheetManager::ParseToJson(std::string_view text) {
    const std::optional<Json> dump = Json::Parse(text);
    if (!dump || !dump->IsArray()) return "";
    Rows rows;
    for (const Json& row : dump->Items()) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (const Json& cell : row.Items()) {
            const std::string value = cell.IsString() ? cell.AsString() : cell.IsNull() ? "" : cell.Dump();
            cells.push_back(value == "null" ? "" : value);
        }
    }
    if (rows.size() < static_cast<std::size_t>(kSUB_KEY_ROW)) return "";
    const int lastColumn =
        static_cast<int>(std::max(rows[kMIDDLE_KEY_ROW - 1].size(), rows[kSUB_KEY_ROW - 1].size())) - 1;
    std::vector<Key> keys = MainKeys(rows, lastColumn);
    MiddleKeys(rows, keys, lastColumn);
    SubKeys(rows, keys, lastColumn);

    Json result = Json::Array();
    for (int row = kSUB_KEY_ROW + 1; row <= static_cast<int>(rows.size()); ++row) {
        std::vector<const Key*> all;
        for (const Key& key : keys) all.push_back(&key);
        Json object = ObjectOf(all, rows, row);
        if (object.Size() > 0) result.Push(std::move(object));
    }
    return result.Size() == 0 ? "" : result.Dump(4);
}

std::string GoogleSheetManager::GetJson(std::string_view, std::string_view) {
    return "";
}

GoogleSheetSetting& GoogleSheetSetting::Instance() {
    return StudioAssetInstance<GoogleSheetSetting>();
}

void GoogleSheetSetting::Read(const Json& json) {
    m_IsRemovedSheetLibrary = json["m_IsRemovedSheetLibrary"].AsBool(m_IsRemovedSheetLibrary);
    m_ApplicationName = json["m_ApplicationName"].AsString(m_ApplicationName);
    m_ServerOutputPath = json["m_ServerOutputPath"].AsString();
    m_LocalOutputPath = json["m_LocalOutputPath"].AsString();
    m_EncryptOutputPath = json["m_EncryptOutputPath"].AsString();
    m_ListOfSheetData.clear();
    for (const Json& item : json["m_ListOfSheetData"].Items()) {
        m_ListOfSheetData.push_back({.USE = item["USE"].AsBool(),
                                     .TAG = item["TAG"].AsString(),
                                     .NAME = item["NAME"].AsString(),
                                     .ID = item["ID"].AsString()});
    }
}

std::string GoogleSheetSetting::GetSheetID(std::string_view sheetName, bool isSaveFor, std::string_view tag) const {
    for (const GoogleSheetData& data : m_ListOfSheetData) {
        if (data.NAME == sheetName && (data.USE || isSaveFor) && (tag.empty() || data.TAG == tag)) return data.ID;
    }
    return "";
}

std::vector<GoogleSheetData> GoogleSheetSetting::GetSheetDatas(std::string_view tag) const {
    std::vector<GoogleSheetData> found;
    if (tag.empty()) return found;
    for (const GoogleSheetData& data : m_ListOfSheetData) {
        if (data.TAG == tag) found.push_back(data);
    }
    return found;
}

}  // namespace Vantreole
