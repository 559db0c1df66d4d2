/*
 * Runs the HUD's ad and purchase offers: two sliding panels, the eCPM button, the no-ads area with
 * its stage button, and the package and piggy bank popups. The ad supply panel follows the supply
 * system's status property, while the ad cat panel is started with a key and counts its own
 * seconds down. Each panel keeps one tween handle that is killed before a new move, and the
 * subscriptions and timers sit in disposables that are cleared before being filled again. The
 * no-ads parts decide from shop state, unlocked contents and a saved first-time flag, so they are
 * evaluated again whenever one of these may have changed. CheckPackageOpen tries the daily package
 * first and turns to the piggy bank only if that did not open.
 */
#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdSupplySystem.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/ads/PopupAdSupply.h"
#include "game/ads/PopupBonusAdsMsg.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/LimitPackageOffers.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/shop/ui/StarterTryout.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

/// The ad supply's panel rests at this x of its slot, and waits out of view at the other.
constexpr float kAdSupplyShownX = 20;
constexpr float kAdSupplyHiddenX = 240;
// A distance taken off the hidden x, not a position: the slide in runs to 240 - 230 = 10, a little
// past the rest at 20, and then settles back.
constexpr float kAdSupplyOvershoot = 230;
/// The ad cat's panel.
constexpr float kAdsStaffShownX = 0;
constexpr float kAdsStaffHiddenX = 220;
// Unlike the ad supply's overshoot this is an x itself: the panel runs to -10 and comes back to 0.
constexpr float kAdsStaffOvershoot = -10;
constexpr const char* kMoneyFill = "#FF9D00";
constexpr const char* kGemFill = "#FF28EE";
/// The `package_type` of the offers that lead a player to buy, which take the no-ads area's place.
constexpr int kInducePackageType = 4;
/// How long a full piggy bank waits after the stage's other offers before it shows itself.
constexpr float kPiggyPopupDelay = 0.25f;
/// The no-ads discount of the special sale.
constexpr int kSaleNoAdsOff = 60;

// Callers treat every other reward index as money, so a new kind of reward would get the coin
// look.
bool IsGems(const Config::RewardItemData& reward) {
    return reward.rewardIdx == static_cast<int>(Config::CurrencyID::Cash);
}

float RoundedToHundredths(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;
}

}  // namespace

// The ad supply

void HUDTotal::SetAdSupply() {
    // Without the clear, a second call would leave two handlers answering each status change.
    adSupplyStatusDisposables.Clear();
    GameRoot::AdSupplySystem().AdSupplyProperty.OnChange(
        adSupplyStatusDisposables,
        [this](AdSupplySystem::Status status) { OnAdSupplyStatus(static_cast<int>(status)); });
    // Places the panel out of view without a tween, so a later Show status has somewhere to slide
    // in from.
    SetAdSupplyTween(false, true);
}

// Any status but Show, and also Show without a reward, takes the hiding path. Past that guard the
// reward is known to exist, which the dereference below relies on.
void HUDTotal::OnAdSupplyStatus(int status) {
    // Ends the previous offer's countdown subscription first; otherwise it would keep writing to
    // the slider after the reset to 0.
    adSupplyEffectDisposables.Clear();
    AdSupplySystem& supply = GameRoot::AdSupplySystem();
    if (status != static_cast<int>(AdSupplySystem::Status::Show) || !supply.AdSupplyReward) {
        AdSupplyProgress->SetValue(0);
        return SetAdSupplyTween(false, false);
    }
    supply.RemainTimeProperty.Subscribe(adSupplyEffectDisposables, [this](int remain) { SetAdSupplyProgress(remain); });
    UpdateAdSupplyRewardText();
    const bool gems = IsGems(*supply.AdSupplyReward);
    AdSupplyBtnImage->SetSprite(Config::GetHUDImage(gems ? "HUD_Frame_AdsBtn_Gem" : "HUD_Frame_AdsBtn"));
    AdSupplyRewardIcon->SetSprite(Config::GetHUDImage(gems ? "HUD_Icon_Gem" : "HUD_Icon_Coin"));
    AdSupplyBuffText->Object().SetActive(!gems);
    // The buff applies to money only. A gem reward hides the text here; a money reward has its
    // visibility settled below by the size of the bonus.
    if (!gems) {
        // The ability value is a percentage: 150 becomes 1.5 and is shown after an x, while 0
        // hides the text again.
        const float bonus =
            GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::AdSupplyMoneyValue) / 100.0f;
        AdSupplyBuffText->SetText(Format("x{0}", bonus));
        AdSupplyBuffText->Object().SetActive(bonus > 0);
    }
    AdSupplyProgressFill->color = Morvasta::MvUtility::ConvertColorHexToRGB(gems ? kGemFill : kMoneyFill);
    SoundPlayer::PlaySound("effect_ad_supply");
    SetAdSupplyTween(true, false);
}

