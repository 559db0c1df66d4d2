/*
 * Keeps two kinds of package button current. HudPackageComponent makes its choice in
 * DrawPackageInfo: it gathers the assigned offers that fit its show type, picks one by priority
 * and passes it to DrawTarget, or falls back to DrawRevenue or DrawNoAdsLite. Subscriptions to
 * purchases and assignments run that choice again, and they live in scopes that are cleared on
 * deactivation. PackageIdx carries the last drawn choice to the click, while Info is set for drawn
 * package rows alone and gates the per-frame countdown. HudWorldPackageComponent makes no choice:
 * its owner binds a package through SetPackage, and the button hides once that package is bought.
 */
#include "game/shop/ui/HudPackage.h"

#include <algorithm>
#include <vector>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(HudPackageComponent);
REGISTER_COMPONENT(HudWorldPackageComponent);

namespace {

using Row = Morvasta::ShopPackageData;
using Type = HudPackageComponent::ShowType;

// Compared with the table's package_type, so the values and their order matter: they run from
// Normal = 1 to OneTimeCustomer = 9. IsBadgeType tests the range 6 to 8 and DrawPackageInfo tests
// Event to BadgeSpecial, 3 to 8, so a value inserted in the middle would shift both.
enum PackageType { Normal = 1, Daily, Event, Induce, Limit, BadgeUnlock, BadgeGrowth, BadgeSpecial, OneTimeCustomer };

constexpr int kNoAds = ShopSystem::Premium;
constexpr int kNoAdsDiscount = ShopSystem::PremiumDiscount;
constexpr int kNoAdsUpgrade = ShopSystem::NoAdsLiteUpgradePackage;
/// The no-ads offer's percent off during the sale.
constexpr int kSaleNoAdsOff = 60;
constexpr float kCountdownSeconds = 1;

bool IsBadgeType(int type) {
    return type >= BadgeUnlock && type <= BadgeSpecial;
}

// An index with no row in ShopEtc counts as not owned.
bool Owned(int etcIdx) {
    const auto row = Morvasta::ShopEtc::GetData(etcIdx);
    return row && ProjectUtility::IsBuyInappCheck(row->product_id);
}

// Reads mainData, so the no-ads-lite threshold is measured there even when CurMode, which
// OnActivate uses, is something else.
int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

// Without the define the threshold is 0, which a stage of 0 or more already meets.
int NoAdsLiteStage() {
    return Morvasta::Define::ValueOr("noads_lite_on_stage", 0);
}

int ReSales() {
    return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::NoAdsReSaleCount);
}

// Counts to the next midnight of TimeSystem's clock and drops the fraction: 30 at 23:59:30, and a
// full 86400 at midnight itself.
int SecondsToMidnight() {
    const DateTime now = TimeSystem::GetCurTime();
    return static_cast<int>((now.Date().AddDays(1) - now).TotalSeconds());
}

// Takes the first match in list order and ignores the order column. The rows must not be null,
// since the search reads package_type through each pointer.
const Row* FirstOf(const std::vector<const Row*>& rows, int type) {
    const auto found = std::ranges::find(rows, type, &Row::package_type);
    return found == rows.end() ? nullptr : *found;
}

}  // namespace

// The optional links may be absent from a layout, so the code tests them before use. PackageIcon
// and PackageBtn are required and used untested.
void HudPackageComponent::Describe(Fields& fields) {
    fields.OptionalLink("PackageName", PackageName);
    fields.Link("PackageIcon", PackageIcon);
    fields.OptionalLink("saleTagObj", saleTagObj);
    fields.OptionalLink("saleTag2Obj", saleTag2Obj);
    fields.OptionalLink("LimitTimeObj", LimitTimeObj);
    fields.OptionalLink("LimitTime", LimitTime);
    fields.Link("PackageBtn", PackageBtn);
    // The layout stores a plain int; the callback keeps the enum in step when that int is set.
    fields.Value("PackageShowType", showType, [this] { PackageShowType = static_cast<ShowType>(showType); });
}

