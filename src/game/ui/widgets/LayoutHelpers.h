#pragma once

#include <vector>

#include "core/EnumNames.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Image;
class Label;

/// Lets the player pick an element up by holding it for a moment, and drag it about the main canvas. A quick tap
/// leaves it where it is.
class DraggableUI : public Component, public PointerHandler, public DragHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;

    bool IsDraggingStart = false;
    /// In real seconds.
    double timeTouchStarted = 0;

private:
    void StartDragging();
    void MoveUnder(Vec2 screenPoint);

    Tween pendingStart;
    bool isDown = false;
};

/// Scrolls its image's tiles diagonally without end, for moving backgrounds.
class TileComponent : public Component {
public:
    NAMED_ENUM(moveDir, LeftTop_To_RightBottom, RightTop_To_LeftBottom, LeftBottom_To_RightTop,
               RightBottom_To_LeftlTop);

    void Describe(Fields& fields) override;

    /// Tiles a second.
    float moveSpeed = 0.1f;
    moveDir direction = moveDir::LeftTop_To_RightBottom;

private:
    void OnStart() override;
    void OnFrame() override;

    /// What the offset is written to: the image that draws the tiles.
    Ref<Image> mat;
    Ref<Image> targetImg;
};

/// An aid for whoever lays out a screen: switches touches off on the decorative images and labels below it, so that
/// they do not stand in the way of the controls. It takes itself off as soon as the game runs.
class Disable2DRaycast : public Component {
public:
    void Describe(Fields& fields) override;

    void SetRaycastDisable();
    void UndoRaycast();
    void RemoveComponent();

    std::vector<Ref<Image>> list_FindImg;
    std::vector<Ref<Label>> list_FindText;

private:
    void OnStart() override;
    bool Takes(const Image& image) const;
};
