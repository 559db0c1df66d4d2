/*
 * Handles the earning and spending of an event's material: the goods shop, the gem exchange after
 * the event, the material shop with its gem, ad and store offers, and the attendance rewards.
 * Popups pick table rows and hand them to rows or cards, which draw themselves from the table and
 * the player's record. A purchase therefore writes the record first and redraws afterwards. A
 * goods row short of material opens the material shop while the event runs and the gem exchange
 * later. Ad and store results arrive later, so their callbacks use captured values and fetch the
 * record again.
 */
#include "game/events/ui/OneTimeEventShops.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/InterstitialAds.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/collection/StaffSkinRules.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventPackages.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopCash.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/Buttons.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemOneTimeEventGoods);
REGISTER_COMPONENT(ItemOneTimeShopPackage);
REGISTER_COMPONENT(PopupOneTimeEventGoodsShop);
REGISTER_COMPONENT(PopupOneTimeEventEndShop);
REGISTER_COMPONENT(PopupCatDayEventShop);
REGISTER_COMPONENT(ItemOneTimeAttendance);
REGISTER_COMPONENT(PageOneTimeAttendance);

namespace {

using Morvasta::OneTimeEventGoodsShopData;
using Morvasta::OneTimeEventShopData;

// The tables hold reward types and currency ids as plain numbers, so the enum values are converted
// once here to be compared with them.
constexpr int kItemType = static_cast<int>(Config::RewardType::Item);
constexpr int kCurrencyType = static_cast<int>(Config::RewardType::Currency);
constexpr int kGems = static_cast<int>(Config::CurrencyID::Cash);
// Values of price_type in the event shop table. The gem and the ad offer are found through Offer,
// while store offers fill the package cards.
constexpr int kGemPrice = 1;
constexpr int kAdPrice = 2;
constexpr int kStorePrice = 3;
constexpr int kSkinType = static_cast<int>(Config::RewardType::Skin);
/// The event's pictures go with the length of its level track: one for each seven levels.
constexpr int kLevelsAPicture = 7;

OneTimeEventSystem& Events() {
    return GameRoot::OneTimeEventSystem();
}

// The text is captured by value, since the callback must not depend on the caller's string still
// being there when the toast opens.
void Toast(const std::string& text) {
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show("", text); }});
}

// Gives null when the player has no stack of the item, and skips empty entries in the list.
// Callers use the null to tell an item not owned yet from a stack whose count can be watched.
std::shared_ptr<ItemData> FindItem(int itemIdx) {
    const auto& items = GameRoot::UserData().ItemData;
    const auto found =
        std::ranges::find_if(items, [itemIdx](const auto& item) { return item && item->ItemIdx == itemIdx; });
    return found == items.end() ? nullptr : *found;
}

// PurchaseItems holds one entry per purchase, repeats included, so the number of equal entries is
// the number bought: in 4, 4, 7 the id 4 counts 2. Without a record nothing counts as bought.
int BoughtIn(const OneTimeEventSaveData* record, int id) {
    return record ? static_cast<int>(std::ranges::count(record->PurchaseItems, id)) : 0;
}

// A row is spent when its limit is used up and its ad offer, if it has one, was taken as well.
// With a limit of 2 and no ad, the second purchase ends it; with an ad_idx of 31 it stays on sale
// until 31 is in the record. A negative limit does not run out.
bool SoldOut(const OneTimeEventGoodsShopData& goods, const OneTimeEventSaveData* record) {
    return goods.limit >= 0 && (goods.limit == 0 || BoughtIn(record, goods.idx) >= goods.limit) &&
           (goods.ad_idx < 1 || BoughtIn(record, goods.ad_idx) > 0);
}

// The level reached is `CurLv - 1`, so a CurLv of 6 opens rows with an open_lv of up to 5. Without
// a record the row counts as locked.
bool OpenFor(const OneTimeEventGoodsShopData& goods, const OneTimeEventSaveData* record) {
    return record && record->CurLv - 1 >= goods.open_lv;
}

}  // namespace

// A goods row

void ItemOneTimeEventGoods::Describe(Fields& fields) {
    fields.Link("lvText", lvText);
    fields.Link("lockObj", lockObj);
    fields.Link("dimBtn", dimBtn);
    fields.Link("article", article);
    fields.Link("limitText", limitText);
    fields.Link("soldOutObj", soldOutObj);
    fields.Link("freeBtn", freeBtn);
    fields.Link("costBtn", costBtn);
    fields.Link("costIcon", costIcon);
    fields.Link("costText", costText);
    fields.Link("revenueRoot", revenueRoot);
    fields.Link("revenueText", revenueText);
    fields.Link("reddot", reddot);
    fields.Link("adsBtn", adsBtn);
    fields.Link("adsIcon", adsIcon);
    fields.Link("adsText", adsText);
}

// The free and the cost button share one handler, which tells the two cases apart by the row's
// cost.
void ItemOneTimeEventGoods::OnCreate() {
    freeBtn->onClick.Add(this, &ItemOneTimeEventGoods::OnClickBuy);
    costBtn->onClick.Add(this, &ItemOneTimeEventGoods::OnClickBuy);
    dimBtn->onClick.Add(this, &ItemOneTimeEventGoods::OnClickDim);
    adsBtn->onClick.Add(this, &ItemOneTimeEventGoods::OnClickAds);
}

// Ends the watch on the material stack, whose handler uses this row; Init sets it up again.
void ItemOneTimeEventGoods::OnDeactivate() {
    disposables.Clear();
}

// The record is looked up on each call and not kept, so a purchase just made is counted. `id` may
// be the row's idx or its ad_idx: both go into the same list, so the table has to keep the two
// kinds of id apart.
int ItemOneTimeEventGoods::Bought(int id) const {
    return BoughtIn(OneTimeEventSystem::FindRecord(eventIdx).get(), id);
}

bool ItemOneTimeEventGoods::IsOpen() const {
    return rewardData && OpenFor(*rewardData, OneTimeEventSystem::FindRecord(eventIdx).get());
}

void ItemOneTimeEventGoods::ShowLevelToast() const {
    GameRoot::UISystem().OpenUI<PopupToastOnetimeLevel>(
        {GameRoot::Lifetime(), [](PopupToastOnetimeLevel& toast) { toast.ShowToast(); }});
}

