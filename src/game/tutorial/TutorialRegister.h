#pragma once

#include "engine/scene/Component.h"
#include "game/tutorial/TutorialIdent.h"

/// Names an object as something tutorial steps may point at. Put it on a template's object with its `ident`, or add
/// it at run time with `AddData`.
class TutorialRegister : public Component {
public:
    void Describe(Fields& fields) override;

    void Register();
    /// Registers the own object under `ident`, whatever the template said.
    void AddData(TutorialIdent ident);

    TutorialIdent index = TutorialIdent::None;
    Ref<SceneObject> Target;

protected:
    void OnCreate() override { Register(); }
    void OnActivate() override { Register(); }
    void OnDestroy() override;
};
