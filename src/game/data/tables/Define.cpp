/*
 * Reads and overrides design constants in the loaded Define table. Remote entries, single or
 * listed, go through SetFromText to SetValue, which writes into the row itself, so later reads see
 * the new value.
 */
#include "game/data/tables/Define.h"

#include "core/Json.h"
#include "core/Log.h"
#include "core/Text.h"

namespace Morvasta {
namespace {

void SetFromText(NameKey name, std::string_view text) {
    // Checked before parsing, so a remote key that names no constant is passed over without a
    // warning.
    if (!Define::GetData(name)) return;
    if (const std::optional<std::int64_t> value = Text::ParseInt64(text)) {
        Define::SetValue(name, static_cast<int>(*value));
    } else {
        Log::Warning("The remote value of " + std::string(name) + " is not a whole number");
    }
}

}  // namespace

int Define::ValueOr(NameKey name, int fallback) {
    const RowRef<DefineData> row = GetData(name);
    // The fallback covers only a missing row; a stored 0 is returned as 0.
    return row ? row->value : fallback;
}

void Define::SetValue(NameKey name, int value) {
    if (const RowRef<DefineData> row = GetData(name)) const_cast<DefineData&>(*row).value = value;
}

void Define::ApplyRemote(std::string_view key, std::string_view text) {
    if (!Text::Contains(key, kDefine_RemoteTable.name)) return SetFromText(key, text);
    if (text.empty()) return;
    const std::optional<Json> list = Json::Parse(text);
    if (!list || !list->IsArray()) return Log::Warning("The remote list " + std::string(key) + " is not a JSON array");
    for (const Json& entry : list->Items()) {
        const Json& value = entry["value"];
        // Accepts both "5" and 5, since Dump turns the number back into text.
        SetFromText(entry["idx"].AsString(), value.IsString() ? value.AsString() : value.Dump());
    }
}

}  // namespace Morvasta
