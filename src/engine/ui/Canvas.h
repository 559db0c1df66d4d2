#pragma once

#include <functional>
#include <optional>

#include "engine/render/Drawable.h"
#include "engine/ui/UIComponent.h"

/// Draws the interface below it in tree order. The outermost canvas covers the screen (the play area), scaled so that
/// the reference screen fits, unless it stands in the `world`. An inner one sorts by itself once it has a layer or an
/// order.
class Canvas : public Drawable {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};
    using Visitor = std::function<void(SceneObject&, const Inherited&)>;

    /// Screen pixels to one reference pixel.
    static float ScaleFactor();
    /// Refits the screen canvases when the screen has changed; a step of the frame.
    static void FollowScreen();

    // For any object: under a screen canvas or, through the main camera, in the world.
    static Affine WorldToScreen(const SceneObject& object);
    static Rect ScreenRect(const SceneObject& object);
    static Vec2 ScreenToLocal(const SceneObject& object, Vec2 screenPoint);

    void Describe(Fields& fields) override;

    /// The next canvas above this one, or null.
    Canvas* Outer() const;
    bool IsInWorld() const;
    bool SortsByItself() const;
    void SetOverrideSorting(bool value) { overrideSorting = value; }
    /// The layer's rank and the order that it is really drawn at.
    std::pair<int, int> EffectiveSorting() const;

    /// Visits the active objects that this canvas draws, back to front.
    void Walk(const Visitor& visit) const;
    Role DrawRole() const override;
    /// As it or a canvas above it says.
    bool ReachesMargins() const override;
    void Draw(DrawList& list) const override;

    bool world = false;
    /// In a window wider or taller than the play area, what it draws may stand beside the play area and be touched
    /// there; every other canvas keeps to the play area.
    bool margins = false;

protected:
    void OnActivate() override { Fit(); }
    void OnReparent() override { Fit(); }

private:
    struct Place {
        Vec2 anchorMin, anchorMax, pivot, position, size, scale;
    };

    void Fit();

    std::optional<bool> overrideSorting;
    /// Where it stood before it covered the screen, to go back to when it is put inside another canvas.
    std::optional<Place> ownPlace;
};

/// Keeps its object, a child of a full-screen one, clear of notches and system bars.
class SafeArea : public Component {
protected:
    void OnActivate() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    void Fit();
};
