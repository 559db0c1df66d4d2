/*
 * Shows the dated sale and sells its offers, from the HUD button through the page down to the
 * single card. `SpecialSaleSystem` holds the running sale; its `curInfo` names the bundle, and the
 * page turns that bundle's rows into cards, which work out their own price, day and sold-out
 * state. A purchase grants the goods first, then lets the card call back to the page, which
 * redraws the gift for the whole bundle, and last the card draws itself again. The page must be
 * given its content by `Init` after it opens, and it drops its cards when it closes.
 */
#include "game/shop/ui/SpecialSale.h"

#include <algorithm>
#include <array>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/StaffSkinRules.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PopupPurchaseDone.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemSpecialSale);
REGISTER_COMPONENT(PageSpecialSale);
REGISTER_COMPONENT(HudSpecialSale);

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using ListRow = Morvasta::SpecialSaleListData;

constexpr int kSkinReward = static_cast<int>(Config::RewardType::Skin);
// Number of element slots in a package row; the arrays built from a row have this length.
constexpr int kElements = 4;
/// Where a staff skin bought from the sale is logged from.
constexpr int kSalePlace = 3;

// The end of the current day by the game's clock: at 18:30 on the 4th it gives 00:00 on the 5th.
DateTime NextMidnight() {
    return TimeSystem::GetCurTime().Date().AddDays(1);
}

std::array<int, 4> ElementTypes(const Morvasta::ShopPackageData& row) {
    return {row.element_type1, row.element_type2, row.element_type3, row.element_type4};
}

// Walks the four slots in step: position i of each array describes one reward, so the columns must
// be listed in the same order in all of them.
void GrantElements(const Morvasta::ShopPackageData& row) {
    const std::array types = ElementTypes(row);
    const std::array idxs{row.element_idx1, row.element_idx2, row.element_idx3, row.element_idx4};
    const std::array grades{row.element_grade1, row.element_grade2, row.element_grade3, row.element_grade4};
    const std::array counts{row.element_count1, row.element_count2, row.element_count3, row.element_count4};
    for (int i = 0; i < kElements; ++i) {
        // A negative type marks a slot with no reward.
        if (types[i] < 0) continue;
        ProjectUtility::SetRewardWithCostume(types[i], idxs[i], grades[i], BigInt(counts[i]), 0);
    }
}

/// The product a sale row sells: its own sale product, else its package's.
std::string ProductOf(const ListRow& row) {
    return row.switch_product_id.empty() ? ProjectUtility::GetProductId(row.package_idx) : row.switch_product_id;
}

}  // namespace

// ------------------------------------------------------------------------------------------------- ItemSpecialSale

void ItemSpecialSale::Describe(Fields& fields) {
    fields.Link("titleText", titleText);
    fields.OptionalLink("titleShadowText", titleShadowText);
    fields.Link("buyBtn", buyBtn);
    fields.Link("salePriceText", salePriceText);
    fields.Link("basePriceText", basePriceText);
    fields.OptionalLink("remainTimeObj", remainTimeObj);
    fields.OptionalLink("remainTimeText", remainTimeText);
    fields.Link("soldOutObj", soldOutObj);
    fields.OptionalLink("timeOverObj", timeOverObj);
    fields.Link("offPercentText", offPercentText);
    fields.Link("itemRoot", itemRoot);
    fields.Links("items", items);
}

void ItemSpecialSale::OnCreate() {
    buyBtn->onClick.Add(this, &ItemSpecialSale::OnClickBuy);
}

