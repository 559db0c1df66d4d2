#pragma once

#include "core/Lifetime.h"
#include "engine/scene/Component.h"

class Button;
class Label;
class SceneObject;

/// The offerwall's row: the way to the offerwall and, on a row that also offers them, the day's free gems.
class ItemOfferwall : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemOfferwall";

    void Describe(Fields& fields) override;

    void Subscribe();
    void UpdateOfferWallTime(int seconds);
    void OnClick_Free();
    void OnClick_Offerwall();

    /// Set in the layout: the row also offers the day's free gems.
    bool free = false;

protected:
    void OnCreate() override;
    void OnDestroy() override { disposables.Clear(); }

private:
    void ShowFree(bool available);

    Ref<SceneObject> remainTimeRoot;
    Ref<Label> remainTime;
    Ref<Button> freeBtn;
    Ref<Button> offerwallBtn;
    Ref<SceneObject> eventObj;
    Ref<Label> eventBonusText;
    Scope disposables;
};
