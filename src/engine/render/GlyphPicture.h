#pragma once

#include <string>

#include "engine/render/Picture.h"

/// One glyph of the emoji font, centred in a square.
class GlyphPicture final : public Picture {
public:
    /// `place` is the file and line to name in errors.
    GlyphPicture(std::string emoji, std::string place, bool outlined)
        : glyph(std::move(emoji)), origin(std::move(place)), isOutlined(outlined) {}

    void Rasterise(Bitmap& bitmap) const override;

private:
    std::string glyph;
    std::string origin;
    bool isOutlined;
};
