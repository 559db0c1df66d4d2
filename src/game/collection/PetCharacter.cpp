/*
 * Links a pet's objects and switches between its two looks, one active at a time, while the
 * optional effect follows rarity alone.
 */
#include "game/collection/PetCharacter.h"

#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(PetCharacter);

void PetCharacter::Describe(Fields& fields) {
    fields.Link("lv1Obj", lv1Obj);
    fields.Link("lv2Obj", lv2Obj);
    fields.OptionalLink("lv2Effect", lv2Effect);
}

void PetCharacter::SetLevel(bool isEvol, bool isRare) {
    lv1Obj->SetActive(!isEvol);
    lv2Obj->SetActive(isEvol);
    if (lv2Effect) lv2Effect->SetActive(isRare);
}
