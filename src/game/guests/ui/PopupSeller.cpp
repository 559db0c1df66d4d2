/*
 * Runs the seller cat's shop: its popup of offers, one cell for each row of SellerList, and the
 * cat on the HUD that calls the player to it. A cell looks up its offer through SellerSystem by
 * row number, shows it by price type, and buys it with gems, an ad or a store purchase, then
 * redraws itself. The popup fills and reuses the cells, refreshes the countdowns about once a
 * second, and closes when a renewal replaces the offers. The HUD cat runs a routine that waits for
 * SellerSystem's isHudAlarm, plays one call and starts waiting again. Popup and cat meet in
 * EndAlarm, which the popup calls when it opens and when a renewal closes it.
 */
#include "game/guests/ui/PopupSeller.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/collection/CostumeMerge.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PopupCostumeDetail.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/SellerSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopCash.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/DoTweenScriptComponent.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemSeller);
REGISTER_COMPONENT(PopupSeller);
REGISTER_COMPONENT(HudSellerCat);

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using RewardType = Config::RewardType;
using Location = ShopSystem::InAppPurchaseLocation;

/// The seller cat stands this long on the HUD, then takes this long to leave.
constexpr double kCallSeconds = 7;
constexpr double kLeaveSeconds = 0.5;
/// The gem pack on offer holds at least this many gems.
constexpr int kGemPackLeast = 1400;
/// Where the cost counter of the gold key's box is kept.
constexpr int kGoldKeyBox = 103;
// Serves both as the reward_idx of the gold key and as its row in Suitcase; the count of boxes
// opened is kept under kGoldKeyBox instead.
constexpr int kGoldKeyItem = 2;

bool IsOpen() {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::seller, true);
}

// Parameters shared by the enter and buy events. The mission is -1 in the main game, where no
// event mission applies.
MvParameters BaseParameters() {
    const UserDataSystem& user = GameRoot::UserData();
    const bool main = GameRoot::CurGameType() == GameType::Main;
    return {{"stage", user.CurMode->StageData.StageIdx},
            {"main_stage", user.mainData->StageData.StageIdx},
            {"mission", main ? -1 : user.userEventData->MissionOrderProperty.Value()}};
}

bool TutorialBusy() {
    return GameRoot::TutorialSystem().IsActive();
}

/// Buys an offer paid by an ad or in the store once the payment has come. A reload while it was asked for read the
/// save anew, so the offer is marked sold out on the save's own record when that is still the one chosen; one that a
/// renewal replaced meanwhile is granted as chosen. An offer sold out meanwhile gives nothing twice.
bool BuyAsSaved(int rowIdx, const std::shared_ptr<SellerItemData>& chosen) {
    // Starts from the captured offer, so a purchase already paid for still has something to grant
    // when the save's record no longer matches.
    std::shared_ptr<SellerItemData> offer = chosen;
    // Row, item, grade and offOrder together decide whether the record is the same offer. A
    // renewal that drew the very same four values counts as the same one, and then the saved
    // record is bought.
    if (const auto saved = SellerSystem::Offer(rowIdx);
        saved && saved->idx == chosen->idx && saved->itemIdx == chosen->itemIdx && saved->grade == chosen->grade &&
        saved->offOrder == chosen->offOrder) {
        offer = saved;
    }
    // soldOut is read from whichever record was picked above, before BuyOffer runs, so a repeated
    // callback on a sold offer returns false and its caller shows no grant.
    return !offer->soldOut && SellerSystem::BuyOffer(offer);
}

}  // namespace

// ---- ItemSeller

