#pragma once

#include "core/Lifetime.h"
#include "game/frame/GameType.h"

class SceneObject;

/// Gives each mode its scene and its music.
class SceneSystem : public Tracked {
public:
    /// Replaces the scene by the mode's; `callback` runs once that is built.
    void ChangeScene(GameType type, Callback<> callback);
    void UnLoadScene(Callback<> callback);

    static void SetBgm(GameType type);
    /// Music and effects on or off, as the player has chosen.
    static void ApplySoundOptions();

private:
    Ref<SceneObject> curLoadInstance;
};