// Without a reward the old text stays, which goes unseen because the status handler slides the
// panel away in that case.
void HUDTotal::UpdateAdSupplyRewardText() {
    const auto& reward = GameRoot::AdSupplySystem().AdSupplyReward;
    if (!reward) return;
    AdSupplyRewardValue->SetText("+" + Morvasta::MvUtility::CalculateMoneyToString(reward->rewardValue));
}

// A negative time leaves the slider as it stands. With a hold time of 30 and 10 left, 0.333 is
// rounded to 0.33; a hold time of 0 or a missing one gives 0 instead of a division by zero.
void HUDTotal::SetAdSupplyProgress(int remainTime) {
    if (remainTime < 0) return;
    const int hold = Morvasta::Define::ValueOr("supply_ad_appear_holdtime", 0);
    AdSupplyProgress->SetValue(hold > 0 ? RoundedToHundredths(static_cast<float>(remainTime) / static_cast<float>(hold))
                                        : 0.0f);
}

// With direct the panel jumps to its place and is switched on or off at once; otherwise it slides.
// Both ways of showing also refresh the ticket label and the event bonus.
void HUDTotal::SetAdSupplyTween(bool show, bool direct) {
    SceneObject& panel = *AdSupplySlide;
    // A slide out still under way would otherwise go on to switch AdSupplyObj off at its end, even
    // after a new show had begun.
    adSupplyTween.Kill();
    const Vec2 at = panel.AnchoredPosition();
    if (direct) {
        panel.SetAnchoredPosition({show ? kAdSupplyShownX : kAdSupplyHiddenX, at.y});
        AdSupplyObj->SetActive(show);
        if (show) CheckNoAdsLite();
    } else if (!show) {
        // Already switched off, for example by the direct hide on a tap, so there is nothing to
        // slide out.
        if (!AdSupplyObj->IsActive()) return;
        // The object stays active until the slide is over; switching it off earlier would cut the
        // movement short.
        adSupplyTween = Tweens::AnchorPosX(&panel, kAdSupplyHiddenX, 0.3f)
                            .SetEase(Ease::InQuart)
                            .OnComplete({this, [this] { AdSupplyObj->SetActive(false); }});
    } else {
        AdSupplyObj->SetActive(true);
        CheckNoAdsLite();
        // Starts from wherever the panel stands, so a show that interrupts a slide out turns round
        // without a jump.
        adSupplyTween =
            Tweens::Sequence(this)
                .Append(Tweens::AnchorPosX(&panel, kAdSupplyHiddenX - kAdSupplyOvershoot, 0.3f).SetEase(Ease::OutQuart))
                .Append(Tweens::AnchorPosX(&panel, kAdSupplyShownX, 0.2f).SetEase(Ease::InQuart));
    }
    if (!show) return;
    // Zero or less means no event item is wanted, and the bonus badge stays hidden.
    const int wanted = AdSupplySystem::EventBonusItem();
    AdSupplyBonusObj->SetActive(wanted > 0);
    if (wanted <= 0) return;
    AdSupplyBonusText->SetText(Format("BONUS +{0}", AdSupplySystem::EventBonusCount()));
    // Without an item row the badge is still shown, with the sprite it had before.
    if (const auto item = Morvasta::ItemInfo::GetData(wanted)) {
        AdSupplyBonusIcon->SetSprite(Config::GetDynamicImg(item->icon));
    }
}

