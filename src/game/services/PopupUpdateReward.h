#pragma once

#include "game/ui/framework/UIBase.h"

class Label;

/// Thanks the player for updating, once per new build, with gems that fly to the HUD as it closes.
class PopupUpdateReward : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupUpdateReward"};

    void Describe(Fields& fields) override;
    void SetGem(int gem);

private:
    void OnCreate() override;
    void OnHideBefore() override;

    Ref<Button> confirmBtn;
    Ref<SceneObject> gemCard;
    Ref<Label> gemText;
    int Gem = 0;
    /// Set while this showing's thanks are still to be given.
    bool owed = false;
};
