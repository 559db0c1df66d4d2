/*
 * Keeps two tables: the settings declared in the program, shared by all apps, and the texts chosen
 * for the running app. `Load` passes each line to `Assign`, which splits it and calls `Set`, where
 * the key and value are checked before anything is stored.
 */
#include "engine/Settings.h"

#include <fmt/core.h>

#include <map>
#include <unordered_map>

#include "core/AppScope.h"
#include "core/OrderedMap.h"

namespace {

/// As much of a key or a value as a message about it shows.
constexpr int kShownCharacters = 60;

std::string Shown(std::string_view text) {
    return Text::Printable(text, kShownCharacters);
}

/// Filled before `main` and constant from then on.
auto& Declared() {
    // A local static is built on first use, so settings in other source files can register during
    // static initialization in whatever order that happens.
    static std::map<std::string_view, const SettingBase*> declared;
    return declared;
}

// Keyed by the setting's address. A setting with no entry here reads as its default.
struct ChosenValues {
    std::unordered_map<const SettingBase*, std::string> texts;
};

}  // namespace

SettingBase::SettingBase(std::string key, std::string defaultText, std::string help)
    : key(std::move(key)), defaultText(std::move(defaultText)), help(std::move(help)) {
    // The parameter `key` has been moved from by now, hence `this->key`. The map's key is a view
    // into that member, which stays put because settings cannot be copied.
    if (!Declared().emplace(this->key, this).second) throw std::logic_error("Setting declared twice: " + this->key);
}

const std::string* SettingBase::Chosen() const {
    return FindValue(PerApp<ChosenValues>().texts, this);
}

void Settings::Set(std::string_view key, std::string_view value) {
    const SettingBase* setting = ValueOr(Declared(), key);
    if (!setting) throw SettingError(fmt::format("there is no setting \"{}\"", Shown(key)));
    // `Setting::Get` dereferences what it parses from the stored text without a check, so only
    // accepted text may be stored.
    if (!setting->Accepts(value)) {
        throw SettingError(fmt::format("the setting {} takes {}, not \"{}\"", key, setting->Expects(), Shown(value)));
    }
    PerApp<ChosenValues>().texts[setting] = value;
}

void Settings::Assign(std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == assignment.npos) throw SettingError(fmt::format("expected key=value, not \"{}\"", Shown(assignment)));
    // Splits at the first "=" only: "a = b=c" sets `a` to "b=c".
    Set(Text::Trim(assignment.substr(0, equals)), Text::Trim(assignment.substr(equals + 1)));
}

void Settings::Load(std::string_view text, std::string_view name) {
    // Some editors begin a file that they save as UTF-8 with a byte order mark, which is no part of its first key.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    for (const std::string& wholeLine : Text::Split(text, '\n')) {
        ++number;
        // Trimming also removes the carriage return that a Windows line ending leaves after the
        // split.
        const std::string_view line = Text::Trim(wholeLine);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            Assign(line);
        } catch (const SettingError& error) {
            // Lines before the bad one stay applied. Blank and comment lines count too, so the
            // number matches what an editor shows.
            throw SettingError(fmt::format("{}:{}: {}", name, number, error.what()));
        }
    }
}

std::vector<const SettingBase*> Settings::All() {
    std::vector<const SettingBase*> all;
    for (const auto& [key, setting] : Declared()) all.push_back(setting);
    return all;
}