// Fills the card from its row and can run again on the same card, as `OnBought` does. The row is
// kept by pointer, so it must outlive the card. The package table is looked up first and the other
// shop table only when that has no entry; with neither, the card stops here with its price
// undrawn.
void ItemSpecialSale::Init(const ListRow& row, Callback<> refrechAction, bool switchBundle, bool dailyRotation) {
    data = &row;
    refreshAction = std::move(refrechAction);
    isSwitchBundle = switchBundle;
    isDailyRotation = dailyRotation;
    today = NextMidnight();
    // A value no sale day can equal, so `DrawRemainTime` writes nothing until a daily offer sets
    // its real day.
    dayIdx = std::numeric_limits<int>::min();
    isBuy = false;
    // Hidden up front and shown again just for packages whose first element is not a skin, so a
    // skin offer shows no reward cells.
    itemRoot->SetActive(false);

    std::string product;
    int off = 0;
    bool skin = false;
    packageData = Morvasta::ShopPackage::GetData(row.package_idx).Get();
    etcData = packageData ? nullptr : Morvasta::ShopEtc::GetData(row.package_idx).Get();
    if (packageData) {
        const std::string title = LocalizeExtention::GetString(packageData->name);
        titleText->SetText(title);
        if (titleShadowText) titleShadowText->SetText(title);
        skin = packageData->element_type1 == kSkinReward;
        if (!skin) {
            itemRoot->SetActive(true);
            const std::array types = ElementTypes(*packageData);
            const std::array idxs{packageData->element_idx1, packageData->element_idx2, packageData->element_idx3,
                                  packageData->element_idx4};
            const std::array grades{packageData->element_grade1, packageData->element_grade2,
                                    packageData->element_grade3, packageData->element_grade4};
            const std::array counts{packageData->element_count1, packageData->element_count2,
                                    packageData->element_count3, packageData->element_count4};
            // Bounded by both lengths: the prefab may have fewer cells than the row has slots, or
            // more.
            for (size_t i = 0; i < items.size() && i < static_cast<size_t>(kElements); ++i) {
                items[i]->Set(types[i], idxs[i], grades[i], counts[i]);
            }
        }
        product = packageData->product_id;
        off = packageData->show_off_value;
    } else if (etcData) {
        titleText->SetText({});
        if (titleShadowText) titleShadowText->SetText({});
        product = etcData->product_id;
    } else {
        return;
    }
    // The row's own product takes precedence over the package's, the same choice `ProductOf` makes
    // on a click, so the price shown belongs to the product that is bought.
    if (!row.switch_product_id.empty()) product = row.switch_product_id;
    if (product.empty()) return;
    // The row's discount replaces the package's from 1 up: with 30 in the package, a row value of
    // 50 shows 50%, and a row value of 0 leaves 30%.
    if (row.switch_off >= 1) off = row.switch_off;

    const auto store = GameRoot::InAppPurchaseManager().GetProduct(product);
    // The store may not know the product yet, so the price text is asked for with null and no
    // earlier price is worked out.
    salePriceText->SetText(ProjectUtility::GetInappPrice(store ? &*store : nullptr));
    const float price = store ? static_cast<float>(store->localizedPrice) : 0.0f;
    offPercentText->SetText(Format("{0}%", off));
    // An offer of the whole price off has no price before it.
    const bool before = off >= 1 && off < 100 && store;
    // Works back from the sale price: 7.00 at 30% off gives 7.00 / (1 - 0.30) = 10.00 as the price
    // before.
    if (before) basePriceText->SetText(ProjectUtility::FormatInappPrice(&*store, price / (1 - off / 100.0f)));
    basePriceText->Object().SetActive(before);

    // A skin offer is judged by the player's skin data for its first element, other offers by
    // whether their product was bought.
    isBuy = skin ? GameRoot::UserData().StaffSkinData.IsSkin(packageData->element_idx1)
                 : ProjectUtility::IsBuyInappCheck(product);
    soldOutObj->SetActive(isBuy);
    buyBtn->Object().SetActive(!isBuy);
    if (isBuy) basePriceText->Object().SetActive(false);
    // Bought offers and offers without a day of their own need no clock, so both time displays go
    // off and the day is not worked out.
    if (isBuy || !isDailyRotation) {
        if (remainTimeObj) remainTimeObj->SetActive(false);
        if (timeOverObj) timeOverObj->SetActive(false);
        return;
    }

    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    const int day = sale.GetDay();
    dayIdx = row.idx;
    // If row 2 names 12 as its follow-up, card 12 is found through row 2 and gets day 2; its own
    // index would put it on the wrong day.
    if (isSwitchBundle) {
        // A follow-up keeps the day of the offer it replaces.
        const auto original = Morvasta::SpecialSaleList::FindAll(
            [&row](const ListRow& other) { return other.bundle == row.bundle && other.switch_bundle == row.idx; });
        if (!original.empty()) dayIdx = original.front()->idx;
    }
    // On day 2 an offer of day 1 shows as over, one of day 2 can be bought, and one of day 3 shows
    // its date without a buy button.
    if (timeOverObj) timeOverObj->SetActive(dayIdx < day);
    buyBtn->Object().SetActive(dayIdx == day);
    basePriceText->Object().SetActive(before && dayIdx == day);
    if (remainTimeObj) remainTimeObj->SetActive(dayIdx >= day);
    if (remainTimeText) {
        // Day 0 is the start date: a sale starting on the 10th gives 13 for day 3. For today's
        // offer the countdown below overwrites this text at once.
        remainTimeText->SetText(LocalizeExtention::GetFormat("str_blackfriday_available_purchase_count",
                                                             sale.startTime.AddDays(dayIdx).Day()));
    }
    // A full second already counted, so the next frame draws the countdown too instead of waiting.
    deltaTime = 1;
    DrawRemainTime();
}

