/*
 * Sells the suitcases, as a tab of the shop and as a popup of its own, both built from the same
 * card and the same table rows. A card's price type picks its face: a free or ad box, or a box
 * paid with keys and, failing those, gems. Cards, tab and popup subscribe to the save's and the
 * shop's properties and redraw when these change; the watches sit in scopes that are cleared
 * before each new subscription round and on deactivation. A click pays first, then hands over to
 * `SuitcaseOpening::Open`, whose callback asks the shop page and the popup to draw themselves
 * again.
 */
#include "game/collection/ui/ShopContentSuitCases.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/collection/SuitcaseDates.h"
#include "game/collection/SuitcaseDraw.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/SuitcaseLevels.h"
#include "game/collection/ui/SuitcaseOpening.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(ItemShopSuitCase);
REGISTER_COMPONENT(ShopContentSuitCases);
REGISTER_COMPONENT(PopupBuySuitCases);

namespace {

using namespace SuitcaseOpening;

// Needed only for the draw in `DrawSuitCase`. The rest of the card tests for `kFreeOrAdBox` and
// takes every other price type as a box for keys or gems, so a new type would fall on that side.
constexpr int kKeyOrGemBox = 1;
constexpr float kSpinSeconds = 5;

bool FreeBoxLeft() {
    return GameRoot::UserData().ShopData.FreeBoxProperty.Value();
}

}  // namespace

// The card

void ItemShopSuitCase::Describe(Fields& fields) {
    fields.Link("AdsBtn", AdsBtn);
    // This button and `limitTime` may be missing from a card's layout, so each use of them has to
    // test for null first.
    fields.OptionalLink("AdsWaitBtn", AdsWaitBtn);
    fields.Link("BuyKeyBtn", BuyKeyBtn);
    fields.Link("LevelInfoBtn", LevelInfoBtn);
    fields.Link("BuyGemOnceBtn", BuyGemOnceBtn);
    fields.Link("AdsIcon", AdsIcon);
    fields.Link("AdsIconImage", AdsIconImage);
    fields.Link("AdsText", AdsText);
    fields.Link("keyIcon", keyIcon);
    fields.Link("keyText", keyText);
    fields.Link("priceIcon", priceIcon);
    fields.Link("priceText", priceText);
    fields.Link("Icon", Icon);
    fields.Link("Title", Title);
    fields.Link("Desc", Desc);
    fields.Link("Desc2", Desc2);
    fields.Link("SpecialObj", SpecialObj);
    fields.Link("LevelRoot", LevelRoot);
    fields.Link("LevelProgress", LevelProgress);
    fields.Link("LevelText", LevelText);
    fields.Link("ExpValue", ExpValue);
    fields.OptionalLink("limitTime", limitTime);
}

void ItemShopSuitCase::OnCreate() {
    AdsBtn->onClick.Add(this, &ItemShopSuitCase::OnClickBuy);
    // The waiting face shares the handler of the live one, so whether a box can be opened is
    // decided at the click by `FreeOrAdBoxReady`, not by which face was showing.
    if (AdsWaitBtn) AdsWaitBtn->onClick.Add(this, &ItemShopSuitCase::OnClickBuy);
    BuyKeyBtn->onClick.Add(this, &ItemShopSuitCase::OnClickBuy);
    BuyGemOnceBtn->onClick.Add(this, [this] { OnClickBuyGem(1); });
    LevelInfoBtn->onClick.Add(this, &ItemShopSuitCase::OnClickSuitcaseLevelInfo);
}

void ItemShopSuitCase::OnDeactivate() {
    DropWatches();
}

// `disposables` lasts as long as the row on the card, while the other two hold short waits that
// end by themselves. All three must go before another row is taken, or callbacks for the old one
// would go on redrawing the card.
void ItemShopSuitCase::DropWatches() {
    disposables.Clear();
    freeDisposables.Clear();
    adsDisposables.Clear();
}

// A free box hides the ad icon and goes ahead of the count. Otherwise 2 ads left of 3 reads "2/3".
void ItemShopSuitCase::DrawAdFace() {
    const bool free = FreeBoxLeft();
    AdsIconImage->SetSprite(Config::GetDynamicImg("Dynamic_Icon_Goods_Ads"));
    AdsIcon->SetActive(!free);
    if (free) {
        AdsText->SetKey("str_free");
    } else {
        AdsText->SetText(Format("{0}/{1}", GameRoot::UserData().ShopData.AdBoxCount.Value(),
                                GameRoot::ShopSystem().shop_ad_suitcase_count.Value()));
    }
}