void HudPackageComponent::OnCreate() {
    PackageShowType = static_cast<ShowType>(showType);
    PackageBtn->onClick.Add(this, &HudPackageComponent::OnClickPackage);
}

bool HudPackageComponent::IsShown() const {
    return PackageBtn->Object().IsActiveInHierarchy();
}

void HudPackageComponent::HideButton() {
    PackageBtn->Object().SetActive(false);
    // A hidden button counts nothing down: an offer that ran out would otherwise be assigned again every second.
    Info = nullptr;
}

// Both scopes are cleared first, so a second activation can't double the subscriptions. If
// packages are already open the button draws and follows changes; otherwise it hides and waits for
// the upgrade that opens them.
void HudPackageComponent::OnActivate() {
    disposables.Clear();
    contentsOpenDisposables.Clear();
    UserDataSystem& user = GameRoot::UserData();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) {
        FollowChanges();
        DrawPackageInfo(false);
        return;
    }
    HideButton();
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::package));
    // With no row, or on another stage, nothing is subscribed, and the next activation tests
    // again.
    if (!row || user.CurMode->StageData.StageIdx != row->open_stage) return;
    const int order = row->open_upgrade_order;
    user.CurMode->UpdatedData.added.Add(contentsOpenDisposables, [this, order](int bought) {
        if (bought != order) return;
        // The wait ends at the first match, so a repeat can't subscribe everything twice.
        contentsOpenDisposables.Clear();
        // Must come before the draw, which reads the assigned list.
        GameRoot::ShopSystem().AssignPackage();
        DrawPackageInfo(true);
        FollowChanges();
        GameRoot::SpecialSaleSystem().IsSpecialSale.OnChange(disposables, [this](bool) { DrawPackageInfo(true); });
        DrawPackageInfo(true);
    });
}

// Expects an empty disposables scope, or each change would redraw twice. Clearing that scope ends
// the automatic redraws until the next activation, which is how the draw methods retire a button
// with nothing left to sell.
void HudPackageComponent::FollowChanges() {
    UserDataSystem& user = GameRoot::UserData();
    user.ShopData.PurchasePackages.added.Add(disposables, [this](int) { DrawPackageInfo(true); });
    user.ShopData.DailyBuyTime.OnChange(disposables, [this](const DateTime&) { DrawPackageInfo(true); });
    user.BuyInappIds.added.Add(disposables, [this](const std::string&) { DrawPackageInfo(true); });
    // The assignment adds its offers one by one: one redraw, a frame after the last.
    GameRoot::ShopSystem().ActivePackages.added.Add(disposables, [this](ShopSystem::PackageRow) {
        // If one assignment adds five offers, the first raises the flag and schedules the redraw,
        // and the other four return here.
        if (burstPending) return;
        burstPending = true;
        GameRoot::WaitEndFrameCallback({this, [this] {
                                            // Lowered before the draw, so that an offer added from
                                            // here on can schedule a redraw of its own.
                                            burstPending = false;
                                            DrawPackageInfo(true);
                                        }});
    });
}

void HudPackageComponent::OnDeactivate() {
    disposables.Clear();
    contentsOpenDisposables.Clear();
    eventTimeDispsables.Clear();
    // A flag left up would make FollowChanges ignore later additions after the next activation.
    burstPending = false;
}

void HudPackageComponent::OnDestroy() {
    OnDeactivate();
}