void ItemSeller::Describe(Fields& fields) {
    fields.Link("itemArticle", itemArticle);
    fields.Link("frame", frame);
    fields.Link("bg", bg);
    fields.Link("discountObj", discountObj);
    fields.Link("discountText", discountText);
    fields.Link("originPriceText", originPriceText);
    fields.Link("RemainEpicText", RemainEpicText);
    fields.Link("soldOut", soldOut);
    fields.Link("gemButton", gemButton);
    fields.Link("gemPriceText", gemPriceText);
    fields.Link("inappButton", inappButton);
    fields.Link("inappPriceText", inappPriceText);
    fields.Link("adButton", adButton);
    fields.Link("adButtonIcon", adButtonIcon);
    fields.Link("adButtonText", adButtonText);
    fields.Link("reddot", reddot);
    fields.Link("recommend", recommend);
    fields.Link("obj_BF_BG", obj_BF_BG);
    fields.Link("obj_BF_Off", obj_BF_Off);
    fields.Link("text_BF_Off", text_BF_Off);
    fields.Link("text_BF_OriginPrice", text_BF_OriginPrice);
}

// Each button serves one price type. The handlers ask Buyable for that type, so a tap that doesn't
// fit the row does nothing.
void ItemSeller::OnCreate() {
    gemButton->onClick.Add(this, &ItemSeller::OnClickBuy);
    adButton->onClick.Add(this, &ItemSeller::OnClickAd);
    inappButton->onClick.Add(this, &ItemSeller::OnClickInApp);
}

// Looks the row up by number at each use instead of keeping a pointer to it. It can be null, and
// the callers check for that.
const Morvasta::SellerListData* ItemSeller::Row() const {
    return Morvasta::SellerList::GetData(rowIdx).Get();
}

// Binds the cell to a row and draws its goods, then leaves price, badges and sold-out state to
// SetInfoByType. The popup calls it again on the same cell each time it opens, so anything set
// here must bear being set twice.
void ItemSeller::Init(const Morvasta::SellerListData& row, Callback<> action) {
    rowIdx = row.idx;
    buyAction = std::move(action);
    if (row.idx == 1) {
        TutorialRegister& target = adButton->Object().GetOrAdd<TutorialRegister>();
        // The index is compared first because cells are reused; without it each opening of the
        // popup would add the tutorial target once more.
        if (target.index != TutorialIdent::SellerItem) target.AddData(TutorialIdent::SellerItem);
    }
    itemArticle->showLocation = ItemArticle::ShowLocation::Seller;
    const auto offer = SellerSystem::Offer(row.idx);
    // Hidden first, since only the gold key's branch below turns it on and the cell may have shown
    // another row before.
    RemainEpicText->Object().SetActive(false);
    switch (static_cast<RewardType>(row.reward_type)) {
        case RewardType::Currency: {
            const bool money = row.reward_idx == static_cast<int>(Config::CurrencyID::Money);
            // For Money, reward_count goes through GetOfflineValue to become an amount; other
            // currencies are given as the plain count. PlayGrantEffect repeats the same choice, so
            // the two must be changed together.
            const BigInt amount =
                money ? ProjectUtility::GetOfflineValue(row.reward_count, false) : BigInt(row.reward_count);
            const bool inapp = row.price_type == static_cast<int>(SellerSystem::PriceType::Inapp);
            itemArticle->Set(row.reward_type, row.reward_idx, 0, amount,
                             inapp ? "DynamicShop_Icon_package_gem03" : std::string_view{});
            break;
        }
        case RewardType::Costume:
            // The costume and its grade come from the drawn offer, not from the table row. With no
            // offer the article keeps what it showed before.
            if (offer) itemArticle->SetCostume(offer->itemIdx, offer->grade, 1);
            break;
        default:
            itemArticle->Set(row.reward_type, row.reward_idx, 0, BigInt(row.reward_count));
            if (row.reward_type == static_cast<int>(RewardType::Item) && row.reward_idx == kGoldKeyItem) {
                const auto box = Morvasta::Suitcase::GetData(kGoldKeyItem);
                if (box && box->fixed_count > 0) {
                    const int opened =
                        GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::OpenSuitCase, kGoldKeyBox);
                    const std::string grade = "<color=#B96CE1>" +
                                              LocalizeExtention::GetString(Format("str_grade{0}", box->fixed_grade)) +
                                              "</color>";
                    // Boxes left until the fixed grade, counting the one that gives it. With
                    // fixed_count 10 and 23 opened it is 10 - 3 = 7; with 20 opened it is 10, so
                    // it stays between 1 and fixed_count. The check above keeps the divisor over
                    // zero.
                    const int left = box->fixed_count - opened % box->fixed_count;
                    RemainEpicText->SetText(
                        LocalizeExtention::GetCountFormat("str_suitcase_fixed_reward", left, grade, left));
                    RemainEpicText->Object().SetActive(true);
                }
            }
            break;
    }
    if (offer) {
        // The discount is held in tenths of a percent: 300 shows as 30%, and 255 as 25% because
        // the division drops the rest.
        if (const auto off = SellerSystem::OffRow(*offer)) discountText->SetText(Format("{0}%", off->off / 10));
    }
    SetInfoByType();
}