// Writes the plain ad icon and text first and replaces them only if the player has NoAdsLite and
// at least one ticket. That order brings the plain look back once the tickets run out.
void HUDTotal::CheckNoAdsLite() {
    AdSupplyAdSkipIcon->SetSprite(Config::GetHUDImage("HUD_Icon_BottomAds"));
    AdSupplyAdSkipText->SetText(LocalizeExtention::GetString("str_ad_supply_get"));
    UserDataSystem& user = GameRoot::UserData();
    const int tickets = user.GetItemData(Config::ItemIdx::AdSkip)->ItemCount();
    if (!GameRoot::ShopSystem().NoAdsLite || tickets < 1) return;
    if (const auto item = Morvasta::ItemInfo::GetData(static_cast<int>(Config::ItemIdx::AdSkip))) {
        AdSupplyAdSkipIcon->SetSprite(Config::GetDynamicImg(item->icon));
    }
    // Tickets held over the configured count: 3 tickets with a count of 5 read 3/5.
    AdSupplyAdSkipText->SetText(Format("{0}/{1}", tickets, Morvasta::Define::ValueOr("noads_lite_skip_count", 0)));
}

void HUDTotal::OnClickAdSupply() {
    // The offer was paid or withdrawn a moment ago: the panel is on its way out.
    if (!GameRoot::AdSupplySystem().AdSupplyReward) return;
    GameRoot::UISystem().OpenUI<PopupAdSupply>();
    // Removes the panel at once rather than sliding it behind the popup. The reward is not touched
    // here.
    SetAdSupplyTween(false, true);
}

// The ad cat

void HUDTotal::SetAdsStaff(std::pair<int, int> key) {
    const int life = Morvasta::Define::ValueOr("ads_worker_appear_holdtime", 0);
    // Kept for the tap, when OnClickAdsStaff looks up the row by this pair.
    adsStaffKey = key;
    OpenSlotAdTime = static_cast<float>(life);
    OpenSlotADTime->SetValue(1);
    if (!OpenSlotADObj->IsActive()) SetAdsStaffTween(true, false);
    // Two timers running together would both take seconds off OpenSlotAdTime and halve the offer's
    // life.
    openslotadTimeDisposable.Clear();
    // Ticks once a second and shows the share left: with a life of 30, three ticks leave 27 / 30 =
    // 0.9. With a life of 0 the first tick already hides the panel.
    Timers::Every(1, {openslotadTimeDisposable, [this, life] {
                          OpenSlotAdTime -= 1;
                          OpenSlotADTime->SetValue(life > 0 ? OpenSlotAdTime / static_cast<float>(life) : 0.0f);
                          if (OpenSlotAdTime <= 0) HideAdsStaff();
                      }});
}

// Serves both the end of the countdown and a tap. The key is left in place, as only the next
// SetAdsStaff replaces it.
void HUDTotal::HideAdsStaff() {
    SetAdsStaffTween(false, false);
    openslotadTimeDisposable.Clear();
    OpenSlotAdTime = 0;
    OpenSlotADTime->SetValue(0);
}

void HUDTotal::SetAdsStaffTween(bool show, bool direct) {
    SceneObject& panel = *OpenSlotADSlide;
    adsStaffTween.Kill();
    const Vec2 at = panel.AnchoredPosition();
    if (direct) {
        panel.SetAnchoredPosition({show ? kAdsStaffShownX : kAdsStaffHiddenX, at.y});
        OpenSlotADObj->SetActive(show);
    } else if (show) {
        OpenSlotADObj->SetActive(true);
        // Each sliding show starts over from the hidden x, unlike the ad supply, which goes on
        // from its current place.
        panel.SetAnchoredPosition({kAdsStaffHiddenX, at.y});
        adsStaffTween = Tweens::Sequence(this)
                            .Append(Tweens::AnchorPosX(&panel, kAdsStaffOvershoot, 0.3f).SetEase(Ease::OutQuart))
                            .Append(Tweens::AnchorPosX(&panel, kAdsStaffShownX, 0.2f).SetEase(Ease::InQuart));
    } else {
        if (!OpenSlotADObj->IsActive()) return;
        adsStaffTween = Tweens::AnchorPosX(&panel, kAdsStaffHiddenX, 0.3f)
                            .SetEase(Ease::InQuart)
                            .OnComplete({this, [this] { OpenSlotADObj->SetActive(false); }});
    }
}

