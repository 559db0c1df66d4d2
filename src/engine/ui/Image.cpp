/*
 * Draws a sprite in its object's rectangle and tells the layout what size it would like.
 * KeepsAspect links the two: it decides the preferred size and, in Draw, whether the picture is
 * fitted or fills the rectangle. Draw joins the image's own colour and grey with the inherited
 * ones, then hands the draw list a tiled, filled or sliced picture, as the mode says.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList.h"

REGISTER_COMPONENT(Image);

namespace {

/// Farther than any screen's edge, in reference pixels.
constexpr float kFar = 8000;
/// The plain white picture that dims and fills are drawn with.
constexpr std::string_view kPlainSprite = "white";

// The smaller of the two ratios wins, so neither side sticks out: 100 by 50 in a 200 by 200
// rectangle gives 2, not 4, and a centred 200 by 100.
Rect Fitted(Vec2 size, const Rect& rect) {
    if (size.x <= 0 || size.y <= 0) return rect;
    return Rect::Around(rect.Center(), size * std::min(rect.Width() / size.x, rect.Height() / size.y));
}

/// Corners stay round in a rectangle too small for them: the whole border shrinks.
float BorderScale(const SpriteBorder& border, const Rect& rect, float wanted) {
    const Vec2 needed{border.left + border.right, border.top + border.bottom};
    for (int axis : {0, 1}) {
        // Borders of 30 and 30 in a rectangle 40 wide bring a wanted scale of 1 down to 40 / 60.
        // The tighter axis decides for both.
        if (needed[axis] > 0) wanted = std::min(wanted, rect.Size()[axis] / needed[axis]);
    }
    return wanted;
}

void AddSurroundings(DrawList& list, const Affine& toWorld, const Rect& hole, Color color) {
    // The top and bottom strips run the full width and the side ones fill only the height between
    // them. None overlap, so a see-through colour is not laid twice at the corners.
    const Rect sides[] = {{{-kFar, hole.max.y}, {kFar, kFar}},
                          {{-kFar, -kFar}, {kFar, hole.min.y}},
                          {{-kFar, hole.min.y}, {hole.min.x, hole.max.y}},
                          {{hole.max.x, hole.min.y}, {kFar, hole.max.y}}};
    for (const Rect& side : sides) list.AddSolid(toWorld, side, color);
}

}  // namespace

bool ParseField(std::string_view text, Image::Mode& value) {
    using enum Image::Mode;
    static constexpr std::pair<std::string_view, Image::Mode> kModes[] = {
        {"fit", Fit},      {"stretch", Stretch},        {"tile", Tile},     {"fill-x", FillX},
        {"fill-y", FillY}, {"fill-radial", FillRadial}, {"cutout", Cutout},
    };
    const auto* found = std::ranges::find(kModes, text, [](const auto& mode) { return mode.first; });
    if (found == std::end(kModes)) return false;
    value = found->second;
    return true;
}

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Value("sprite", sprite, [this] { PreferenceChanged(); });
    fields.Value("mode", mode);
    fields.Value("amount", fillAmount);
    fields.Value("reversed", fillReversed);
    fields.Value("grey", grey);
    fields.Value("pixel-size", pixelSize);
}

void Image::SetSprite(::Sprite value) {
    // Compared before the move replaces the old sprite. One of the same size leaves the
    // preferences as they were.
    const bool resized = value.Size() != sprite.Size();
    sprite = std::move(value);
    if (resized) PreferenceChanged();
}

void Image::SetNativeSize() {
    if (sprite) Object().SetSize(sprite.Size());
}

float Image::PreferredWidth() const {
    // With a requested height the width follows the proportions: a 100 by 50 sprite at height 80
    // asks for 160. An image that does not keep them asks for 0.
    const float height = Object().RequestedSize().y;
    if (height == 0) return sprite.Size().x;
    return KeepsAspect() ? height * sprite.Size().x / sprite.Size().y : 0;
}

float Image::PreferredHeight(float width) const {
    return KeepsAspect() ? width * sprite.Size().y / sprite.Size().x : sprite.Size().y;
}

bool Image::Stretches() const {
    return sprite && !KeepsAspect();
}

bool Image::KeepsAspect() const {
    return sprite && sprite.Border().IsEmpty() && (mode == Mode::Fit || mode == Mode::FillRadial);
}

void Image::Draw(DrawList& list, const Affine& toWorld, const Inherited& inherited) const {
    const ::Sprite& shown = overrideSprite ? overrideSprite : sprite;
    const Rect rect = Object().LocalRect();
    const Tint tint{color.WithAlpha(color.a * inherited.alpha), grey || inherited.grey};
    // Stands before the early return, so that a cutout without a sprite still covers its
    // surroundings.
    if (mode == Mode::Cutout) AddSurroundings(list, toWorld, rect, tint.color);
    if (!shown || rect.IsEmpty() || tint.color.a <= 0) return;
    // What covers the whole screen covers a wide window's margins too, and what stands there: a dim dims them, and a
    // page hides them behind the ground around the play area.
    if (list.CoversTargetWithin(toWorld, rect)) {
        if (tint.color.a >= 1) {
            list.CoverPastTarget();
        } else if (shown.Name() == kPlainSprite) {
            list.AddSolidPastTarget(tint.color);
        }
    }

    const Rect area = KeepsAspect() ? Fitted(shown.Size(), rect) : rect;
    const auto fill = [&](FillMethod method) {
        list.AddFilled(shown, toWorld, area, {method, std::clamp(fillAmount, 0.0f, 1.0f), fillReversed}, tint);
    };
    switch (mode) {
        case Mode::Tile: return list.AddTiled(shown, toWorld, area, tint, pixelSize, tileOffset);
        case Mode::FillX: return fill(FillMethod::Horizontal);
        case Mode::FillY: return fill(FillMethod::Vertical);
        case Mode::FillRadial: return fill(FillMethod::Radial);
        // Fit, Stretch and Cutout all end here; for them the area already says whether the sprite
        // is fitted.
        default: return list.AddSliced(shown, toWorld, area, tint, BorderScale(shown.Border(), area, pixelSize));
    }
}

bool Image::Blocks(Vec2 local) const {
    return mode == Mode::Cutout ? blocks && !Object().LocalRect().Contains(local) : Graphic::Blocks(local);
}
