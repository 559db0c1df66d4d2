/*
 * Runs the shop's premium tab: a carousel of no-ads offers for players who own none, and a daily
 * ladder of rewarded ads for the no-ads owner. Init decides from ownership, stage and running
 * discount which offers apply, gathers them as pages, sorts them and turns to the first. After
 * that OnFrame drives two clocks, one for the countdown and panel visibility and one for turning
 * pages. Purchases report back through callbacks that redraw the panels. The page list, its
 * counters and curPage are shared by all of this, so Init must have filled them before pages can
 * turn.
 */
#include "game/ads/ShopContentsPremium.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PackageComponent.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemShopPremium);
REGISTER_COMPONENT(ShopContentsPremium);

namespace {

/// Seconds a carousel page stays before the next one slides in.
constexpr float kPageSeconds = 3;
constexpr float kPageArrivalScale = 0.9f;
constexpr float kPageArrivalSeconds = 0.25f;
constexpr const char* kDotFocused = "#FFC845";
constexpr const char* kDotIdle = "#CFC4B8";

// A negative record counts as 0, so that step 1 is still the next one to watch.
int Daily() {
    return std::max(0, GameRoot::UserData().GetRecordValue(Config::RecordKeys::EcpmDailyCount));
}

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

bool DiscountRuns() {
    return GameRoot::UserData().LimitPackageData.IsFindLimitPackage(ShopSystem::PremiumDiscount, true);
}

int ReSales() {
    return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::NoAdsReSaleCount);
}

