/*
 * Runs three ad screens: a yes-or-no question whose answer goes to a callback, a fixed coin reward
 * for an ad, and a countdown that ends in an interstitial. The first needs Init for its picture
 * and callback, and the last needs Set, which starts the countdown. The ad calls go through the
 * shared ad property, and their results are arranged so that they do not depend on a screen that
 * may already be hidden.
 */
#include "game/ads/AdScreens.h"

#include "core/EnumNames.h"
#include "core/Text.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"

REGISTER_COMPONENT(PopupADStaff);
REGISTER_COMPONENT(PopupInvestment);
REGISTER_COMPONENT(PageInterstitialAd);

namespace {

/// The chef of the ad cats' two kinds.
constexpr int kChefAdsWorker = 401;

// The routine runs on the root and can outlive the page, so it takes its arguments by value and
// tests page and label before each use. With a setting of 3, Set draws 3, the loop draws 3, 2 and
// 1 a second apart, and the ad is asked for after about four seconds.
Routine CountDown(Ref<PageInterstitialAd> page, Ref<Label> time, MvMaxProp::AdInterType type) {
    co_await Seconds(1);
    for (int left = Morvasta::Define::ValueOr("ad_interstial_second", 0);; --left) {
        // A missing or zero setting ends here on the first pass, after the opening one-second
        // wait.
        if (left < 1) {
            GameRoot::PluginSystem().ADProp.ShowInterstitialAD(type);
            // The page stays up for the rest of the frame in which the ad is requested, and hides
            // after that.
            co_await EndOfFrame();
            if (page) page->Hide();
            co_return;
        }
        if (time) time->SetText(LocalizeExtention::GetFormat("str_ad_interstial_second", left));
        co_await Seconds(1);
    }
}

}  // namespace

// The ad cat

void PopupADStaff::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("adsBtn", adsBtn);
    fields.Link("exitBtn", exitBtn);
    fields.Link("staffImg", staffImg);
}

void PopupADStaff::OnCreate() {
    UIBase::OnCreate();
    adsBtn->onClick.Add(this, &PopupADStaff::OnClickAds);
    exitBtn->onClick.Add(this, &PopupADStaff::OnClickExit);
    // The close button is optional and shares the exit handler, so that closing the popup also
    // answers whoever asked.
    if (closeBtn) closeBtn->onClick.Add(this, &PopupADStaff::OnClickExit);
}

void PopupADStaff::Init(std::pair<int, int> key, Callback<bool> result) {
    // Without a row for this stage and upgrade order the picture stays as it was, but the callback
    // is stored all the same.
    if (const auto row = Morvasta::AdsWorker::GetData(key.first, key.second)) {
        staffImg->SetSprite(
            Config::GetDynamicImg(row->type == kChefAdsWorker ? "Dynamic_Icon_ADStaff_02" : "Dynamic_Icon_ADStaff_01"));
    }
    onResult = std::move(result);
}

void PopupADStaff::OnClickAds() {
    // The popup goes at once; the answer goes to whoever asked, not to the popup.
    GameRoot::PluginSystem().ADProp.ShowRewardAD(MvMaxProp::AdRewardType::StageUpgradeStaff,
                                                 std::exchange(onResult, {}));
    Hide();
}

void PopupADStaff::OnClickExit() {
    // The callback is moved out before it is called, so a second tap answers nobody. A full no-ads
    // owner gets true here, so the cat comes even on exit; no-ads lite is not considered.
    if (Callback<bool> result = std::exchange(onResult, {})) result(GameRoot::ShopSystem().NoAds);
    Hide();
}

// The investment

void PopupInvestment::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("RewardIcon", RewardIcon);
    fields.Link("RewardText", RewardText);
    fields.Link("RewardBtn", RewardBtn);
}

void PopupInvestment::OnCreate() {
    UIBase::OnCreate();
    RewardBtn->onClick.Add(this, &PopupInvestment::OnClickReward);
    if (closeBtn) closeBtn->onClick.Add(this, [this] { Hide(); });
    // Drawn once at creation, from the same setting as the payout in OnClickReward. Change the key
    // in both places, or the popup will promise a different sum from the one paid.
    RewardText->SetText(
        Morvasta::MvUtility::CalculateMoneyToString(BigInt(Morvasta::Define::ValueOr("ads_reward_stage2", 0))));
}

void PopupInvestment::OnClickReward() {
    // The payout captures nothing from the popup and so works without it; hiding is a separate
    // callback tied to `this`.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::Stage2Investment,
        [] {
            LogEvent("m_ads_stage2");
            ProjectUtility::PlayGoodsEffect(ProjectUtility::RestaurantCameraCentre(),
                                            static_cast<int>(Config::RewardType::Currency),
                                            static_cast<int>(Config::CurrencyID::Money), -1,
                                            BigInt(Morvasta::Define::ValueOr("ads_reward_stage2", 0)), true);
        },
        {this, [this] { Hide(); }});
}

// The interstitial's warning

void PageInterstitialAd::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("TimeText", TimeText);
    fields.Link("AdText", AdText);
}

// Call it once per showing: each call logs the page and starts a countdown of its own, which asks
// for its own interstitial.
void PageInterstitialAd::Set(MvMaxProp::AdInterType adType) {
    AdType = adType;
    const int seconds = Morvasta::Define::ValueOr("ad_interstial_second", 0);
    TimeText->SetText(LocalizeExtention::GetFormat("str_ad_interstial_second", seconds));
    AdText->SetText(LocalizeExtention::GetFormat("str_ad_interstial_condition_2",
                                                 Morvasta::Define::ValueOr("ad_interstial_condition", 0)));
    UserDataSystem& user = GameRoot::UserData();
    // The event data is read in event mode alone; in the main game the mission is logged as -1.
    const bool isMain = GameRoot::CurGameType() == GameType::Main;
    LogEvent("m_ads_inter_page", {{"idx", MvMaxProp::InterName(adType)},
                                  {"stage", user.CurMode->StageData.StageIdx},
                                  {"type", isMain ? "main" : "event"},
                                  {"mission", isMain ? -1 : user.userEventData->MissionOrderProperty.Value()}});
    // On the root: the interstitial comes even if the page was put away.
    GameRoot::StartRoutine(CountDown(this, TimeText, adType));
}
