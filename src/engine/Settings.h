#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Format.h"
#include "core/Text.h"

/// An unknown key, a value that its setting cannot take, or a malformed line.
struct SettingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What every setting has, whatever its type.
class SettingBase {
public:
    SettingBase(const SettingBase&) = delete;
    SettingBase& operator=(const SettingBase&) = delete;

    const std::string key;
    const std::string defaultText;
    const std::string help;

    virtual bool Accepts(std::string_view text) const = 0;
    /// What it accepts, in words.
    virtual std::string Expects() const = 0;

protected:
    SettingBase(std::string key, std::string defaultText, std::string help);
    ~SettingBase() = default;

    /// The running app's value, or null while the default holds.
    const std::string* Chosen() const;
};

/// The running app's settings: from the settings file, the command line, a driver script or a test.
namespace Settings {

// These throw `SettingError`.
void Set(std::string_view key, std::string_view value);
/// One "key=value".
void Assign(std::string_view assignment);
/// One "key = value" a line; a line that starts with "#" is a comment. Errors call the text `name`.
void Load(std::string_view text, std::string_view name);

/// Every declared setting, in key order.
std::vector<const SettingBase*> All();

}  // namespace Settings

/// What a text setting must hold, beyond being a text: a date, a list of names, a file.
struct TextRule {
    bool (*accepts)(std::string_view text);
    /// What it accepts, in words, as `SettingBase::Expects` gives it.
    const char* expects;
};

/// A setting, declared at namespace level in the file that reads it. It is a `bool`, `int`, `float`, `std::string` or
/// named enumeration. Read it at each use, since it can change while the game runs.
///
///     const Setting<bool> kOffline{"net.offline", false, "Every request fails as if there were no network"};
template <class T>
class Setting final : public SettingBase {
public:
    /// The values that a number may take, both ends included.
    struct Range {
        double least = std::numeric_limits<double>::lowest();
        double most = std::numeric_limits<double>::max();
    };

    Setting(std::string key, T defaultValue, std::string help, Range range = {})
        : SettingBase(std::move(key), Write(defaultValue), std::move(help)),
          defaultValue(std::move(defaultValue)),
          range(range) {}
    Setting(std::string key, T defaultValue, std::string help, TextRule rule) requires std::is_same_v<T, std::string>
        : SettingBase(std::move(key), defaultValue, std::move(help)),
          defaultValue(std::move(defaultValue)),
          rule(rule) {}

    T Get() const {
        const std::string* text = Chosen();
        return text ? *Read(*text) : defaultValue;
    }
    void Set(const T& value) const { Settings::Set(key, Write(value)); }

    bool Accepts(std::string_view text) const override {
        const std::optional<T> value = Read(text);
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            // Not a number, nor an infinity, is in any range.
            return value && *value >= range.least && *value <= range.most;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return !rule || rule->accepts(text);
        } else {
            return value.has_value();
        }
    }

    std::string Expects() const override {
        if constexpr (NamedEnum<T>) {
            std::vector<std::string> names;
            for (const T value : EnumValues<T>()) names.push_back(Write(value));
            return "one of " + Text::Join(names, ", ");
        } else if constexpr (std::is_same_v<T, bool>) {
            return "true or false";
        } else if constexpr (std::is_same_v<T, int>) {
            return "a whole number" + Within();
        } else if constexpr (std::is_same_v<T, std::string>) {
            return rule ? rule->expects : "a text";
        } else {
            return "a number" + Within();
        }
    }

private:
    std::string Within() const {
        const bool hasLeast = range.least > Range().least, hasMost = range.most < Range().most;
        if (hasLeast && hasMost) return Format(" from {0} to {1}", range.least, range.most);
        if (hasLeast) return Format(" of at least {0}", range.least);
        return hasMost ? Format(" of at most {0}", range.most) : "";
    }

    static std::string Write(const T& value) {
        return std::is_same_v<T, std::string> ? ToText(value) : Text::ToLower(ToText(value));
    }

    static std::optional<T> Read(std::string_view text) {
        if constexpr (NamedEnum<T>) {
            for (const T value : EnumValues<T>()) {
                if (Text::EqualsIgnoringCase(EnumName(value), text)) return value;
            }
            return std::nullopt;
        } else if constexpr (std::is_same_v<T, bool>) {
            return Text::ParseBool(text);
        } else if constexpr (std::is_same_v<T, int>) {
            return Text::ParseInt(text);
        } else if constexpr (std::is_same_v<T, float>) {
            return Text::ParseFloat(text);
        } else {
            return T(text);
        }
    }

    const T defaultValue;
    const Range range;
    const std::optional<TextRule> rule;
};