// Writes the countdown just on the card's own day; cards of other days keep the text that `Init`
// gave them.
void ItemSpecialSale::DrawRemainTime() {
    if (!remainTimeText || dayIdx != GameRoot::SpecialSaleSystem().GetDay()) return;
    // Clamped at zero, because `today` stays at the midnight taken in `Init` and the clock can
    // pass it while the card is open.
    const int seconds = std::max(0, static_cast<int>((today - TimeSystem::GetCurTime()).TotalSeconds()));
    remainTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
}

void ItemSpecialSale::OnFrame() {
    if (isBuy || !isDailyRotation) return;
    deltaTime += Time::Delta();
    if (deltaTime < 1) return;
    deltaTime = 0;
    DrawRemainTime();
}

// Starts the purchase only while a sale runs and has a valid day. The index and product are copied
// out first, as the callback may run long after the click, when the card is gone.
void ItemSpecialSale::OnClickBuy() {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    if (!data || !sale.IsSpecialSale.Value() || sale.GetDay() == -1 || !sale.curInfo) return;
    const std::string product = ProductOf(*data);
    const int packageIdx = data->package_idx;
    Ref<ItemSpecialSale> self(this);
    // The callback is tied to the game's lifetime and not to the card's, so a purchase that
    // finishes after the page has closed still grants its goods; `self` then tests false and just
    // the redraw is skipped.
    GameRoot::ShopSystem().InappPurchase(
        product, packageIdx, ShopSystem::InAppPurchaseLocation::special,
        {GameRoot::Lifetime(),
         [self, packageIdx] {
             if (const auto row = Morvasta::ShopPackage::GetData(packageIdx)) {
                 GrantElements(*row);
                 if (row->element_type1 == kSkinReward) {
                     const int skin = row->element_idx1;
                     if (const auto info = Morvasta::StaffSkin::GetData(skin)) {
                         ProjectUtility::SkinBuyLog(skin, info->unlock_type, info->price_type, kSalePlace,
                                                    ProjectUtility::IsSpecialSale(row->product_id));
                     }
                     GameRoot::UISystem().OpenUI<PopupGetCostumeSkin>(
                         {GameRoot::Lifetime(), [skin](PopupGetCostumeSkin& popup) { popup.Show(skin); }});
                     GameRoot::GameNotification().UpdateNotification(Category::IsBlackFridaySkin);
                 } else {
                     GameRoot::UISystem().OpenUI<PopupPurchaseDone>(
                         {GameRoot::Lifetime(), [packageIdx](PopupPurchaseDone& popup) { popup.Set(packageIdx); }});
                 }
             } else if (packageIdx == ShopSystem::MultiRevenue) {
                 const auto etc = Morvasta::ShopEtc::GetData(packageIdx);
                 auto& bought = GameRoot::UserData().BuyInappIds;
                 // Keeps the id from being listed twice when the purchase is reported again.
                 if (etc && !bought.Contains(etc->product_id)) {
                     bought.Add(etc->product_id);
                 }
                 GameRoot::BoostSystem().UpdateMultiRevenue();
                 GameRoot::BoostSystem().UpdateBoostValue();
                 GameRoot::UISystem().OpenUI<PopupToastmessage>(
                     {GameRoot::Lifetime(), [](PopupToastmessage& toast) {
                          toast.Show(LocalizeExtention::GetString("str_permanent_revenue"),
                                     LocalizeExtention::GetString("str_permanent_revenue_desc"));
                      }});
             }
             if (self) self->OnBought();
         }},
        {}, sale.curInfo->idx);
}