// Draws the whole row from the table and the record, both when the shop opens and after a purchase
// or an ad. It therefore switches the buttons and marks off first and then turns on those that
// apply. Without an event row or a record it stops early and leaves the look as it was.
void ItemOneTimeEventGoods::Init(int event, const OneTimeEventGoodsShopData* goods, Callback<> refresh) {
    eventIdx = event;
    rewardData = goods;
    refreshAction = std::move(refresh);
    // The members are set before this test, so a row given no goods also forgets its old ones, and
    // a press on it does nothing.
    if (!rewardData) return;
    const auto row = Morvasta::OneTimeEvent::GetData(eventIdx);
    const auto record = OneTimeEventSystem::FindRecord(eventIdx);
    if (!row || !record) return;
    const bool open = IsOpen();
    lvText->SetText(std::to_string(rewardData->open_lv));
    lockObj->SetActive(!open);
    dimBtn->Object().SetActive(!open);
    freeBtn->SetInteractable(open);
    costBtn->SetInteractable(open);
    article->Set(rewardData->reward_type, rewardData->reward_idx, -1, BigInt(rewardData->reward_count));
    soldOutObj->SetActive(false);
    freeBtn->Object().SetActive(false);
    costBtn->Object().SetActive(false);
    adsBtn->Object().SetActive(false);
    revenueRoot->SetActive(false);
    // An earlier draw may have hidden this row, so it is switched on again before the cases below
    // decide.
    Object().SetActive(true);
    type = rewardData->reward_type;
    const int bought = Bought(rewardData->idx);
    const auto showPrice = [this] { (rewardData->cost <= 0 ? freeBtn : costBtn)->Object().SetActive(true); };
    limitText->Object().SetActive(rewardData->limit >= 1);
    // Below the limit the price button shows; at the limit an unused ad offer takes its place;
    // after that the row is sold out and hidden. With a limit of 2, the second purchase brings the
    // ad button and the watched ad removes the row. A negative limit goes straight to the price
    // button.
    if (rewardData->limit < 1) {
        showPrice();
    } else {
        if (bought < rewardData->limit) {
            showPrice();
        } else if (rewardData->ad_idx < 1 || Bought(rewardData->ad_idx) > 0) {
            soldOutObj->SetActive(true);
            Object().SetActive(false);
        } else {
            adsBtn->Object().SetActive(true);
            const bool gems = rewardData->ad_reward_type == kCurrencyType && rewardData->ad_reward_idx == kGems;
            // The article switches to what the ad pays, which can differ in kind and amount from
            // what the row sells.
            article->Set(rewardData->ad_reward_type, rewardData->ad_reward_idx, -1, BigInt(rewardData->ad_reward_count),
                         gems ? "Dynamic_Icon_Goods_Gems" : "");
        }
        if (type == kSkinType) {
            // This tests ownership and not the purchase count, so a skin obtained in some other
            // way hides the row as well.
            if (GameRoot::UserData().StaffSkinData.IsSkin(rewardData->reward_idx)) Object().SetActive(false);
            const auto skin = Morvasta::StaffSkin::GetData(rewardData->reward_idx);
            revenueRoot->SetActive(true);
            revenueText->SetText(Format("+{0}%", skin ? skin->ability_value : 0));
        }
        limitText->SetText(Format("{0} / {1}", bought, rewardData->limit));
    }
    costIcon->SetSprite(ProjectUtility::GetItemImg(row->need_item_idx));
    costText->SetText(std::to_string(rewardData->cost));
    // Init runs repeatedly on the same row, so the old watch is cleared before a new one is added;
    // otherwise handlers would pile up on the stack.
    disposables.Clear();
    reddot->SetActive(false);
    if (const auto stack = FindItem(row->need_item_idx);
        stack && rewardData->cost <= 0 && type != static_cast<int>(Config::RewardType::Skin)) {
        // The dot follows changes of the stack, but the purchases and the level are read inside
        // the handler, so they are current whenever it runs. It lights for a free row that is open
        // and has purchases left.
        stack->CountProperty.Subscribe(disposables, [this](int value) {
            const bool left = rewardData->limit < 1 || Bought(rewardData->idx) < rewardData->limit;
            reddot->SetActive(left && value >= rewardData->cost && IsOpen());
        });
    }
    // The ad button shows the no-ads tickets in place of the ad, when they stand in for it.
    if (!ProjectUtility::CheckNoAdsLite(adsIcon.Get(), adsText.Get())) {
        adsText->SetKey("str_btn_apply");
    }
}

// Checks the level, the limit and the price in this order, and writes nothing until all three have
// passed. Then it takes the price, records the purchase, gives the goods, saves and redraws.
void ItemOneTimeEventGoods::OnClickBuy() {
    const auto row = Morvasta::OneTimeEvent::GetData(eventIdx);
    const auto record = OneTimeEventSystem::FindRecord(eventIdx);
    if (!rewardData || !row || !record) return;
    if (!IsOpen()) {
        ShowLevelToast();
        return;
    }
    // A row at its limit ignores the press, so a button drawn before the last purchase cannot sell
    // one more.
    if (rewardData->limit >= 1 && Bought(rewardData->idx) >= rewardData->limit) return;
    auto& user = GameRoot::UserData();
    if (rewardData->cost > 0) {
        if (!ProjectUtility::CheckCost(kItemType, row->need_item_idx, BigInt(rewardData->cost))) {
            // The exchange is asked for what is missing and not for the whole price: a cost of 50
            // with 20 held requests 30. While the event is open the material shop comes up
            // instead, and outside both periods a toast names the item.
            const int held = user.GetItemData(row->need_item_idx)->ItemCount();
            if (Events().IsOpened) {
                GameRoot::UISystem().OpenUI<PopupCatDayEventShop>();
            } else if (Events().IsExchange) {
                GameRoot::UISystem().OpenUI<PopupOneTimeEventEndShop>(
                    {GameRoot::Lifetime(), [item = row->need_item_idx, need = rewardData->cost - held](
                                               PopupOneTimeEventEndShop& shop) { shop.SetInfo(item, need); }});
            } else {
                Toast(LocalizeExtention::GetFormat("str_toast_cat_day_item_lack",
                                                   ProjectUtility::GetItemName(row->need_item_idx)));
            }
            return;
        }
        // The price is taken as a negative reward of the event's item.
        user.SetReward(kItemType, row->need_item_idx, BigInt(-rewardData->cost), true, false);
    }
    // Has to come before the redraw below, because Init counts this list to choose between price,
    // ad and sold out.
    record->PurchaseItems.Add(rewardData->idx);
    if (type == static_cast<int>(Config::RewardType::Skin)) {
        const int skin = rewardData->reward_idx;
        // The skin is added before refreshAction runs, since that action decides from ownership
        // whether the shop's skin hint stays.
        user.StaffSkinData.AddSkin(skin, true);
        GameRoot::UISystem().OpenUI<PopupGetCostumeSkin>(
            {GameRoot::Lifetime(), [skin](PopupGetCostumeSkin& popup) { popup.Show(skin); }});
        if (const auto skinRow = Morvasta::StaffSkin::GetData(skin)) {
            ProjectUtility::SkinBuyLog(skin, skinRow->unlock_type, skinRow->price_type, 1, 0);
        }
        if (refreshAction) refreshAction();
    } else {
        ProjectUtility::PlayRewardEffect(Object().Position(), rewardData->reward_type, rewardData->reward_idx, -1,
                                         BigInt(rewardData->reward_count), {}, 0, false, false);
        user.SetReward(rewardData->reward_type, rewardData->reward_idx, BigInt(rewardData->reward_count), true, false);
    }
    user.Save();
    // Given its own goods and callback again, the row redraws in place, and the limit text and
    // buttons follow the new record.
    Init(eventIdx, rewardData, refreshAction);
    LogStageEvent("m_onetime_shop_buy", {{"idx", eventIdx}, {"value", std::max(rewardData->cost, 0)}, {"is_ad", 0}});
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::OneTimeEventGoodsShop);
    // A free goods row of the middle levels is followed by an interstitial.
    if (rewardData->cost <= 0 &&
        rewardData->open_lv >= Morvasta::Define::Value("onetime_interstial_start_reward_openlv") &&
        rewardData->open_lv <= Morvasta::Define::Value("onetime_interstial_end_reward_openlv")) {
        // Both level bounds come from the Define table and are included: with bounds of 3 and 6,
        // free rows opened at levels 3 to 6 show the ad, and those at 2 or 7 do not.
        ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType::OneTimeGoodsFreeReward);
    }
}