// Can be run again at any time, and is, after each opening with the popup up: it drops the old
// watches first, so they don't pile up. With no row for `idx`, `Info` stays null, which is what
// the click handlers test for.
void ItemShopSuitCase::Init(int idx) {
    DropWatches();
    Idx = idx;
    Info = Morvasta::ShopSuitCase::GetData(idx).Get();
    if (!Info) return;
    Title->SetKey(Info->name);
    DrawSuitCase();
    if (Info->price_type != kFreeOrAdBox) {
        // Follows the key count, so keys gained or spent elsewhere swap the key and gem buttons
        // without another `Init`.
        GameRoot::UserData().GetItemData(Info->key_idx)->CountProperty.Subscribe(disposables, [this](int) {
            UpdatePriceBtn();
        });
    }
    AdsBtn->Object().SetActive(Info->price_type == kFreeOrAdBox);
    if (AdsWaitBtn) AdsWaitBtn->Object().SetActive(false);
    // Both paid buttons start hidden because the card may have shown a row of another price type
    // before; the branch below turns on what applies.
    BuyKeyBtn->Object().SetActive(false);
    BuyGemOnceBtn->Object().SetActive(false);
    ShopData& shop = GameRoot::UserData().ShopData;
    if (Info->price_type == kFreeOrAdBox) {
        DrawAdFace();
        // Whichever comes first, the free box or an ad, ends both waits and redraws the face, so
        // the other wait doesn't fire afterwards for nothing.
        const auto backAgain = [this] {
            freeDisposables.Clear();
            adsDisposables.Clear();
            DrawAdFace();
        };
        // The watches of what the ad button waits for: each ends itself once it has come.
        if (!FreeBoxLeft()) {
            // Subscribed only when there is no free box at the moment. The button is updated on
            // every report, but the wait ends only on a true one.
            shop.FreeBoxProperty.Subscribe(freeDisposables, [this, backAgain](bool free) {
                UpdateAdsBtn();
                if (free) backAgain();
            });
        }
        if (shop.AdBoxCount.Value() < 1) {
            shop.AdBoxCount.Subscribe(adsDisposables, [this, backAgain](int count) {
                UpdateAdsBtn();
                if (count > 0) backAgain();
            });
        }
        UpdateAdsBtn();
    } else {
        const auto keys = KeysOf(Info->key_idx);
        const bool noKey = !keys || keys->ItemCount() < 1;
        // The end of an event closes the sale for gems only. Keys already held still open the box,
        // as `OnClickBuy` doesn't check the period.
        const bool closed = Info->type == kEventBox && !ProjectUtility::IsShopSuitCaseInPeriod(Info);
        if (noKey && !closed) BuyGemOnceBtn->Object().SetActive(true);
        if (keys) {
            BuyKeyBtn->Object().SetActive(true);
            // A key record with a count of zero keeps the key button in sight but not clickable,
            // next to the gem button.
            BuyKeyBtn->SetInteractable(keys->ItemCount() > 0);
        }
    }
    if (Info->type == kEventBox) {
        GameRoot::ShopSystem().EventSuitCaseRemainTimeProperty.Subscribe(
            disposables, [this](int seconds) { UpdateLimitTime(seconds); });
    } else if (Info->price_type == kFreeOrAdBox && shop.AdBoxCount.Value() >= 1) {
        // The clock matters to an ad card only while an ad is left. Its ticks are ignored until
        // the value drops below zero, when the button is worked out again.
        GameRoot::ShopSystem().AdBoxTimeProperty.Subscribe(disposables, [this](int seconds) {
            if (seconds < 0) UpdateAdsBtn();
        });
    }
    UpdateLevel();
}