void HUDTotal::OnClickAdsStaff() {
    const auto row = Morvasta::AdsWorker::GetData(adsStaffKey.first, adsStaffKey.second);
    // A key without a row ends the tap here, with no ad and the panel left up.
    if (!row) return;
    // Type 402 gives a chef; every other type gives a cashier.
    const int type =
        row->type == 402 ? static_cast<int>(Config::StaffType::Chef) : static_cast<int>(Config::StaffType::Cashier);
    // The callback captures the staff type alone and nothing of the HUD, so the grant does not
    // depend on this object still existing.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::StageUpgradeStaff, [type] {
        UserDataSystem& user = GameRoot::UserData();
        user.CurMode->StageData.AddStaff(type, 1);
        // The hire is recorded and saved before the scene is looked at, so it is kept even when no
        // restaurant is current.
        user.Save();
        InGameRestaurant* restaurant = InGameRestaurant::Current();
        if (!restaurant) return;
        restaurant->CreateStaff(type, 1, -1, false, true, false,
                                {restaurant, [restaurant] { restaurant->ActionNextStaff(); }});
    });
    // Hides the panel whatever comes of the ad, so one tap uses up this appearance.
    HideAdsStaff();
}

// The eCPM offer

void HUDTotal::SetEcpmOffer() {
    const EcpmAdsSystem& ecpm = GameRoot::EcpmAdsSystem();
    btn_EcpmAds->Object().Parent()->SetActive(ecpm.RemainTimeProperty > 0);
    text_EcpmGem->SetText(Format("{0}", ecpm.GetRewardValue()));
}

// Here the caller decides on visibility, where SetEcpmOffer derives it from the remaining time.
// The gem text is refreshed only when showing.
void HUDTotal::ShowEcpmBtn(bool isShow) {
    btn_EcpmAds->Object().Parent()->SetActive(isShow);
    if (isShow) text_EcpmGem->SetText(Format("{0}", GameRoot::EcpmAdsSystem().GetRewardValue()));
}

void HUDTotal::OnClick_EcpmAds() {
    GameRoot::EcpmAdsSystem().ShowEcpmPopup();
}

// While the machine gem display is inactive its position is not used; the ads area stands in for
// it.
Vec2 HUDTotal::GetOpenSlotGemPos() const {
    if (!hudMachineGem->Object().IsActive()) return Area_Ads->Position();
    return OpenSlotGemTrans->Position();
}

// The no-ads offers

void HUDTotal::ShowNoAdsArea(bool value) {
    ShowNoAdsPackData& offer = GameRoot::UserData().ShowNoAdsPackData;
    // A one-way flag: it is set once packages are open, even when this call asks for the area to
    // be hidden, and nothing here clears it.
    if (!offer.isShowFirstTime && ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) {
        offer.isShowFirstTime = true;
    }
    const ShopSystem& shop = GameRoot::ShopSystem();
    const bool induce = std::ranges::any_of(shop.ActivePackages, [](const ShopSystem::PackageRow& row) {
        return row && row->package_type == kInducePackageType;
    });
    // All five conditions must hold. Passing true is therefore a request, not a command: with
    // NoAds owned the area stays hidden.
    NoAdsArea->SetActive(offer.isShowFirstTime && !shop.NoAds && !induce && value &&
                         ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::noads_stage, true));
}

void HUDTotal::ShowCheckInduce() {
    ShowNoAdsArea(true);
}

// Watches for the upgrade that unlocks the no-ads offer, and only while packages are not open yet.
// If the row names stage 2 and order 7, only order 7 added during stage 2 brings up the offer; any
// other order just evaluates the area again.
void HUDTotal::WatchFirstNoAdsOffer() {
    noads_Disposables.Clear();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) return;
    GameRoot::UserData().CurMode->UpdatedData.added.Add(noads_Disposables, [this](int order) {
        const ShopSystem& shop = GameRoot::ShopSystem();
        const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::noads_stage));
        const bool first = row && !shop.NoAds && !shop.NoAdsLite &&
                           GameRoot::UserData().CurMode->StageData.StageIdx == row->open_stage &&
                           order == row->open_upgrade_order;
        if (!first) return ShowNoAdsArea(true);
        // Set by hand because ShowNoAdsArea would set it only once packages are open, and the area
        // has to appear before that.
        GameRoot::UserData().ShowNoAdsPackData.isShowFirstTime = true;
        ShowNoAdsArea(true);
        // The area is up but its picture is held back until the package effect has reached it.
        NoAdsImage->SetActive(false);
        CheckNoads_Stage();
        // The callbacks below are bound to the game root's lifetime rather than the HUD's, so each
        // tests this reference before using it.
        const Ref<HUDTotal> hud = this;
        const auto offer = [hud](Callback<> done) {
            const bool shown = ProjectUtility::ShowPagePackage(
                ShopSystem::InAppPurchaseLocation::popup, ShopSystem::Premium,
                {GameRoot::Lifetime(),
                 [hud, done] {
                     // Called before the HUD test, so whoever waits on the offer is told even when
                     // the HUD is gone.
                     done();
                     if (!hud) return;
                     ProjectUtility::PackageGetEffect(hud->GetNoAdsPos(), ShopSystem::Premium,
                                                      {GameRoot::Lifetime(), [hud] {
                                                           if (!hud) return;
                                                           hud->NoAdsImage->SetActive(true);
                                                           hud->ShowNoAdsArea(true);
                                                       }});
                 }},
                true, PagePackage::Place::hud);
            if (!shown) done();
        };
        // Over a tutorial the offer waits for its end.
        if (!GameRoot::InGameSystem().QueueEntry(offer)) offer({});
    });
}

