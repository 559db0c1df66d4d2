#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Shows its object and all below it only to the cameras whose `cullingMask` names this layer.
class RenderLayer final : public Component {
public:
    /// Where everything else is.
    static constexpr const char* kDefault = "Default";
    static constexpr bool kPartOfDrawing = true;

    void Describe(Fields& fields) override;

    std::string renderLayer = kDefault;
};
