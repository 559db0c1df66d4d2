/*
 * Decides how a past quest week is closed for the player and, where an offer applies, leads to a
 * costume choice that is free or priced in gems. Init compares the saved week, reward and points
 * with the reward table, then shows either a closing message or the offer. The price it works out
 * stays in cost, which Buy, Select and CheckGemPack read later, so Init has to run before them.
 * Free and Buy both end in Select, which hands the price to the costume list. When gems fall
 * short, a gem pack is shown beside the offer.
 */
#include "game/events/ui/PopupEventQuestEnd.h"

#include <cmath>
#include <limits>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PopupEventQuestShop.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopCash.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudTopComponent.h"

REGISTER_COMPONENT(PopupEventQuestEnd);

namespace {

/// The grade of the costume that the closing offer gives.
constexpr int kOfferGrade = 4;

// Returns the live save record, not a copy. The pointer is dereferenced unchecked, so the user's
// event data must exist before the popup is shown or initialised.
EventData& Saved() {
    return *GameRoot::UserData().userEventData;
}

}  // namespace

void PopupEventQuestEnd::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("hudTopComponent", hudTopComponent);
    fields.Link("pointText", pointText);
    fields.Link("allClearRoot", allClearRoot);
    fields.Link("btn", btn);
    fields.Link("clearText", clearText);
    fields.Link("purchaseRoot", purchaseRoot);
    fields.Link("coinInsufficientText", coinInsufficientText);
    fields.Link("rewardCostText", rewardCostText);
    fields.Link("freeBtn", freeBtn);
    fields.Link("purchaseBtn", purchaseBtn);
    fields.Link("diffCoinText", diffCoinText);
    fields.Link("descRoot", descRoot);
    fields.Link("desc", desc);
    fields.Link("gemCost", gemCost);
    fields.Link("objGemPack", objGemPack);
    fields.Link("itemShopCash", itemShopCash);
}

// Handlers are added here and not in Init, because Init can run again on a cached popup and would
// add them a second time.
void PopupEventQuestEnd::OnCreate() {
    UIBase::OnCreate();
    freeBtn->onClick.Add(this, &PopupEventQuestEnd::Free);
    purchaseBtn->onClick.Add(this, &PopupEventQuestEnd::Buy);
    btn->onClick.Add(this, [this] { Hide(); });
    itemShopCash->clickAction = {this, &PopupEventQuestEnd::OnClick_BuyPack};
}

void PopupEventQuestEnd::OnShowBefore() {
    UIBase::OnShowBefore();
    hudTopComponent->Binding(false);
    pointText->SetText(std::to_string(Saved().latestEventQuestPoint));
}

void PopupEventQuestEnd::OnDeactivate() {
    UIBase::OnDeactivate();
    hudTopComponent->Unbinding();
    disposables.Clear();
}

// Repeats the release done on deactivation, so both ways out drop the binding made in
// OnShowBefore; here it comes before the base class tears down.
void PopupEventQuestEnd::OnDestroy() {
    hudTopComponent->Unbinding();
    disposables.Clear();
    UIBase::OnDestroy();
}