// For labels that are linked as optional and may be missing from the layout.
void SetIf(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// A step of the ladder

void ItemShopPremium::Describe(Fields& fields) {
    fields.Link("text_Reward", text_Reward);
    fields.Link("obj_ActiveBG", obj_ActiveBG);
    fields.Link("obj_Complete", obj_Complete);
    fields.Link("obj_Lock", obj_Lock);
    fields.Link("obj_Reddot", obj_Reddot);
}

void ItemShopPremium::SetInfo(int itemOrder) {
    // The order is 1-based and must be set before DrawInfo, which compares it with the day's
    // count.
    order = itemOrder;
    text_Reward->SetText(Format("{0}", GameRoot::EcpmAdsSystem().define_GemValue));
    DrawInfo();
}

// Draws the step from the day's count of ads. Everything is switched off first, so a redraw leaves
// no mark of the former state. With a count of 2, steps 1 and 2 are complete, step 3 is active
// with a red dot, and step 4 onward is locked.
void ItemShopPremium::DrawInfo() {
    obj_Lock->SetActive(false);
    obj_Complete->SetActive(false);
    obj_ActiveBG->SetActive(false);
    obj_Reddot->SetActive(false);
    const int count = Daily();
    if (count >= order) {
        obj_Complete->SetActive(true);
    } else if (order == count + 1) {
        obj_ActiveBG->SetActive(true);
        obj_Reddot->SetActive(true);
    } else {
        obj_Lock->SetActive(true);
    }
    // Without no-ads the ladder is only a preview: each step gets the lock and loses its active
    // look, while a complete mark set above stays.
    if (GameRoot::ShopSystem().NoAds) return;
    obj_Lock->SetActive(true);
    obj_ActiveBG->SetActive(false);
    obj_Reddot->SetActive(false);
}

// The tab

void ShopContentsPremium::Describe(Fields& fields) {
    fields.Link("snap", snap);
    fields.Link("scrollRect", scrollRect);
    fields.Links("navigator", navigator);
    fields.Links("list_RewardItem", list_RewardItem);
    fields.Link("pack_Noads", pack_Noads);
    fields.Link("obj_Reward", obj_Reward);
    fields.Link("obj_Refresh", obj_Refresh);
    fields.Link("text_RefreshTime", text_RefreshTime);
    fields.Link("btn_Reward", btn_Reward);
    fields.Link("btn_Info", btn_Info);
    fields.Link("obj_NoAdsLite", obj_NoAdsLite);
    fields.Link("obj_NoAdsLiteRefresh", obj_NoAdsLiteRefresh);
    fields.Link("obj_NoAdsLiteUpgrade", obj_NoAdsLiteUpgrade);
    fields.OptionalLink("text_NoAdsSkipDesc", text_NoAdsSkipDesc);
    fields.OptionalLink("text_NoAdsSkipRewardCount", text_NoAdsSkipRewardCount);
    fields.OptionalLink("text_NoAdsLiteRefreshTime", text_NoAdsLiteRefreshTime);
    fields.OptionalLink("text_NoAdsSkipCount", text_NoAdsSkipCount);
    fields.OptionalLink("text_NoAdsLiteSale", text_NoAdsLiteSale);
    fields.OptionalLink("text_NoAdsLiteTagPrice", text_NoAdsLiteTagPrice);
    fields.OptionalLink("text_NoAdsLitePrice", text_NoAdsLitePrice);
    fields.Link("btn_NoAdsLiteBuy", btn_NoAdsLiteBuy);
    fields.Link("item_NoAdsLite", item_NoAdsLite);
    fields.Link("pack_NoadsLiteUpgrade", pack_NoadsLiteUpgrade);
}

void ShopContentsPremium::OnCreate() {
    for (int dot = 0; dot < static_cast<int>(navigator.size()); ++dot) {
        // A dot without a Button still shows the current page but cannot be tapped. The index is
        // captured by value, so each dot keeps its own page number.
        if (Button* button = navigator[dot]->Object().Get<Button>()) {
            button->onClick.Add(this, [this, dot] { OnClickNavi(dot); });
        }
    }
    btn_Reward->onClick.Add(this, &ShopContentsPremium::OnClick_Reward);
    btn_Info->onClick.Add(this, &ShopContentsPremium::OnClick_Info);
    btn_NoAdsLiteBuy->onClick.Add(this, &ShopContentsPremium::OnClick_NoAdsLiteBuy);
}

// Picks the discounted package only if its limited offer runs and the main stage has reached the
// set threshold. A missing threshold counts as 0, which leaves the offer alone to decide.
int ShopContentsPremium::NoAdsPackage() const {
    return DiscountRuns() && MainStage() >= Morvasta::Define::ValueOr("premium_discount_on_stage", 0)
               ? ShopSystem::PremiumDiscount
               : ShopSystem::Premium;
}

// Rebuilds the whole tab and can be called again at any time, as happens after a purchase. The
// order matters: pages are added first, then sorted, and only then are the dots counted and the
// first page shown.
void ShopContentsPremium::Init() {
    loadCheck = maxIter = 0;
    pages.clear();
    const ShopSystem& shop = GameRoot::ShopSystem();
    snap->SetActive(!shop.NoAds && !shop.NoAdsLite);
    // Hidden up front because only the branch for the lighter package may show it again.
    pack_NoadsLiteUpgrade->Object().SetActive(false);
    // An owner of the lighter package always gets its panels. A player with neither package gets
    // them from the set stage on, or earlier if the resale count is above 0. An owner of the full
    // no-ads does not qualify by stage.
    const bool lite =
        shop.NoAdsLite ||
        (!shop.NoAds && (MainStage() >= Morvasta::Define::ValueOr("noads_lite_on_stage", 0) || ReSales() > 0));
    if (lite) {
        // The text is fetched before subscribing, because UpdateNoAdsLiteTime puts it in front of
        // every countdown.
        noAdsLiteInitLocal = LocalizeExtention::GetString("str_desc_noads_lite_reset");
        // Draws the panels from the purchase list first; CheckStage then sets the offer and
        // refresh panels again from the ownership flag.
        SetNoAdsLitePackage();
        CheckStage();
        SubscribeNoAdsLite();
        pack_NoadsLiteUpgrade->Set(ShopSystem::NoAdsLiteUpgradePackage, true, true,
                                   {this, [this](int) { OnClick_NoAdsLiteUpgradeBuy(); }});
        pack_NoadsLiteUpgrade->Object().SetActive(shop.NoAdsLite);
    }
    pack_Noads->Set(NoAdsPackage(), true, true, {this, [this](int) { OnClick_Reward(); }});
    for (int step = 0; step < static_cast<int>(list_RewardItem.size()); ++step)
        list_RewardItem[step]->SetInfo(step + 1);
    RedrawInfo();
    DrawRefreshTime();
    // Owners get no page for this card. The lighter offer, if any, was already added by
    // CheckStage, and OrderPages settles which comes first.
    if (!shop.NoAds) AddPage(pack_Noads->Object());
    OrderPages();
    for (int dot = 0; dot < static_cast<int>(navigator.size()); ++dot) {
        // Dots appear only when there is something to turn: 2 pages light the first 2 dots, a
        // single page none.
        navigator[dot]->Object().SetActive(maxIter > 1 && dot < maxIter);
    }
    ChangePage(0);
    // ChangePage does nothing when there are no pages, so the dots are painted here for that case
    // as well.
    OnPageChanged(0);
}

void ShopContentsPremium::AddPage(SceneObject& page) {
    // A page already listed is skipped, which keeps both counters equal to the number of pages.
    if (std::ranges::find(pages, Ref<SceneObject>(&page)) != pages.end()) return;
    pages.push_back(&page);
    ++loadCheck;
    ++maxIter;
}

// Sorts the pages by the position of their objects in the strip, so sibling indices must be set
// before this runs.
void ShopContentsPremium::OrderPages() {
    // The carousel turns its pages in the order they stand in the strip.
    const SceneObject* strip = obj_NoAdsLite->Parent();
    // A page may sit deeper than the strip's direct children, so the climb goes up to the ancestor
    // that is one. A card nested inside the strip's child 1 gets place 1; a page outside the strip
    // gets 0.
    const auto place = [strip](const Ref<SceneObject>& page) {
        const SceneObject* step = page.Get();
        while (step && step->Parent() != strip) step = step->Parent();
        return step ? step->SiblingIndex() : 0;
    };
    // The sort is stable, so pages with equal places keep the order in which they were added.
    std::ranges::stable_sort(pages, {}, place);
}

void ShopContentsPremium::SetNoAdsLitePackage() {
    const auto row = Morvasta::ShopEtc::GetData(ShopSystem::NoAdsLitePackage);
    if (!row) return;
    const int tickets = Morvasta::Define::ValueOr("noads_lite_skip_count", 0);
    // If the store does not know the product, the texts stay as they are, but the panels are still
    // drawn below.
    if (const auto product = GameRoot::InAppPurchaseManager().GetProduct(row->product_id)) {
        const int off = row->show_off_value;
        SetIf(text_NoAdsSkipDesc, LocalizeExtention::GetFormat("str_desc_noads_lite_store", tickets));
        SetIf(text_NoAdsLitePrice, ProjectUtility::GetInappPrice(&*product));
        SetIf(text_NoAdsLiteSale, Format("{0}%", off));
        // A discount of all of it has no list price to show.
        SetIf(text_NoAdsLiteTagPrice,
              off < 100 ? ProjectUtility::FormatInappPrice(&*product, static_cast<float>(product->localizedPrice) /
                                                                          (1.0f - static_cast<float>(off) / 100.0f))
                        : "");
        SetIf(text_NoAdsSkipRewardCount, Format("{0}", tickets));
        if (const auto item = Morvasta::ItemInfo::GetData(static_cast<int>(Config::ItemIdx::AdSkip))) {
            item_NoAdsLite->Set(item->type, item->idx, 0, BigInt(tickets), item->icon);
        }
    }
    DrawLitePanels();
}

// Shows either the offer or the owner's panels, judged by the recorded purchases. A missing table
// row counts as not bought.
void ShopContentsPremium::DrawLitePanels() {
    const auto row = Morvasta::ShopEtc::GetData(ShopSystem::NoAdsLitePackage);
    const bool bought = row && GameRoot::UserData().BuyInappIds.Contains(row->product_id);
    obj_NoAdsLite->SetActive(!bought);
    obj_NoAdsLiteRefresh->SetActive(bought);
    obj_NoAdsLiteUpgrade->SetActive(bought);
}

// Lays out the tab for the lighter package and adds its offer as a page if the player does not own
// it. It hides the no-ads card, which ChangePage or DrawRefreshTime shows again when its turn
// comes.
void ShopContentsPremium::CheckStage() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    if (MainStage() < Morvasta::Define::ValueOr("noads_lite_on_stage", 0) && !shop.NoAdsLite && ReSales() <= 0) return;
    pack_Noads->Object().SetActive(false);
    obj_Refresh->SetActive(false);
    obj_NoAdsLite->SetActive(!shop.NoAdsLite);
    if (obj_NoAdsLite->IsActive()) {
        // The cheaper offer leads, unless the discounted no-ads runs: then it follows that one.
        obj_NoAdsLite->SetSiblingIndex(DiscountRuns() ? 1 : 0);
        AddPage(*obj_NoAdsLite);
        ChangePage(0);
    }
    obj_NoAdsLiteRefresh->SetActive(shop.NoAdsLite);
    SetIf(text_NoAdsSkipCount, Format("x{0}", GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->ItemCount()));
}

