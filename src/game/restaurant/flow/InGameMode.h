#pragma once

#include "engine/scene/SceneObject.h"

class Camera;
class PanAndZoom;

/// The scene component of a game mode: it registers itself when its scene is built, and owns the scene camera.
class InGameMode : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Load() { LoadUI(); }
    virtual void UnLoad() { UnLoadUI(); }
    virtual void LoadUI() {}
    virtual void UnLoadUI();

    // The camera
    PanAndZoom* IngameCamera() const { return ingameCamera.Get(); }
    Camera* MainCamera() const;
    void SetCameraBoundMinY(float value);
    void SetCameraBoundMaxY(float value);
    void SetCameraBound(float min_x, float min_y, float max_x, float max_y);

    /// The screen's size in pixels when the scene was built, for placing world-space widgets.
    float CamPixelWidth = 0;
    float CamPixelHeight = 0;

protected:
    void OnCreate() override;

    Ref<PanAndZoom> ingameCamera;
};
