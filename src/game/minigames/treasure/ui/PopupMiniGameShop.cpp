/*
 * Sells the hunt's action item in three ways, each from its own kind of shop row: for gems, for a
 * rewarded ad, and in store packages. OnShowBefore fills the popup and subscribes to the item's
 * count and to IsAdShop, whose changes redraw the ad offer through SetAd. Purchases by ad and in
 * the store may finish after the popup has gone, so their callbacks carry copied values and look
 * the hunt's record up in the save by its id. OnFrame keeps the cooldown text running while the ad
 * is closed.
 */
#include "game/minigames/treasure/ui/PopupMiniGameShop.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/progression/Economy.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemMiniGameShopPackage);
REGISTER_COMPONENT(PopupMiniGameShop);

namespace {

using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;
using Morvasta::Define;
// These are values of the rows' price_type column, not positions in the table.
constexpr int kGemRow = 1;
constexpr int kAdRow = 2;
constexpr int kPackageRow = 3;
constexpr int kShownPackages = 3;

TreasureHuntGame* Game() {
    return GameRoot::MiniGameSystem().GetMiniGame<TreasureHuntGame>();
}

// Clamped before the cast, because converting a double outside int's range is undefined. A moment
// already past gives 0, and 59.9 seconds give 59.
int WholeSecondsTo(DateTime when) {
    const double seconds = (when - TimeSystem::GetCurTime()).TotalSeconds();
    return static_cast<int>(std::clamp(seconds, 0.0, 2147483647.0));
}

}  // namespace

// Returns the first matching row or null. Packages share one price type, so the shop collects
// those with FindAll instead.
const Morvasta::MiniGameShopData* TreasureShop::Row(int minigameIdx, int priceType) {
    const auto row = Morvasta::MiniGameShop::Find([minigameIdx, priceType](const Morvasta::MiniGameShopData& shop) {
        return shop.minigame == minigameIdx && shop.price_type == priceType;
    });
    return row ? row.Get() : nullptr;
}

// `k` is the number of ads already watched, so the first ad of the day reads reward_count[0]. Past
// the paid ads, or past the end of a shorter list, the amount is 0.
int TreasureShop::AdAmount(const Morvasta::MiniGameShopData& adRow, int k) {
    if (k < 0 || k >= kPaidAds || k >= static_cast<int>(adRow.reward_count.size())) return 0;
    return adRow.reward_count[static_cast<size_t>(k)];
}

// ---- a package

void ItemMiniGameShopPackage::OnCreate() {
    btn_buy->onClick.Add(this, &ItemMiniGameShopPackage::OnClick_Buy);
}

// A null row hides the item. Otherwise the package's number is read from its product id, so an id
// ending in 02 gives order 2; that number then picks the title, the purchase limit and the counter
// in the record.
void ItemMiniGameShopPackage::SetInfo(const Morvasta::MiniGameShopData* row) {
    data = row;
    if (!data) {
        Object().SetActive(false);
        return;
    }
    for (int n = 1; n <= 3; ++n) {
        if (data->product_id == Format("vriskorn_minigame_shop_package_0{0}", n)) order = n;
    }
    const TreasureHuntGame* game = Game();
    if (!game) return;
    const auto item = Morvasta::ItemInfo::GetData(game->GetItemIdx());
    text_Name->SetText(LocalizeExtention::GetFormat(Format("str_title_minigame_shop_package_0{0}", order),
                                                    item ? LocalizeExtention::GetString(item->name) : std::string()));
    DrawGoods(data->product_id, data->show_off_value, data->reward_type, data->reward_idx, data->reward_count);
    DrawLimit();
}

// -1 means unlimited, which holds for order 1 and for any limit below 1. Otherwise it is what is
// left, never below 0: a limit of 5 with 3 bought gives 2, and 0 means sold out.
int ItemMiniGameShopPackage::Remaining() const {
    const int limit = order == 3   ? Define::Value("minigame_shop_purchases_limit_package_03")
                      : order == 2 ? Define::Value("minigame_shop_purchases_limit_package_02")
                                   : 0;
    if (limit < 1) return -1;
    const TreasureHuntGame* game = Game();
    const int bought = game && game->curTreasureHunt ? game->curTreasureHunt->GetPackageBuyCount(order) : 0;
    return std::max(limit - bought, 0);
}