// Draws all that depends on price and sold-out state. It hides every optional part first and then
// turns on what applies, so it can be called after any purchase, and a missing row, offer or
// discount leaves the cell without buttons.
void ItemSeller::SetInfoByType() {
    for (SceneObject* part : {&gemButton->Object(), &inappButton->Object(), &adButton->Object(), discountObj.Get(),
                              reddot.Get(), recommend.Get(), obj_BF_BG.Get(), obj_BF_Off.Get()}) {
        part->SetActive(false);
    }
    soldOut->SetActive(false);
    originPriceText->Object().SetActive(false);
    text_BF_OriginPrice->Object().SetActive(false);
    // LogBuy reads this flag, so a purchase has to be logged before the cell is redrawn.
    recommended = false;
    const auto* row = Row();
    const auto offer = SellerSystem::Offer(rowIdx);
    if (!row || !offer) return;
    const auto off = SellerSystem::OffRow(*offer);
    if (!off) return;
    const bool sale = GameRoot::SpecialSaleSystem().IsSeller.Value();
    frame->color = Config::GetImageColor(sale ? "UI_Seller_Item_Frame_BF" : "UI_Seller_Item_Frame_Basic");
    bg->color = Config::GetImageColor(sale ? "UI_Seller_Item_Bg_BF" : "UI_Seller_Item_Bg_Basic");
    // Comes after the frame colors, so a sold cell still follows the sale's look, and before the
    // price types, so it gets no button, badge or price.
    if (offer->soldOut) {
        soldOut->SetActive(true);
        return;
    }
    switch (static_cast<SellerSystem::PriceType>(row->price_type)) {
        case SellerSystem::PriceType::Inapp: {
            inappButton->Object().SetActive(true);
            const auto product = GameRoot::InAppPurchaseManager().GetProduct(off->product_id);
            if (!product) Log::Warning("product is null : " + off->product_id);
            inappPriceText->SetText(product ? ProjectUtility::GetInappPrice(&*product) : std::string());
            // The price before the discount is worked out from the store's price, so it needs both
            // a discount and a known product. Without the product the price text is empty too.
            if (off->off >= 1 && product) {
                discountObj->SetActive(true);
                // Undoes the discount: the store's price is what remains after it. If off is half
                // of kWholePrice, a price of 5 gives 10. The division needs off to stay below
                // kWholePrice.
                const float origin = static_cast<float>(product->localizedPrice) /
                                     (1.0f - static_cast<float>(off->off) / SellerSystem::kWholePrice);
                originPriceText->SetText(ProjectUtility::FormatInappPrice(&*product, origin));
                originPriceText->Object().SetActive(true);
            }
            break;
        }
        case SellerSystem::PriceType::Ad:
            adButton->Object().SetActive(true);
            // The free label is set only when CheckNoAdsLite returns false; otherwise icon and
            // text stay as that call left them.
            if (!ProjectUtility::CheckNoAdsLite(adButtonIcon.Get(), adButtonText.Get()))
                adButtonText->SetKey("str_free");
            reddot->SetActive(true);
            // Replaces the colors chosen above, so an ad offer looks the same with or without a
            // sale.
            frame->color = Config::GetImageColor("UI_Seller_Item_Frame_Gem");
            bg->color = Config::GetImageColor("UI_Seller_Item_Bg_Gem");
            break;
        case SellerSystem::PriceType::Gem: {
            gemButton->Object().SetActive(true);
            // GemCost is the crossed price and GemPrice the one charged. gemPrice is kept in the
            // cell because OnClickBuy charges exactly what was last drawn.
            const int cost = SellerSystem::GemCost(*row, *offer);
            gemPrice = SellerSystem::GemPrice(*row, *offer);
            if (row->reward_type == static_cast<int>(RewardType::Costume)) {
                // A costume is recommended when the player is short of it as a merge ingredient;
                // OfferHelpsMerge asks the same for the cat's merge sign.
                recommended = ProjectUtility::IsInsufficientMergeIngredient(offer->grade, offer->itemIdx);
                recommend->SetActive(recommended);
            }
            gemPriceText->SetText(std::to_string(gemPrice));
            if (off->off > 0) {
                originPriceText->SetText(std::to_string(cost));
                // During a sale the old price moves to text_BF_OriginPrice, so this label gives
                // way and the price isn't shown twice.
                originPriceText->Object().SetActive(!sale);
                discountObj->SetActive(true);
            }
            if (sale) {
                text_BF_OriginPrice->SetText(std::to_string(cost));
                text_BF_OriginPrice->Object().SetActive(true);
                obj_BF_BG->SetActive(true);
                obj_BF_Off->SetActive(true);
                discountObj->SetActive(off->off > 0);
                // What is paid as a percentage of the cost. For 200 of 300 it is 66.67, cut to 66,
                // and the label reads 34%, so fractions round in favor of the discount. A cost of
                // zero counts as 100 and shows 0%.
                const float share = cost > 0 ? static_cast<float>(gemPrice) / static_cast<float>(cost) * 100.0f : 100;
                text_BF_Off->SetText(Format("{0}%", 100 - static_cast<int>(share)));
            }
            break;
        }
    }
}

