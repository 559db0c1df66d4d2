/*
 * Puts one template into the scene, first adding a camera if there is no main one, and a canvas as
 * its parent if its address marks it as interface.
 */
#include "drive/Preview.h"

#include "engine/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"

namespace {

const Setting<float> kCameraSize{
    "preview.camera-size", 5, "Half the height, in cells, of a shown template's view", {.least = 0.1, .most = 1000}};

constexpr Color kBackdrop = Color::Hex(0xA9D58B);

void AddCamera() {
    Camera& camera = SceneObject::Create("PreviewCamera").Add<Camera>();
    // At the default of 5, the view is 10 cells high.
    camera.orthographicSize = kCameraSize.Get();
    camera.backgroundColor = kBackdrop;
}

}  // namespace

SceneObject& Preview(std::string_view address) {
    if (!Camera::Main()) AddCamera();
    const bool isInterface = address.starts_with("UI/") || address.starts_with("Widgets/");
    SceneObject* canvas =
        isInterface ? &Templates::InstantiateText(R"(<Canvas name="Preview" layer="Popup"/>)") : nullptr;
    return Templates::Instantiate(address, canvas);
}
