#pragma once

#include "game/ui/framework/UIBase.h"

class Button;
class Label;

/// Festival 1 has begun: the festival run's invitation, with the festival's time left. Its button sends the
/// festival's cake to the HUD's festival button.
class Popup1stAnniversaryOpen : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/Popup1stAnniversaryOpen"};

    void Describe(Fields& fields) override;
    void Init() {}

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnFrame() override;

private:
    void RefreshTime();
    void OnClick();

    Ref<Label> remainTimeText;
    Ref<Button> btn;
    float deltaTime = 0;
};
