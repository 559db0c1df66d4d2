#include "game/restaurant/flow/InGameMode.h"

#include "engine/render/Camera.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(InGameMode);

void InGameMode::Describe(Fields& fields) {
    fields.Link("ingameCamera", ingameCamera);
}

void InGameMode::OnCreate() {
    if (Camera* camera = MainCamera()) {
        CamPixelWidth = camera->PixelSize().x;
        CamPixelHeight = camera->PixelSize().y;
    }
    // A scene opened on its own, before the game has started, waits for the root and registers nothing.
    if (!GameRoot::IsInit()) return;
    GameRoot::InGameSystem().RegisteInGame(this);
    Load();
}

void InGameMode::UnLoadUI() {
    // The rewards flying over this restaurant land with it, rather than stay over the loading screen.
    ProjectUtility::LandRewardEffects();
    GameRoot::UISystem().UnLoadUIAll();
}

Camera* InGameMode::MainCamera() const {
    return ingameCamera ? ingameCamera->Object().Get<Camera>() : nullptr;
}

void InGameMode::SetCameraBoundMinY(float value) {
    if (ingameCamera) ingameCamera->boundMinY = value;
}

void InGameMode::SetCameraBoundMaxY(float value) {
    if (ingameCamera) ingameCamera->boundMaxY = value;
}

void InGameMode::SetCameraBound(float min_x, float min_y, float max_x, float max_y) {
    if (!ingameCamera) return;
    ingameCamera->boundMinX = min_x;
    ingameCamera->boundMinY = min_y;
    ingameCamera->boundMaxX = max_x;
    ingameCamera->boundMaxY = max_y;
}