void ItemShopSuitCase::DrawSuitCase() {
    priceIcon->SetSprite(Config::GetCurrencyImg(Config::CurrencyID::Cash));
    keyIcon->SetSprite(ProjectUtility::GetItemImg(Info->key_idx));
    const auto box = Morvasta::Suitcase::GetData(Info->suitcase_idx);
    // `UpdatePriceBtn` also hides `SpecialObj`, so it has to run before the lines below that may
    // show it.
    if (Info->price_type == kKeyOrGemBox) UpdatePriceBtn();
    SpecialObj->SetActive(false);
    Title->SetKey(Info->name);
    if (!box) return;
    Icon->SetSprite(Config::GetDynamicShop(box->big_icon));
    // Openings are counted under the shop row's `Idx`, not under the suitcase's own number.
    const int opened = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::OpenSuitCase, Idx);
    Desc->Object().SetActive(box->fixed_count > 0);
    if (box->fixed_count > 0) {
        // Counts down to the next guaranteed opening and stays within 1 and `fixed_count`. With 10
        // and 23 opened, 23 % 10 is 3 and 7 are left; with 20 opened the full 10 are left, not 0.
        // At 1 the very next opening is the guaranteed one.
        const int left = box->fixed_count - opened % box->fixed_count;
        Desc->SetText(LocalizeExtention::GetCountFormat(
            "str_suitcase_fixed_reward", left, CostumeLook::ColouredGradeName(box->fixed_grade, "PageGacha_Text_Grade"),
            left));
        SpecialObj->SetActive(left == 1);
    }
    Desc2->Object().SetActive(box->fixed_count2 > 0);
    if (box->fixed_count2 > 0) {
        const int left2 = box->fixed_count2 - opened % box->fixed_count2;
        Desc2->SetText(LocalizeExtention::GetCountFormat("str_suitcase_fixed_reward_legend", left2,
                                                         CostumeLook::GradeName(box->fixed_grade2), left2));
        SpecialObj->SetActive(left2 == 1);
        // In a box with both promises the first line gives way once the second is near: at 11 left
        // both lines show, at 10 only the second.
        Desc->Object().SetActive(left2 > 10);
    }
    if (SpecialObj->IsActive()) {
        // One spin, started again at every draw, so that redraws never pile up endless tweens.
        Tweens::Kill(SpecialObj);
        // A killed spin can leave the object at any angle, so it is set straight first. A full
        // turn of -360 ends where it began, which lets the endless loop run without a jump.
        SpecialObj->SetLocalAngle(0);
        Tweens::RotateBy(SpecialObj, -360, kSpinSeconds).SetEase(Ease::Linear).SetLoops(-1);
    }
}

// Keys go before gems: while one key is left, the gem button stays hidden. It is called by the
// event clock as well as by the key count, so it checks the price type itself.
void ItemShopSuitCase::UpdatePriceBtn() {
    if (!Info || Info->price_type == kFreeOrAdBox) return;
    SpecialObj->SetActive(false);
    const auto keys = GameRoot::UserData().GetItemData(Info->key_idx);
    if (keys->ItemCount() > 0) {
        keyText->SetText(std::to_string(keys->ItemCount()));
        BuyKeyBtn->Object().SetActive(true);
        BuyKeyBtn->SetInteractable(true);
        BuyGemOnceBtn->Object().SetActive(false);
        return;
    }
    priceText->SetText(std::to_string(Info->price));
    BuyKeyBtn->Object().SetActive(false);
    // With no keys and the event over, both buttons are hidden and the card can't be bought.
    BuyGemOnceBtn->Object().SetActive(!(Info->type == kEventBox && !ProjectUtility::IsShopSuitCaseInPeriod(Info)));
}

// A free box makes the button ready whatever the clock says. Without one, 2 ads left and 30
// seconds to go is not ready, and neither is a finished clock with 0 ads left.
void ItemShopSuitCase::UpdateAdsBtn() {
    const ShopData& shop = GameRoot::UserData().ShopData;
    const bool ready =
        FreeBoxLeft() || (shop.AdBoxCount.Value() >= 1 && GameRoot::ShopSystem().AdBoxTimeProperty.Value() < 1);
    AdsBtn->SetInteractable(ready);
    if (AdsWaitBtn) AdsWaitBtn->Object().SetActive(!ready);
    // Skipped for a free box, which plays no ad and must keep its "free" text.
    if (ready && !FreeBoxLeft()) ProjectUtility::CheckNoAdsLite(AdsIconImage.Get(), AdsText.Get());
}

