/*
 * Finds the row of a text by its key and picks the column of a language, which the shorter
 * overloads take from the player's data. Counting texts first choose between two keys and then go
 * through the same lookup.
 */
#include "game/data/Localization.h"

#include "core/AppScope.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

#include "game/data/tables/LocalizeTable.h"

Config::Language PlayerLanguage() {
    return AppScope::Current() ? GameRoot::UserData().Language : Config::Language::en;
}

namespace Morvasta::LocalizeExtention {

std::string GetString(std::string_view key) {
    return GetString(key, PlayerLanguage());
}

std::string GetString(std::string_view key, Config::Language language) {
    const RowRef<LocalizeData> row = Localize::GetData(key);
    if (!row) return "empty!!" + std::string(key);
    switch (language) {
        case Config::Language::ko: return row->ko;
        case Config::Language::ja: return row->ja;
        case Config::Language::es: return row->es;
        case Config::Language::cn: return row->cn;
        case Config::Language::tw: return row->tw;
        // Covers English and any language without a case above.
        default: return row->en;
    }
}

std::string GetCountString(std::string_view key, long long count) {
    return GetCountString(key, count, PlayerLanguage());
}

std::string GetCountString(std::string_view key, long long count, Config::Language language) {
    if (count == 1) {
        const std::string one = std::string(key) + "_one";
        // Looked up first because `GetString` would answer a missing row with its "empty!!" text.
        // For "day" and a count of 1, "day_one" is tried and then "day".
        if (Localize::GetData(one)) return GetString(one, language);
    }
    return GetString(key, language);
}

}  // namespace Morvasta::LocalizeExtention
