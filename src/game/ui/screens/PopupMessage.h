/*
 * Declares a one-button message popup whose Show overloads store the texts, the callback and the
 * hiding rule that the button's handler later reads.
 */
#pragma once

#include <string_view>

#include "game/ui/framework/UIBase.h"

class BigInt;
class Image;
class Label;

/// A message with one button, and a card for the reward that it announces, if any.
class PopupMessage : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMessage"};

    void Describe(Fields& fields) override;

    using UIBase::Show;
    // Title and message are shown as given, while yes_str_key is a text key. With clickHide false
    // the caller has to hide the popup itself.
    void Show(std::string_view title, std::string_view message, Callback<> onYes = {},
              std::string_view yes_str_key = "str_confirm", bool clickHide = true);
    // The type and index choose the card's icon; rewardValue is the amount written on it.
    void Show(std::string_view title, std::string_view message, int rewardType, int rewardIdx,
              const BigInt& rewardValue, Callback<> onYes = {}, std::string_view yes_str_key = "str_confirm",
              bool clickHide = true);

private:
    void OnCreate() override;
    void OnClickYes();

    Ref<Label> textTitle;
    Ref<Label> textMessage;
    Ref<Label> textYesBtn;
    Ref<Button> YesBtn;
    Ref<SceneObject> itemCard;
    Ref<Image> itemImage;
    Ref<Label> itemCount;

    Callback<> OnYes;
    bool ClickHide = true;
};
