#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Component.h"

class Button;
class ItemArticle;
class Label;
class SceneObject;

/// A store package's cell in an event's or a mini game's shop: its name, price and discount badge, the goods it
/// holds, what is left of its purchase limit, the sold-out mark and the buy button. The cells that sell from their
/// own tables derive from it.
class PackageCell : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    /// The price of the store's product, the discount badge ("" for none) and the goods, as many as there are slots.
    void DrawGoods(const std::string& productId, const std::string& offValue, const std::vector<int>& types,
                   const std::vector<int>& indexes, const std::vector<int>& counts);
    /// A limited package with `left` purchases to go: the line says so with `key`, and the cell goes once used up.
    void DrawLeft(int left, std::string_view key);
    /// Where the i-th good flies from: its slot, or the cell itself when it has no slot.
    Vec2 GoodsPosition(std::size_t i) const;
    /// Grants the goods with their flights, from the cell's slots while it is still there.
    static void FlyGoods(const PackageCell* cell, const std::vector<int>& types, const std::vector<int>& indexes,
                         const std::vector<int>& counts);

    Ref<Label> text_Name;
    Ref<Label> text_Price;
    Ref<Label> text_Limit;
    Ref<Label> text_Off;
    Ref<SceneObject> obj_Off;
    Ref<SceneObject> obj_Limit;
    Ref<SceneObject> obj_Soldout;
    Ref<Button> btn_buy;
    std::vector<Ref<ItemArticle>> list_article;
};
