#pragma once

#include "game/ui/framework/UIBase.h"

class Image;
class Label;

/// The seasonal period has ended while its stage was being played: how far the theme's missions went. Closing it
/// takes the player back to the restaurant.
class PopupEventEnd : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventEnd"};

    void Describe(Fields& fields) override;

    void Init(int endEventTheme);

private:
    Ref<Label> desc;
    Ref<Image> Icon;
    Ref<Image> imgKitty;
};