void ItemMiniGameShopPackage::DrawLimit() {
    const int remaining = Remaining();
    obj_Limit->SetActive(remaining >= 0);
    const TreasureHuntGame* game = Game();
    if (!game) return;
    if (!game->curTreasureHunt) {
        // Without a running hunt a limited package can't be counted, so the item is hidden.
        if (remaining >= 0) Object().SetActive(false);
        return;
    }
    if (remaining < 0) {
        // An unlimited package sets its button and sold-out mark here, since DrawLeft is reached
        // only with a limit to show.
        btn_buy->SetInteractable(true);
        obj_Soldout->SetActive(false);
        return;
    }
    DrawLeft(remaining, "str_minigame_package_limit");
}

void ItemMiniGameShopPackage::OnClick_Buy() {
    TreasureHuntGame* game = Game();
    if (!data || !game || !game->curTreasureHunt) return;
    // The limit is asked again rather than trusted to the button.
    if (Remaining() == 0) return;
    // The order and the row are copied for the callback, because the item may be given another row
    // or be destroyed before the store answers.
    const int packageOrder = order;
    const Morvasta::MiniGameShopData row = *data;
    // Counted on the record in the save, found again by its id: a reload while the store asks reads the save anew.
    const int hunt = game->curTreasureHunt->idx;
    GameRoot::ShopSystem().InappPurchase(
        row.product_id, row.idx, ShopSystem::InAppPurchaseLocation::popup,
        {GameRoot::Lifetime(), [row, hunt, packageOrder, self = Ref(*this)] {
             std::vector<int> grades(row.reward_type.size(), -1);
             std::vector<BigInt> counts;
             for (const int count : row.reward_count) counts.emplace_back(count);
             const Vec2 from = self ? self->btn_buy->Object().Position() : Vec2{};
             ProjectUtility::PlayRewardEffect(from, row.reward_type, row.reward_idx, grades, counts);
             // The purchase is counted before DrawLimit runs, so the redrawn limit already
             // includes it.
             if (const auto record = FindRecord(GameRoot::UserData().MiniGameDatas, &MiniGameData::idx, hunt)) {
                 record->AddPackageBuyCount(packageOrder, 1);
             }
             if (self) self->DrawLimit();
         }});
}

// ---- the shop

void PopupMiniGameShop::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("hudTopComponent", hudTopComponent);
    fields.Link("iconItem", iconItem);
    fields.Link("titleText", titleText);
    fields.Link("itemText", itemText);
    fields.Link("adArticle", adArticle);
    fields.Link("adBtn", adBtn);
    fields.Link("adBtnIcon", adBtnIcon);
    fields.Link("adCountText", adCountText);
    fields.Link("adRemainCountText", adRemainCountText);
    fields.Link("adRemainTimeText", adRemainTimeText);
    fields.Link("adRemainObj", adRemainObj);
    fields.Link("adReddot", adReddot);
    fields.Link("cashArticle", cashArticle);
    fields.Link("cashBtn", cashBtn);
    fields.Link("cashCostText", cashCostText);
    fields.Links("list_Pack", list_Pack);
}

void PopupMiniGameShop::OnCreate() {
    UIBase::OnCreate();
    adBtn->onClick.Add(this, &PopupMiniGameShop::OnClickAd);
    cashBtn->onClick.Add(this, &PopupMiniGameShop::OnClickCash);
}

