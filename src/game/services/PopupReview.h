#pragma once

#include "game/ui/framework/UIBase.h"

class Button;

/// Asks a player who has come this far to rate the game in the store.
class PopupReview : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/Review"};

    void Describe(Fields& fields) override;
    void OnClickReview();

protected:
    void OnCreate() override;

private:
    Ref<Button> reviewBtn;
};
