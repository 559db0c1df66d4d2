#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextStyle.h"

/// A text with its markup taken out and turned into a look for each character.
struct RichText {
    struct Character {
        char32_t code;
        /// Where it starts in `plain`.
        int offset;
        /// A factor on the style's font size.
        float scale;
        std::optional<Color> color;
        bool isSprite;
    };

    /// Valid UTF-8, whatever came in.
    std::string plain;
    std::vector<Character> characters;

    /// What is not a well-formed `<color>` or `<size>` tag stays as text.
    static RichText Parse(std::string_view text, const TextStyle& style);
};
