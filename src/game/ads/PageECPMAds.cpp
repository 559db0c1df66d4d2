/*
 * Shows the eCPM offer with its gems and countdown, and pays those gems when the rewarded ad
 * grants them. Each opening works out the reward anew and keeps it for the labels and the click,
 * so what is paid matches what was shown. The offer itself lives in EcpmAdsSystem, which the page
 * tells to end on a grant or when it closes after the time has run out.
 */
#include "game/ads/PageECPMAds.h"

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"

REGISTER_COMPONENT(PageECPMAds);

namespace {

/// Shown when the revenue ladder has no rows to pick an icon from.
constexpr const char* kDefaultIcon = "Dynamic_Icon_Goods_Gem";

EcpmAdsSystem& Ecpm() {
    return GameRoot::EcpmAdsSystem();
}

}  // namespace

void PageECPMAds::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn_Ads", btn_Ads);
    fields.Link("img_RewardIcon", img_RewardIcon);
    fields.Link("text_Desc", text_Desc);
    fields.Link("text_RewardValue", text_RewardValue);
    fields.Link("text_RemainTime", text_RemainTime);
    fields.Link("obj_Noads", obj_Noads);
    fields.Link("obj_adsDesc", obj_adsDesc);
}

void PageECPMAds::OnCreate() {
    UIBase::OnCreate();
    btn_Ads->onClick.Add(this, &PageECPMAds::OnClick_Ads);
    if (closeBtn) closeBtn->onClick.Add(this, [this] { Hide(); });
}

void PageECPMAds::OnShowBefore() {
    UIBase::OnShowBefore();
    // The page can be opened again, so the countdown subscription of the last opening goes before
    // a new one is made.
    disposables.Clear();
    Ecpm().RemainTimeProperty.Subscribe(disposables, [this](float seconds) { UpdateRemainTime(seconds); });
    const double revenue = GameRoot::PluginSystem().ADProp.GetRewardedAdRevenue();
    const Morvasta::EcpmAdsInfoData* row = Ecpm().GetEcpmAdsInfoData(revenue);
    // No row may match the revenue, and then the default icon stands in.
    img_RewardIcon->SetSprite(row ? Config::GetDynamicShop(row->icon) : Config::GetDynamicImg(kDefaultIcon));
    rewardValue = Ecpm().GetRewardValue();
    text_RewardValue->SetText(Format("{0}", rewardValue));
    text_Desc->SetText(LocalizeExtention::GetFormat("str_desc_ecpm_ads_2", rewardValue));
    const bool noAds = GameRoot::ShopSystem().NoAds;
    obj_Noads->SetActive(noAds);
    obj_adsDesc->SetActive(!noAds);
}

void PageECPMAds::UpdateRemainTime(float seconds) {
    // The cast drops the fraction, so 59.9 seconds show as 59.
    text_RemainTime->SetText(LocalizeExtention::GetFormat(
        "str_remaining_time", Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(static_cast<int>(seconds))));
}

void PageECPMAds::OnClick_Ads() {
    // The gems are those shown when the ad was asked for.
    const int gems = rewardValue;
    // The grant captures the gem count and not the page, so paying does not depend on the page
    // still being there. The callback that closes the page needs it, and is therefore tied to the
    // page's lifetime.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::Ecpm,
        [gems] {
            Ecpm().EndAds();
            ProjectUtility::PlayGoodsEffect(ProjectUtility::RestaurantCameraCentre(),
                                            static_cast<int>(Config::RewardType::Currency),
                                            static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gems), true);
            Ecpm().RecordWatch("hud");
        },
        {this, [this] { Hide(); }}, true);
}

void PageECPMAds::Hide() {
    // Both the close button and the ad's end lead here; a second call during the closing must not
    // end the offer again.
    if (!IsShown() || IsClosing()) return;
    // An offer that ran out while the page was open is ended on closing. One with 12 seconds left
    // stays for another visit, and one already cooling is left alone.
    if (Ecpm().RemainTimeProperty <= 0 && !Ecpm().IsCooling()) Ecpm().EndAds();
    UIBase::Hide();
}
