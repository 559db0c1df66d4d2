#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class ItemArticle;

/// The closet lent for a while: the costumes of the third starter package, worn at once for a set time. Offered once,
/// as the day's package page closes without a purchase.
class PopupStartPackExperience : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupStartPackExperience"};

    void Describe(Fields& fields) override;

    void Init();
    void OnClickBtn();

    /// Whether the try-out is still to be offered: the design has it on and the player never tried it.
    static bool IsOffered();

private:
    void OnCreate() override;

    Ref<Button> btn;
    std::vector<Ref<ItemArticle>> itemArticles;
};