// Picks in this order: the first Limit offer, the first Induce offer, in an event on the HUD
// button an Event offer or else the lowest order, then the first badge offer, then the lowest
// order. With a Normal offer of order 1 and a badge offer of order 9, the badge wins outside an
// event. The pick may still give way below to the no-ads-lite or revenue offer.
void HudPackageComponent::DrawPackageInfo(bool check) {
    const bool open = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false);
    const bool rev = Owned(ShopSystem::MultiRevenue);
    const bool lite = Owned(ShopSystem::NoAdsLitePackage);
    const ShopSystem& shop = GameRoot::ShopSystem();

    std::vector<const Row*> candidates;
    const auto assigned = shop.GetAssignPackageList(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN);
    for (const Row* row : assigned) {
        if (row && row->show_type == static_cast<int>(PackageShowType)) candidates.push_back(row);
    }
    // The HUD button also carries LIMIT rows. They are appended, so its own rows win where the
    // first match counts.
    if (PackageShowType == Type::HUD) {
        for (const Row* row : assigned) {
            if (row && row->show_type == static_cast<int>(Type::LIMIT)) candidates.push_back(row);
        }
    }
    if (candidates.empty()) {
        // Nothing is assigned and the fallback is already covered: no-ads for the fixed button,
        // the revenue offer for the others. The button stops following changes.
        if (PackageShowType == Type::FIX_HUD ? shop.NoAds : rev) {
            HideButton();
            disposables.Clear();
            return;
        }
    }

    const Row* target = FirstOf(candidates, Limit);
    if (!target) target = FirstOf(candidates, Induce);
    // An Event offer of order 8 beats a Normal one of order 2 here; with no Event offer the lowest
    // order wins. Either way a target is set, so the badge step below is not reached.
    if (!target && GameRoot::CurGameType() == GameType::Event && PackageShowType == Type::HUD && !candidates.empty()) {
        auto sorted = candidates;
        std::ranges::stable_sort(sorted, [](const Row* a, const Row* b) {
            if ((a->package_type == Event) != (b->package_type == Event)) return a->package_type == Event;
            return a->order < b->order;
        });
        target = sorted.front();
    }
    if (!target) {
        const auto badge =
            std::ranges::find_if(candidates, [](const Row* row) { return IsBadgeType(row->package_type); });
        if (badge != candidates.end()) target = *badge;
    }
    if (!target && !candidates.empty()) {
        target = *std::ranges::min_element(candidates, {}, &Row::order);
    }

    // An owner of the revenue offer can't be shown it as a fallback, so without a target the
    // button retires.
    if (rev && (!open || !target)) {
        HideButton();
        disposables.Clear();
        return;
    }
    if (!target) {
        ShowCountdown(false);
        // The no-ads-lite fallback belongs to the fixed button alone; other show types fall back
        // to revenue.
        if (!lite && MainStage() >= NoAdsLiteStage() && PackageShowType == Type::FIX_HUD) {
            DrawNoAdsLite();
        } else {
            DrawRevenue();
        }
        return;
    }
    switch (target->idx) {
        case 1: DrawTarget(*target, check); return;
        case kNoAds:
        case kNoAdsUpgrade:
            // No-ads offers give way to the lite one while it is unbought, once the stage is
            // reached or after a re-sale without no-ads. With a threshold of 20 and stage 15, one
            // re-sale shows lite, and none draws the target itself.
            if (!lite && (MainStage() >= NoAdsLiteStage() || (ReSales() >= 1 && !shop.NoAds))) {
                ShowCountdown(false);
                DrawNoAdsLite();
                return;
            }
            DrawTarget(*target, check);
            return;
        default:
            // Normal, Daily and OneTimeCustomer offers fall outside this range, so they are drawn
            // only once the revenue offer is owned. Until then the revenue offer takes their
            // place.
            if ((target->package_type >= Event && target->package_type <= BadgeSpecial) || rev) {
                DrawTarget(*target, check);
                return;
            }
            ShowCountdown(false);
            DrawRevenue();
    }
}

// Leaves the text alone when the tag, its nested child or the label is missing.
void HudPackageComponent::SetTag(const Ref<SceneObject>& tag, const std::string& text) {
    if (!tag) return;
    // The tag's text is its first child's first child.
    const auto& children = tag->Children();
    if (children.empty() || children.front()->Children().empty()) return;
    if (auto* label = children.front()->Children().front()->Get<Label>()) label->SetText(text);
}