// The dim button lies on locked rows and explains the lock with the level toast. If the row has
// opened since it was drawn, or has no record, the press does nothing.
void ItemOneTimeEventGoods::OnClickDim() {
    if (rewardData && OneTimeEventSystem::FindRecord(eventIdx) && !IsOpen()) ShowLevelToast();
}

// The ad has two callbacks: the first grants and records the reward without touching this row, the
// second plays the effect and redraws.
void ItemOneTimeEventGoods::OnClickAds() {
    if (!rewardData || !Morvasta::OneTimeEvent::GetData(eventIdx) || !OneTimeEventSystem::FindRecord(eventIdx)) return;
    if (!IsOpen()) {
        ShowLevelToast();
        return;
    }
    // Copied so that the grant does not depend on this row still existing, or still holding the
    // same goods, when the ad is over.
    const int event = eventIdx;
    const OneTimeEventGoodsShopData goods = *rewardData;
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::OneTimeGoodsAdReward,
        [event, goods] {
            const auto record = OneTimeEventSystem::FindRecord(event);
            // An ad id already in the record means the reward was given, so a repeated call grants
            // nothing.
            if (!record || BoughtIn(record.get(), goods.ad_idx) > 0) return;
            // This entry is what makes Init treat the row as sold out on the next draw.
            record->PurchaseItems.Add(goods.ad_idx);
            GameRoot::UserData().SetReward(goods.ad_reward_type, goods.ad_reward_idx, BigInt(goods.ad_reward_count),
                                           true, false);
            LogStageEvent("m_onetime_shop_buy", {{"idx", event}, {"value", 0}, {"is_ad", 1}});
        },
        {this, [this] {
             ProjectUtility::PlayRewardEffect(Object().Position(), rewardData->ad_reward_type,
                                              rewardData->ad_reward_idx, -1, BigInt(rewardData->ad_reward_count), {}, 0,
                                              false, false);
             Init(eventIdx, rewardData, refreshAction);
         }});
}

// The goods shop

void PopupOneTimeEventGoodsShop::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("materialImage", materialImage);
    fields.Link("materialText", materialText);
    fields.Link("titleImage", titleImage);
    fields.Link("titleText", titleText);
    fields.Link("exchangePeriodText", exchangePeriodText);
    fields.Link("item", item);
    fields.Link("scroll", scroll);
    fields.Link("skinPackArea", skinPackArea);
    fields.Link("skinPack", skinPack);
    fields.Link("skinIconObj", skinIconObj);
    fields.Link("skinIcon", skinIcon);
    fields.Link("skinIconRect", skinIconRect);
}

void PopupOneTimeEventGoodsShop::OnCreate() {
    UIBase::OnCreate();
    // The linked row is a template for cloning; it stays hidden and is not one of the rows in
    // itemList.
    item->Object().SetActive(false);
    // A re-check sets the flags false before it sets them again: the shop closes then too.
    const auto closeOnFalse = [this](bool on) {
        // The handler stays connected while the popup is hidden, so it checks visibility before it
        // hides anything.
        if (!on && Object().IsActiveInHierarchy()) Hide();
    };
    Events().IsOpened.OnChange(this, closeOnFalse);
    Events().IsExchange.OnChange(this, closeOnFalse);
}

// Has to run before the popup is shown, because OnShowBefore draws no goods without oteData. A
// null row keeps the event set earlier.
void PopupOneTimeEventGoodsShop::Init(const Morvasta::OneTimeEventData* row) {
    if (!row) return;
    oteData = row;
    disposables.Clear();
}

// Puts first what the player can buy: spent rows go to the end, open rows come before locked ones,
// and idx decides within a group. If row 1 is spent, 2 locked and 3 open, the order is 3, 2, 1.
// The result points into the table and copies no row.
std::vector<const OneTimeEventGoodsShopData*> PopupOneTimeEventGoodsShop::SortedGoods(int theme, int eventIdx) {
    std::vector<const OneTimeEventGoodsShopData*> goods;
    for (const auto& row : Morvasta::OneTimeEventGoodsShop::DataList()) {
        if (row.event_theme == theme) goods.push_back(&row);
    }
    // Fetched once for the whole sort, as the comparison runs many times and must judge all rows
    // by the same record.
    const auto record = OneTimeEventSystem::FindRecord(eventIdx);
    std::ranges::stable_sort(goods, [&record](const OneTimeEventGoodsShopData* x, const OneTimeEventGoodsShopData* y) {
        const bool xOut = SoldOut(*x, record.get());
        const bool yOut = SoldOut(*y, record.get());
        if (xOut != yOut) return yOut;
        const bool xOpen = OpenFor(*x, record.get());
        const bool yOpen = OpenFor(*y, record.get());
        if (xOpen != yOpen) return xOpen;
        return x->idx < y->idx;
    });
    return goods;
}

void PopupOneTimeEventGoodsShop::OnShowBefore() {
    UIBase::OnShowBefore();
    if (!oteData) return;
    materialImage->SetSprite(ProjectUtility::GetItemImg(oteData->need_item_idx));
    // Showing the shop again must not leave an older watch on the material running beside the new
    // one.
    disposables.Clear();
    if (const auto stack = FindItem(oteData->need_item_idx)) {
        stack->CountProperty.Subscribe(disposables,
                                       [this](int count) { materialText->SetText(std::to_string(count)); });
    } else {
        // Without a stack there is no count to watch, so the list of items is watched instead.
        // Once the material is added, its own count drives the label.
        materialText->SetText("0");
        GameRoot::UserData().ItemData.added.Add(
            disposables, [this, itemIdx = oteData->need_item_idx](const std::shared_ptr<ItemData>& stack) {
                // Other items can be added in the meantime and must not take over the label.
                if (!stack || stack->ItemIdx != itemIdx) return;
                stack->CountProperty.Subscribe(disposables,
                                               [this](int count) { materialText->SetText(std::to_string(count)); });
            });
    }
    // The order matters: UpdateSkinIcon leaves isSkinBuy true when it finds a skin, and
    // CheckOneTimeEventSkin then sets it to whether the skin is owned, which PlaceSkinIcon tests
    // on each frame.
    UpdateSkinIcon();
    CheckOneTimeEventSkin();
    DrawTitleImage();
    titleText->SetText(
        LocalizeExtention::GetFormat("str_title_onetime_goods_shop", OneTimeEventTexts::Title(*oteData)));
    DrawExchangeText();
    const auto goods = SortedGoods(oteData->theme, oteData->idx);
    for (std::size_t i = 0; i < goods.size(); ++i) {
        // Rows are cloned when needed and reused at the next show: five goods after an earlier
        // three add two clones.
        if (i >= itemList.size()) {
            SceneObject& copy = item->Object().Clone(&scroll->Content());
            itemList.emplace_back(copy.Get<ItemOneTimeEventGoods>());
        }
        itemList[i]->Object().SetActive(true);
        // The row calls UpdateSkinIcon after selling a skin, so the hint goes away together with
        // the purchase.
        itemList[i]->Init(oteData->idx, goods[i], {this, &PopupOneTimeEventGoodsShop::UpdateSkinIcon});
        if (goods[i]->reward_type == kSkinType) skinItem = itemList[i];
    }
    // Rows left from a theme with more goods have nothing to sell.
    for (std::size_t i = goods.size(); i < itemList.size(); ++i) itemList[i]->Object().SetActive(false);
    // Events up to this idx offer the skin pack; for later ones its area is hidden and the pack is
    // not filled.
    const bool exchanges = oteData->idx <= Events().event_onetime_exchange_period_end;
    skinPackArea->SetActive(exchanges);
    if (exchanges) skinPack->Init(oteData->idx);
    scroll->ScrollToStart();
}

