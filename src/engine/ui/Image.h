#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

/// A sprite in a rectangle: nine-sliced when it has a border, and otherwise as large as fits without distortion.
/// With no sprite it draws nothing.
class Image : public Graphic {
public:
    enum class Mode {
        Fit,
        Stretch,
        Tile,
        /// These three show `fillAmount` of the sprite: from the left, from the bottom, clockwise from the top.
        FillX,
        FillY,
        FillRadial,
        /// Also covers everything outside the rectangle in the image's colour; only that part blocks touches.
        Cutout,
    };

    void Describe(Fields& fields) override;

    const ::Sprite& Sprite() const { return sprite; }
    void SetSprite(::Sprite value);
    /// Gives the object the sprite's own size.
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;
    bool Stretches() const override;
    void Draw(DrawList& list, const Affine& toWorld, const Inherited& inherited) const override;
    bool Blocks(Vec2 local) const override;

    Mode mode = Mode::Fit;
    float fillAmount = 1;
    bool fillReversed = false;
    bool grey = false;
    /// Scales a nine-slice's border or a tile.
    float pixelSize = 1;
    /// Shifts the tiles, in tiles.
    Vec2 tileOffset{0, 0};
    /// Drawn in the sprite's place while it is set; a disabled button uses it.
    ::Sprite overrideSprite;

private:
    bool KeepsAspect() const;

    ::Sprite sprite;
};

bool ParseField(std::string_view text, Image::Mode& value);
