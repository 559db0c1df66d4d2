/*
 * Keeps the holding screens in a set: the first hold turns the camera's object on, and the release
 * that empties the set turns it off and destroys the models.
 */
#include "game/ui/widgets/RenderTargetCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(RenderTargetCamera);

void RenderTargetCamera::Describe(Fields& fields) {
    fields.Link("rootTrans", rootTrans);
    fields.Link("aosCam", aosCam);
}

void RenderTargetCamera::Set(RefLocation refLoc, bool isOn) {
    if (isOn) {
        refChecker.insert(refLoc);
        aosCam->Object().SetActive(true);
        return;
    }
    // With two holders, the first release leaves one in the set and returns here, so the other's
    // picture keeps running.
    if (refChecker.erase(refLoc) == 0 || !refChecker.empty()) return;
    aosCam->Object().SetActive(false);
    Clear();
}

void RenderTargetCamera::Clear() {
    if (!rootTrans) return;
    for (SceneObject* child : rootTrans->Children()) child->Destroy();
}

Sprite RenderTargetCamera::Texture() const {
    return aosCam->Texture();
}

void RenderTargetCamera::OnDestroy() {
    Clear();
    refChecker.clear();
}
