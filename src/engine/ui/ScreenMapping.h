#pragma once

#include <cstdint>

#include "core/Geometry.h"

class SceneObject;

/// `Canvas::WorldToScreen` of one object, asked for on every frame: the canvas above is looked for again only once the
/// scene's tree has changed.
class ScreenMapping {
public:
    Affine Of(const SceneObject& object);

private:
    const SceneObject* mapped = nullptr;
    std::uint64_t tree = 0;
    bool throughCamera = false;
};
