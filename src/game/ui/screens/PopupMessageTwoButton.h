#pragma once

#include <string_view>

#include "game/ui/framework/UIBase.h"

class Label;

/// A question with a yes and a no button.
class PopupMessageTwoButton : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMessageTwoButton"};

    void Describe(Fields& fields) override;

    using UIBase::Show;
    /// No always closes the question; yes does with `clickHide`.
    void Show(std::string_view title, std::string_view message, Callback<> onYes, Callback<> onNo,
              std::string_view yes_str_key, std::string_view no_str_key, bool clickHide = true);
    /// Closing a question that has not been answered answers it No.
    void Hide() override;

private:
    void OnCreate() override;
    void Answer(Callback<> answer, bool hides);

    Ref<Label> textTitle;
    Ref<Label> textMessage;
    Ref<Label> textYesBtn;
    Ref<Label> textNoBtn;
    Ref<Button> YesBtn;
    Ref<Button> NoBtn;

    Callback<> OnYes;
    Callback<> OnNo;
    bool ClickHide = true;
    bool answered = false;
};