void HudPackageComponent::DrawTarget(const Row& target, bool check) {
    // With check false the button keeps whatever visibility it had; this method then changes only
    // its content.
    if (check) PackageBtn->Object().SetActive(true);
    // Keeps the row's address, not a copy, so the row must outlive its use here.
    Info = &target;
    PackageIdx = target.idx;
    // Keyed, so that the caption follows a change of language while the HUD stands. A no-ads offer on sale is the
    // plain one's button with the sale's tag.
    if (PackageName) PackageName->SetKey(target.hud_name.empty() ? target.name : target.hud_name);
    PackageIcon->SetSprite(Config::GetHUDImage(target.icon));
    if (saleTagObj) saleTagObj->SetActive(target.idx == kNoAds);
    if (saleTag2Obj) saleTag2Obj->SetActive(target.idx == kNoAdsDiscount || target.idx == kNoAdsUpgrade);
    if (target.idx == kNoAdsUpgrade || target.idx == kNoAdsDiscount) {
        SetTag(saleTag2Obj, Format("-{0}%", target.show_off_value));
    } else if (target.idx == kNoAds) {
        // The lite package's owner is not offered no-ads. HideButton also resets the Info set
        // above, so OnFrame stops counting.
        if (Owned(ShopSystem::NoAdsLitePackage)) {
            HideButton();
            disposables.Clear();
            return;
        }
        // A row with show_off_value 40 reads "-60%" during the sale and "-40%" outside it.
        const int off = GameRoot::SpecialSaleSystem().IsNoAds.Value() ? kSaleNoAdsOff : target.show_off_value;
        SetTag(saleTagObj, Format("-{0}%", off));
        // Replaces the table icon set above; without the define the _01 sprite is used.
        PackageIcon->SetSprite(Config::GetHUDImage(Morvasta::Define::ValueOr("premium_hud_test", 0) == 1
                                                       ? "HUD_Icon_Package_NoAds_02"
                                                       : "HUD_Icon_Package_NoAds_01"));
    }
    // Normal and badge offers have no branch in FollowCountdown, so their timer would show stale
    // text.
    ShowCountdown(target.package_type != Normal && !IsBadgeType(target.package_type));
    FollowCountdown(target);
}

void HudPackageComponent::ShowCountdown(bool show) {
    if (LimitTime) LimitTime->Object().SetActive(show);
    if (LimitTimeObj) LimitTimeObj->SetActive(show);
}

void HudPackageComponent::FollowCountdown(const Row& target) {
    // Each draw comes through here, so the previous offer's timer must go first or two would write
    // to the same label.
    eventTimeDispsables.Clear();
    if (PackageShowType != Type::HUD) return;
    const auto write = [this](int seconds) {
        // Zero and below are not written; the label keeps its last text.
        if (seconds > 0 && LimitTime) LimitTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
    };
    if (target.package_type == Limit) {
        // The shown offer's own time: another that runs beside it would count down under its name, and when the shown
        // one runs out the button moves on at once.
        const auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(target.idx);
        if (!offer) return;
        offer->packageData->RemainTimeProperty.Subscribe(eventTimeDispsables, [this, write](int seconds) {
            write(seconds);
            if (seconds > 0) return;
            // Dropped before the redraw, because that may end in DrawRevenue or DrawNoAdsLite,
            // which don't clear this scope.
            eventTimeDispsables.Clear();
            // The list is renewed first, so that the draw chooses from current offers.
            GameRoot::ShopSystem().AssignPackage();
            DrawPackageInfo(true);
            GameRoot::GameNotification().UpdateNotification(
                GameNotificationSystem::NotificationCategory::FirstEpicPack);
            GameRoot::GameNotification().UpdateNotification(
                GameNotificationSystem::NotificationCategory::LegendJumpPack);
        });
    } else if (target.package_type == Induce) {
        for (const auto& timer : GameRoot::UserData().ShopData.timePackageDatas) {
            if (timer->PackageIdx == target.idx) timer->RemainTimeProperty.Subscribe(eventTimeDispsables, write);
        }
    } else if (target.package_type == Event) {
        GameRoot::EventSystem().EventTimeProperty.Subscribe(eventTimeDispsables, write);
    } else if (target.package_type == Daily) {
        // Written once here; UpdateLimitTime refreshes it afterwards.
        write(SecondsToMidnight());
    }
}