// Whole-number division of the theme's level rows picks the picture: 14 rows give 2 and the suffix
// _02, 20 still give 2, and 21 give 3. If there is no such picture the image is hidden, so the
// title of an earlier event cannot remain.
void PopupOneTimeEventGoodsShop::DrawTitleImage() {
    const auto& levels = Morvasta::OneTimeEventReward::DataList();
    const auto count =
        std::ranges::count_if(levels, [this](const auto& row) { return row.event_theme == oteData->theme; });
    const Sprite picture = Config::GetOneTimeEventImage(
        oteData->atlas_Idx, Format("UI_OnetimeEvent_Popup_{0}_{1:D2}", oteData->theme, count / kLevelsAPicture));
    titleImage->Object().SetActive(static_cast<bool>(picture));
    if (picture) titleImage->SetSprite(picture);
}

// Drawn on opening and then about once a second from OnFrame. A date that has passed shows as 0
// seconds.
void PopupOneTimeEventGoodsShop::DrawExchangeText() {
    if (!oteData) return;
    const int seconds =
        std::max(static_cast<int>((Events().GetExchangeDate() - TimeSystem::GetCurTime()).TotalSeconds()), 0);
    exchangePeriodText->SetText(LocalizeExtention::GetFormat("str_desc_onetime_goods_shop_end",
                                                             Morvasta::MvUtility::GetTimeStringFormattingShort(seconds),
                                                             ProjectUtility::GetItemName(oteData->need_item_idx)));
}

// The period text needs a redraw about once a second, but the skin hint is placed on each frame
// because the list may be scrolling.
void PopupOneTimeEventGoodsShop::OnFrame() {
    deltaTime += Time::UnscaledDelta();
    if (deltaTime > 1) {
        deltaTime = 0;
        DrawExchangeText();
    }
    PlaceSkinIcon();
}

namespace {

// Takes the first match in table order, so UpdateSkinIcon and CheckOneTimeEventSkin look at the
// same skin.
const OneTimeEventGoodsShopData* FirstSkinGoods(int theme) {
    const auto row = Morvasta::OneTimeEventGoodsShop::Find([theme](const OneTimeEventGoodsShopData& goods) {
        return goods.event_theme == theme && goods.reward_type == kSkinType;
    });
    return row ? row.Get() : nullptr;
}

}  // namespace

// Serves the opening of the shop and, as the rows' refresh action, the moment after a skin was
// bought; ownership then hides the hint. A theme without a skin, or with one missing from the skin
// table, hides it too.
void PopupOneTimeEventGoodsShop::UpdateSkinIcon() {
    const auto* goods = oteData ? FirstSkinGoods(oteData->theme) : nullptr;
    const auto skin = goods ? Morvasta::StaffSkin::GetData(goods->reward_idx) : nullptr;
    if (!skin) {
        skinIconObj->SetActive(false);
        return;
    }
    skinIcon->SetSprite(Config::GetCostumeStaffSkinImg(skin->icon));
    skinIconObj->SetActive(!GameRoot::UserData().StaffSkinData.IsSkin(skin->idx));
    isSkinBuy = true;
}

// Reads ownership from the player's data, so a skin that is already owned keeps PlaceSkinIcon from
// bringing the hint back.
void PopupOneTimeEventGoodsShop::CheckOneTimeEventSkin() {
    const auto* goods = oteData ? FirstSkinGoods(oteData->theme) : nullptr;
    if (!goods) {
        skinIconObj->SetActive(false);
        return;
    }
    isSkinBuy = GameRoot::UserData().StaffSkinData.IsSkin(goods->reward_idx);
}

void PopupOneTimeEventGoodsShop::PlaceSkinIcon() {
    if (!skinItem || isSkinBuy) return;
    const auto found = std::ranges::find_if(
        itemList, [](const Ref<ItemOneTimeEventGoods>& row) { return row && row->rewardType() == kSkinType; });
    // Rows are reused from show to show, so the one that holds the skin is looked up by its
    // present type.
    if (found != itemList.end()) skinItem = *found;
    // The hint points down to the skin while the middle of its row is scrolled out of sight below the list's foot.
    const Rect row = Canvas::ScreenRect(skinItem->Object());
    const Rect hint = Canvas::ScreenRect(*skinIconRect);
    // Screen y grows upward here. A row from 100 to 180 has its middle at 140; with the hint's top
    // edge at 160 the row lies below it and the hint shows, provided the row itself is active.
    skinIconObj->SetActive(skinItem->Object().IsActiveInHierarchy() && (row.min.y + row.max.y) / 2 < hint.max.y);
}

void PopupOneTimeEventGoodsShop::OnHideAfter() {
    disposables.Clear();
    UIBase::OnHideAfter();
}

// The exchange for gems after the event

void PopupOneTimeEventEndShop::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("hudTopComponent", hudTopComponent);
    fields.Link("text_Title", text_Title);
    fields.Link("itemArticle", itemArticle);
    fields.Link("btn_Buy", btn_Buy);
    fields.Link("text_Price", text_Price);
    fields.Link("obj_Recommand", obj_Recommand);
    fields.Link("recommandItem", recommandItem);
}

void PopupOneTimeEventEndShop::OnCreate() {
    UIBase::OnCreate();
    btn_Buy->onClick.Add(this, &PopupOneTimeEventEndShop::OnClick_Buy);
}

// `needCount` is what the goods row lacked, and a negative value is taken as 0. The price is fixed
// here: 30 missing items at the fallback rate of 2 cost 60 gems.
void PopupOneTimeEventEndShop::SetInfo(int itemIdx, int needCount) {
    eventItemIdx = itemIdx;
    needItemCount = std::max(needCount, 0);
    itemArticle->Set(kItemType, eventItemIdx, 0, BigInt(needItemCount));
    priceGem = Morvasta::Define::ValueOr("event_onetime_item_exchange", 2) * needItemCount;
    text_Price->SetText(std::to_string(priceGem));
    text_Title->SetText(
        LocalizeExtention::GetFormat("str_title_onetime_last", ProjectUtility::GetItemName(eventItemIdx)));
    // Short of gems, the pack that covers what is missing.
    const int gems = GameRoot::UserData().Cash.Value();
    // The pack is chosen for the gap and not for the price: 45 gems held against a price of 60
    // asks for a pack that covers 15. A negative result hides the recommendation.
    const int pack = gems < priceGem ? ItemShopCash::RecommendedFor(priceGem - gems) : -1;
    obj_Recommand->SetActive(pack >= 0);
    if (pack < 0) return;
    recommandItem->Init(pack);
    recommandItem->clickAction = {this, &PopupOneTimeEventEndShop::OnClick_InappBuyGem};
}

