#pragma once

#include <string>
#include <string_view>

#include "engine/render/SortingLayer.h"
#include "engine/scene/Component.h"

class DrawList;

/// A component that shows something. Those that are running are drawn by layer, then order, then from high y to low,
/// then in tree order. Below a canvas, one takes that canvas's layer and order until it is given its own.
class Drawable : public Component {
public:
    static constexpr bool kPartOfDrawing = true;

    enum class Role {
        /// Sorts by itself.
        Item,
        /// Sorts everything below it as one thing.
        Group,
        /// Lends its sorting to what is below it.
        WorldCanvas,
        /// As `WorldCanvas`; and it and all below it are in screen pixels, seen through no camera.
        ScreenCanvas,
        /// Passed over, as something above it draws it.
        None,
    };

    /// The fields `layer` and `order`.
    void Describe(Fields& fields) override;

    const SortingLayer& Layer() const { return layer; }
    const std::string& SortingLayerName() const { return layer.Name(); }
    /// Throws when the content has no such layer.
    void SetSortingLayerName(std::string_view name) { layer = SortingLayer(name); }
    int SortingOrder() const { return order; }
    void SetSortingOrder(int value);
    bool HasOwnOrder() const { return order != 0 || orderWasSet; }

    virtual Role DrawRole() const { return Role::Item; }
    /// Whether what it draws on the screen may stand in a wide window's margins beside the play area; all else is
    /// kept within the play area.
    virtual bool ReachesMargins() const { return false; }
    /// Adds its shapes in world coordinates. It must not change the game, as most frames of a test are never drawn.
    virtual void Draw(DrawList& list) const = 0;

private:
    SortingLayer layer;
    int order = 0;
    bool orderWasSet = false;
};