// The gate each buy handler passes first. It looks the offer up anew at the tap and returns null
// for another price type, a missing or sold offer, or one without a discount row, so callers may
// use OffRow's result without checking it.
std::shared_ptr<SellerItemData> ItemSeller::Buyable(int priceType) const {
    const auto* row = Row();
    if (!row || row->price_type != priceType) return nullptr;
    auto offer = SellerSystem::Offer(rowIdx);
    if (!offer || offer->soldOut || !SellerSystem::OffRow(*offer)) return nullptr;
    return offer;
}

// Plays the reward flying from this cell. It grants nothing itself; the callers run it after
// BuyOffer or BuyAsSaved.
void ItemSeller::PlayGrantEffect(const SellerItemData& offer) const {
    const auto row = Morvasta::SellerList::GetData(offer.idx);
    if (!row) return;
    const Vec2 from = Object().Position();
    if (row->reward_type == static_cast<int>(RewardType::Costume)) {
        ProjectUtility::PlayRewardEffect(from, row->reward_type, offer.itemIdx, offer.grade, BigInt(1), {}, 0, true,
                                         false);
        return;
    }
    // Money shows what the seconds came to, as it was granted.
    const bool money = row->reward_type == static_cast<int>(RewardType::Currency) &&
                       row->reward_idx == static_cast<int>(Config::CurrencyID::Money);
    const BigInt amount = money ? ProjectUtility::GetOfflineValue(row->reward_count, false) : BigInt(row->reward_count);
    ProjectUtility::PlayGoodsEffect(from, row->reward_type, row->reward_idx, 0, amount, false, {}, 0, {}, true, false);
}

// Reads recommended and gemPrice as they were drawn for the purchase, so it must run before
// SetInfoByType. For a costume the logged idx is the drawn item, for other goods the row's
// reward_idx.
void ItemSeller::LogBuy(const SellerItemData& offer) const {
    const auto* row = Row();
    const auto off = SellerSystem::OffRow(offer);
    MvParameters parameters = BaseParameters();
    parameters.push_back({"recommend", recommended ? 1 : 0});
    parameters.push_back({"price_off", off ? off->off : 0});
    parameters.push_back({"type", row ? row->reward_type : 0});
    const bool costume = row && row->reward_type == static_cast<int>(RewardType::Costume);
    parameters.push_back({"idx", costume ? offer.itemIdx : (row ? row->reward_idx : 0)});
    parameters.push_back({"grade", offer.grade});
    parameters.push_back({"gem", gemPrice});
    LogEvent("m_seller_buy", parameters);
}