// The callback is moved out before it is called, so it runs once and `Init` is free to overwrite
// the member. The second `Init` reads ownership afresh, which turns the card to sold out.
void ItemSpecialSale::OnBought() {
    if (Callback<> refresh = std::exchange(refreshAction, {})) refresh();
    if (data) Init(*data, {}, isSwitchBundle, isDailyRotation);
}

// ------------------------------------------------------------------------------------------------- PageSpecialSale

void PageSpecialSale::Describe(Fields& fields) {
    FullScreenUI::Describe(fields);
    fields.Link("titleText", titleText);
    fields.Link("periodText", periodText);
    fields.Link("todayRoot", todayRoot);
    fields.Link("itemRoot", itemRoot);
    fields.Link("allBuyRoot", allBuyRoot);
    fields.Link("allBuyGiftBtn", allBuyGiftBtn);
    fields.Link("allBuyGiftItem", allBuyGiftItem);
    fields.Link("allBuyLockObj", allBuyLockObj);
    fields.Link("allBuySoldOutObj", allBuySoldOutObj);
    fields.Link("allBuyDesc", allBuyDesc);
}

void PageSpecialSale::OnCreate() {
    FullScreenUI::OnCreate();
    allBuyGiftBtn->onClick.Add(this, &PageSpecialSale::OnClickAllBuyGift);
}

// Rebuilds the page from the running sale and hides it when there is no sale or no row to show.
// Old cards are cleared first, so a repeated call does not double them.
void PageSpecialSale::Init() {
    Clear();
    today = NextMidnight();
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    const Morvasta::SpecialSaleInfoData* info = sale.curInfo;
    if (!info) return Hide();
    periodText->SetText(Format("{0}.{1} ~ {2}.{3}", sale.startTime.Month(), sale.startTime.Day(), sale.endTime.Month(),
                               sale.endTime.Day()));
    titleText->SetText(LocalizeExtention::GetString(info->name));
    const int bundle = info->bundle;
    // A negative `show_type` keeps a row off the page by itself; it can still appear as the
    // follow-up of another row, since that lookup does not test it.
    const auto rows = Morvasta::SpecialSaleList::FindAll(
        [bundle](const ListRow& row) { return row.bundle == bundle && row.show_type >= 0; });
    if (rows.empty()) return Hide();

    bool anyToday = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListRow& row = *rows[i];
        const std::string product = ProjectUtility::GetProductId(row.package_idx);
        // A row without a product ends the list there.
        if (product.empty()) return;
        // Rows up to the last rotation index are sold on one day each. With a last index of 3,
        // rows 0 to 3 are daily and row 4 is on sale throughout.
        const bool daily = row.idx <= info->daily_rotation_last_order;
        const bool inToday = daily && row.idx == sale.GetDay();
        anyToday = anyToday || inToday;
        // The follow-up takes the place once the row's package product is bought and the
        // follow-up's product is not. With both bought, the row itself is shown again.
        const bool switched = row.switch_bundle > 0 && ProjectUtility::IsBuyInappCheck(product) &&
                              !ProjectUtility::IsBuyInappCheck(row.switch_product_id);
        const ListRow* shown = &row;
        if (switched) {
            if (const auto follow = Morvasta::SpecialSaleList::GetData(row.bundle, row.switch_bundle)) {
                shown = follow.Get();
            }
        }
        if (!Templates::Exists(shown->banner_prefab)) continue;
        // Today's offer goes under its own root; the other cards share the list root.
        SceneObject& cell = Templates::Instantiate(shown->banner_prefab, inToday ? todayRoot.Get() : itemRoot.Get());
        // The row's position becomes the name, which `ChildSorting` uses as its second sort key.
        cell.SetName(std::to_string(i));
        auto* item = cell.Get<ItemSpecialSale>();
        if (!item) continue;
        itemSpecialSaleList.emplace_back(item);
        item->Init(*shown, {this, &PageSpecialSale::RefreshAllBuyGift}, switched, daily);
        // Sorted after each card, so the order already holds if a later row ends the loop early.
        ChildSorting();
    }
    todayRoot->SetActive(anyToday);
    RefreshAllBuyGift();
    RedrawTodayTime();
}

