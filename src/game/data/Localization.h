#pragma once

#include <string>
#include <string_view>

#include "core/Format.h"
#include "game/data/ConfigEnums.h"

/// The player's language option; English while there is no player.
Config::Language PlayerLanguage();

/// The UI texts of `texts/*.csv`, in the player's language.
namespace Morvasta::LocalizeExtention {

/// A key with no row gives "empty!!" and the key. An empty translation stays empty.
std::string GetString(std::string_view key);
std::string GetString(std::string_view key, Config::Language language);

/// The text with its places "{0}", "{1:N0}" and so on filled.
template <class... Args>
std::string GetFormat(std::string_view key, const Args&... args) {
    return Format(GetString(key), args...);
}

/// The text that counts `count` things: the row "<key>_one" for a count of one, where the tables have it, so that
/// "Attend {0} days" can say "Attend 1 day"; the key's own row for any other count.
std::string GetCountString(std::string_view key, long long count);
std::string GetCountString(std::string_view key, long long count, Config::Language language);

/// The counting text with its places filled; the count is one of `args`, wherever the text writes it.
template <class... Args>
std::string GetCountFormat(std::string_view key, long long count, const Args&... args) {
    return Format(GetCountString(key, count), args...);
}

}  // namespace Morvasta::LocalizeExtention

namespace LocalizeExtention = Morvasta::LocalizeExtention;