// Clearing the old subscriptions first keeps a second showing from doubling the handlers.
void PopupMiniGameShop::OnShowBefore() {
    UIBase::OnShowBefore();
    Disposable.Clear();
    hudTopComponent->Binding(false);
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    const int item = game->GetItemIdx();
    titleText->SetText(LocalizeExtention::GetFormat("str_title_minigame_shop", ProjectUtility::GetItemName(item)));
    iconItem->SetSprite(ProjectUtility::GetItemImg(item));
    if (game->curTb) {
        const int minigame = game->curTreasureHunt->idx;
        adArticle->Set(static_cast<int>(Config::RewardType::Item), item, 0, BigInt(0));
        // The article shows no count of its own; SetAd writes the amount to adCountText, since it
        // depends on how many ads were watched.
        adArticle->SetCountText("");
        if (const auto* gems = TreasureShop::Row(minigame, kGemRow)) {
            cashArticle->Set(static_cast<int>(Config::RewardType::Item), item, 0,
                             BigInt(gems->reward_count.empty() ? 0 : gems->reward_count[0]));
            cashCostText->SetText(std::to_string(gems->cost));
        }
    }
    GameRoot::UserData().GetItemData(item)->CountProperty.Subscribe(
        Disposable, [this](int count) { itemText->SetText(std::to_string(count)); });
    // Lets the offer follow the game's state both when the regular update reopens the ad and when
    // OnClickAd closes it.
    game->IsAdShop.Subscribe(Disposable, [this](bool) { SetAd(); });
    const auto packages = Morvasta::MiniGameShop::FindAll([minigame = game->curTreasureHunt->idx](const auto& row) {
        return row.minigame == minigame && row.price_type == kPackageRow;
    });
    for (size_t i = 0; i < list_Pack.size(); ++i) {
        // Set before SetInfo, which may itself hide the item. With two package rows and three
        // items the third is switched off.
        list_Pack[i]->Object().SetActive(i < packages.size() && static_cast<int>(i) < kShownPackages);
        if (i < packages.size()) list_Pack[i]->SetInfo(packages[i]);
    }
}

void PopupMiniGameShop::OnHideAfter() {
    UIBase::OnHideAfter();
    hudTopComponent->Unbinding();
    Disposable.Clear();
}

void PopupMiniGameShop::OnDeactivate() {
    Disposable.Clear();
}

// Draws one of three states: an ad ready now, an ad waiting for its cooldown, or the day's ads
// used up. With 3 ads per day, 1 watched reads "2/3" in the first two states, and 3 watched reads
// "0/3" without a countdown.
void PopupMiniGameShop::SetAd() {
    const TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    const MiniGameData& record = *game->curTreasureHunt;
    const bool open = game->IsAdShop.Value();
    const int perDay = game->minigame_treasurehunt_ad_count;
    const int watched = record.adCount;
    // What the next ad pays; once the paid ones are used up, the first amount, which the row pays again after the
    // reset.
    if (const auto* ad = TreasureShop::Row(record.idx, kAdRow); ad && !ad->reward_count.empty()) {
        const bool paid = watched < TreasureShop::kPaidAds;
        adCountText->SetText(std::to_string(paid ? TreasureShop::AdAmount(*ad, watched) : ad->reward_count[0]));
    }
    if (open) {
        // The day's first ad is labelled as free instead of showing a full count such as "3/3".
        adRemainCountText->SetText(watched == 0 ? LocalizeExtention::GetString("str_free")
                                                : Format("{0}/{1}", perDay - watched, perDay));
        adRemainObj->SetActive(false);
        adBtn->SetInteractable(true);
        adReddot->SetActive(true);
        ProjectUtility::CheckNoAdsLite(adBtnIcon.Get(), adRemainCountText.Get());
        return;
    }
    adBtn->SetInteractable(false);
    adReddot->SetActive(false);
    adBtnIcon->SetSprite(Config::GetHUDImage("HUD_Icon_BottomAds"));
    if (watched < perDay) {
        adRemainCountText->SetText(Format("{0}/{1}", perDay - watched, perDay));
        adRemainObj->SetActive(true);
        // Drawn at once, as OnFrame may not refresh the countdown for up to a second.
        RefreshRemainTime(WholeSecondsTo(record.adCoolTime));
    } else {
        // The zero is written out, so a count above the daily number can't show a negative rest.
        adRemainCountText->SetText(Format("0/{0}", perDay));
        adRemainObj->SetActive(false);
    }
}