void ShopContentsPremium::SubscribeNoAdsLite() {
    // Clearing comes before the ownership test, so repeated calls do not pile up subscriptions and
    // a new no-ads owner loses the old ones.
    disposables.Clear();
    if (GameRoot::ShopSystem().NoAds) return;
    GameRoot::ShopSystem().NoAdsLiteTicketResetTime.Subscribe(disposables,
                                                              [this](int seconds) { UpdateNoAdsLiteTime(seconds); });
    GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->CountProperty.Subscribe(disposables, [this](int count) {
        SetIf(text_NoAdsSkipCount, Format("x{0}", count));
    });
}

void ShopContentsPremium::UpdateNoAdsLiteTime(int seconds) {
    SetIf(text_NoAdsLiteRefreshTime,
          noAdsLiteInitLocal + " " + Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
}

void ShopContentsPremium::RedrawInfo() {
    for (const Ref<ItemShopPremium>& step : list_RewardItem) step->DrawInfo();
    const bool noAds = GameRoot::ShopSystem().NoAds;
    // Exactly one of the two buttons shows: the reward for owners, the information for everyone
    // else.
    btn_Reward->Object().SetActive(noAds);
    btn_Info->Object().SetActive(!noAds);
}

void ShopContentsPremium::DrawRefreshTime() {
    const DateTime now = TimeSystem::GetCurTime();
    const DateTime reset = ProjectUtility::GetNextResetTime(GameRoot::UserData().EcpmAdsTime);
    // A reset time already past shows as zero, not as a negative time.
    text_RefreshTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingLong(
        static_cast<int>(std::max(0.0, (reset - now).TotalSeconds()))));
    const ShopSystem& shop = GameRoot::ShopSystem();
    const int most = GameRoot::EcpmAdsSystem().define_MaxCount;
    // With a maximum of 5, an owner who has watched 4 ads still sees the reward, and after the
    // fifth the countdown takes its place. Both stay hidden for owners of the lighter package.
    obj_Reward->SetActive(shop.NoAds && !shop.NoAdsLite && Daily() < most);
    obj_Refresh->SetActive(!shop.NoAdsLite && Daily() >= most);
    const bool offers = !shop.NoAds && !shop.NoAdsLite;
    snap->SetActive(offers);
    // The carousel's pages share one place: the no-ads card shows while it is the page turned to.
    if (offers && std::ranges::find(pages, Ref<SceneObject>(&pack_Noads->Object())) != pages.end()) {
        pack_Noads->Object().SetActive(curPage >= 0 && curPage < static_cast<int>(pages.size()) &&
                                       pages[curPage].Get() == &pack_Noads->Object());
    }
}

