#pragma once

#include <string_view>

#include "core/Geometry.h"

/// A place in a rectangle, as fractions from its bottom-left corner. Templates write "center", "left", "top-right"...
struct Alignment {
    float x = 0.5f;
    float y = 0.5f;
};

/// Templates write "all", "x y" or "left top right bottom".
struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Inside(const Rect& rect) const { return {rect.min + Vec2{left, bottom}, rect.max - Vec2{right, top}}; }
};

bool ParseField(std::string_view text, Alignment& value);
bool ParseField(std::string_view text, Padding& value);