// Puts offers still to be bought before those bought, then orders by name. It works on a copy, so
// the member list keeps its creation order.
void PageSpecialSale::ChildSorting() {
    std::vector<Ref<ItemSpecialSale>> sorted = itemSpecialSaleList;
    std::erase_if(sorted, [](const Ref<ItemSpecialSale>& item) { return !item; });
    // Names compare as text: "10" stands before "2".
    std::ranges::stable_sort(sorted, [](const Ref<ItemSpecialSale>& a, const Ref<ItemSpecialSale>& b) {
        if (a->IsBuy() != b->IsBuy()) return !a->IsBuy();
        return a->Object().Name() < b->Object().Name();
    });
    // Moving each card to the end in turn leaves the siblings in sorted order, within whichever
    // root each card belongs to.
    for (const Ref<ItemSpecialSale>& item : sorted) item->Object().SetAsLastSibling();
}

// Redraws the gift for buying the whole bundle. It runs when the page fills, after a card's
// purchase and after the gift is taken, and updates the matching red dot unless no sale is set.
void PageSpecialSale::RefreshAllBuyGift() {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    const Morvasta::SpecialSaleInfoData* info = sale.curInfo;
    if (!info) {
        allBuyRoot->SetActive(false);
        return;
    }
    allBuyRoot->SetActive(info->purchase_reward_type > 0);
    if (info->purchase_reward_type > 0) {
        const bool all = sale.CheckCurBundleAllBuy();
        allBuyGiftBtn->SetInteractable(all);
        allBuyLockObj->SetActive(!all);
        // The record is kept per sale index, so a gift taken in one sale does not count for
        // another.
        const bool received =
            GameRoot::UserData().GetRecordValue(Config::RecordKeys::SpecialSaleAllBuyGift, info->idx) >= 1;
        allBuySoldOutObj->SetActive(received);
        // The first text is used just while offers are missing and the gift is not taken; either
        // condition met switches to the second.
        allBuyDesc->SetKey(!all && !received ? "str_desc_special_sale_bonus_1" : "str_desc_special_sale_bonus_2");
        allBuyGiftItem->Set(info->purchase_reward_type, info->purchase_reward_idx, info->purchase_reward_grade,
                            info->purchase_reward_count);
    }
    GameRoot::GameNotification().UpdateNotification(Category::SpecialSaleAllBuyGift);
}

// Closes the page when the sale ends, or when a sale with daily offers passes the midnight taken
// in `Init`, since the cards would otherwise still show yesterday's day.
void PageSpecialSale::RedrawTodayTime() {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    const bool rotates = sale.curInfo && sale.curInfo->daily_rotation_last_order >= 1;
    if (!sale.IsSpecialSale.Value() || (rotates && TimeSystem::GetCurTime() > today)) Hide();
}

void PageSpecialSale::OnFrame() {
    timer += Time::Delta();
    if (timer < 1) return;
    // Subtracting keeps the remainder, so the checks do not drift: 1.25 seconds leave 0.25 for the
    // next round.
    timer -= 1;
    RedrawTodayTime();
}

// Takes the gift once per sale: the record is tested first and set before the redraw, because
// `RefreshAllBuyGift` reads it to show the gift as taken. Whether the bundle is complete is
// expressed by the button, which that method makes clickable.
void PageSpecialSale::OnClickAllBuyGift() {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    const Morvasta::SpecialSaleInfoData* info = sale.curInfo;
    if (!info) return;
    UserDataSystem& user = GameRoot::UserData();
    if (user.GetRecordValue(Config::RecordKeys::SpecialSaleAllBuyGift, info->idx) >= 1) return;
    ProjectUtility::PlayRewardEffect(allBuyGiftBtn->Object().Position(), info->purchase_reward_type,
                                     info->purchase_reward_idx, info->purchase_reward_grade,
                                     BigInt(info->purchase_reward_count));
    user.SetRecordValue(Config::RecordKeys::SpecialSaleAllBuyGift, 1, info->idx);
    RefreshAllBuyGift();
    // The HUD may not be open, in which case there is no button to hide.
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->HideSpecialSale();
}

