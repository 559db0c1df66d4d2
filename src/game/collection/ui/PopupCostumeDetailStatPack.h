#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class ItemCostume;
class ItemRankAddAbility;
class Label;

/// The costumes lent from the starter closet, together: their summed values and abilities, and the closet on sale.
class PopupCostumeDetailStatPack : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCostumeDetailStatPack"};

    void Describe(Fields& fields) override;

    /// The player's costumes by instance number, the first leading; a cell beyond them hides.
    void Show(const std::vector<int>& idx);
    using Morvasta::UIBase::Show;
    void OnClick_Buy();

private:
    void OnCreate() override;

    std::vector<Ref<ItemCostume>> CostumeItem;
    Ref<Label> GradeName;
    Ref<Image> GradeBG;
    Ref<Label> InfoBuffValue;
    std::vector<Ref<ItemRankAddAbility>> SpecialBuffItem;
    Ref<Button> btn_Buy;
    Ref<Label> text_Price;
    Ref<Label> text_Price_Origin;
    Ref<Label> text_Promotion;
};