void HudPackageComponent::DrawRevenue() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    // Looks at all of the shop's active packages, not just this button's show type, so an Induce
    // or Event offer meant for another button hides this one too.
    const bool induceOrEvent = std::ranges::any_of(shop.ActivePackages.Items(), [](ShopSystem::PackageRow row) {
        return row && (row->package_type == Induce || row->package_type == Event);
    });
    if (induceOrEvent || Owned(ShopSystem::MultiRevenue) ||
        !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, false)) {
        HideButton();
        disposables.Clear();
        return;
    }
    const auto row = Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue);
    // Turns the button on itself, unlike DrawTarget, which does so only on check.
    PackageBtn->Object().SetActive(true);
    // There is no package row behind this offer. Null stops the countdown in OnFrame, and the
    // click relies on PackageIdx.
    Info = nullptr;
    PackageIcon->SetSprite(Config::GetHUDImage(row->icon));
    if (PackageName) PackageName->SetKey("str_permanent_revenue_short");
    if (saleTagObj) saleTagObj->SetActive(false);
    if (saleTag2Obj) saleTag2Obj->SetActive(false);
    ShowCountdown(false);
    PackageIdx = ShopSystem::MultiRevenue;
}

void HudPackageComponent::DrawNoAdsLite() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    if (shop.NoAds || Owned(ShopSystem::NoAdsLitePackage) ||
        !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, false)) {
        HideButton();
        disposables.Clear();
        return;
    }
    // Returns with the button as it was last drawn. DrawPackageInfo has already met this
    // condition, so it matters to direct calls.
    if (MainStage() < NoAdsLiteStage() && ReSales() <= 0) return;
    const auto row = Morvasta::ShopEtc::GetData(ShopSystem::NoAdsLitePackage);
    PackageBtn->Object().SetActive(true);
    Info = nullptr;
    PackageIcon->SetSprite(Config::GetHUDImage(row->icon));
    if (PackageName) PackageName->SetKey("str_hud_noads_lite");
    if (saleTagObj) saleTagObj->SetActive(false);
    if (saleTag2Obj) saleTag2Obj->SetActive(false);
    ShowCountdown(false);
    PackageIdx = ShopSystem::NoAdsLitePackage;
}

void HudPackageComponent::OnFrame() {
    // Normal offers have no time to refresh, and Info is null for the fallback offers and a hidden
    // button.
    if (!Info || Info->package_type == Normal) return;
    deltaTime += Time::Delta();
    if (deltaTime <= kCountdownSeconds) return;
    // The overrun is dropped: with frames of 0.3 seconds the refresh comes at 1.2. No error builds
    // up, because the time left is read afresh and not summed here.
    deltaTime = 0;
    UpdateLimitTime();
}

// Handles Limit and Daily; Induce and Event times are written by FollowCountdown's subscriptions.
// On a button of another show type than HUD, FollowCountdown returns early, so this is what writes
// the time.
void HudPackageComponent::UpdateLimitTime() {
    if (!Info) return;
    if (Info->package_type == Limit) {
        const auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(Info->idx);
        if (!offer) return;
        const int seconds = offer->packageData->RemainTimeProperty.Value();
        if (LimitTime) LimitTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(0, seconds)));
        if (seconds > 0) return;
        GameRoot::ShopSystem().AssignPackage();
        if (saleTag2Obj) saleTag2Obj->SetActive(false);
        if (LimitTimeObj) LimitTimeObj->SetActive(false);
    } else if (Info->package_type == Daily) {
        if (LimitTime) LimitTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(SecondsToMidnight()));
    }
}

