#pragma once

#include <string>

#include "engine/scene/Component.h"

class Button;
class Label;

/// The built-in store's purchase sheet. It says plainly that nothing is charged.
class StoreConfirm final : public Component {
public:
    /// `onAnswer` learns whether the player chose to buy.
    static void Open(const std::string& titleKey, const std::string& price, Callback<bool> onAnswer);

    void Describe(Fields& fields) override;

private:
    void Answer(bool buy);

    Ref<Label> productText;
    Ref<Label> priceText;
    Ref<Button> buyBtn;
    Ref<Button> cancelBtn;
    Callback<bool> onAnswer;
};
