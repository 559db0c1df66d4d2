/*
 * Pays offline earnings as soon as they are shown, not when the popup closes. Set may run again
 * while the popup is up: it pays only the time added since the last call, but redraws the figures
 * for the whole span. The ad button pays a bonus on top, through a grant that works without the
 * popup and a second callback that only handles the display. Hide logs the outcome and clears the
 * paid time, so that the next opening starts from zero.
 */
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/ui/effects/RewardEffects.h"

#include "core/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/NoAds.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/OfflineReward.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/services/PopupFAQ.h"
#include "game/tutorial/OfflineGuideSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupOfflineReward);

namespace {

/// A factor as the badges show it: "x1.5".
std::string Times(float factor) {
    return "x" + Format("{0}", factor);
}

}  // namespace

void PopupOfflineReward::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("rewardText", rewardText);
    fields.Link("bonusText", bonusText);
    fields.Link("bonusPercentText", bonusPercentText);
    fields.Link("timeBar", timeBar);
    fields.Link("timeText", timeText);
    fields.Link("capText", capText);
    fields.Link("bonusRow", bonusRow);
    fields.Link("doubleBtn", doubleBtn);
    fields.Link("doubleBtnText", doubleBtnText);
    fields.Link("doubleBtnIcon", doubleBtnIcon);
    fields.Link("okBtn", okBtn);
    fields.Link("rewardAbility", rewardAbility);
    fields.Link("rewardAbilityText", rewardAbilityText);
    fields.Link("timeAbility", timeAbility);
    fields.Link("timeAbilityText", timeAbilityText);
    fields.Link("fullDot", fullDot);
}

// Both ways of closing go through Hide, which does the logging and resetting. The close button may
// be absent, so it is checked first.
void PopupOfflineReward::OnCreate() {
    UIBase::OnCreate();
    doubleBtn->onClick.Add(this, &PopupOfflineReward::OnClickDoubleReward);
    okBtn->onClick.Add(this, [this] { Hide(); });
    if (closeBtn) closeBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupOfflineReward::OnShowBefore() {
    UIBase::OnShowBefore();
    if (PopupFAQ* faq = GameRoot::UISystem().GetShownUI<PopupFAQ>()) faq->Hide();
    // The table holds the multiple in hundredths: 200 is shown as 2.
    doubleBtnText->SetText(
        LocalizeExtention::GetFormat("str_popup_offline_button", Morvasta::Define::Value("offline_ad_multiple") / 100));
    doubleBtnIcon->SetSprite(Config::GetCommonImg("icon_ad"));
    // Gets the icon and text after they are set, as setting them later would overwrite whatever it
    // changes.
    ProjectUtility::CheckNoAdsLite(doubleBtnIcon.Get(), doubleBtnText.Get());
}

// Pays first, then draws. A first call with 600 seconds pays for 600; another with 900 while the
// popup is up pays for the 300 added, though the text shows the reward for all 900.
void PopupOfflineReward::Set(int diffTime, int origin) {
    isDoubleReward = false;
    AbilityBuff = GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::OfflineRewardValue);
    const int growth = diffTime - offlineTime;
    // A repeated call with the same time has no growth and so pays nothing.
    if (growth >= 1) {
        const BigInt reward = OfflineReward::RewardOf(OfflineReward::BaseValue(growth));
        if (reward > 0) Grant(reward);
    }
    // Moves forward only after the growth was taken from the old value; the other way round,
    // growth would always be 0.
    offlineTime = diffTime;
    originTime = origin;

    const int cap = OfflineReward::Cap();
    const float timeAbilityValue =
        ValueOr(GameRoot::AbilitySystem().AbilityValues, AbilitySystem::AbilityType::OfflineTime, 0.0f);
    timeAbility->SetActive(timeAbilityValue > 0);
    // This ability's value is in hundredths, so 150 is shown as "x1.5". The reward ability below
    // is shown as it is, without dividing.
    if (timeAbilityValue > 0) timeAbilityText->SetText(Times(timeAbilityValue / 100.0f));
    // Half an hour of a two-hour cap fills a quarter of the bar. A cap of zero gives a full bar,
    // avoiding the division.
    timeBar->SetValue(cap > 0 ? static_cast<float>(diffTime) / static_cast<float>(cap) : 1.0f);
    timeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(diffTime));
    capText->SetText("/ " + Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(cap));
    fullDot->SetActive(diffTime >= cap);

    // Kept in a field because Bonus works from it, also later, when the ad ends.
    RewardValue = OfflineReward::BaseValue(offlineTime);
    const BigInt reward = OfflineReward::RewardOf(RewardValue);
    rewardText->SetText(Morvasta::MvUtility::CalculateMoneyToString(reward));
    bonusText->SetText("+" + Morvasta::MvUtility::CalculateMoneyToString(OfflineReward::BonusOf(reward)));
    // The ad adds its multiple to what is paid anyway, so the player is told what that makes in all.
    bonusPercentText->SetText(LocalizeExtention::GetFormat("str_popup_offline_total",
                                                           1 + Morvasta::Define::Value("offline_ad_multiple") / 100));
    rewardAbility->SetActive(AbilityBuff > 0);
    if (AbilityBuff > 0) rewardAbilityText->SetText(Times(AbilityBuff));
}

