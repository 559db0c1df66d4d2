#pragma once

#include "engine/render/Drawable.h"

/// Makes everything below it sort as one thing at its own place; inside, by order and then tree order.
class SortingGroup : public Drawable {
public:
    Role DrawRole() const override { return Role::Group; }
    void Draw(DrawList&) const override {}
};