// The stage's button lives between the opening of noads_stage and the opening of packages, and
// goes for good once NoAds is owned. Outside that span the offer's own button gets its taps back.
void HUDTotal::CheckNoads_Stage() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    if (shop.NoAds || ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) {
        NoAdsOfferBtn->SetEnabled(true);
        return btn_Noads_Stage->Object().SetActive(false);
    }
    const bool open = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::noads_stage, true);
    btn_Noads_Stage->Object().SetActive(open);
    // Standing over the offer's button, where the offer's picture has landed, the stage's button takes its taps: they
    // lead to the same offer, and the place is one button.
    NoAdsOfferBtn->SetEnabled(!open);
    obj_Noads_Sale->SetActive(open);
    if (!open) return;
    const auto row = Morvasta::ShopPackage::GetData(ShopSystem::Premium);
    // A running no-ads sale comes first with 60, then the package row's own value, then 0 if there
    // is no row. The result 60 reads -60%.
    const int off = GameRoot::SpecialSaleSystem().IsNoAds ? kSaleNoAdsOff : row ? row->show_off_value : 0;
    text_Noads_Sale->SetText(Format("-{0}%", off));
    // Switches the badge off again when there is no discount, so that it never reads -0%.
    obj_Noads_Sale->SetActive(off > 0);
    img_Noads_Icon->SetSprite(Config::GetHUDImage(Morvasta::Define::ValueOr("premium_hud_test", 0) == 1
                                                      ? "HUD_Icon_Package_NoAds_02"
                                                      : "HUD_Icon_Package_NoAds_01"));
}

// Passes an empty callback, so unlike the first offer no package effect is started from here
// afterwards.
void HUDTotal::OnClick_Noads_Stage() {
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::popup, ShopSystem::Premium, {}, true,
                                    PagePackage::Place::hud);
}

// Works one way only: without NoAds the icon is left as it is, not set back.
void HUDTotal::ChangeShopIcon() {
    if (!img_ShopNotiIcon || !GameRoot::ShopSystem().NoAds) return;
    img_ShopNotiIcon->SetSprite(Config::GetCurrencyImg(Config::CurrencyID::Cash));
}

void HUDTotal::SetNoAdsNotiIcon() {
    if (!noAdsNotiIcon) return;
    const ShopSystem& shop = GameRoot::ShopSystem();
    // NoAdsLite rules out the premium icon even when NoAds is owned. Otherwise one of three is
    // enough: NoAds, an early stage, or the discount package being found. With noads_lite_on_stage
    // at 3, stage 2 gets premium, and stage 3 needs one of the other two. The stage is read from
    // mainData, not from CurMode.
    const bool premium =
        !shop.NoAdsLite &&
        (shop.NoAds ||
         GameRoot::UserData().mainData->StageData.StageIdx < Morvasta::Define::ValueOr("noads_lite_on_stage", 0) ||
         GameRoot::UserData().LimitPackageData.IsFindLimitPackage(ShopSystem::PremiumDiscount, true));
    noAdsNotiIcon->SetSprite(Config::GetDynamicImg(premium ? "Dynamic_Icon_Premium" : "Dynamic_Icon_Ads_LiteTicket"));
}

// The daily package

