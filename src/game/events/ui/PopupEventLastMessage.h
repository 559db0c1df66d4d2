#pragma once

#include "game/ui/framework/UIBase.h"

class Button;
class Label;

/// Every theme of the season is finished: a word that there is nothing more to play until the next season.
class PopupEventLastMessage : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventLastMessage"};

    void Describe(Fields& fields) override;

    /// Opens the popup once a season, when the season pass closes on its last theme finished.
    static void ShowOnce();

private:
    void OnCreate() override;
    void OnShowBefore() override;

    Ref<Label> desc;
    Ref<Button> confirmBtn;
};