// Turns to a page and hides the others. An index outside the list is ignored and the current page
// stays.
void ShopContentsPremium::ChangePage(int pageIdx) {
    if (pageIdx < 0 || pageIdx >= maxIter || pageIdx >= static_cast<int>(pages.size()) || !pages[pageIdx]) return;
    curPage = pageIdx;
    for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        if (pages[page]) pages[page]->SetActive(page == pageIdx);
    }
    // A lone page appears without animation. Otherwise the page starts at 0.9 of its size and
    // grows to 1, slightly overshooting on the way.
    if (maxIter > 1) {
        SceneObject& shown = *pages[pageIdx];
        shown.SetLocalScale(kPageArrivalScale);
        Tweens::Scale(&shown, 1, kPageArrivalSeconds).SetEase(Ease::OutBack);
    }
    OnPageChanged(pageIdx);
}

void ShopContentsPremium::OnPageChanged(int pageIdx) {
    // The lower bound of 1 lets index 0 through even with no pages, which Init relies on.
    if (pageIdx < 0 || pageIdx >= std::max<int>(maxIter, 1)) return;
    for (int dot = 0; dot < static_cast<int>(navigator.size()); ++dot) {
        navigator[dot]->color = Morvasta::MvUtility::ConvertColorHexToRGB(dot == pageIdx ? kDotFocused : kDotIdle);
    }
    // Each turn restarts the wait, so a page chosen by hand also gets its full time.
    deltaTime = 0;
}

