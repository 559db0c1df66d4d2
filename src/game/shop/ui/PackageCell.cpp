/*
 * Fills a package cell's widgets from the parallel lists its derived classes pass in, and plays
 * the flights of the same goods. DrawGoods and FlyGoods both take their number of goods from
 * GoodsCount, so what is shown and what flies agree even when the lists differ in length.
 */
#include "game/shop/ui/PackageCell.h"

#include <algorithm>

#include "core/BigInt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/widgets/ItemArticle.h"

namespace {

// The shortest list decides, which keeps every index valid in all three: 3 types, 3 indexes and 2
// counts make 2 goods.
std::size_t GoodsCount(const std::vector<int>& types, const std::vector<int>& indexes, const std::vector<int>& counts) {
    return std::min({types.size(), indexes.size(), counts.size()});
}

}  // namespace

void PackageCell::Describe(Fields& fields) {
    fields.Link("text_Name", text_Name);
    fields.Link("text_Price", text_Price);
    fields.Link("text_Limit", text_Limit);
    fields.Link("text_Off", text_Off);
    fields.Link("obj_Off", obj_Off);
    fields.Link("obj_Limit", obj_Limit);
    fields.Link("obj_Soldout", obj_Soldout);
    fields.Link("btn_buy", btn_buy);
    fields.Links("list_article", list_article);
}

void PackageCell::DrawGoods(const std::string& productId, const std::string& offValue, const std::vector<int>& types,
                            const std::vector<int>& indexes, const std::vector<int>& counts) {
    text_Price->SetText(ProjectUtility::GetInappPrice(productId));
    obj_Off->SetActive(!offValue.empty());
    text_Off->SetText(offValue + "%");
    const std::size_t goods = GoodsCount(types, indexes, counts);
    for (std::size_t i = 0; i < list_article.size(); ++i) {
        // Slots beyond the goods are hidden, and goods beyond the slots are not drawn here, though
        // FlyGoods still flies them.
        list_article[i]->Object().SetActive(i < goods);
        if (i < goods) list_article[i]->Set(types[i], indexes[i], -1, BigInt(counts[i]));
    }
}

void PackageCell::DrawLeft(int left, std::string_view key) {
    // A negative remainder prints as 0; the checks below treat it as sold out too.
    text_Limit->SetText(LocalizeExtention::GetFormat(key, std::max(left, 0)));
    btn_buy->SetInteractable(left > 0);
    obj_Soldout->SetActive(left < 1);
    Object().SetActive(left > 0);
}

Vec2 PackageCell::GoodsPosition(std::size_t i) const {
    return i < list_article.size() ? list_article[i]->Object().Position() : Object().Position();
}

void PackageCell::FlyGoods(const PackageCell* cell, const std::vector<int>& types, const std::vector<int>& indexes,
                           const std::vector<int>& counts) {
    const std::size_t goods = GoodsCount(types, indexes, counts);
    for (std::size_t i = 0; i < goods; ++i) {
        // With no cell the flight starts from the origin, so a cell that has gone by then loses
        // only the starting point, not the goods.
        ProjectUtility::PlayGoodsEffect(cell ? cell->GoodsPosition(i) : Vec2{0, 0}, types[i], indexes[i], -1,
                                        BigInt(counts[i]));
    }
}