// Needs `Info`, so `Init` calls it only after its own null check. A suitcase with fewer than two
// upgrade rows has no levels to climb and shows no bar.
void ItemShopSuitCase::UpdateLevel() {
    const auto rows = Morvasta::SuitcaseUpgrade::FindAll(
        [box = Info->suitcase_idx](const Morvasta::SuitcaseUpgradeData& row) { return row.idx == box; });
    LevelRoot->SetActive(rows.size() >= 2);
    if (rows.size() < 2) return;
    int exp = 0;
    const int level = ProjectUtility::GetSuitcaseLevel(Info->suitcase_idx, exp);
    const auto row = Morvasta::SuitcaseUpgrade::GetData(Info->suitcase_idx, level);
    const int need = row ? row->upgrade_count : 0;
    LevelText->SetText(Format("Lv.{0}", level));
    // A negative `exp`, a missing row or a row with no count all read as the top level. The test
    // also keeps zero out of the division below: 30 of 120 gives "30/120" and a bar at 0.25.
    if (exp < 0 || need <= 0) {
        ExpValue->SetText("MAX");
        LevelProgress->SetValue(1);
    } else {
        ExpValue->SetText(Format("{0}/{1}", exp, need));
        LevelProgress->SetValue(static_cast<float>(exp) / static_cast<float>(need));
    }
}

void ItemShopSuitCase::UpdateLimitTime(int remainTime) {
    if (!limitTime) return;
    const bool wasShown = limitTime->Object().IsActive();
    limitTime->Object().SetActive(remainTime > 0);
    if (remainTime > 0) limitTime->SetText(MvUtility::GetTimeStringFormattingShort(remainTime));
    // The price is redrawn only on the tick that hides the countdown, since that is when an event
    // box loses its gem button. Later ticks at zero or below find it hidden and do nothing more.
    if (remainTime <= 0 && wasShown) UpdatePriceBtn();
}

// The price type picks the branch, and a free box is used up before an ad. `buyType` stays at
// `kNothingOpened` on a path that opens nothing, and then no purchase is logged.
void ItemShopSuitCase::OnClickBuy() {
    if (!Info) return;
    const ShopData& shop = GameRoot::UserData().ShopData;
    ::ShopSystem& shops = GameRoot::ShopSystem();
    int buyType = kNothingOpened;
    int amount = 0;
    if (Info->price_type == kFreeOrAdBox) {
        if (!FreeOrAdBoxReady()) return;
        const int coolTime = shops.AdBoxTimeProperty.Value();
        if (FreeBoxLeft()) {
            shops.SetFreeBoxOpenTime(TimeSystem::GetCurTime());
            OpenBox(Info->suitcase_idx, 1, false);
            buyType = kBoxBuy;
        } else if (shop.AdBoxCount.Value() > 0 && coolTime < 0) {
            // The opening is the ad's reward: it is made whatever became of this card, and a ticket that stood in
            // for the ad is spent.
            const int shopBox = Idx;
            // Both numbers are copied because the ad may end after the card is gone or shows
            // another row; the reward must not read `this`.
            const int box = Info->suitcase_idx;
            GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::FreeBox, [shopBox, box] {
                GameRoot::ShopSystem().SetFreeBoxOpenTime(TimeSystem::GetCurTime());
                // The callback is tied to the lifetime of `GameRoot` and not to the card, unlike
                // in `OpenBox`. The shop page is looked up when the opening reports back, as it
                // may have been closed by then.
                SuitcaseOpening::Open(shopBox, box, 1, false, "shop",
                                      {GameRoot::Lifetime(), [](bool, int) {
                                           if (PageShop* page = GameRoot::UISystem().GetUI<PageShop>())
                                               page->UpdateContent(PageShop::ShopContentsType::Suitcase);
                                       }});
            });
            // Set as soon as the ad is asked for, so the event below is logged without waiting for
            // the reward.
            buyType = kBoxBuy;
        }
    } else if (const auto keys = KeysOf(Info->key_idx); keys && keys->ItemCount() >= 1) {
        // The first box tutorial opens one box, whatever the keys held, and the HUD's box button, which the tutorial
        // points at, counts its keys again.
        const bool firstBoxTutorial = GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Costume);
        if (firstBoxTutorial) {
            if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->RecountSuitcaseBtn();
        }
        // Keys beyond `kMostAtOnce` stay in the save for the next click. The same `count` is taken
        // from the keys, opened and logged, so the three must not be worked out separately.
        const int count = firstBoxTutorial ? 1 : std::min(keys->ItemCount(), kMostAtOnce);
        // Spending is a reward with a negative amount. It comes before the opening, so the redraw
        // that follows already sees the lower key count.
        GameRoot::UserData().SetReward(Config::RewardType::Item, Info->key_idx, BigInt(-count), true);
        OpenBox(Info->suitcase_idx, count, true);
        buyType = kKeyBuy;
        amount = count;
    }
    // Only an opening, or an ad that has started, counts as a purchase.
    if (buyType == kNothingOpened) return;
    // An event box is logged as an event purchase however it was paid for. `amount` is the number
    // of keys here, the gems spent in `OnClickBuyGem`, and 0 for a free or ad box.
    if (Info->type == kEventBox) buyType = kEventBuy;
    LogStageEvent("m_suitcase_buy", {{"idx", Idx}, {"buy_type", buyType}, {"place", "shop"}, {"amount", amount}});
}