// The gem tab is redrawn after the purchase if the shop page exists; this popup can be open
// without it.
void PopupOneTimeEventEndShop::OnClick_InappBuyGem(int itemIdx, Vec2 position) {
    ProjectUtility::PurchaseShopCash(itemIdx, ShopSystem::InAppPurchaseLocation::popup, position,
                                     {GameRoot::Lifetime(), [] {
                                          if (PageShop* shop = GameRoot::UISystem().GetUI<PageShop>()) {
                                              shop->UpdateContent(PageShop::ShopContentsType::Gem);
                                          }
                                      }});
}

void PopupOneTimeEventEndShop::OnShowBefore() {
    UIBase::OnShowBefore();
    // Paired with Unbinding in OnHideAfter; the two have to stay together so that the top display
    // is bound just while the popup is shown.
    hudTopComponent->Binding(false);
}

void PopupOneTimeEventEndShop::OnHideAfter() {
    hudTopComponent->Unbinding();
    UIBase::OnHideAfter();
}

// The gem balance is read again at the press, since it can change after SetInfo, for example
// through the recommended pack. With too few gems a toast appears and the popup stays open.
void PopupOneTimeEventEndShop::OnClick_Buy() {
    auto& user = GameRoot::UserData();
    if (user.Cash.Value() < priceGem) {
        Toast(LocalizeExtention::GetString("str_toast_notenough_gem"));
        return;
    }
    // Gives and charges the amounts stored by SetInfo, so the player gets the count and pays the
    // price that the popup showed.
    user.SetReward(kItemType, eventItemIdx, BigInt(needItemCount), true, false);
    user.SetReward(kCurrencyType, kGems, BigInt(-priceGem), true, false);
    ProjectUtility::ConsumeCashLog(priceGem, LogCostCashType::CatDay);
    ProjectUtility::PlayRewardEffect(Object().Position(), kItemType, eventItemIdx, -1, BigInt(needItemCount), {}, 0,
                                     false, false);
    Hide();
}

// The material shop

void PopupCatDayEventShop::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("titleText", titleText);
    fields.Link("hudTopComponent", hudTopComponent);
    fields.Link("hasAmountText", hasAmountText);
    fields.Link("cashAmountText", cashAmountText);
    fields.Link("cashBuyBtn", cashBuyBtn);
    fields.Link("adAmountText", adAmountText);
    fields.Link("adRemainAmountText", adRemainAmountText);
    fields.Link("adRemainTimeText", adRemainTimeText);
    fields.Link("adReddot", adReddot);
    fields.Link("adRemainObj", adRemainObj);
    fields.Link("adBuyBtn", adBuyBtn);
    fields.Link("adBuyBtnIcon", adBuyBtnIcon);
    fields.Link("iapRoot", iapRoot);
    fields.Links("eventMatImgs", eventMatImgs);
    fields.Links("list_Package", list_Package);
    fields.Link("text_AdDesc", text_AdDesc);
    fields.Link("effectTargetTrans", effectTargetTrans);
}

Vec2 PopupCatDayEventShop::GetMatEndPos() const {
    return effectTargetTrans->Position();
}

void PopupCatDayEventShop::OnCreate() {
    UIBase::OnCreate();
    cashBuyBtn->OnClick = {this, &PopupCatDayEventShop::OnClickBuybyCash};
    adBuyBtn->onClick.Add(this, &PopupCatDayEventShop::OnClickBuybyAD);
}

// Returns the first row of the running event with this price type; event_type is compared with the
// event's idx. The result is null when no event runs, so a row in hand proves that CurEvent is
// set.
const OneTimeEventShopData* PopupCatDayEventShop::Offer(int priceType) const {
    const auto* event = Events().CurEvent;
    if (!event) return nullptr;
    for (const auto& row : Morvasta::OneTimeEventShop::DataList()) {
        if (row.event_type == event->idx && row.price_type == priceType) return &row;
    }
    return nullptr;
}

// The payout follows the number of ads already watched and stays on the last entry once the list
// ends. With 10, 20, 30 and a limit of 5, counts 0 to 4 pay 10, 20, 30, 30, 30, and a count of 5
// pays 0.
int PopupCatDayEventShop::AdAmount(const OneTimeEventShopData& row, int adCount, int limit) {
    if (row.reward_count.empty() || adCount >= limit) return 0;
    return row.reward_count[std::min<std::size_t>(adCount, row.reward_count.size() - 1)];
}

void PopupCatDayEventShop::OnShowBefore() {
    UIBase::OnShowBefore();
    // Both scopes are emptied, so showing the popup again leaves no older watch on AdOn or on the
    // material count.
    Disposable.Clear();
    amountScope.Clear();
    hudTopComponent->Binding(false);
    // Off until the loop below finds a store offer for this event.
    iapRoot->SetActive(false);
    const auto* event = Events().CurEvent;
    if (!event) return;
    for (const auto& image : eventMatImgs) image->SetSprite(ProjectUtility::GetItemImg(event->need_item_idx));
    GameRoot::UserData().GetItemData(event->need_item_idx)->CountProperty.Subscribe(amountScope, [this](int count) {
        hasAmountText->SetText(std::to_string(count));
    });
    if (const auto* gems = Offer(kGemPrice)) {
        cashAmountText->SetText(gems->reward_count.empty() ? "0" : std::to_string(gems->reward_count.front()));
        cashBuyBtn->SetData(Config::RewardType::Currency, kGems, BigInt(gems->cost), false);
    }
    // Cards are given out in table order. Offers beyond the number of cards are skipped, and cards
    // without an offer are switched off afterwards: two offers on three cards hide the third.
    std::size_t card = 0;
    for (const auto& row : Morvasta::OneTimeEventShop::DataList()) {
        if (row.event_type != event->idx || row.price_type != kStorePrice || card >= list_Package.size()) continue;
        iapRoot->SetActive(true);
        list_Package[card++]->SetInfo(&row);
    }
    for (; card < list_Package.size(); ++card) list_Package[card]->Object().SetActive(false);
    const std::string item = ProjectUtility::GetItemName(event->need_item_idx);
    text_AdDesc->SetText(LocalizeExtention::GetFormat("str_desc_event_onetime_ad", item));
    titleText->SetText(LocalizeExtention::GetFormat("str_title_event_cat_shop", item));
    // The ad offer is redrawn through AdOn, which the ad's grant sets to false and OnFrame sets
    // again after the cool-down.
    Events().AdOn.Subscribe(Disposable, [this](bool) { SetAd(); });
}

