#pragma once

#include "core/Geometry.h"
#include "engine/scene/Component.h"

/// The spotlight on a served critic: the screen dims but for a window over the critic, which zooms in on it, and a
/// tap released inside the window is the tap on the critic. Without a critic in the restaurant it shows nothing and
/// blocks nothing.
class CriticMask : public Component {
public:
    void Describe(Fields& fields) override;
    /// Puts the window out and passes the tap to the critic.
    void Click();

    /// The window's scale over the critic's tap box as the zoom starts and ends.
    float zoomOutSize = 3;
    float zoomInSize = 1.6f;

private:
    void OnStart() override;
    void OnFrame() override;
    void Place(float zoom);

    Ref<SceneObject> maskTrans;
    Ref<SceneObject> clickobj;
    Ref<SceneObject> blocker;
    Ref<SceneObject> target;
    Rect ClickAble{};
    bool isClicked = false;
    bool zooming = false;
    float zoomTime = 0;
};