void ShopContentsPremium::OnClickNavi(int pageIdx) {
    ChangePage(pageIdx);
    deltaTime = 0;
}

void ShopContentsPremium::OnFrame() {
    const float delta = Time::Delta();
    // The countdown and the panels are redrawn about once a second instead of every frame.
    timer += delta;
    if (timer >= 1) {
        timer = 0;
        DrawRefreshTime();
    }
    if (maxIter < 2) return;
    deltaTime += delta;
    if (deltaTime <= kPageSeconds) return;
    deltaTime = 0;
    // Wraps to the first page after the last: with 2 pages the order is 0, 1, 0.
    ChangePage(curPage + 1 < loadCheck ? curPage + 1 : 0);
}

// Serves both the reward button and the no-ads card. Players without no-ads are led to the package
// page, while owners get an ad as long as the day's count is below the maximum.
void ShopContentsPremium::OnClick_Reward() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    if (!shop.NoAds) {
        ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::shop, NoAdsPackage());
        return;
    }
    EcpmAdsSystem& ecpm = GameRoot::EcpmAdsSystem();
    if (Daily() >= ecpm.define_MaxCount) return;
    // The gems are those shown when the ad was asked for.
    const int gems = ecpm.define_GemValue;
    // The grant captures only the gem count and reaches the systems through GameRoot, so it does
    // not need this tab. The redraw is bound to the tab instead, since it touches its widgets.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::Ecpm,
        [gems] {
            EcpmAdsSystem& system = GameRoot::EcpmAdsSystem();
            system.EndAds();
            ProjectUtility::PlayGoodsEffect(ProjectUtility::RestaurantCameraCentre(),
                                            static_cast<int>(Config::RewardType::Currency),
                                            static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gems), true);
            system.RecordWatch("shop");
            system.EndAds();
        },
        {this, [this] { RedrawInfo(); }}, true);
}

void ShopContentsPremium::OnClick_Info() {
    if (GameRoot::ShopSystem().NoAds) return;
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::shop, ShopSystem::Premium);
}

void ShopContentsPremium::OnClick_NoAdsLiteBuy() {
    ProjectUtility::ShowPagePackage(
        ShopSystem::InAppPurchaseLocation::shop, ShopSystem::NoAdsLitePackage,
        {this, [this] {
             DrawLitePanels();
             const auto row = Morvasta::ShopEtc::GetData(ShopSystem::NoAdsLitePackage);
             const bool bought = row && GameRoot::UserData().BuyInappIds.Contains(row->product_id);
             // Going on makes sense only if the purchase is recorded and a discount is there to be
             // ended.
             if (!bought || !DiscountRuns()) return;
             // The discount ends with the lighter purchase.
             if (auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(ShopSystem::PremiumDiscount)) {
                 // The end time is moved before Init runs, because Init chooses the package and
                 // the page order by asking whether the discount runs.
                 offer->packageData->EndTime = TimeSystem::GetCurTime();
             }
             Init();
         }});
}

void ShopContentsPremium::OnClick_NoAdsLiteUpgradeBuy() {
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::shop, ShopSystem::NoAdsLiteUpgradePackage,
                                    {this, [this] {
                                         const auto row =
                                             Morvasta::ShopPackage::GetData(ShopSystem::NoAdsLiteUpgradePackage);
                                         // Unless the upgrade is among the recorded purchases, the
                                         // panels stay as they are.
                                         if (!row || !GameRoot::UserData().BuyInappIds.Contains(row->product_id))
                                             return;
                                         obj_NoAdsLite->SetActive(false);
                                         obj_NoAdsLiteRefresh->SetActive(false);
                                         obj_NoAdsLiteUpgrade->SetActive(false);
                                         // Shows the reward at once; the next DrawRefreshTime,
                                         // about a second later at most, decides it again from
                                         // ownership and the day's count.
                                         obj_Reward->SetActive(true);
                                     }});
}
