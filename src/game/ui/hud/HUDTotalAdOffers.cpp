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
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/AbilitySystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

/// The ad supply's panel rests at this x of its slot, and waits out of view at the other.
constexpr float kAdSupplyShownX = 20;
constexpr float kAdSupplyHiddenX = 240;
constexpr float kAdSupplyOvershoot = 230;
/// The ad cat's panel.
constexpr float kAdsStaffShownX = 0;
constexpr float kAdsStaffHiddenX = 220;
constexpr float kAdsStaffOvershoot = -10;
constexpr const char* kMoneyFill = "#FF9D00";
constexpr const char* kGemFill = "#FF28EE";

bool IsGems(const Config::RewardItemData& reward) {
    return reward.rewardIdx == static_cast<int>(Config::CurrencyID::Cash);
}

float RoundedToHundredths(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;
}

}  // namespace

// The ad supply

void HUDTotal::SetAdSupply() {
    adSupplyStatusDisposables.Clear();
    GameRoot::AdSupplySystem().AdSupplyProperty.OnChange(
        adSupplyStatusDisposables,
        [this](AdSupplySystem::Status status) { OnAdSupplyStatus(static_cast<int>(status)); });
    SetAdSupplyTween(false, true);
}

void HUDTotal::OnAdSupplyStatus(int status) {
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
    if (!gems) {
        const float bonus =
            GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::AdSupplyMoneyValue) / 100.0f;
        AdSupplyBuffText->SetText(Format("x{0}", bonus));
        AdSupplyBuffText->Object().SetActive(bonus > 0);
    }
    AdSupplyProgressFill->color = Morvasta::MvUtility::ConvertColorHexToRGB(gems ? kGemFill : kMoneyFill);
    SoundPlayer::PlaySound("effect_ad_supply");
    SetAdSupplyTween(true, false);
}

void HUDTotal::UpdateAdSupplyRewardText() {
    const auto& reward = GameRoot::AdSupplySystem().AdSupplyReward;
    if (!reward) return;
    AdSupplyRewardValue->SetText("+" + Morvasta::MvUtility::CalculateMoneyToString(reward->rewardValue));
}

void HUDTotal::SetAdSupplyProgress(int remainTime) {
    if (remainTime < 0) return;
    const int hold = Morvasta::Define::ValueOr("supply_ad_appear_holdtime", 0);
    AdSupplyProgress->SetValue(hold > 0 ? RoundedToHundredths(static_cast<float>(remainTime) / static_cast<float>(hold))
                                        : 0.0f);
}

void HUDTotal::SetAdSupplyTween(bool show, bool direct) {
    SceneObject& panel = *AdSupplySlide;
    adSupplyTween.Kill();
    const Vec2 at = panel.AnchoredPosition();
    if (direct) {
        panel.SetAnchoredPosition({show ? kAdSupplyShownX : kAdSupplyHiddenX, at.y});
        AdSupplyObj->SetActive(show);
        if (show) CheckNoAdsLite();
    } else if (!show) {
        if (!AdSupplyObj->IsActive()) return;
        adSupplyTween = Tweens::AnchorPosX(&panel, kAdSupplyHiddenX, 0.3f)
                            .SetEase(Ease::InQuart)
                            .OnComplete({this, [this] { AdSupplyObj->SetActive(false); }});
    } else {
        AdSupplyObj->SetActive(true);
        CheckNoAdsLite();
        adSupplyTween =
            Tweens::Sequence(this)
                .Append(Tweens::AnchorPosX(&panel, kAdSupplyHiddenX - kAdSupplyOvershoot, 0.3f).SetEase(Ease::OutQuart))
                .Append(Tweens::AnchorPosX(&panel, kAdSupplyShownX, 0.2f).SetEase(Ease::InQuart));
    }
    if (!show) return;
    // TODO(events): the "BONUS +{0}" row of event_cat_day_ad_value with the one-time event's needed item, while that
    // event is open and still needs its item.
    AdSupplyBonusObj->SetActive(false);
}

void HUDTotal::CheckNoAdsLite() {
    AdSupplyAdSkipIcon->SetSprite(Config::GetHUDImage("HUD_Icon_BottomAds"));
    AdSupplyAdSkipText->SetText(LocalizeExtention::GetString("str_ad_supply_get"));
    UserDataSystem& user = GameRoot::UserData();
    const int tickets = user.GetItemData(Config::ItemIdx::AdSkip)->ItemCount();
    if (!GameRoot::ShopSystem().NoAdsLite || tickets < 1) return;
    if (const auto item = Morvasta::ItemInfo::GetData(static_cast<int>(Config::ItemIdx::AdSkip))) {
        AdSupplyAdSkipIcon->SetSprite(Config::GetDynamicImg(item->icon));
    }
    AdSupplyAdSkipText->SetText(Format("{0}/{1}", tickets, Morvasta::Define::ValueOr("noads_lite_skip_count", 0)));
}

void HUDTotal::OnClickAdSupply() {
    // The offer was paid or withdrawn a moment ago: the panel is on its way out.
    if (!GameRoot::AdSupplySystem().AdSupplyReward) return;
    GameRoot::UISystem().OpenUI<PopupAdSupply>();
    SetAdSupplyTween(false, true);
}

// The ad cat

void HUDTotal::SetAdsStaff(std::pair<int, int> key) {
    const int life = Morvasta::Define::ValueOr("ads_worker_appear_holdtime", 0);
    adsStaffKey = key;
    OpenSlotAdTime = static_cast<float>(life);
    OpenSlotADTime->SetValue(1);
    if (!OpenSlotADObj->IsActive()) SetAdsStaffTween(true, false);
    openslotadTimeDisposable.Clear();
    Timers::Every(1, {openslotadTimeDisposable, [this, life] {
                          OpenSlotAdTime -= 1;
                          OpenSlotADTime->SetValue(life > 0 ? OpenSlotAdTime / static_cast<float>(life) : 0.0f);
                          if (OpenSlotAdTime <= 0) HideAdsStaff();
                      }});
}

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
    if (!row) return;
    const int type =
        row->type == 402 ? static_cast<int>(Config::StaffType::Chef) : static_cast<int>(Config::StaffType::Cashier);
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::StageUpgradeStaff, [type] {
        UserDataSystem& user = GameRoot::UserData();
        user.CurMode->StageData.AddStaff(type, 1);
        user.Save();
        InGameRestaurant* restaurant = InGameRestaurant::Current();
        if (!restaurant) return;
        restaurant->CreateStaff(type, 1, -1, false, true, false,
                                {restaurant, [restaurant] { restaurant->ActionNextStaff(); }});
    });
    HideAdsStaff();
}

// The eCPM offer

void HUDTotal::SetEcpmOffer() {
    const EcpmAdsSystem& ecpm = GameRoot::EcpmAdsSystem();
    btn_EcpmAds->Object().Parent()->SetActive(ecpm.RemainTimeProperty > 0);
    text_EcpmGem->SetText(Format("{0}", ecpm.GetRewardValue()));
}

void HUDTotal::ShowEcpmBtn(bool isShow) {
    btn_EcpmAds->Object().Parent()->SetActive(isShow);
    if (isShow) text_EcpmGem->SetText(Format("{0}", GameRoot::EcpmAdsSystem().GetRewardValue()));
}

void HUDTotal::OnClick_EcpmAds() {
    GameRoot::EcpmAdsSystem().ShowEcpmPopup();
}

Vec2 HUDTotal::GetOpenSlotGemPos() const {
    if (!hudMachineGem->Object().IsActive()) return Area_Ads->Position();
    return OpenSlotGemTrans->Position();
}