// Draws one of three states: ready, cooling down or used up. IsAds decides the first; the other
// two differ by whether adCount has reached the limit. The button, the dot and the remaining-time
// block are set in all three, so nothing carries over from the state before.
void PopupCatDayEventShop::SetAd() {
    OneTimeEventSystem& events = Events();
    const auto& record = events.CurUserData;
    if (!record) return;
    const int n = record->adCount;
    const int limit = events.event_onetime_ad_count;
    // The count is capped at limit - 1 because AdAmount gives 0 at the limit. With a limit of 5
    // and five ads watched, the label still shows the fifth ad's amount.
    if (const auto* ad = Offer(kAdPrice))
        adAmountText->SetText(std::to_string(AdAmount(*ad, std::min(n, limit - 1), limit)));
    const DateTime now = TimeSystem::GetCurTime();
    adBuyBtnIcon->SetSprite(Config::GetHUDImage("HUD_Icon_BottomAds"));
    if (events.IsAds()) {
        // The first ad is labelled free; later the label tells how many are left, such as 3/5
        // after two of five.
        adRemainAmountText->SetText(n == 0 ? LocalizeExtention::GetString("str_free")
                                           : Format("{0}/{1}", limit - n, limit));
        // A skip ticket stands in for the ad.
        ProjectUtility::CheckNoAdsLite(adBuyBtnIcon.Get(), adRemainAmountText.Get());
        adRemainObj->SetActive(false);
        adBuyBtn->SetInteractable(true);
        adReddot->SetActive(true);
        return;
    }
    adBuyBtn->SetInteractable(false);
    adReddot->SetActive(false);
    // While cooling down, the number left stays visible next to the time until adCountCoolTime,
    // which is cut off at 0.
    if (n < limit) {
        adRemainAmountText->SetText(Format("{0}/{1}", limit - n, limit));
        adRemainObj->SetActive(true);
        adRemainTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(
            std::max(static_cast<int>((record->adCountCoolTime - now).TotalSeconds()), 0)));
    } else {
        adRemainAmountText->SetText(Format("0/{0}", limit));
        adRemainObj->SetActive(false);
        adRemainTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(
            static_cast<int>((ProjectUtility::GetNextResetTime(record->adResetTime) - now).TotalSeconds()), 0)));
    }
}

// Works about once a second while the offer is closed. It returns when an ad is ready, as there is
// no countdown to redraw then.
void PopupCatDayEventShop::OnFrame() {
    deltaTime += Time::UnscaledDelta();
    if (deltaTime <= 1) return;
    deltaTime = 0;
    const auto& record = Events().CurUserData;
    if (!record || Events().IsAds()) return;
    // The cool-down over, the offer comes back.
    if (record->adCount < Events().event_onetime_ad_count && TimeSystem::GetCurTime() >= record->adCountCoolTime) {
        // Written to the shared AdOn and not just drawn, so any other watcher of the value learns
        // of it as well.
        Events().AdOn = Events().IsAds();
    }
    SetAd();
}

void PopupCatDayEventShop::OnHideAfter() {
    Disposable.Clear();
    amountScope.Clear();
    hudTopComponent->Unbinding();
    UIBase::OnHideAfter();
}

// Entry 0 of all three reward lists is read below, so an empty list stops the purchase before any
// gems are charged.
void PopupCatDayEventShop::OnClickBuybyCash() {
    const auto* offer = Offer(kGemPrice);
    if (!offer || offer->reward_type.empty() || offer->reward_idx.empty() || offer->reward_count.empty()) return;
    auto& user = GameRoot::UserData();
    if (!ProjectUtility::CheckCost(kCurrencyType, kGems, BigInt(offer->cost))) {
        // Passes on the gap and not the price: 100 asked with 70 held is short by 30.
        ProjectUtility::InsufficientGem(offer->cost - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::catday);
        return;
    }
    user.SetReward(kCurrencyType, kGems, BigInt(-offer->cost), true);
    ProjectUtility::PlayGoodsEffect(cashAmountText->Object().Position(), offer->reward_type[0], offer->reward_idx[0],
                                    -1, BigInt(offer->reward_count[0]));
    ProjectUtility::ConsumeCashLog(offer->cost, LogCostCashType::CatDay);
    ProjectUtility::PlayGemMileageEffect(cashBuyBtn->Object().Position(), offer->cost);
}

// Splits the work as the goods row does: the first callback grants and records without using the
// popup, the second draws the effect and the new state.
void PopupCatDayEventShop::OnClickBuybyAD() {
    OneTimeEventSystem& events = Events();
    const auto* offer = Offer(kAdPrice);
    if (!events.IsAds() || !offer || offer->reward_type.empty() || offer->reward_idx.empty()) return;
    // CurEvent needs no test of its own here, because Offer has just returned a row and gives null
    // without an event.
    const int event = events.CurEvent->idx;
    const int type = offer->reward_type[0];
    const int idx = offer->reward_idx[0];
    // Captured by value together with the limit, so the payout is worked out from the offer as it
    // stood when the ad began.
    const OneTimeEventShopData row = *offer;
    const int limit = events.event_onetime_ad_count;
    const int cooldown = Morvasta::Define::ValueOr("event_onetime_ad_cooltime", 300);
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::CatDay,
        [event, type, idx, row, limit, cooldown] {
            // Found by the idx stored at the press, so the reward and the count go to the event in
            // which the ad was started.
            const auto record = OneTimeEventSystem::FindRecord(event);
            if (!record) return;
            // The amount is read before AddAdsCount raises the count. The other way round, the ad
            // would pay the next step's amount, and the last ad of the limit would pay nothing.
            const int amount = AdAmount(row, record->adCount, limit);
            if (amount > 0) GameRoot::UserData().SetReward(type, idx, BigInt(amount));
            record->AddAdsCount();
            // The cool-down starts when the reward is granted, with 300 seconds as its fallback.
            // Setting AdOn to false right after closes the offer for that time.
            record->adCountCoolTime = TimeSystem::GetCurTime().AddSeconds(cooldown);
            GameRoot::OneTimeEventSystem().AdOn = false;
            GameRoot::UserData().Save();
        },
        {this, [this, type, idx, row, limit] {
             // What the ad paid rises from its offer.
             if (const auto& record = Events().CurUserData) {
                 // The grant has already raised the count, so one is subtracted to get the amount
                 // just paid: after the third ad the count is 3 and entry 2 was paid.
                 const int paid = AdAmount(row, record->adCount - 1, limit);
                 if (paid > 0) {
                     ProjectUtility::PlayGoodsEffect(adAmountText->Object().Parent()->Position(), type, idx, -1,
                                                     BigInt(paid), false, {}, 0, {}, false, false);
                 }
             }
             SetAd();
         }});
}

// Attendance

void ItemOneTimeAttendance::Describe(Fields& fields) {
    fields.Link("obj_Check", obj_Check);
    fields.Link("obj_Today", obj_Today);
    fields.Link("obj_NextTime", obj_NextTime);
    fields.Link("text_Day", text_Day);
    fields.Link("text_NextTime", text_NextTime);
    fields.Link("itemArticle", itemArticle);
    fields.Link("btnReward", btnReward);
}

// The check and today's mark stay off until SetInfo knows the player's record.
void ItemOneTimeAttendance::OnCreate() {
    btnReward->onClick.Add(this, &ItemOneTimeAttendance::OnClickReward);
    obj_Check->SetActive(false);
    obj_Today->SetActive(false);
}

// Daily and cumulative rewards are kept in separate lists, both by day number, so taking day 3's
// reward leaves the cumulative one of day 3 open. Without a record or a row the answer is false,
// so callers test for those themselves.
bool ItemOneTimeAttendance::Taken() const {
    const auto& record = Events().CurUserData;
    if (!record || !data) return false;
    return isAcc ? record->attendance_TotalReward.Contains(data->day) : record->attendance_Reward.Contains(data->day);
}