// Destroys the cards and forgets them; references to cards already gone test false and are passed
// over.
void PageSpecialSale::Clear() {
    for (const Ref<ItemSpecialSale>& item : itemSpecialSaleList) {
        if (!item) continue;
        item->Object().SetActive(false);
        item->Object().Destroy();
    }
    itemSpecialSaleList.clear();
}

void PageSpecialSale::OnDeactivate() {
    FullScreenUI::OnDeactivate();
    Clear();
}

void PageSpecialSale::OnDestroy() {
    Clear();
    FullScreenUI::OnDestroy();
}

// -------------------------------------------------------------------------------------------------- HudSpecialSale

void HudSpecialSale::Describe(Fields& fields) {
    fields.Link("btn_BlackFriday", btn_BlackFriday);
    fields.OptionalLink("btn_SpecialSale", btn_SpecialSale);
    fields.Link("text_BlackFridayTime", text_BlackFridayTime);
}

void HudSpecialSale::OnCreate() {
    btn_BlackFriday->onClick.Add(this, &HudSpecialSale::OnClick_BlackFriday);
}

namespace {

bool PackagesOpen() {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false);
}

}  // namespace

// Sets the button and picks one of three watches. Without a sale it waits for one to start, with
// an unfinished sale it follows time and state, and with everything bought and taken it watches
// nothing, so the button stays hidden until this runs again.
void HudSpecialSale::OnActivate() {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    const bool runs = sale.IsSpecialSale.Value() && sale.curInfo;
    const bool done = runs && sale.CheckCurBundleAllBuyAndGiftReceive();
    btn_BlackFriday->Object().SetActive(PackagesOpen() && runs && !done);
    if (runs && btn_SpecialSale) btn_SpecialSale->SetSprite(Config::GetHUDImage(sale.curInfo->icon));
    // Earlier subscriptions go first, because `Refresh` calls this again while the part is active
    // and they would otherwise pile up.
    bfDisposables.Clear();
    if (!runs) {
        sale.IsSpecialSale.OnChange(bfDisposables, [this](bool on) {
            if (!on) return;
            // Drops the waiting subscription before following, so a single set of watches remains.
            bfDisposables.Clear();
            Follow();
        });
    } else if (!done) {
        Follow();
    }
}

// Subscribes to the time left and to the sale's state; both last until `bfDisposables` is cleared.
void HudSpecialSale::Follow() {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    sale.RemainTimeProperty.Subscribe(bfDisposables, [this](int time) { UpdateBlackFridayTime(time); });
    sale.IsSpecialSale.Subscribe(bfDisposables, [this](bool on) {
        const SpecialSaleSystem& now = GameRoot::SpecialSaleSystem();
        btn_BlackFriday->Object().SetActive(on && PackagesOpen());
        if (on && now.curInfo && btn_SpecialSale) btn_SpecialSale->SetSprite(Config::GetHUDImage(now.curInfo->icon));
    });
}

void HudSpecialSale::OnDeactivate() {
    bfDisposables.Clear();
}

// A time update can arrive after the sale has ended, so the state is checked before the text is
// written.
void HudSpecialSale::UpdateBlackFridayTime(int time) {
    if (!GameRoot::SpecialSaleSystem().IsSpecialSale.Value()) {
        btn_BlackFriday->Object().SetActive(false);
        return;
    }
    text_BlackFridayTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(time));
}

// Ends the watches as well as hiding the button, or the next change of the sale's state could show
// it again.
void HudSpecialSale::HideSpecialSale() {
    bfDisposables.Clear();
    btn_BlackFriday->Object().SetActive(false);
}

void HudSpecialSale::OnClick_BlackFriday() {
    GameRoot::UISystem().OpenUI<PageSpecialSale>({this, [](PageSpecialSale& page) { page.Init(); }});
}

REGISTER_HUD_PART("special sale", .place = HudPlace::Right, .path = "UI/HUD/SaleButton");
