#pragma once

#include "engine/ui/UIComponent.h"

/// Cuts its object and everything below it to the object's rectangle, for the eye and for touches.
class Mask : public UIComponent {
public:
    void Affect(Inherited& inherited) const override;
};
