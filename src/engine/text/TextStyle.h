#pragma once

#include "core/Geometry.h"
#include "engine/render/Sprite.h"

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// How a text looks and how it fits its box. Lengths are in the units of the box.
struct TextStyle {
    float fontSize = 44;
    /// Above 0, a text that does not fit its box shrinks, but not below this size.
    float minFontSize = 0;
    /// Above `minFontSize`, the size below which a line that does not fit takes a second line instead, where the
    /// box has the height and the text a place to break; only a text that fits neither way shrinks further.
    float leastFontSize = 0;
    /// A factor on the distance between lines.
    float lineSpacing = 1;
    Color color{1, 1, 1, 1};
    /// How far the outline reaches beyond the letters.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;
    /// Reads `<color=#RRGGBB>`, `<size=N>` and "@". Off for whatever a player or a server wrote.
    bool markup = true;
    /// Stands in for each "@", as tall as the letters.
    Sprite inlineSprite;
    /// A line through the letters of each line, in their colour: a price that no longer holds.
    bool strike = false;

    bool operator==(const TextStyle&) const = default;
};
