/*
 * Reads a named place or a padding of one, two or four numbers from template text, and leaves
 * `value` untouched when the text does not fit.
 */
#include "engine/ui/Alignment.h"

#include <utility>

#include "engine/scene/Fields.h"

bool ParseField(std::string_view text, Alignment& value) {
    static constexpr std::pair<std::string_view, Alignment> kPlaces[] = {
        {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
        {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
        {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}},
    };
    for (const auto& [name, place] : kPlaces) {
        if (name != text) continue;
        value = place;
        return true;
    }
    return false;
}

bool ParseField(std::string_view text, Padding& value) {
    std::vector<float> sides;
    if (!ParseField(text, sides)) return false;
    const std::size_t count = sides.size();
    if (count != 1 && count != 2 && count != 4) return false;
    // Short lists repeat: 8 and 4 give left 8, top 4, right 8 and bottom 4.
    value = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
    return true;
}