void ItemShopSuitCase::OnClickBuyGem(int count) {
    if (!Info) return;
    // The period is checked again at the click, because the button may still be on screen when the
    // event runs out.
    if (Info->type == kEventBox && !ProjectUtility::IsShopSuitCaseInPeriod(Info)) return;
    UserDataSystem& user = GameRoot::UserData();
    const int cost = Info->price * count;
    int buyType = kNothingOpened;
    // Holding exactly the price is enough: with a cost of 300, 300 gems buy the box and 299 lead
    // to the message about missing gems, with nothing spent or logged.
    if (user.Cash.Value() < cost) {
        ProjectUtility::InsufficientGem(Info->price - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::shop);
    } else {
        user.SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(-cost), true);
        ProjectUtility::ConsumeCashLog(cost, GemUseOf(Idx));
        ProjectUtility::PlayGemMileageEffect(priceIcon->Object().Position(), cost);
        OpenBox(Info->suitcase_idx, count, false);
        buyType = kGemBuy;
    }
    if (buyType == kNothingOpened) return;
    if (Info->type == kEventBox) buyType = kEventBuy;
    LogStageEvent("m_suitcase_buy", {{"idx", Idx}, {"buy_type", buyType}, {"place", "shop"}, {"amount", cost}});
}

// The callback is tied to this card. `InitBox` runs `Init` on the popup's cards, possibly this one
// too, so the caller's later code shouldn't count on the card's watches being the ones it started
// with.
void ItemShopSuitCase::OpenBox(int boxIdx, int count, bool keyUse) {
    SuitcaseOpening::Open(Idx, boxIdx, count, keyUse, "shop",
                          {this, [](bool, int) {
                               if (PageShop* shop = GameRoot::UISystem().GetUI<PageShop>())
                                   shop->UpdateContent(PageShop::ShopContentsType::Suitcase);
                               if (PopupBuySuitCases* boxes = GameRoot::UISystem().GetShownUI<PopupBuySuitCases>())
                                   boxes->InitBox();
                           }});
}

// The owner sets `clickAction` after `Init`; until then the button does nothing. It passes the
// suitcase's number, not the shop row's.
void ItemShopSuitCase::OnClickSuitcaseLevelInfo() {
    if (clickAction && Info) clickAction(Info->suitcase_idx);
}

// The tab

void ShopContentSuitCases::Describe(Fields& fields) {
    fields.Links("items", items);
    fields.Link("EnableAdImg", EnableAdImg);
    fields.Link("RemainTimeObj", RemainTimeObj);
    fields.Link("RemainTime", RemainTime);
    fields.Link("AdIcon", AdIcon);
    fields.Link("AdText", AdText);
    fields.Link("AdsReddot", AdsReddot);
    fields.Link("rewardObj", rewardObj);
    fields.Link("eventLayout", eventLayout);
}

void ShopContentSuitCases::OnCreate() {
    InitList();
}

// Nothing takes these watches up again when the tab is merely activated; it takes another `Init`
// to do that.
void ShopContentSuitCases::OnDeactivate() {
    adTimeDisposables.Clear();
    adDisposables.Clear();
    eventDisposables.Clear();
}

