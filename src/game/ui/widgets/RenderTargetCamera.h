#pragma once

#include <set>

#include "core/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Camera;

/// The one preview camera, far from the restaurant: screens put a model under its root and draw its picture. It runs
/// while any screen holds it, and its models go when the last one lets go.
class RenderTargetCamera : public Component {
public:
    NAMED_ENUM(RefLocation, PetPageInfo, PopupDailyAdventureQuest, PopupIAPPet);

    void Describe(Fields& fields) override;

    /// Takes or lets go of the camera for one screen. Letting go twice, or without having taken it, changes nothing.
    void Set(RefLocation refLoc, bool isOn);
    /// Destroys every model under the root.
    void Clear();
    bool IsOn() const { return !refChecker.empty(); }
    SceneObject& Root() const { return *rootTrans; }
    /// What the camera sees, for an image of a screen.
    Sprite Texture() const;

    Ref<SceneObject> rootTrans;
    Ref<Camera> aosCam;

protected:
    void OnDeactivate() override { Clear(); }
    void OnDestroy() override;

private:
    std::set<RefLocation> refChecker;
};
