#pragma once

#include <string>

#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIBase.h"

class Button;

/// Answers to the questions that players ask most, with a way to the full help pages and to write to support.
class PopupFAQ : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupFAQ"};

    void Describe(Fields& fields) override;
    /// Without `cbMail` there is no mail button.
    void ShowFAQ(Callback<> cbMail);
    /// The help pages of a language: Korean, Japanese and Spanish have their own, the others read the English ones.
    static std::string PageFor(Config::Language language);

protected:
    void OnCreate() override;

private:
    void OnClickMail();
    void OnClickPage();

    Ref<Button> btn_Mail;
    Ref<Button> btn_Page;
    Callback<> mailAction;
};
