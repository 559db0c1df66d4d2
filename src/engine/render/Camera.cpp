/*
 * Turns a camera's position and half height into a transform from world to pixels, and what it
 * sees into sprites that replay draw lists. Activating a camera puts it at the front of a list
 * kept per app, which `Main` searches for the current one. `Texture` records whenever its sprite
 * is asked to, while snapshots record once and keep the list.
 */
#include "engine/render/Camera.h"

#include <utility>

#include "core/AppScope.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(Camera);
REGISTER_COMPONENT(SnapshotCamera);

namespace {

struct ActivatedCameras {
    /// The newest first.
    std::vector<Ref<Camera>> list;
};

// A half height of 5 on 1000 pixels gives 1000 / 10 = 100 pixels to a unit, on both axes.
Affine ViewOf(Vec2 center, float halfHeight, Vec2 pixelSize) {
    const float scale = pixelSize.y / (2 * halfHeight);
    return {{scale, 0}, {0, scale}, pixelSize * 0.5f - center * scale};
}

Sprite Frozen(std::string name, DrawList list) {
    const auto kept = std::make_shared<const DrawList>(std::move(list));
    return Sprite({.name = std::move(name), .size = kept->TargetSize(), .recording = [kept] { return kept; }});
}

}  // namespace

Camera* Camera::Main() {
    for (const Ref<Camera>& camera : PerApp<ActivatedCameras>().list) {
        if (camera && camera->IsRunning() && !camera->DrawsToTexture()) return camera.Get();
    }
    return nullptr;
}

void Camera::Describe(Fields& fields) {
    fields.Value("orthographic-size", orthographicSize);
    fields.Value("background", backgroundColor);
    fields.Value("culling-mask", cullingMask);
    fields.Value("texture-size", textureSize);
}

void Camera::OnActivate() {
    auto& cameras = PerApp<ActivatedCameras>().list;
    // Removing its earlier entry keeps a reactivated camera from being listed twice; dead
    // references go too.
    std::erase_if(cameras, [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
    cameras.emplace(cameras.begin(), this);
}

Vec2 Camera::PixelSize() const {
    return DrawsToTexture() ? textureSize : Screen::Size();
}

Rect Camera::WorldView() const {
    return Rect::Around(Object().Position(), Vec2{Aspect(), 1} * (2 * orthographicSize));
}

Affine Camera::WorldToScreen() const {
    return ViewOf(Object().Position(), orthographicSize, PixelSize());
}

Sprite Camera::Texture() {
    const auto record = [camera = Ref(this)]() -> std::shared_ptr<const DrawList> {
        // A camera may have its own texture in view.
        if (!camera || !camera->IsRunning() || std::exchange(camera->recording, true)) return nullptr;
        auto list = std::make_shared<const DrawList>(SceneDrawing::Through(*camera));
        // The flag was set by the check above, so a nested request got null instead of recursing
        // without end.
        camera->recording = false;
        return list;
    };
    return Sprite({.name = Object().Name(), .size = PixelSize(), .recording = record});
}

Sprite Camera::Snapshot() const {
    return Frozen(Object().Name(), SceneDrawing::Through(*this));
}

Sprite SnapshotCamera::TakeObjectSnapshot(const SceneObject& subject, int width, int height, Vec2 scale) const {
    const Vec2 size(width, height);
    const Affine view = ViewOf({0, 0}, cameraSize, size) * Affine::From({0, 0}, 0, scale);
    // From the right: the inverse cancels the object's own placement, then the view scales and
    // centres it.
    return Frozen(subject.Name(), SceneDrawing::Alone(subject, view * subject.LocalToWorld().Inverse(), size));
}
