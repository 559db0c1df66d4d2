#pragma once

#include "game/ui/framework/UIBase.h"

class Button;

/// Answers to the questions that players ask most, with a way to write to support.
class PopupFAQ : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupFAQ"};

    void Describe(Fields& fields) override;
    /// Without `cbMail` there is no mail button.
    void ShowFAQ(Callback<> cbMail);

protected:
    void OnCreate() override;

private:
    void OnClickMail();

    Ref<Button> btn_Mail;
    Callback<> mailAction;
};