// Runs its work about once a second by adding up frame times. The countdown is refreshed only
// while the ad is closed and its cooldown lies ahead.
void PopupMiniGameShop::OnFrame() {
    deltaTime += Time::Delta();
    if (deltaTime < 1) return;
    deltaTime = 0;
    const TreasureHuntGame* game = Game();
    if (game && !game->IsAdShop.Value() && game->curTreasureHunt &&
        game->curTreasureHunt->adCoolTime > TimeSystem::GetCurTime()) {
        RefreshRemainTime(WholeSecondsTo(game->curTreasureHunt->adCoolTime));
    }
}

void PopupMiniGameShop::RefreshRemainTime(int difftime) {
    adRemainTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(difftime));
}

void PopupMiniGameShop::OnClickAd() {
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt || !game->IsAdShop.Value()) return;
    // The ad's reward comes even when the shop closed while the ad played, or a reload took the game with it: the
    // hunt's record is found again in the save by its id.
    const Vec2 from = adBtn->Object().Position();
    const int hunt = game->curTreasureHunt->idx;
    // The grant captures only the start position and the hunt's id, never the popup; the last
    // callback, which redraws the offer, is tied to the popup instead.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::MiniGameShop,
        [from, hunt] {
            const auto found = FindRecord(GameRoot::UserData().MiniGameDatas, &MiniGameData::idx, hunt);
            if (!found) return;
            MiniGameData& record = *found;
            if (const auto* ad = TreasureShop::Row(record.idx, kAdRow);
                ad && !ad->reward_type.empty() && !ad->reward_idx.empty()) {
                // The amount is read before AddAdsCount raises the count; after it, the first ad
                // would pay the second amount.
                ProjectUtility::PlayRewardEffect(from, ad->reward_type[0], ad->reward_idx[0], -1,
                                                 BigInt(TreasureShop::AdAmount(*ad, record.adCount)));
            }
            record.AddAdsCount();
            record.adCoolTime = TimeSystem::GetCurTime().AddSeconds(Define::Value("minigame_treasurehunt_ad_cooltime"));
            // Comes after the count and the cooldown are written, because the change makes an open
            // shop run SetAd, which reads both. The game is touched only if it still plays this
            // same record.
            if (TreasureHuntGame* played = Game(); played && played->curTreasureHunt == found) played->IsAdShop = false;
            // Saved last, so the save holds the reward, the raised count and the new cooldown
            // together.
            GameRoot::UserData().Save();
        },
        {this, [this] { SetAd(); }});
}

void PopupMiniGameShop::OnClickCash() {
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt || !game->curTb) return;
    const auto* gems = TreasureShop::Row(game->curTreasureHunt->idx, kGemRow);
    // An incomplete row ends the purchase here, before gems are taken for an amount that can't be
    // read.
    if (!gems || gems->reward_count.empty()) return;
    const int cost = gems->cost;
    const int gemIdx = static_cast<int>(Config::CurrencyID::Cash);
    UserDataSystem& user = GameRoot::UserData();
    // Affordability is settled before anything changes. If the gems don't suffice, only the
    // shortfall is passed on: a cost of 100 with 30 in hand gives 70.
    if (!ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Currency), gemIdx, BigInt(cost))) {
        ProjectUtility::InsufficientGem(cost - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::popup);
        return;
    }
    // The price is taken as a negative reward, before the item is granted.
    user.SetReward(Config::RewardType::Currency, gemIdx, BigInt(-cost), true);
    ProjectUtility::PlayRewardEffect(cashBtn->Object().Position(), static_cast<int>(Config::RewardType::Item),
                                     game->GetItemIdx(), -1, BigInt(gems->reward_count[0]));
    ProjectUtility::ConsumeCashLog(cost, LogCostCashType::MiniGame);
    ProjectUtility::PlayGemMileageEffect(cashBtn->Object().Position(), cost);
}