void HUDTotal::CheckPackageOpen() {
    ShopSystem& shop = GameRoot::ShopSystem();
    // Has to run before the package list is read below.
    shop.AssignPackage();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) {
        // Showing the sale does not end the method; the daily package may still follow.
        if (GameRoot::SpecialSaleSystem().IsSpecialSale.Value()) ShowSpecialSale();
        std::vector<ShopSystem::PackageRow> rows = shop.GetAssignPackageList(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN);
        // The sort and both searches dereference the rows, so null ones must go first.
        std::erase(rows, nullptr);
        std::ranges::stable_sort(rows, {}, [](ShopSystem::PackageRow row) { return row->order; });
        // Type 4 wins over type 2 whatever their order: a type 2 row with order 1 loses to a type
        // 4 row with order 5. Order decides only within one type.
        auto picked = std::ranges::find_if(rows, [](ShopSystem::PackageRow row) { return row->show_type == 4; });
        if (picked == rows.end()) {
            picked = std::ranges::find_if(rows, [](ShopSystem::PackageRow row) { return row->show_type == 2; });
        }
        if (picked != rows.end() && OpenDailyPackage((*picked)->idx)) return;
    }
    const int full = GameRoot::PiggyBankSystem().piggybank_full_count.Value();
    // A full count of 0 or less means there is no mark to reach. With a count of 100, 100 in the
    // bank goes on and 99 does not.
    if (full <= 0 || GameRoot::UserData().PiggyCash < full) return;
    // Drops a wait left from an earlier call, so repeated calls lead to one popup at most.
    piggyPopupWait.Stop();
    piggyPopupWait = GameRoot::WaitTimeAndCallback(
        kPiggyPopupDelay, {this, [] {
                               // Checked after the delay rather than before it, since a tutorial
                               // or another popup may have started in the meantime.
                               if (GameRoot::TutorialSystem().IsActive()) return;
                               if (GameRoot::UISystem().GetOpenPopupCount() > 0) return;
                               UserDataSystem& user = GameRoot::UserData();
                               const DateTime now = TimeSystem::GetCurTime();
                               // The reset that follows the last showing must have passed before
                               // the bank shows itself again.
                               if (now < ProjectUtility::GetNextResetTime(user.PiggyPopupTime)) return;
                               user.PiggyPopupTime = now;
                               GameRoot::UISystem().OpenUI<PopupPiggyBank>(
                                   {GameRoot::Lifetime(), [](PopupPiggyBank& popup) { popup.SetInfo(false); }});
                           }});
}

// Returns false only if today's offer was already used, which lets the caller go on to the piggy
// bank.
bool HUDTotal::OpenDailyPackage(int idx) {
    constexpr int kKeptIdx[] = {22, 24, 25, 27, 28};
    const auto revenue = Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue);
    UserDataSystem& user = GameRoot::UserData();
    // A missing row counts as not bought.
    const bool revenueBought = revenue && user.BuyInappIds.Contains(revenue->product_id);
    // Until the multi revenue package is bought it replaces every offer above 2 that is not in the
    // list: 10 is swapped for it, while 2 and 22 pass unchanged.
    if (idx > 2 && std::ranges::find(kKeptIdx, idx) == std::end(kKeptIdx) && !revenueBought)
        idx = ShopSystem::MultiRevenue;
    // Once a calendar day of the game clock.
    const DateTime now = TimeSystem::GetCurTime();
    // The time of day is dropped from now: if the next reset is midnight at the start of day 4,
    // any hour of day 4 passes, and any hour of day 3 does not.
    if (ProjectUtility::GetNextResetTime(user.ShopData.LoginShowPopupTime) > now.Date()) return false;
    user.ShopData.LoginShowPopupTime = now;
    user.AddRecordCount(Config::RecordCountKeys::ViewPackagePopup, 1);
    ProjectUtility::ShowPagePackage(
        ShopSystem::InAppPurchaseLocation::popup, idx,
        {GameRoot::Lifetime(),
         [idx] {
             // Read when the callback runs, not when the offer opens, so a purchase made in the
             // popup counts and rules out the tryout.
             const bool flies = GameRoot::UserData().ShopData.PurchasePackages.IsEmpty();
             ProjectUtility::ShowPackageAreaAfterOffer(idx);
             // Nothing bought yet: the closet is lent for a while, once.
             if (!flies || !PopupStartPackExperience::IsOffered()) return;
             GameRoot::UISystem().OpenUI<PopupStartPackExperience>(
                 {GameRoot::Lifetime(), [](PopupStartPackExperience& popup) { popup.Init(); }});
         }},
        true, PagePackage::Place::hud);
    return true;
}
