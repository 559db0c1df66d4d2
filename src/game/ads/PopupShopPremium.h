#pragma once

#include "game/ui/framework/UIBase.h"

namespace Morvasta {
struct ShopPackageData;
}
class Button;
class Label;

/// The no-ads offer in brief: its price, what a day of chosen ads pays a no-ads owner, its purchase and the way to its
/// full page.
class PopupShopPremium : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupShopPremium"};

    void Describe(Fields& fields) override;

    void OnClick_Detail();
    void OnClick_Buy();
    /// Grants what the no-ads package holds, and updates the HUD for its new owner.
    static void SetPackageReward(const Morvasta::ShopPackageData& row);

protected:
    void OnCreate() override;
    void OnShowBefore() override;

private:
    Ref<Button> btn_Detail;
    Ref<Button> btn_Buy;
    Ref<Label> text_originPrice;
    Ref<Label> text_Price;
    Ref<Label> text_Desc;
};
