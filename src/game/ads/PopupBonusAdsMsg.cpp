/*
 * Shows what a gem pot holds, as a HUD counter and as a popup that pays the pot out for one
 * rewarded ad. Both read their figures from the pot system reached through GameRoot and redraw
 * when its RemainTimeProperty changes. A tap on the counter opens the popup and runs its Init,
 * which must come before the ad button is used, because the click hands on the amount Init stored.
 */
#include "game/ads/PopupBonusAdsMsg.h"

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/NoAds.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(HudMachineGemComponent);
REGISTER_COMPONENT(PopupBonusAdsMsg);

namespace {

OpenSlotAdSystem& Pot() {
    return GameRoot::OpenSlotAdSystem();
}

std::string PotText(int gems) {
    return Format("{0} / {1}", gems, Pot().MaxGem());
}

void RefreshReddot() {
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::OpenSlotAd);
}

}  // namespace

// The HUD's counter

void HudMachineGemComponent::Describe(Fields& fields) {
    fields.Link("amount", amount);
    fields.Link("btn", btn);
}

void HudMachineGemComponent::OnCreate() {
    btn->onClick.Add(this, &HudMachineGemComponent::OnClickBtn);
}

void HudMachineGemComponent::Init() {
    // Init may run at every show, so the old subscriptions go first; otherwise each show would add
    // another set.
    disposables.Clear();
    // One change can raise more than one of the events below, such as added together with
    // countChanged. They share this callback, which redraws once per frame.
    const Callback<> refresh = Timers::OncePerFrame({disposables, [this] { RefreshAmount(); }});
    const auto& timers = Pot().RemainTimeProperty;
    timers.added.Add(disposables, [refresh](const int&, const auto&) { refresh(); });
    timers.removed.Add(disposables, [refresh](const int&, const auto&) { refresh(); });
    timers.countChanged.Add(disposables, [refresh](int) { refresh(); });
    RefreshAmount();
}

void HudMachineGemComponent::RefreshAmount() {
    amount->SetText(PotText(Pot().PotGems()));
    RefreshReddot();
    // The counter hides itself when the feature is closed or no timer stands in the list, so this
    // is worked out again on each redraw.
    Object().SetActive(ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::openslot_ad, false) &&
                       Pot().RemainTimeProperty.Count() > 0);
}

void HudMachineGemComponent::OnClickBtn() {
    if (Pot().RemainTimeProperty.Count() < 1) return;
    GameRoot::UISystem().OpenUI<PopupBonusAdsMsg>(
        {GameRoot::Lifetime(), [](PopupBonusAdsMsg& popup) { popup.Init(); }});
}

// The pot

void PopupBonusAdsMsg::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("descText", descText);
    fields.Link("timeSlider", timeSlider);
    fields.Link("rewardText", rewardText);
    fields.Link("adsBtn", adsBtn);
    fields.Link("adsBtnIcon", adsBtnIcon);
    fields.Link("adsBtnText", adsBtnText);
    fields.Link("exitBtn", exitBtn);
}

void PopupBonusAdsMsg::OnCreate() {
    UIBase::OnCreate();
    adsBtn->onClick.Add(this, &PopupBonusAdsMsg::OnClickAds);
    exitBtn->onClick.Add(this, [this] { Hide(); });
    if (closeBtn) closeBtn->onClick.Add(this, [this] { Hide(); });
    // Init runs again for each timer added, so the text, the slider and gemCnt are renewed
    // together.
    Pot().RemainTimeProperty.added.Add(this, [this](const int&, const auto&) { Init(); });
}

void PopupBonusAdsMsg::Init() {
    const int most = Pot().MaxGem();
    gemCnt = Pot().PotGems();
    rewardText->SetText(PotText(gemCnt));
    // With 30 of 120 gems the slider stands at 0.25. A maximum of zero gives an empty bar instead
    // of a division by zero.
    timeSlider->SetValue(most > 0 ? static_cast<float>(gemCnt) / static_cast<float>(most) : 0.0f);
    adsBtnIcon->SetSprite(Config::GetCommonImg("icon_ad"));
    adsBtnText->SetText(LocalizeExtention::GetString("str_free"));
    ProjectUtility::CheckNoAdsLite(adsBtnIcon.Get(), adsBtnText.Get());
    descText->SetText(LocalizeExtention::GetFormat("str_addmenu_ads_max_desc", most));
    // Seen: the red dot stays off until the daily reset.
    GameRoot::UserData().dailyRefreshReddot.insert(static_cast<int>(NotificationCategory::OpenSlotAd));
    // The update comes after the category is entered as seen, since the dot's state depends on
    // that entry.
    RefreshReddot();
}

void PopupBonusAdsMsg::OnClickAds() {
    // The popup goes before the ad ends: the amount is the one it showed.
    const int gems = gemCnt;
    // The callback captures the number alone and not the popup, which Hide below closes without
    // waiting for the ad. TakePot is called only in here, so asking for the ad leaves the pot
    // untouched.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::OpenSlotAd, [gems] {
        const int count = Pot().TakePot();
        ProjectUtility::PlayGoodsEffect(ProjectUtility::RestaurantCameraCentre(),
                                        static_cast<int>(Config::RewardType::Currency),
                                        static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gems), true);
        UserDataSystem& user = GameRoot::UserData();
        user.Save(false);
        LogEvent("m_openslot_gem", {{"stage", user.CurMode->StageData.StageIdx},
                                    {"main_stage", user.mainData->StageData.StageIdx},
                                    {"count", count}});
    });
    Hide();
}