void ShopContentSuitCases::Init() {
    IShopContents::Init();
    // The boxes come with the costumes.
    const bool open = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::costume, false);
    Object().SetActive(open);
    // While the content is locked the whole tab is hidden and no new watches are started.
    if (!open) return;
    InitList();
    SetAdStep();
    SetEventStep();
    CheckSuitCaseReward();
}

// Cards and rows are matched by position: with 5 cards and 4 rows the fifth card hides, and rows
// beyond the last card are not shown.
void ShopContentSuitCases::InitList() {
    const auto rows = Morvasta::ShopSuitCase::DataList();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool used = i < rows.size();
        items[i]->Object().SetActive(used);
        if (!used) continue;
        items[i]->Init(rows[i].idx);
        items[i]->clickAction = {this, &ShopContentSuitCases::OnClickBox};
    }
}

void ShopContentSuitCases::OnClickBox(int itemIdx) {
    // The second callback looks for unclaimed rewards again once the level popup closes, so a
    // reward claimed there also clears the mark on the tab.
    GameRoot::UISystem().OpenUI<PopupSuitcaseLevelInfo>(
        {this, [itemIdx](PopupSuitcaseLevelInfo& popup) { popup.Set(itemIdx); }},
        {this, [this] { CheckSuitCaseReward(); }});
}

void ShopContentSuitCases::SetAdStep() {
    adTimeDisposables.Clear();
    adDisposables.Clear();
    ::ShopSystem& shop = GameRoot::ShopSystem();
    ShopData& data = GameRoot::UserData().ShopData;
    shop.AdBoxTimeProperty.Subscribe(adTimeDisposables, [this](int seconds) { UpdateAdBoxTime(seconds); });
    data.AdBoxCount.Subscribe(adDisposables, [this](int) { UpdateAdStat(); });
    data.FreeBoxProperty.Subscribe(adDisposables, [this](bool) { UpdateAdStat(); });
    // Both draws are made directly after subscribing, so the first picture doesn't depend on a
    // property reporting its current value. If the cool time is already over, this call also drops
    // the clock watch at once.
    UpdateAdBoxTime(shop.AdBoxTimeProperty.Value());
    UpdateAdStat();
}

void ShopContentSuitCases::UpdateAdBoxTime(int remainTime) {
    RemainTime->SetText(MvUtility::GetTimeStringFormattingTwoDigit(std::max(remainTime, 0)));
    if (remainTime >= 1) return;
    UpdateAdStat();
    // Once the cool time has run out there is nothing to count; the next `Init` watches again.
    adTimeDisposables.Clear();
}

void ShopContentSuitCases::UpdateAdStat() {
    const int coolTime = GameRoot::ShopSystem().AdBoxTimeProperty.Value();
    const int left = GameRoot::UserData().ShopData.AdBoxCount.Value();
    const bool free = FreeBoxLeft();
    // The countdown shows only when it leads to something: with 90 seconds to go but no ads left,
    // it stays hidden.
    RemainTimeObj->SetActive(coolTime >= 1 && left > 0);
    AdIcon->SetActive(!free);
    if (free) {
        AdText->SetKey("str_free");
    } else {
        AdText->SetText(Format("{0}/{1}", left, GameRoot::ShopSystem().shop_ad_suitcase_count.Value()));
    }
    const bool ready = free || (coolTime < 1 && left > 0);
    EnableAdImg->color = Config::GetImageColor(ready ? "Default_Green" : "CostumeBg_Common");
    AdsReddot->SetActive(ready);
}

void ShopContentSuitCases::SetEventStep() {
    eventDisposables.Clear();
    GameRoot::ShopSystem().EventSuitCaseVisibleProperty.Subscribe(
        eventDisposables, [this](bool shown) { eventLayout->SetActive(shown); });
}

void ShopContentSuitCases::CheckSuitCaseReward() {
    rewardObj->SetActive(false);
    int exp = 0;
    const int level = ProjectUtility::GetSuitcaseLevel(AD_SUITCASE, exp);
    // Rewards start at level 2, so a suitcase at level 1 has none. At level 4 the steps 2, 3 and 4
    // are tried, and the first one not yet marked in the save lights the mark.
    for (int step = 2; step <= level; ++step) {
        if (!GameRoot::UserData().ShopData.GetSuitCaseRewardStep(step)) {
            rewardObj->SetActive(true);
            return;
        }
    }
}

// The purchase popup

