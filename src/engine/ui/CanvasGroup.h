#pragma once

#include "engine/ui/UIComponent.h"

/// Fades, greys or mutes its object and everything below it.
class CanvasGroup : public UIComponent {
public:
    void Describe(Fields& fields) override;
    void Affect(Inherited& inherited) const override;

    /// False when a group at or above the object has turned its controls off.
    static bool AllowsInteraction(const SceneObject& object);

    float alpha = 1;
    bool grey = false;
    /// When off, touches pass through the whole group.
    bool blocksTouches = true;
    /// When off, its controls still stop touches, but do nothing.
    bool interactable = true;
};
