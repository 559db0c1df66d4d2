#pragma once

#include <string>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"

class InGameTextEffectSkin;
namespace Morvasta {
struct StageMannequinData;
}

/// The showcase on a stage: a staff skin the player does not own, or a pet it has not collected, with the bonus it
/// would bring floating over it. A tap opens its offer.
class StaffMannequin : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the first missing skin or pet of the stage's rows, or takes the mannequin away.
    void Init();
    void OnClick();
    void Clear();
    void LoadCharacter();
    void SetSkin(int idx);
    void SetPet(bool isEvol, bool isRare);
    void SetEffectSkinValue();
    /// The row on show, or null.
    const Morvasta::StageMannequinData* Shown() const { return mannequinData; }

    Ref<SceneObject> charRoot;
    Ref<SceneObject> valueTrans;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<SceneObject> character;
    const Morvasta::StageMannequinData* mannequinData = nullptr;
    Ref<InGameTextEffectSkin> valueTextUi;
    bool textRequested = false;
    std::string key;
    Scope loads;
};
