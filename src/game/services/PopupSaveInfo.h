#pragma once

#include "game/ui/framework/UIBase.h"

class Button;
class Label;

/// Tells the player, before a stage change, that the progress can be saved to the cloud.
class PopupSaveInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupSaveInfo"};

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnShowBefore() override;

private:
    void OnClick_Save();
    void OnClick_Close();

    Ref<Label> text_Desc;
    Ref<Button> btn_Save;
    Ref<Button> btn_Close;
};