void PopupBuySuitCases::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("list_Box", list_Box);
    fields.Link("text_Gem", text_Gem);
    fields.Link("obj_AdsTime", obj_AdsTime);
    fields.Link("obj_AdsReddot", obj_AdsReddot);
    fields.OptionalLink("img_Frame_1", img_Frame_1);
    fields.OptionalLink("img_Frame_2", img_Frame_2);
    fields.Link("text_AdsTime", text_AdsTime);
}

void PopupBuySuitCases::OnShowBefore() {
    UIBase::OnShowBefore();
    InitBox();
    // Cleared before subscribing, so showing the popup again doesn't leave two watches on the
    // gems.
    disposables.Clear();
    GameRoot::UserData().Cash.Subscribe(disposables, [this](int gems) { text_Gem->SetText(std::to_string(gems)); });
}

// Runs at each showing and again after an opening, so everything it subscribes to is cleared
// first, here or in `SetAdStep`.
void PopupBuySuitCases::InitBox() {
    const auto rows = Morvasta::ShopSuitCase::DataList();
    for (std::size_t k = 0; k < list_Box.size(); ++k) {
        const bool used = k < rows.size();
        list_Box[k]->Object().SetActive(used);
        if (!used) continue;
        list_Box[k]->Init(rows[k].idx);
        list_Box[k]->clickAction = {this, &PopupBuySuitCases::OnClick_Box};
    }
    SetAdStep();
    eventDisposables.Clear();
    // The fourth card is the event box's.
    GameRoot::ShopSystem().EventSuitCaseVisibleProperty.Subscribe(eventDisposables, [this](bool shown) {
        // Works by position: this card was filled from the fourth row, so reordering the table
        // would switch a different box. The watch follows the loop because the loop turns the card
        // on along with the others and would undo a hide made earlier.
        if (list_Box.size() > 3) list_Box[3]->Object().SetActive(shown);
    });
}

// The clock has a scope of its own so that `UpdateAdBoxTime` can drop it when the time is up,
// while the count and the free box are still followed.
void PopupBuySuitCases::SetAdStep() {
    adTimeDisposables.Clear();
    adCountDisposables.Clear();
    freeDisposables.Clear();
    ::ShopSystem& shop = GameRoot::ShopSystem();
    ShopData& data = GameRoot::UserData().ShopData;
    shop.AdBoxTimeProperty.Subscribe(adTimeDisposables, [this](int seconds) { UpdateAdBoxTime(seconds); });
    data.AdBoxCount.Subscribe(adCountDisposables, [this](int) { UpdateAdStat(); });
    data.FreeBoxProperty.Subscribe(freeDisposables, [this](bool) { UpdateAdStat(); });
    UpdateAdBoxTime(shop.AdBoxTimeProperty.Value());
    UpdateAdStat();
}

void PopupBuySuitCases::UpdateAdBoxTime(int remainTime) {
    text_AdsTime->SetText(MvUtility::GetTimeStringFormattingTwoDigit(std::max(remainTime, 0)));
    if (remainTime >= 1) return;
    UpdateAdStat();
    adTimeDisposables.Clear();
}

void PopupBuySuitCases::UpdateAdStat() {
    const int coolTime = GameRoot::ShopSystem().AdBoxTimeProperty.Value();
    const int left = GameRoot::UserData().ShopData.AdBoxCount.Value();
    obj_AdsTime->SetActive(coolTime >= 1 && left > 0);
    // A free box lights the mark even during the cool time, when the countdown may be showing
    // beside it.
    obj_AdsReddot->SetActive(FreeBoxLeft() || (coolTime < 1 && left > 0));
}

void PopupBuySuitCases::OnClick_Box(int itemIdx) {
    GameRoot::UISystem().OpenUI<PopupSuitcaseLevelInfo>(
        {this, [itemIdx](PopupSuitcaseLevelInfo& popup) { popup.Set(itemIdx); }});
}

void PopupBuySuitCases::OnDeactivate() {
    UIBase::OnDeactivate();
    // Each scope of the popup has to be in this list; one left out would keep calling into a
    // hidden popup. The cards clear their own in their `OnDeactivate`.
    for (Scope* scope : {&disposables, &freeDisposables, &adCountDisposables, &adTimeDisposables, &eventDisposables})
        scope->Clear();
}
