#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares an `enum class` whose names are known at run time, in a namespace or inside a class:
///
///     NAMED_ENUM(GameType, Main, Event, DailyAdventure, None = 99);
///
/// A value is a decimal number or an earlier name. Forward-declare one as `enum class GameType;`.
#define NAMED_ENUM(Name, ...)        \
    enum class Name { __VA_ARGS__ }; \
    static_assert(sizeof(::EnumDetail::Register<Name, #__VA_ARGS__>))

/// The names and values of one enumeration, in the order of their declaration.
class EnumTable {
public:
    struct Entry {
        std::string name;
        int value;
    };

    explicit EnumTable(std::string_view declaration);

    const std::vector<Entry>& Entries() const { return entries; }
    const Entry* Find(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::vector<Entry> entries;
};

// A template cannot be specialised from inside a class, so the macro hands over its text by defining a friend instead.
namespace EnumDetail {

template <std::size_t Size>
struct Literal {
    consteval Literal(const char (&source)[Size]) { std::copy_n(source, Size, text); }
    char text[Size];
};

#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wnon-template-friend"
#endif
template <class Enum>
struct Tag {
    friend constexpr auto DeclarationOf(Tag);
};
#pragma GCC diagnostic pop

template <class Enum, Literal kDeclaration>
struct Register {
    friend constexpr auto DeclarationOf(Tag<Enum>) { return kDeclaration; }
};

}  // namespace EnumDetail

template <class Enum>
concept NamedEnum = std::is_enum_v<Enum> && requires {
    DeclarationOf(EnumDetail::Tag<Enum>{});
};

template <NamedEnum Enum>
const EnumTable& EnumTableOf() {
    static constexpr auto kDeclaration = DeclarationOf(EnumDetail::Tag<Enum>{});
    static const EnumTable table(kDeclaration.text);
    return table;
}

/// The first name of a value; its number when it has none.
template <NamedEnum Enum>
std::string EnumName(Enum value) {
    const EnumTable::Entry* entry = EnumTableOf<Enum>().Find(static_cast<int>(value));
    return entry ? entry->name : std::to_string(static_cast<int>(value));
}

/// The value of exactly this name.
template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    const std::optional<int> value = EnumTableOf<Enum>().ValueOf(name);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

template <NamedEnum Enum>
bool IsDefined(Enum value) {
    return EnumTableOf<Enum>().Find(static_cast<int>(value)) != nullptr;
}

/// In the order of their declaration.
template <NamedEnum Enum>
std::vector<Enum> EnumValues() {
    std::vector<Enum> values;
    for (const EnumTable::Entry& entry : EnumTableOf<Enum>().Entries())
        values.push_back(static_cast<Enum>(entry.value));
    return values;
}
