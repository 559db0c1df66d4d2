#include "game/shop/ui/ShopContentsBoost.h"

#include <string>

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"

REGISTER_COMPONENT(ItemShopBoost);
REGISTER_COMPONENT(ShopContentsBoost);

namespace {

/// A boost of this type pays the earnings of its time away at once; the others run for their minutes.
constexpr int kOfflineEarnings = 1;

}  // namespace

// --------------------------------------------------------------------------------------------------- ItemShopBoost

void ItemShopBoost::Describe(Fields& fields) {
    fields.Link("Icon", Icon);
    fields.Link("Name", Name);
    fields.Link("Time", Time);
    fields.Link("Btn", Btn);
    fields.Link("Price", Price);
}

void ItemShopBoost::OnCreate() {
    Btn->onClick.Add(this, &ItemShopBoost::OnClickItem);
}

void ItemShopBoost::Init(int idx) {
    Idx = idx;
    DrawInfo();
}

void ItemShopBoost::DrawInfo() {
    const auto row = Morvasta::ShopBoost::GetData(Idx);
    if (!row) {
        Object().SetActive(false);
        return;
    }
    Name->SetText(LocalizeExtention::GetString(row->name));
    Icon->SetSprite(Config::GetDynamicShop(row->icon));
    if (row->type == kOfflineEarnings) {
        const BigInt earned = ProjectUtility::GetOfflineValue(row->active_time, false);
        // Nothing earned yet while away: nothing to sell.
        if (earned <= BigInt(0)) {
            Object().SetActive(false);
            return;
        }
        Time->SetText(Morvasta::MvUtility::CalculateMoneyToString(earned));
    } else {
        Time->SetText(Format("{0}m", row->active_time / 60));
    }
    Price->SetText(std::to_string(row->price));
    Object().SetActive(true);
}

void ItemShopBoost::OnClickItem() {
    if (clickAction) clickAction(Idx);
}

// ----------------------------------------------------------------------------------------------- ShopContentsBoost

void ShopContentsBoost::Describe(Fields& fields) {
    fields.Links("items", items);
    fields.Link("list", list);
}

void ShopContentsBoost::Init() {
    IShopContents::Init();
    InitList();
}

void ShopContentsBoost::InitList() {
    const auto boosts = Morvasta::ShopBoost::DataList();
    // The layout may hold fewer rows than there are boosts: the rest are made from the row's template.
    while (items.size() < boosts.size()) {
        items.emplace_back(Templates::Instantiate(ItemShopBoost::kTemplate, list.Get()).Get<ItemShopBoost>());
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemShopBoost& item = *items[i];
        if (i >= boosts.size()) {
            item.Object().SetActive(false);
            continue;
        }
        item.clickAction = {this, &ShopContentsBoost::OnClickItem};
        item.Init(boosts[i].idx);
    }
}

void ShopContentsBoost::OnClickItem(int itemIdx) {
    // The boosts are shown, not sold: a row's tap has nothing to do.
    static_cast<void>(itemIdx);
}
