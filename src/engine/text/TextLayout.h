#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/TextStyle.h"

using cairo_scaled_font_t = struct _cairo_scaled_font;

/// A text shaped, wrapped and shrunk for a box: where each glyph stands, from the top-left corner with y down.
class TextLayout {
public:
    /// Every text is shaped at this size and then scaled, so that one instance of each font serves all labels.
    static constexpr float kShapingSize = 100;

    struct Glyph {
        std::shared_ptr<cairo_scaled_font_t> font;
        unsigned index;
        Vec2 baseline;
        int character;
        std::optional<Color> color;
        /// An emoji has colours of its own, and no outline to fill.
        bool isEmoji;
    };

    struct InlineSprite {
        Rect area;
        int character;
    };

    /// The glyphs of a shaping, which the layouts fitted from it to other boxes and sizes share: they do not change.
    class Glyphs {
    public:
        Glyphs() : list(Empty()) {}
        explicit Glyphs(std::vector<Glyph> glyphs)
            : list(std::make_shared<const std::vector<Glyph>>(std::move(glyphs))) {}

        auto begin() const { return list->begin(); }
        auto end() const { return list->end(); }
        std::size_t size() const { return list->size(); }
        bool empty() const { return list->empty(); }
        const Glyph& operator[](std::size_t index) const { return (*list)[index]; }

    private:
        static const std::shared_ptr<const std::vector<Glyph>>& Empty();

        std::shared_ptr<const std::vector<Glyph>> list;
    };

    /// A side of the box that is not above 0 sets no limit. Recent layouts are shared, not made again.
    static std::shared_ptr<const TextLayout> Fit(const std::string& text, const TextStyle& style, Vec2 box);

    /// In the units of the box, without the outline.
    Vec2 Size() const { return shapedSize * scale; }
    /// The room above and below the letters that may stick out of a box without their doing so.
    float Leading() const;

    /// From the shaping units, which all that follows is in, to the units of the box.
    float scale = 1;
    Vec2 shapedSize{0, 0};
    /// Holds all glyphs, which may reach beyond `shapedSize`.
    Rect ink;
    Glyphs glyphs;
    std::vector<InlineSprite> sprites;
    std::vector<int> lineStarts;
    /// Where each line's letters run, across at the height of their middle.
    struct Middle {
        float left;
        float right;
        float y;
        float em;
    };
    std::vector<Middle> lineMiddles;
};