void HudPackageComponent::OnClickPackage() {
    // Passes PackageIdx and not Info, which is null while the revenue or no-ads-lite offer is
    // shown.
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, PackageIdx, {}, true,
                                    PagePackage::Place::hud);
}

void HudWorldPackageComponent::Describe(Fields& fields) {
    fields.Link("btn_Pack", btn_Pack);
    fields.Link("img_Icon", img_Icon);
    fields.OptionalLink("text_Timer", text_Timer);
}

void HudWorldPackageComponent::OnCreate() {
    btn_Pack->onClick.Add(this, &HudWorldPackageComponent::OnClick_Package);
}

// Drops the owner's callback but keeps the subscriptions, so a purchase still hides the button
// while it is inactive. The owner must set packageHideAction again after a deactivation.
void HudWorldPackageComponent::OnDeactivate() {
    packageHideAction = {};
}

void HudWorldPackageComponent::OnDestroy() {
    packageHideAction = {};
    disposables.Clear();
}

void HudWorldPackageComponent::Hide() {
    btn_Pack->Object().SetActive(false);
}

bool HudWorldPackageComponent::IsShown() const {
    return btn_Pack->Object().IsActiveInHierarchy();
}

// Can be called again to bind another package: the earlier subscriptions go first. Each early
// return leaves the button hidden and nothing subscribed.
void HudWorldPackageComponent::SetPackage(int packageIdx, ShopSystem::InAppPurchaseLocation where) {
    location = where;
    disposables.Clear();
    const auto row = Morvasta::ShopPackage::GetData(packageIdx);
    shopPackInfo = row ? row.Get() : nullptr;
    if (!shopPackInfo) return Hide();
    // Off by default, so that a timer from an earlier limited package doesn't stay on; the Limit
    // branch turns it back on.
    if (text_Timer) text_Timer->Object().SetActive(false);
    if (packageIdx == Morvasta::InAppPurchaseManager::Customer_ChancePackage) {
        // The guest's chance offer is bought once in each event, whatever the store remembers.
        const auto& record = GameRoot::OneTimeEventSystem().CurUserData;
        if (!record || record->GetPackageBuyCount(packageIdx) >= 1) return Hide();
    } else if (ProjectUtility::IsBuyInappCheck(shopPackInfo->product_id)) {
        return Hide();
    }
    if (shopPackInfo->package_type == Limit) {
        if (text_Timer) text_Timer->Object().SetActive(true);
        const auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(packageIdx);
        // The stored offer must exist and IsFindLimitPackage must accept it; either one failing
        // hides the button.
        if (!offer || !GameRoot::UserData().LimitPackageData.IsFindLimitPackage(packageIdx, true)) return Hide();
        offer->packageData->RemainTimeProperty.Subscribe(disposables, [this](int seconds) { DrawRemainTime(seconds); });
    }
    img_Icon->SetSprite(Config::GetHUDImage(shopPackInfo->icon));
    btn_Pack->Object().SetActive(true);
    GameRoot::UserData().BuyInappIds.added.Add(disposables, [this](const std::string& product) {
        // Purchases of other products are ignored, and the match ends both this watch and the
        // timer.
        if (!shopPackInfo || product != shopPackInfo->product_id) return;
        disposables.Clear();
        Hide();
    });
}

void HudWorldPackageComponent::DrawRemainTime(int time) {
    if (text_Timer) {
        // A negative time is written as zero, so -2 reads the same as 0.
        text_Timer->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(time, 0)));
        if (time > 0) return;
        Hide();
    }
    disposables.Clear();
}

void HudWorldPackageComponent::OnClick_Package() {
    // A click before a package is bound, or after binding an unknown index, opens nothing.
    if (!shopPackInfo) return;
    // The page opens over the screen that holds the button, whatever its layer.
    ProjectUtility::ShowPagePackage(location, shopPackInfo->idx, packageHideAction, true, PagePackage::Place::hud,
                                    Ref<Morvasta::UIBase>(Object().GetInParents<Morvasta::UIBase>()));
}
