#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderLayer.h"
#include "engine/render/Sprite.h"

/// An upright, orthographic view of the world, centred on its object. It shows on the screen, or, when it has a
/// `textureSize`, wherever its `Texture()` is drawn. Viewport points run from 0 to 1 from the bottom-left.
class Camera : public Component {
public:
    /// The screen camera that was activated last, or null.
    static Camera* Main();

    void Describe(Fields& fields) override;

    /// The size of the screen or of the texture.
    Vec2 PixelSize() const;
    float Aspect() const { return PixelSize().x / PixelSize().y; }
    /// The part of the world that is in view.
    Rect WorldView() const;
    Affine WorldToScreen() const;

    Vec2 WorldToScreenPoint(Vec2 point) const { return WorldToScreen().Apply(point); }
    Vec2 ScreenToWorldPoint(Vec2 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    Vec2 WorldToViewportPoint(Vec2 point) const { return ScreenToViewportPoint(WorldToScreenPoint(point)); }
    Vec2 ViewportToWorldPoint(Vec2 point) const { return WorldView().At(point); }
    Vec2 ScreenToViewportPoint(Vec2 point) const { return point / PixelSize(); }
    Vec2 ViewportToScreenPoint(Vec2 point) const { return point * PixelSize(); }

    /// A sprite that shows what this camera sees at each moment, and nothing while the camera is off or gone.
    Sprite Texture();
    /// A sprite that keeps what this camera sees now.
    Sprite Snapshot() const;

    /// Half the height of the view, in cells.
    float orthographicSize = 5;
    Color backgroundColor = Color::Clear();
    /// The render layers that it sees.
    std::vector<std::string> cullingMask{RenderLayer::kDefault};
    Vec2 textureSize{0, 0};

protected:
    void OnActivate() override;

private:
    bool DrawsToTexture() const { return textureSize.x > 0 && textureSize.y > 0; }

    bool recording = false;
};

/// Takes pictures of single objects.
class SnapshotCamera : public Component {
public:
    /// Half the height of the view, in cells.
    void SetCameraSize(float size) { cameraSize = size; }
    /// The object and what is below it, alone on a clear ground, centred and at the given world scale.
    Sprite TakeObjectSnapshot(const SceneObject& subject, int width, int height, Vec2 scale) const;

private:
    float cameraSize = 1;
};
