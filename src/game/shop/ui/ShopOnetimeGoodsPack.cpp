/*
 * Shows one package of the one-time event as a shop card and sells it. SetInfo binds a row and
 * settles the package's order number, which then selects its look, title, red dot and purchase
 * limit; DrawLimit compares that limit with the event record's buy count. A purchase goes to the
 * store, and its callback raises the count before drawing the limit again. The current event and
 * its record are read afresh from the event system each time, and either may be absent.
 */
#include "game/shop/ui/ShopOnetimeGoodsPack.h"

#include <cstdlib>

#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/EventTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventShops.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"

REGISTER_COMPONENT(ItemShopOnetimeGoodsPack);

// The key differs only by the order number, so each package has its own red dot: order 2 ends in
// "_Onetime_2".
std::string ItemShopOnetimeGoodsPack::ReddotKey(int order) {
    return std::string(EnumName(Config::E_REDDOT_KEY::Shop_Package)) + "_Onetime_" + std::to_string(order);
}

void ItemShopOnetimeGoodsPack::Describe(Fields& fields) {
    // The base cell describes its own fields first. The price before discount is optional in a
    // layout, so SetInfo tests it before use.
    PackageCell::Describe(fields);
    fields.OptionalLink("text_BePrice", text_BePrice);
    fields.Links("list_BG", list_BG);
    fields.Links("list_Frame", list_Frame);
}

void ItemShopOnetimeGoodsPack::OnCreate() {
    btn_buy->onClick.Add(this, &ItemShopOnetimeGoodsPack::OnClick_Buy);
}

// A null row hides the card and keeps the earlier binding. Otherwise the pointer to the row is
// stored, so the row must outlive the card's use of it.
void ItemShopOnetimeGoodsPack::SetInfo(const Morvasta::OneTimeEventShopData* row, Callback<> buyCallBack) {
    if (!row) {
        Object().SetActive(false);
        return;
    }
    data = row;
    buyCB = std::move(buyCallBack);
    // All looks go off first, because a card bound again may have a different order and would show
    // two at once.
    for (const Ref<SceneObject>& look : list_BG) look->SetActive(false);
    for (const Ref<SceneObject>& look : list_Frame) look->SetActive(false);
    order = ItemOneTimeShopPackage::OrderOf(data->product_id, order);
    if (SceneObject* dot = Object().FindDescendant("Reddot_New")) {
        dot->SetActive(GameRoot::UserData().IsReddot(ReddotKey(order)));
    }
    // Orders start at 1 and the lists at 0, so order 2 lights entry 1. An order of 0 wraps to a
    // huge size, fails both tests and lights nothing.
    const auto size = static_cast<std::size_t>(order - 1);
    if (size < list_BG.size()) list_BG[size]->SetActive(true);
    if (size < list_Frame.size()) list_Frame[size]->SetActive(true);

    const auto* event = GameRoot::OneTimeEventSystem().CurEvent;
    text_Name->SetText(LocalizeExtention::GetFormat(Format("str_title_onetime_package_0{0}", order),
                                                    event ? ProjectUtility::GetItemName(event->need_item_idx) : ""));
    DrawGoods(data->product_id, data->show_off_value, data->reward_type, data->reward_idx, data->reward_count);
    if (text_BePrice) {
        // What the package would cost without its discount, in the store's own style.
        const auto product = GameRoot::InAppPurchaseManager().GetProduct(data->product_id);
        // Text that doesn't start with a number gives 0, which hides the label. The bounds also
        // keep the division below from meeting zero at 100: a price of 5 at 75 off gives 5 / 0.25
        // = 20.
        const double off = data->show_off_value.empty() ? 0 : std::atof(data->show_off_value.c_str());
        const bool shown = product && off > 0 && off < 100;
        text_BePrice->Object().SetActive(shown);
        if (shown) {
            text_BePrice->SetText(ProjectUtility::FormatInappPrice(
                &*product, static_cast<float>(product->localizedPrice / (1 - off / 100))));
        }
    }
    DrawLimit();
}

// A limit below 1 means unlimited: no limit mark, and the button stays on. A limited package
// without an event record hides the whole card, as there is no count to compare. With a limit of 3
// and 1 bought, DrawLeft gets 2.
void ItemShopOnetimeGoodsPack::DrawLimit() {
    const int limit = ItemOneTimeShopPackage::LimitOf(order);
    obj_Limit->SetActive(limit > 0);
    obj_Soldout->SetActive(false);
    const auto& record = GameRoot::OneTimeEventSystem().CurUserData;
    if (!record) {
        if (limit > 0) Object().SetActive(false);
        return;
    }
    if (limit < 1) {
        btn_buy->SetInteractable(true);
        return;
    }
    DrawLeft(limit - record->GetPackageBuyCount(order), "str_onetime_package_left");
}

void ItemShopOnetimeGoodsPack::OnClick_Buy() {
    const auto& record = GameRoot::OneTimeEventSystem().CurUserData;
    if (!data || !record) return;
    const int limit = ItemOneTimeShopPackage::LimitOf(order);
    // The limit is tested again at the tap, since the count may have risen after the card was last
    // drawn.
    if (limit > 0 && limit - record->GetPackageBuyCount(order) <= 0) return;
    GameRoot::UserData().SetReddot(ReddotKey(order), true);
    if (SceneObject* dot = Object().FindDescendant("Reddot_New")) dot->SetActive(false);
    const Ref<ItemShopOnetimeGoodsPack> self(this);
    GameRoot::ShopSystem().InappPurchase(data->product_id, data->idx, ShopSystem::InAppPurchaseLocation::popup,
                                         {GameRoot::Lifetime(),
                                          [self, row = data, number = order, done = buyCB] {
                                              FlyGoods(self.Get(), row->reward_type, row->reward_idx,
                                                       row->reward_count);
                                              // The record is fetched again, as the one seen at
                                              // the tap may no longer be current. The count must
                                              // rise before DrawLimit reads it.
                                              if (const auto& current = GameRoot::OneTimeEventSystem().CurUserData) {
                                                  current->AddPackageBuyCount(number, 1);
                                              }
                                              if (self) self->DrawLimit();
                                              // The caller's callback runs for every package
                                              // except the one with order 1.
                                              if (number != 1 && done) done();
                                          }},
                                         {}, 0);
}
