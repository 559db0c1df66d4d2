#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "game/shop/ui/PageShop.h"

class Button;
class Image;
class Label;

/// One boost of the shop's boost tab: its picture, its name, what it gives (the earnings of its time away, or its
/// minutes) and its price.
class ItemShopBoost : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemShopBoost";

    void Describe(Fields& fields) override;

    void Init(int idx);
    void DrawInfo();
    void OnClickItem();

    /// Gets the boost's `ShopBoost` idx.
    Callback<int> clickAction;
    int Idx = 0;

private:
    void OnCreate() override;

    Ref<Image> Icon;
    Ref<Label> Name;
    Ref<Label> Time;
    Ref<Button> Btn;
    Ref<Label> Price;
};

/// The boosts, one row for each `ShopBoost` row in table order. Not one of the shop page's slots: nothing opens it yet,
/// and a row's tap does nothing.
class ShopContentsBoost : public IShopContents {
public:
    void Describe(Fields& fields) override;

    void Init() override;
    void InitList();
    void OnClickItem(int itemIdx);
    const std::vector<Ref<ItemShopBoost>>& Items() const { return items; }

private:
    std::vector<Ref<ItemShopBoost>> items;
    Ref<SceneObject> list;
};