void ItemSeller::OnClickBuy() {
    const auto offer = Buyable(static_cast<int>(SellerSystem::PriceType::Gem));
    if (!offer) return;
    UserDataSystem& user = GameRoot::UserData();
    if (!ProjectUtility::CheckCost(static_cast<int>(RewardType::Currency), static_cast<int>(Config::CurrencyID::Cash),
                                   BigInt(gemPrice))) {
        // Passes the number of gems missing: with a price of 300 and 120 held, 180.
        ProjectUtility::InsufficientGem(gemPrice - user.Cash.Value(), Location::seller);
        return;
    }
    // SetInfoByType rewrites gemPrice, so the price that was checked is held in a local for the
    // charge, the log and the effect.
    const int price = gemPrice;
    // The gems are taken only once BuyOffer has accepted the offer, so a refused purchase costs
    // nothing. The redraw below runs either way.
    if (SellerSystem::BuyOffer(offer)) {
        user.SetReward(Config::CurrencyID::Cash, BigInt(-price));
        ProjectUtility::ConsumeCashLog(price, LogCostCashType::Seller);
        ProjectUtility::PlayGemMileageEffect(gemButton->Object().Position(), price);
        PlayGrantEffect(*offer);
        LogBuy(*offer);
        buyAction();
    }
    SetInfoByType();
}

void ItemSeller::OnClickAd() {
    const auto offer = Buyable(static_cast<int>(SellerSystem::PriceType::Ad));
    if (!offer) return;
    // In a tutorial the offer is granted at once without an ad, so the guided step doesn't depend
    // on one being loaded.
    if (TutorialBusy()) {
        if (SellerSystem::BuyOffer(offer)) {
            PlayGrantEffect(*offer);
            buyAction();
        }
        SetInfoByType();
        GameRoot::GameNotification().UpdateNotification(Category::HasSellerAd);
        return;
    }
    // The offer chosen now is the one granted, even if a renewal comes while the ad plays.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::Seller,
        [offer, row = rowIdx] {
            if (!BuyAsSaved(row, offer)) return;
            GameRoot::GameNotification().UpdateNotification(Category::HasSellerAd);
        },
        {this, [this, offer] {
             PlayGrantEffect(*offer);
             SetInfoByType();
             buyAction();
         }});
}

void ItemSeller::OnClickInApp() {
    const auto offer = Buyable(static_cast<int>(SellerSystem::PriceType::Inapp));
    if (!offer) return;
    const auto off = SellerSystem::OffRow(*offer);
    // The purchase is made under the idx of the ShopEtc row with the same product. With no such
    // row nothing is bought.
    const auto etc = Morvasta::ShopEtc::Find([&](const auto& row) { return row.product_id == off->product_id; });
    if (!etc) return;
    const Ref<ItemSeller> cell = this;
    GameRoot::ShopSystem().InappPurchase(off->product_id, etc->idx, Location::seller,
                                         {GameRoot::Lifetime(), [offer, cell, row = rowIdx] {
                                              // The order of this test matters: BuyAsSaved runs
                                              // first, so the paid goods are granted even when the
                                              // cell is gone, and only the effect, the redraw and
                                              // buyAction need the cell.
                                              if (!BuyAsSaved(row, offer) || !cell) return;
                                              cell->PlayGrantEffect(*offer);
                                              cell->SetInfoByType();
                                              cell->buyAction();
                                          }});
}

// ---- PopupSeller

