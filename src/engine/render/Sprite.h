#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Geometry.h"

class DrawList;
class Picture;

/// In the world, this many sprite pixels make one cell.
inline constexpr float kPixelsPerCell = 128;

/// The margins of a nine-slice that keep their size when it is stretched, in sprite pixels.
struct SpriteBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool IsEmpty() const { return left + top + right + bottom <= 0; }
};

/// A cheap handle to something that can be drawn. An empty one draws nothing and has no name and no size.
class Sprite {
public:
    struct Data {
        std::string name;
        Vec2 size{0, 0};
        Vec2 pivot{0.5f, 0.5f};
        SpriteBorder border;
        std::shared_ptr<const Picture> picture;
        /// In place of a picture, for a sprite that shows what a camera sees or saw. May give null.
        std::function<std::shared_ptr<const DrawList>()> recording;
    };

    Sprite() = default;
    explicit Sprite(Data description);

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const Sprite&) const = default;

    const std::string& Name() const { return Described().name; }
    /// In sprite pixels.
    Vec2 Size() const { return Described().size; }
    /// From 0 to 1, from the bottom-left corner.
    Vec2 Pivot() const { return Described().pivot; }
    const SpriteBorder& Border() const { return Described().border; }
    const Data& Described() const;

private:
    std::shared_ptr<const Data> data;
};

/// As a template field: "Atlas/name", or a name that only one atlas has. An empty text is no sprite.
bool ParseField(std::string_view text, Sprite& value);
