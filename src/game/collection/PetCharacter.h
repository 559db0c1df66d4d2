#pragma once

#include "engine/scene/Component.h"

/// On a pet's loaded look: switches between its plain and its evolved look, and the glow of a rare pet.
class PetCharacter : public Component {
public:
    void Describe(Fields& fields) override;

    /// The evolved look when `isEvol`, the plain one otherwise; the glow whenever `isRare`.
    void SetLevel(bool isEvol, bool isRare);

    Ref<SceneObject> lv1Obj;
    Ref<SceneObject> lv2Obj;
    Ref<SceneObject> lv2Effect;
};
