#pragma once

#include <memory>

#include "engine/render/Picture.h"
#include "engine/text/TextLayout.h"

/// The letters of a laid-out text with their colours and outline, cut as tightly as they allow.
class TextPicture final : public Picture {
public:
    TextPicture(std::shared_ptr<const TextLayout> laidOut, const TextStyle& style, int shownCharacters);

    /// The one picture of a layout in a look while anything holds it, so that the labels which show the same text
    /// alike share its textures. A change of language or of box lays the text out anew, and so makes a new one.
    static std::shared_ptr<const TextPicture> Shared(const std::shared_ptr<const TextLayout>& laidOut,
                                                     const TextStyle& style, int shownCharacters);

    /// What the picture covers, in the layout's shaping units.
    static Rect AreaOf(const TextLayout& layout, const TextStyle& style);

    void Rasterise(Bitmap& bitmap) const override;
    /// Its letters are drawn from the laid-out glyphs alone, in fonts that the drawing library guards for use from
    /// any thread; nothing of the layout's shaping is touched.
    bool RasterisesOnAnyThread() const override { return true; }

private:
    /// Maps the layout's units onto the pixels.
    void Place(cairo_t* context, Vec2 pixelsPerUnit) const;
    /// Paints the outline, and the letters over it when they are all of one colour: whether it has painted them.
    bool PaintOutline(cairo_t* context, int width, int height, Vec2 pixelsPerUnit) const;
    bool IsShown(const TextLayout::Glyph& glyph) const;

    std::shared_ptr<const TextLayout> layout;
    Rect area;
    Color color;
    Color outlineColor;
    float outlineWidth;
    int characterLimit;
};
