#pragma once

#include <string>
#include <string_view>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

/// Looks every sprite of a look up again by its name, hidden parts included, so that the look follows the atlas of
/// the stage or event it is shown in. `lookup` takes a name and gives a `Sprite`.
template <class Lookup>
void RebindLookSprites(SceneObject& look, Lookup lookup) {
    constexpr std::string_view kClone = "(Clone)";
    for (SpriteRenderer* renderer : look.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        std::string_view name = renderer->sprite.Name();
        if (name.empty()) continue;
        if (name.ends_with(kClone)) name.remove_suffix(kClone.size());
        renderer->sprite = lookup(std::string(name));
    }
}
