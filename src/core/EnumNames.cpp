/*
 * Builds the run-time table of an enumeration from its declaration's text, numbering the names as
 * C++ does, and looks entries up by a linear search that finds the earliest match.
 */
#include "core/EnumNames.h"

#include <stdexcept>

#include "core/Text.h"

EnumTable::EnumTable(std::string_view declaration) {
    for (const std::string& item : Text::Split(declaration, ',')) {
        const std::vector<std::string> sides = Text::Split(item, '=');
        const std::string_view name = Text::Trim(sides.front());
        // A trailing comma leaves an empty item.
        if (name.empty()) continue;

        std::optional<int> value = entries.empty() ? 0 : entries.back().value + 1;
        if (sides.size() > 1) value = Text::ParseInt(sides[1]);
        // Reached without a value only after an "=", so sides[1] exists. "A, B = 5, C, D = A"
        // gives 0, 5, 6 and 0.
        if (!value) value = ValueOf(Text::Trim(sides[1]));
        if (!value) throw std::logic_error("NAMED_ENUM cannot read the value of" + item);
        entries.push_back({std::string(name), *value});
    }
}

const EnumTable::Entry* EnumTable::Find(int value) const {
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found == entries.end() ? nullptr : &*found;
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? std::nullopt : std::optional(found->value);
}
