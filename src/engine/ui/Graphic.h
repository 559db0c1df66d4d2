#pragma once

#include "engine/ui/LayoutElement.h"

/// Base of what shows on a canvas: images and labels. Touches pass through it unless it `blocks`.
class Graphic : public LayoutElement {
public:
    void Describe(Fields& fields) override;
    bool Blocks(Vec2 local) const override { return blocks && Object().LocalRect().Contains(local); }

    Color color;
    bool blocks = false;
};