// Fills one cell with either the daily or, when `acc` is set, the cumulative reward of the same
// table row. The members are stored before the early returns because the click and timer handlers
// read them.
void ItemOneTimeAttendance::SetInfo(bool acc, const Morvasta::OneTimeEventAttendanceData* row, Callback<> cb) {
    data = row;
    drawCB = std::move(cb);
    isAcc = acc;
    if (!data) return;
    text_Day->SetText(LocalizeExtention::GetCountFormat(
        isAcc ? "str_event_onetime_attendance_acc_reward_day" : "str_event_onetime_attendance_reward_day", data->day,
        std::to_string(data->day)));
    const auto& record = Events().CurUserData;
    if (!record) return;
    const bool taken = Taken();
    if (isAcc) {
        itemArticle->Set(data->acc_reward_type, data->acc_reward_idx, data->acc_reward_grade,
                         BigInt(data->acc_reward_count));
    } else {
        itemArticle->Set(data->reward_type, data->reward_idx, data->reward_grade, BigInt(data->reward_count));
    }
    // The first day's button is registered for the tutorial once per cell; isTutoAdd keeps later
    // redraws from adding it again.
    if (data->day == 1 && !isTutoAdd) {
        btnReward->Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::OneTimeEventAttendanceReward);
        isTutoAdd = true;
    }
    // With 2 days attended, days 1 and 2 can be claimed unless already taken, day 3 shows the
    // countdown, and day 4 shows its reward alone.
    obj_Check->SetActive(taken);
    obj_Today->SetActive(!taken && record->attendance_Count >= data->day);
    // Only a day attended and not yet taken offers its button; later days show what they will bring.
    btnReward->Object().SetActive(!taken && record->attendance_Count >= data->day);
    obj_NextTime->SetActive(false);
    auto& timer = GameRoot::TimerSystem().OneSecondCall;
    // The page fills its cells again at each opening, and a cell may then hold another day, so an
    // old subscription is dropped before deciding whether this one needs it.
    timer.Remove(*this);
    if (data->day == record->attendance_Count + 1) {
        obj_NextTime->SetActive(true);
        // Added before the first redraw, because RedrawNextTime removes the handler when no time
        // is left; added afterwards, it would stay on with nothing to count.
        timer.Add(this, &ItemOneTimeAttendance::RedrawNextTime);
        RedrawNextTime();
    }
}

void ItemOneTimeAttendance::RedrawNextTime() {
    const DateTime next = Events().NextAttTime;
    // An unset next time counts as 0 seconds and so goes straight to the end of the countdown.
    const int seconds = next == DateTime() ? 0 : static_cast<int>((next - TimeSystem::GetCurTime()).TotalSeconds());
    text_NextTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0)));
    if (seconds > 0) return;
    // The handler takes itself off once the time is up, so the switch below happens once and later
    // ticks do not repeat it.
    GameRoot::TimerSystem().OneSecondCall.Remove(*this);
    obj_NextTime->SetActive(false);
    // The day comes: the row turns claimable in place. The scheduler counts it on its own tick, which may come after
    // this one; without a next day to wait for, only a day already counted is offered.
    if (data && Events().CurUserData) {
        // A real next time that has passed is enough to show the day as due. Until the attendance
        // count has risen too, OnClickReward still turns the press away.
        const bool due = next != DateTime() || Events().CurUserData->attendance_Count >= data->day;
        obj_Today->SetActive(due);
        btnReward->Object().SetActive(due);
    }
}

// Claims the cell's reward. A day found in the record is refused, so a second press gives nothing.
void ItemOneTimeAttendance::OnClickReward() {
    const auto& record = Events().CurUserData;
    if (!data || !record || Taken()) return;
    // A day not attended yet cannot be taken, whatever the row shows.
    if (record->attendance_Count < data->day) return;
    // The marks are changed by hand, since a claim does not run SetInfo on this cell again.
    obj_Check->SetActive(true);
    obj_Today->SetActive(false);
    btnReward->Object().SetActive(false);
    const int type = isAcc ? data->acc_reward_type : data->reward_type;
    const int idx = isAcc ? data->acc_reward_idx : data->reward_idx;
    const int grade = isAcc ? data->acc_reward_grade : data->reward_grade;
    const int count = isAcc ? data->acc_reward_count : data->reward_count;
    // The claim is recorded before drawCB runs, because RedrawLastReward counts
    // attendance_TotalReward to see whether all were taken.
    if (isAcc) {
        record->SetAttTotalReward(data->day);
    } else {
        record->SetAttReward(data->day);
    }
    ProjectUtility::SetRewardWithCostume(type, idx, grade, BigInt(count), 0);
    ProjectUtility::PlayRewardEffect(btnReward->Object().Position(), type, idx, grade, BigInt(count), {}, 0, false,
                                     false);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::OneTimeEventAtt);
    // Cumulative cells bring a callback here; day cells are given an empty one and skip it.
    if (drawCB) drawCB();
}

void ItemOneTimeAttendance::OnDeactivate() {
    GameRoot::TimerSystem().OneSecondCall.Remove(*this);
}

// Dropped on destruction as well as on deactivation, since the one-second timer belongs to the
// game and would go on calling a cell that no longer exists.
void ItemOneTimeAttendance::OnDestroy() {
    GameRoot::TimerSystem().OneSecondCall.Remove(*this);
}

void PageOneTimeAttendance::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("area_Rewards", area_Rewards);
    fields.Link("area_AllReceived", area_AllReceived);
    fields.Link("text_Name", text_Name);
    fields.Link("text_Time", text_Time);
    fields.Link("text_Day", text_Day);
    fields.Link("parent_BG", parent_BG);
    fields.Link("dayTemplate", dayTemplate);
    fields.Link("accTemplate", accTemplate);
}

// Builds the page from the running event on each show: one day cell per table row, and a
// cumulative cell for rows that carry such a reward. Without an event it hides itself.
void PageOneTimeAttendance::OnShowBefore() {
    UIBase::OnShowBefore();
    eventData = Events().CurEvent;
    if (!eventData) {
        Hide();
        return;
    }
    CreateBG(*eventData);
    // The templates serve as the first cells, so cloning starts with the second: three days use
    // the template and two clones.
    if (list_Att.empty()) list_Att.push_back(dayTemplate);
    if (list_AccAtt.empty()) list_AccAtt.push_back(accTemplate);
    // An earlier event may have used more cells, so all are hidden here and the loop switches on
    // those it fills.
    for (const auto& cell : list_Att) cell->Object().SetActive(false);
    for (const auto& cell : list_AccAtt) cell->Object().SetActive(false);
    std::vector<const Morvasta::OneTimeEventAttendanceData*> days;
    for (const auto& row : Morvasta::OneTimeEventAttendance::DataList()) {
        if (row.event_idx == eventData->idx) days.push_back(&row);
    }
    if (days.empty()) return;
    totalAccCount = 0;
    std::size_t day = 0;
    for (const auto* row : days) {
        while (day >= list_Att.size()) {
            list_Att.emplace_back(
                dayTemplate->Object().Clone(dayTemplate->Object().Parent()).Get<ItemOneTimeAttendance>());
        }
        list_Att[day]->Object().SetActive(true);
        list_Att[day]->SetInfo(false, row, {});
        ++day;
        // Both -1 and 0 mark a row without a cumulative reward; its day cell has already been
        // filled above.
        if (row->acc_reward_type == -1 || row->acc_reward_type == 0) continue;
        // totalAccCount is both the number so far and the index of the next free cell, so it goes
        // up after the cell is filled. If just days 3 and 7 have a cumulative reward, they use
        // cells 0 and 1.
        const auto at = static_cast<std::size_t>(totalAccCount);
        while (at >= list_AccAtt.size()) {
            list_AccAtt.emplace_back(
                accTemplate->Object().Clone(accTemplate->Object().Parent()).Get<ItemOneTimeAttendance>());
        }
        list_AccAtt[at]->Object().SetActive(true);
        // Claiming one of these may complete the set, so these cells get the callback that checks
        // for it.
        list_AccAtt[at]->SetInfo(true, row, {this, &PageOneTimeAttendance::RedrawLastReward});
        ++totalAccCount;
    }
    text_Name->SetText(
        LocalizeExtention::GetFormat("str_event_onetime_attendance_title", OneTimeEventTexts::Title(*eventData)));
    const auto& record = Events().CurUserData;
    text_Day->SetText(record ? LocalizeExtention::GetFormat("str_event_onetime_attendance_acc_count",
                                                            std::to_string(record->attendance_Count))
                             : std::string());
    Events().OnRemindTime.Remove(*this);
    Events().OnRemindTime.Add(this, &PageOneTimeAttendance::RemindTime);
    // Called after the loop, when totalAccCount is final; a smaller count would report all rewards
    // as received too early.
    RedrawLastReward();
}