// Save comes last so that it covers both the money and the time stamp.
void PopupOfflineReward::Grant(const BigInt& money) {
    UserDataSystem& user = GameRoot::UserData();
    user.SetReward(Config::CurrencyID::Money, money, false);
    ShowPaid(money);
    // Paid is paid: stamped with the payment, so that a crash before the popup closes cannot pay the span again.
    user.CurMode->LastLoginTime = TimeSystem::GetCurTime();
    user.Save();
}

void PopupOfflineReward::ShowPaid(const BigInt& money) {
    ProjectUtility::PlayGoodsEffect(rewardText->Object().Position(), static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Money), -1, money, false, {}, 0, {}, false,
                                    false);
    SoundPlayer::PlaySound("get");
    // Two yoyo loops grow the text to 1.2 and bring it back, 0.12 seconds each way.
    Tweens::Scale(rewardText, 1.2f, 0.12f).SetLoops(2, LoopType::Yoyo);
}

// Computed afresh from the reward on show, so it grows if Set runs again during the ad.
BigInt PopupOfflineReward::Bonus() const {
    return OfflineReward::BonusOf(OfflineReward::RewardOf(RewardValue));
}

void PopupOfflineReward::OnClickDoubleReward() {
    // The bonus is paid even when the popup was closed during the ad: for the span it showed then, or for the longer
    // one it shows by the end of the ad.
    const BigInt shownBonus = Bonus();
    // The grant holds this reference and the bonus by value instead of a bare pointer, so it can
    // still pay after the popup has gone.
    const Ref<PopupOfflineReward> popup{this};
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::Offline,
        [popup, shownBonus] {
            const bool open = popup && popup->IsShown() && !popup->IsClosing();
            UserDataSystem& user = GameRoot::UserData();
            user.SetReward(Config::CurrencyID::Money, open ? popup->Bonus() : shownBonus, false);
            user.CurMode->LastLoginTime = TimeSystem::GetCurTime();
            user.Save();
        },
        {this, [this] {
             // The payment is made in the grant above; this part only shows it, and does nothing
             // once the popup is closed or closing.
             if (!IsShown() || IsClosing()) return;
             // Set before Hide, which logs the flag and then clears it.
             isDoubleReward = true;
             ShowPaid(Bonus());
             Hide();
         }});
}

void PopupOfflineReward::Hide() {
    // A second call while closing stops here, so a closing is logged only once.
    if (!IsShown() || IsClosing()) return;
    UIBase::Hide();
    UserDataSystem& user = GameRoot::UserData();
    const bool isMain = GameRoot::CurGameType() == GameType::Main;
    // Must come before the resets below, which clear the time and the ad flag it reports. The
    // mission is -1 in the main game, where no event is being played.
    LogEvent("m_offline_reward", {{"lv", user.CurMode->StageData.StageIdx},
                                  {"main_stage", user.mainData->StageData.StageIdx},
                                  {"time", originTime},
                                  {"mission", isMain ? -1 : user.userEventData->MissionOrderProperty.Value()},
                                  {"type", isDoubleReward ? 1 : 0}});
    isDoubleReward = false;
    user.CurMode->LastLoginTime = TimeSystem::GetCurTime();
    originTime = 0;
    // Set subtracts this from the new time away; left as it was, the next opening would pay too
    // little.
    offlineTime = 0;
    GameRoot::OfflineGuideSystem().ResetCount();
}