// With a rate of 50, 30 missing points give 50 * 0.01 * 30 = 15 gems; 1 missing point gives 0.5,
// which truncates to 0 and is raised to 1.
int PopupEventQuestEnd::GemsFor(int rate, int missing) {
    // Single precision, in this order: the price list was made with it.
    const float gems = static_cast<float>(rate) * 0.01f * static_cast<float>(missing);
    if (!std::isfinite(gems)) return 1;
    // The int maximum rounds up to 2147483648 as a float, so this must be >=: casting that value
    // to int would be undefined.
    if (gems >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return std::max(static_cast<int>(gems), 1);
}

// Sets every part that the offer branch of Init switches, so a cached popup keeps nothing visible
// from an earlier offer.
void PopupEventQuestEnd::ShowClosed(std::string_view key) {
    allClearRoot->SetActive(true);
    btn->Object().SetActive(true);
    purchaseRoot->SetActive(false);
    purchaseBtn->Object().SetActive(false);
    freeBtn->Object().SetActive(false);
    objGemPack->SetActive(false);
    descRoot->SetActive(false);
    clearText->SetKey(key);
}

void PopupEventQuestEnd::Init() {
    const auto& rows = Morvasta::EventQuestReward::DataList();
    if (rows.size() < 2) {
        // The offer is the row before the last: without one there is nothing to offer.
        Log::Warning("The quest week's track has fewer than two rows: its closing offer is left out");
        ShowClosed("str_desc_event_quest_close");
        return;
    }
    // With 10 rows this is rows[8], the ninth. The size check above must come first, since size()
    // is unsigned and the subtraction would wrap.
    const Morvasta::EventQuestRewardData& target = rows[rows.size() - 2];
    rewardCostText->SetText(std::to_string(target.cost));
    const EventData& saved = Saved();
    const int points = saved.latestEventQuestPoint;
    // The offer holds just for the week directly before the opened one: saved index 3 passes while
    // 4 is open, and closes once 5 is.
    if (saved.latestEventQuestIdx + 1 != GameRoot::EventSystem().CurOpenedEventIdx.Value()) {
        ShowClosed("str_desc_event_quest_close");
        return;
    }
    if (saved.latestEventQuestRewardIdx == target.idx) {
        ShowClosed("str_desc_event_quest_end_04");
        return;
    }
    // Compares idx values, not positions, so it relies on consecutive numbering in the table. For
    // a target idx of 9, a saved 7 closes here, while 8 goes on to the offer.
    if (saved.latestEventQuestRewardIdx < target.idx - 1) {
        ShowClosed("str_desc_event_quest_close");
        return;
    }
    allClearRoot->SetActive(false);
    btn->Object().SetActive(false);
    purchaseRoot->SetActive(true);
    // Points equal to the cost count as enough, so missing is at least 1 further down.
    const bool shortOf = points < target.cost;
    purchaseBtn->Object().SetActive(shortOf);
    descRoot->SetActive(shortOf);
    freeBtn->Object().SetActive(!shortOf);
    if (!shortOf) {
        // A cached popup may still hold the gem price of an earlier opening: the free costume costs nothing.
        cost = 0;
        objGemPack->SetActive(false);
        coinInsufficientText->SetKey("str_desc_event_quest_end_05");
        return;
    }
    const int missing = target.cost - points;
    // Must be set before CheckGemPack runs below, which picks a pack by this price. A target cost
    // of 500 with 470 points leaves 30 missing.
    cost = GemsFor(Morvasta::Define::Value("event_quest_coin_exchange"), missing);
    gemCost->SetText(std::to_string(cost));
    coinInsufficientText->SetText(
        LocalizeExtention::GetCountFormat("str_desc_event_quest_end_01", missing, std::to_string(missing)));
    diffCoinText->SetText(
        LocalizeExtention::GetCountFormat("str_desc_event_quest_end_03", missing, std::to_string(missing)));
    const bool hasGems = ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Currency),
                                                   static_cast<int>(Config::CurrencyID::Cash), BigInt(cost));
    // Switched on before the search, because CheckGemPack only ever hides the pack, when no row
    // fits.
    objGemPack->SetActive(!hasGems);
    if (!hasGems) CheckGemPack();
    desc->SetText(LocalizeExtention::GetCountFormat("str_desc_event_quest_end_02", missing, missing));
}

void PopupEventQuestEnd::Free() {
    cost = 0;
    Select();
}

// Checks the balance again at the click, since it may have changed since Init, for instance
// through a gem pack. With a price of 300 and 120 gems held, the shortage passed on is 180.
void PopupEventQuestEnd::Buy() {
    UserDataSystem& user = GameRoot::UserData();
    if (ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Currency),
                                  static_cast<int>(Config::CurrencyID::Cash), BigInt(cost))) {
        Select();
        return;
    }
    ProjectUtility::InsufficientGem(cost - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::eventquestend);
}

// Takes no gems itself: the price goes to the list, captured by value so that a later change of
// cost can't alter it. The list's callback hides this popup.
void PopupEventQuestEnd::Select() {
    const int price = cost;
    GameRoot::UISystem().OpenUI<PopupEventQuestRewardList>(
        {this, [this, price](PopupEventQuestRewardList& list) {
             list.Init(kOfferGrade, price, {this, [this](int) { Hide(); }}, true);
         }});
}

// Takes the first row in table order that still has a promotion left and whose gems cover the
// whole price, not just the shortage. For a price of 300, rows of 100, 500 and 1000 gems give the
// 500 one, if its promotion remains.
void PopupEventQuestEnd::CheckGemPack() {
    for (const Morvasta::ShopCurrencyData& row : Morvasta::ShopCurrency::DataList()) {
        if (row.gem_count < cost) continue;
        if (ProjectUtility::GetShopCashPromotionCount(row.product_id, row.double_chance_count) < 1) continue;
        itemShopCash->Init(row.idx);
        return;
    }
    objGemPack->SetActive(false);
}

// Passes CheckGemPack as a callback so the pack can be chosen anew, as a purchase may change the
// promotion count. The click position is ignored in favour of the popup's own.
void PopupEventQuestEnd::OnClick_BuyPack(int packIdx, Vec2) {
    ProjectUtility::PurchaseShopCash(packIdx, ShopSystem::InAppPurchaseLocation::eventquestend, Object().Position(),
                                     {this, &PopupEventQuestEnd::CheckGemPack}, {}, false);
}