void PopupSeller::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("scroll", scroll);
    fields.Link("timeText", timeText);
    fields.Link("objGemPack", objGemPack);
    fields.Link("itemShopCash", itemShopCash);
    fields.Links("obj_BF_List", obj_BF_List);
    fields.Link("text_BF_Time", text_BF_Time);
    fields.Link("text_BF_EndTime", text_BF_EndTime);
    fields.Link("hudTop", hudTop);
}

void PopupSeller::OnCreate() {
    UIBase::OnCreate();
    // After a gem pack is bought the pack is chosen again, since the purchase may have used up its
    // promotion.
    itemShopCash->clickAction = {
        this, [this](int idx, Vec2 position) {
            ProjectUtility::PurchaseShopCash(idx, Location::seller, position, {}, {this, [this] { RefreshGemPack(); }});
        }};
}

// Does nothing while the seller's content is locked. The callback is handed on to each cell, which
// runs it after a purchase; the HUD cat passes an empty one.
void PopupSeller::Open(Callback<> buyAction) {
    if (!IsOpen()) return;
    GameRoot::UISystem().OpenUI<PopupSeller>(
        {GameRoot::Lifetime(), [buyAction](PopupSeller& popup) { popup.Init(buyAction); }});
}

// Finds a cell by its table number, not by its place in the list, and returns null when no cell
// has it. Cells hidden by Init are searched as well.
ItemSeller* PopupSeller::Cell(int rowIdx) const {
    for (const Ref<ItemSeller>& cell : itemList) {
        if (cell && cell->RowIdx() == rowIdx) return cell.Get();
    }
    return nullptr;
}

void PopupSeller::OnShowBefore() {
    UIBase::OnShowBefore();
    hudTop->Binding(false);
    // Cleared before subscribing, so showing the popup again doesn't leave two subscriptions.
    disposables.Clear();
    renewalDue = false;
    // A renewal refills the whole list; the popup answers once, at the end of the frame.
    GameRoot::UserData().SellerItemData.added.Add(disposables, [this](const auto&) { renewalDue = true; });
    if (HudSellerCat* cat = HudSellerCat::Current()) cat->EndAlarm();
}

// Handles a pending renewal first and skips the clock in that frame, as OnRenewed hides the popup.
// The clock runs on unscaled time, so slowing or pausing the game doesn't stop the countdown.
void PopupSeller::OnFrame() {
    UIBase::OnFrame();
    if (renewalDue) {
        renewalDue = false;
        OnRenewed();
        return;
    }
    deltaTime += static_cast<float>(Time::UnscaledDelta());
    if (deltaTime > 1) {
        deltaTime = 0;
        RefreshTimes();
    }
}

// Runs from OnFrame rather than from the list's own event, so the subscription isn't dropped while
// it is being called and a refill of many entries gives one toast.
void PopupSeller::OnRenewed() {
    disposables.Clear();
    // The costume detail may have been opened from an offer that no longer exists, so it closes
    // with the popup.
    GameRoot::UISystem().CloseUI<PopupCostumeDetail>();
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [](PopupToastmessage& toast) {
             toast.Show("", LocalizeExtention::GetString("str_desc_seller_renew"), "Renovate_Icon_Alarm_SellerCat");
         }});
    GameRoot::GameNotification().UpdateNotification(Category::OfferWallMoreGem);
    // The player was shopping and has not seen the new goods: the cat calls for them once the toast has gone.
    if (HudSellerCat* cat = HudSellerCat::Current()) cat->EndAlarm(true);
    Hide();
}

void PopupSeller::OnHideAfter() {
    UIBase::OnHideAfter();
    hudTop->Unbinding();
    disposables.Clear();
    // Purchases may have changed what can be merged, so a costume page that is shown checks again.
    if (PageCostume* page = GameRoot::UISystem().GetShownUI<PageCostume>()) page->CheckSellerMerge();
}

void PopupSeller::OnDestroy() {
    // Covers a popup destroyed without being hidden. After a normal hide this is a second
    // Unbinding, and hudTop may already be gone, hence the check.
    if (hudTop) hudTop->Unbinding();
    UIBase::OnDestroy();
}

