/*
 * Switches a character between its face part lists and hands out the objects that its order
 * bubbles hang on, by index.
 */
#include "game/restaurant/scene/CharacterParts.h"

REGISTER_COMPONENT(CharacterFaceComponent);
REGISTER_COMPONENT(CharacterCustomComponent);

void CharacterFaceComponent::Describe(Fields& fields) {
    fields.Links("normal", normal);
    fields.Links("smile", smile);
}

void CharacterFaceComponent::SetFace(int type) {
    const auto show = [](const std::vector<Ref<SceneObject>>& face, bool shown) {
        for (const Ref<SceneObject>& part : face) {
            if (part) part->SetActive(shown);
        }
    };
    // Both lists are hidden before one is shown, so a part listed in both stays visible for either
    // face.
    show(normal, false);
    show(smile, false);
    if (type == static_cast<int>(FaceType::Smile)) show(smile, true);
    if (type == static_cast<int>(FaceType::Normal)) show(normal, true);
}

void CharacterCustomComponent::Describe(Fields& fields) {
    fields.Links("OrderTrans", OrderTrans);
}

SceneObject* CharacterCustomComponent::GetOrderTrans(int index) const {
    // A negative index gives null too; with three entries, 2 is the last that finds one.
    return index >= 0 && index < static_cast<int>(OrderTrans.size()) ? OrderTrans[index].Get() : nullptr;
}