void PageOneTimeAttendance::CreateBG(const Morvasta::OneTimeEventData& row) {
    // The backdrop is the theme's: each run of a theme has an idx of its own but the same scene.
    if (row.theme == theme && obj_BG) return;
    // The old scene goes before the new one is made, so two backdrops do not lie on top of each
    // other.
    if (obj_BG) obj_BG->Destroy();
    theme = row.theme;
    obj_BG = &PageCatDayEvent::CreateEventBG(row, *parent_BG, *this);
}

void PageOneTimeAttendance::RemindTime(int seconds) {
    text_Time->SetText(LocalizeExtention::GetFormat("str_event_remaining_time",
                                                    Morvasta::MvUtility::GetTimeStringFormattingShort(seconds)));
    // A day counted while the page is open shows in its count at once.
    if (const auto& record = Events().CurUserData) {
        text_Day->SetText(LocalizeExtention::GetFormat("str_event_onetime_attendance_acc_count",
                                                       std::to_string(record->attendance_Count)));
    }
}

// Sets the usual state first, so a missing record shows the rewards. With three cumulative
// rewards, the third claim brings the count to 3 and swaps the two areas.
void PageOneTimeAttendance::RedrawLastReward() {
    area_Rewards->SetActive(true);
    area_AllReceived->SetActive(false);
    const auto& record = Events().CurUserData;
    if (eventData && record && record->attendance_TotalReward.Count() >= totalAccCount) {
        area_Rewards->SetActive(false);
        area_AllReceived->SetActive(true);
    }
}

void PageOneTimeAttendance::OnHideAfter() {
    Events().OnRemindTime.Remove(*this);
    UIBase::OnHideAfter();
}

// Covers a page destroyed while still open, which would otherwise leave its handler on
// OnRemindTime.
void PageOneTimeAttendance::OnDestroy() {
    Events().OnRemindTime.Remove(*this);
    UIBase::OnDestroy();
}

// ---- ItemOneTimeShopPackage

void ItemOneTimeShopPackage::OnCreate() {
    btn_buy->onClick.Add(this, &ItemOneTimeShopPackage::OnClick_Buy);
}

// Turns a package id ending in 01 to 03 into its number; other ids give `fallback`. SetInfo passes
// the card's present order, so a product it does not know keeps that number.
int ItemOneTimeShopPackage::OrderOf(const std::string& productId, int fallback) {
    for (int number = 1; number <= 3; ++number) {
        if (productId == Format("vriskorn_onetime_package_0{0}", number)) return number;
    }
    return fallback;
}

// A result of 0 means no limit. It is returned for orders other than 2 and 3, and is also the
// fallback for those two.
int ItemOneTimeShopPackage::LimitOf(int order) {
    if (order == 2) return Morvasta::Define::ValueOr("onetime_event_purchases_limit_package_02", 0);
    if (order == 3) return Morvasta::Define::ValueOr("onetime_event_purchases_limit_package_03", 0);
    return 0;
}

// A null row hides the card. Otherwise the order is settled first, because the title key, the
// limit and the purchase count depend on it: order 2 uses str_title_onetime_package_02.
void ItemOneTimeShopPackage::SetInfo(const Morvasta::OneTimeEventShopData* row) {
    data = row;
    Object().SetActive(data != nullptr);
    if (!data) return;
    order = OrderOf(data->product_id, order);
    const auto* event = Events().CurEvent;
    text_Name->SetText(LocalizeExtention::GetFormat(Format("str_title_onetime_package_0{0}", order),
                                                    event ? ProjectUtility::GetItemName(event->need_item_idx) : ""));
    DrawGoods(data->product_id, data->show_off_value, data->reward_type, data->reward_idx, data->reward_count);
    DrawLimit();
}

// Runs when the card is filled and after a purchase. Without a record a limited card is hidden, as
// what is left cannot be worked out, while an unlimited one stays.
void ItemOneTimeShopPackage::DrawLimit() {
    if (!data) return;
    const int limit = LimitOf(order);
    obj_Limit->SetActive(limit > 0);
    obj_Soldout->SetActive(false);
    const auto& record = Events().CurUserData;
    if (!record) {
        if (limit != 0) Object().SetActive(false);
        return;
    }
    if (limit < 1) {
        btn_buy->SetInteractable(true);
        return;
    }
    // Passes on the number left: a limit of 3 with one bought gives 2.
    DrawLeft(limit - record->GetPackageBuyCount(order), "str_onetime_package_left");
}

void ItemOneTimeShopPackage::OnClick_Buy() {
    if (!data || !Events().CurUserData) return;
    const int limit = LimitOf(order);
    // The same subtraction as in DrawLimit is made again at the press: a limit of 2 with two
    // bought leaves 0 and ends here.
    if (limit >= 1 && limit - Events().CurUserData->GetPackageBuyCount(order) <= 0) return;
    // The card may be gone when the store answers, so the callback holds a Ref and tests it before
    // redrawing.
    const Ref<ItemOneTimeShopPackage> self(this);
    GameRoot::ShopSystem().InappPurchase(data->product_id, data->idx, ShopSystem::InAppPurchaseLocation::popup,
                                         {GameRoot::Lifetime(),
                                          [self, row = data, number = order] {
                                              // `row` and `number` were captured at the press, so
                                              // a card filled with another product meanwhile still
                                              // counts the package that was paid for.
                                              FlyGoods(self.Get(), row->reward_type, row->reward_idx,
                                                       row->reward_count);
                                              // The record is fetched again because it may have
                                              // changed since the press. Its count goes up before
                                              // DrawLimit reads it, so the card shows the new
                                              // number left.
                                              if (const auto& record = Events().CurUserData)
                                                  record->AddPackageBuyCount(number, 1);
                                              if (self) self->DrawLimit();
                                          }},
                                         {}, 0);
}