void PopupSeller::Init(Callback<> action) {
    buyAction = std::move(action);
    const auto& rows = Morvasta::SellerList::DataList();
    // Cells are only added, never removed. With 4 cells and 6 rows two are made; if 5 rows come
    // later, the loop below hides the sixth and keeps it for reuse.
    while (itemList.size() < rows.size()) {
        SceneObject& cell = Templates::Instantiate(ItemSeller::kTemplate, scroll.Get());
        itemList.emplace_back(cell.Get<ItemSeller>());
    }
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        if (!itemList[i]) continue;
        itemList[i]->Object().SetActive(i < rows.size());
        if (i < rows.size()) itemList[i]->Init(rows[i], buyAction);
    }
    RefreshTimes();
    RefreshGemPack();
    const bool sale = GameRoot::SpecialSaleSystem().IsSeller.Value();
    for (const Ref<SceneObject>& part : obj_BF_List) {
        if (part) part->SetActive(sale);
    }
    // The record is written before the notification is refreshed, so the refresh already finds the
    // seller as opened.
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::OpenSeller, 1);
    GameRoot::GameNotification().UpdateNotification(Category::HasSellerOpen);
    LogEvent("m_seller_enter", BaseParameters());
}

void PopupSeller::RefreshTimes() {
    // Whole seconds until the renewal, with the fraction dropped: 59.9 shows as 59. The floor of
    // zero keeps a renewal time already past from showing as negative.
    const auto seconds = static_cast<int>(std::max<std::int64_t>(
        0, (GameRoot::UserData().SellerTime - TimeSystem::GetCurTime()).Ticks() / TimeSpan::kTicksPerSecond));
    const std::string renew =
        LocalizeExtention::GetFormat("str_seller_renew", Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
    timeText->SetText(renew);
    text_BF_Time->SetText(renew);
    text_BF_EndTime->SetText(LocalizeExtention::GetFormat(
        "str_event_remaining_time",
        Morvasta::MvUtility::GetTimeStringFormattingShort(GameRoot::SpecialSaleSystem().RemainTimeProperty.Value())));
}

// Offers the first pack in table order that has enough gems and a promotion left, not the largest
// one. With packs of 1200, 1400 without promotion and 3000 with one, it shows 3000. When none
// fits, the whole block is hidden.
void PopupSeller::RefreshGemPack() {
    for (const Morvasta::ShopCurrencyData& row : Morvasta::ShopCurrency::DataList()) {
        if (row.gem_count < kGemPackLeast) continue;
        if (ProjectUtility::GetShopCashPromotionCount(row.product_id, row.double_chance_count) < 1) continue;
        objGemPack->SetActive(true);
        itemShopCash->Init(row.idx);
        return;
    }
    objGemPack->SetActive(false);
}

// ---- HudSellerCat

REGISTER_HUD_PART("seller", .place = HudPlace::Right, .path = "UI/HUD/HudSellerCat");

void HudSellerCat::Describe(Fields& fields) {
    fields.Link("obj_Seller", obj_Seller);
    fields.Link("obj_Merge", obj_Merge);
    fields.Link("btn_Seller", btn_Seller);
    fields.Link("obj_offerwallEventIcon", obj_offerwallEventIcon);
}

HudSellerCat* HudSellerCat::Current() {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    if (!hud) return nullptr;
    // Inactive objects are searched too, because the cat may be off the HUD when the popup wants
    // to end its call.
    return hud->Object().GetInChildren<HudSellerCat>(Search::IncludeInactive);
}

void HudSellerCat::OnCreate() {
    btn_Seller->onClick.Add(this, &HudSellerCat::OnClick_Seller);
    Init();
}

void HudSellerCat::OnActivate() {
    // Its watch stops while it is off the HUD (gathered behind "More"); back on, it watches for the call again.
    if (!watching) return;
    alarms.clear();
    alarms.push_back(StartRoutine(CheckAlarm()));
}

// Leaves watching and isHudAlarm alone: the first tells OnActivate to start again, and through the
// second a call cut short is still due.
void HudSellerCat::OnDeactivate() {
    alarms.clear();
}

void HudSellerCat::Init() {
    if (isInit) return;
    isInit = true;
    obj_Seller->SetActive(false);
    // The order in which the tweens are found is their index in PlayTweens: 0 and 1 bring the cat
    // in, 2 and 3 take it out. Reordering these objects under obj_Seller changes which ones play.
    list_TweenAni.clear();
    for (DoTweenScriptComponent* tween :
         obj_Seller->GetAllInChildren<DoTweenScriptComponent>(Search::IncludeInactive)) {
        tween->Init();
        list_TweenAni.emplace_back(tween);
    }
    obj_offerwallEventIcon->SetActive(Morvasta::Define::ValueOr("offerwall_event_onoff", 0) > 0);
}

void HudSellerCat::StartWaitAlarm() {
    watching = true;
    // A second start adds a second watch, which the next call's end replaces with one.
    alarms.push_back(StartRoutine(CheckAlarm()));
}

void HudSellerCat::StopTweens() {
    for (const Ref<DoTweenScriptComponent>& tween : list_TweenAni) {
        if (tween) tween->Pause();
    }
}

void HudSellerCat::PlayTweens(int first, int second) {
    for (const int index : {first, second}) {
        // Missing or destroyed tweens are skipped, so a cat with fewer than four still makes its
        // call.
        if (index < static_cast<int>(list_TweenAni.size()) && list_TweenAni[index]) list_TweenAni[index]->Restart();
    }
}

bool HudSellerCat::OfferHelpsMerge() {
    for (const Morvasta::SellerListData& row : Morvasta::SellerList::DataList()) {
        if (row.reward_type != static_cast<int>(RewardType::Costume)) continue;
        const auto offer = SellerSystem::Offer(row.idx);
        if (offer && ProjectUtility::IsInsufficientMergeIngredient(offer->grade, offer->itemIdx)) return true;
    }
    return false;
}

// One whole call. The waits pass in turn, so the cat doesn't appear over a popup, a loading screen
// or a tutorial, and a wait that has passed isn't checked again. After that it stands for 7
// seconds and leaves in 0.5.
Routine HudSellerCat::CheckAlarm() {
    StopTweens();
    co_await Until([] { return GameRoot::SellerSystem().isHudAlarm.Value(); });
    co_await Until([] { return GameRoot::UISystem().IsAllHidePopup(); });
    co_await Until([] { return !GameRoot::IsLoading(); });
    co_await Until([] { return !GameRoot::TutorialSystem().IsActive(); });
    PlayTweens(0, 1);
    // Decided at the moment the cat appears, from the offers of that time.
    obj_Merge->SetActive(!GameRoot::UserData().SellerItemData.IsEmpty() && OfferHelpsMerge());
    obj_Seller->SetActive(true);
    SoundPlayer::PlaySound("effect_seller_bell");
    co_await Seconds(kCallSeconds);
    StopTweens();
    PlayTweens(2, 3);
    co_await Seconds(kLeaveSeconds);
    // Must stay the last step, because EndAlarm stops every handle in alarms, this routine's own
    // among them, and starts the next watch.
    EndAlarm();
}

// Ends a call, shown or still waited for, and leaves exactly one new watch. With keepCall
// isHudAlarm stays set, so the new watch calls again as soon as popups, loading and tutorial are
// out of the way.
void HudSellerCat::EndAlarm(bool keepCall) {
    obj_Seller->SetActive(false);
    // Has to come before the new routine starts, or that routine would find the old call still set
    // and repeat it.
    if (!keepCall) GameRoot::SellerSystem().isHudAlarm = false;
    StopTweens();
    for (const RoutineHandle& alarm : alarms) alarm.Stop();
    alarms.clear();
    // Set here too, so the watch is taken up again in OnActivate even if StartWaitAlarm was never
    // called.
    watching = true;
    alarms.push_back(StartRoutine(CheckAlarm()));
}

void HudSellerCat::OnClick_Seller() {
    if (IsOpen()) PopupSeller::Open({});
}
