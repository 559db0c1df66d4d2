#include "game/ui/screens/PopupMessageTwoButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(PopupMessageTwoButton);

void PopupMessageTwoButton::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("textTitle", textTitle);
    fields.Link("textMessage", textMessage);
    fields.Link("textYesBtn", textYesBtn);
    fields.Link("textNoBtn", textNoBtn);
    fields.Link("YesBtn", YesBtn);
    fields.Link("NoBtn", NoBtn);
}

void PopupMessageTwoButton::OnCreate() {
    UIBase::OnCreate();
    YesBtn->onClick.Add(this, [this] { Answer(OnYes, ClickHide); });
    NoBtn->onClick.Add(this, [this] { Answer(OnNo, true); });
}

void PopupMessageTwoButton::Show(std::string_view title, std::string_view message, Callback<> onYes, Callback<> onNo,
                                 std::string_view yes_str_key, std::string_view no_str_key, bool clickHide) {
    textTitle->SetText(title);
    textMessage->SetText(message);
    textYesBtn->SetKey(yes_str_key);
    textNoBtn->SetKey(no_str_key);
    OnYes = std::move(onYes);
    OnNo = std::move(onNo);
    ClickHide = clickHide;
    answered = false;
}

void PopupMessageTwoButton::Hide() {
    // A question closed by its X, the back key or a close-all is answered No.
    const bool declined = !answered && IsShown() && !IsClosing();
    answered = true;
    const Callback<> no = OnNo;
    UIBase::Hide();
    if (declined) no();
}

void PopupMessageTwoButton::Answer(Callback<> answer, bool hides) {
    answered = true;
    // Hidden first, so that the answer can put up the next question in this same popup.
    if (hides) Hide();
    answer();
}
