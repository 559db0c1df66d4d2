/*
 * Offers one rewarded ad for the current supply reward and shows the ladder of bonus gems that
 * repeated watching climbs. Opening the popup draws the reward, the event's bonus item and the
 * ladder from AdSupplySystem and the recorded watch count. A click hands ShowAd a grant that pays
 * the reward, then the event item, then the ladder's bonus, and records the watch before hiding
 * the popup. The saved AdSupplyRewardCount is what ladder and grant share, and AdSupplySystem is
 * told when the popup opens and closes.
 */
#include "game/ads/PopupAdSupply.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdSupplySystem.h"
#include "game/ads/NoAds.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"

REGISTER_COMPONENT(ItemAdSupplyReward);
REGISTER_COMPONENT(PopupAdSupply);

namespace {

/// The ladder's bonus gems rise from the screen's centre, above the offer's own.
constexpr float kBonusRise = 100;

int Define(const char* key) {
    // A missing constant reads as 0. Watch numbers start at 1, so a ladder step missing from the
    // table never matches, and a missing ladder length means no bonus is paid and no watch
    // recorded.
    return Morvasta::Define::ValueOr(key, 0);
}

int LadderCount() {
    return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::AdSupplyRewardCount);
}

/// The bonus gems of a 1-based watch number: the first matching step wins.
int BonusGems(int watch) {
    // With steps at 3 and 5 worth 10 and 20 gems, watch 3 gives 10, watch 4 gives 0 and watch 5
    // gives 20.
    if (watch == Define("ad_supply_watch_reward_1")) return Define("ad_supply_watch_reward_1_value");
    if (watch == Define("ad_supply_watch_reward_2")) return Define("ad_supply_watch_reward_2_value");
    return 0;
}

Vec2 ScreenCentre() {
    return ProjectUtility::RestaurantCameraCentre();
}

void GrantLadderBonus(int watch) {
    const int gems = BonusGems(watch);
    // Most watch numbers need not carry a bonus; those play no effect at all.
    if (gems <= 0) return;
    ProjectUtility::PlayGoodsEffect(ScreenCentre() + Vec2{0, kBonusRise},
                                    static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gems), false);
}

}  // namespace

// A step of the ladder

void ItemAdSupplyReward::Describe(Fields& fields) {
    fields.Link("checkObj", checkObj);
    // Steps may be laid out without a number or a gem, which is why Init tests these three before
    // using them and `checkObj` is used untested.
    fields.OptionalLink("stepText", stepText);
    fields.OptionalLink("gemObj", gemObj);
    fields.OptionalLink("gemText", gemText);
}

void ItemAdSupplyReward::Init(int step) {
    // Clears the check left by the last opening; CheckGetReward sets it again on the steps already
    // watched.
    Refresh();
    if (stepText) stepText->SetText(Format("{0}", step));
    // The step is the same 1-based number that the grant passes, so the label shows what
    // GrantLadderBonus will pay.
    const int gems = BonusGems(step);
    if (gemObj) gemObj->SetActive(gems > 0);
    if (gemText) gemText->SetText(Format("x{0}", gems));
}

void ItemAdSupplyReward::Refresh() {
    checkObj->SetActive(false);
}

void ItemAdSupplyReward::ShowRewardCheckIcon() {
    checkObj->SetActive(true);
}

// The popup

void PopupAdSupply::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("buffListOff", buffListOff);
    fields.Links("buffListOn", buffListOn);
    fields.Link("rewardMoneyObj", rewardMoneyObj);
    fields.Link("rewardGemObj", rewardGemObj);
    fields.Link("rewardFrameImage", rewardFrameImage);
    fields.Link("rewardIcon", rewardIcon);
    fields.Link("rewardValue", rewardValue);
    fields.Link("rewardBounsObj", rewardBounsObj);
    fields.Link("rewardBounsIcon", rewardBounsIcon);
    fields.Link("bonusValue", bonusValue);
    fields.Link("rewardObj", rewardObj);
    fields.Link("rewardBtn", rewardBtn);
    fields.Link("rewardBtnIcon", rewardBtnIcon);
    fields.Link("rewardBtnText", rewardBtnText);
    fields.Link("timeValue", timeValue);
    fields.Link("rewardProgress", rewardProgress);
    fields.Links("items", items);
}

void PopupAdSupply::OnCreate() {
    UIBase::OnCreate();
    rewardBtn->onClick.Add(this, &PopupAdSupply::OnClick_Reward);
    if (closeBtn) closeBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupAdSupply::OnShowBefore() {
    UIBase::OnShowBefore();
    str_desc_ad_supply_reset = LocalizeExtention::GetString("str_desc_ad_supply_reset");
    SetAdSupply();
    // Zero or less means that no event item is wanted, and the bonus part stays hidden.
    const int wanted = AdSupplySystem::EventBonusItem();
    rewardBounsObj->SetActive(wanted > 0);
    if (wanted > 0) {
        bonusValue->SetText(Format("BONUS +{0}", AdSupplySystem::EventBonusCount()));
        rewardBounsIcon->SetSprite(ProjectUtility::GetItemImg(wanted));
    }
    CheckGetReward();
    GameRoot::AdSupplySystem().isOpenPopup = true;
    rewardBtnIcon->SetSprite(Config::GetCommonImg("icon_ad"));
    rewardBtnText->SetText(LocalizeExtention::GetString("str_rewards_button"));
    // Has to follow the two lines above, because it replaces the ad icon and the button text with
    // the ticket's when a ticket can be used. Its result can be ignored: the ad look is already in
    // place.
    ProjectUtility::CheckNoAdsLite(rewardBtnIcon.Get(), rewardBtnText.Get());
}

void PopupAdSupply::SetAdSupply() {
    const auto& reward = GameRoot::AdSupplySystem().AdSupplyReward;
    // Without a reward the button is dead and the reward hidden, so the fields below may keep
    // their old values.
    rewardObj->SetActive(reward.has_value());
    rewardBtn->SetInteractable(reward.has_value());
    if (!reward) return;
    // The reward is either gems or money, and everything below follows from this: the frame, the
    // object shown and whether the buffs appear.
    const bool gems = reward->rewardIdx == static_cast<int>(Config::CurrencyID::Cash);
    rewardIcon->SetSprite(Config::GetCurrencyImg(static_cast<Config::CurrencyID>(reward->rewardIdx),
                                                 GameRoot::CurGameType() == GameType::Event));
    rewardValue->SetText("+" + Morvasta::MvUtility::CalculateMoneyToString(reward->rewardValue));
    rewardFrameImage->SetSprite(Config::GetHUDImage(gems ? "HUD_Frame_AdsBtn_Gem" : "HUD_Frame_AdsBtn"));
    rewardMoneyObj->SetActive(!gems);
    rewardGemObj->SetActive(gems);
    const BoostSystem& boost = GameRoot::BoostSystem();
    // The order here is the order of `buffListOn` and `buffListOff` in the layout, so the two must
    // change together. The ability's value is a percentage: 150 becomes 1.5 and counts as on,
    // while 100 becomes 1 and counts as off.
    const bool on[] = {
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::Badge, BuffSystem::BuffType::TotalValueMultifly,
                                            BuffSystem::BuffTarget::SlotGroupAll) > 1,
        GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::AdSupplyMoneyValue) / 100.0f > 1,
        boost.IsBoost.Value(),
        boost.multiRevenue.Value() > 1,
    };
    // For money, each buff shows its on or its off object, never both. For gems both are hidden,
    // since neither test can pass. The layout may hold fewer entries than there are buffs, or
    // empty ones.
    for (std::size_t buff = 0; buff < std::size(on); ++buff) {
        if (buff < buffListOn.size() && buffListOn[buff]) buffListOn[buff]->SetActive(!gems && on[buff]);
        if (buff < buffListOff.size() && buffListOff[buff]) buffListOff[buff]->SetActive(!gems && !on[buff]);
    }
}

void PopupAdSupply::CheckGetReward() {
    const int steps = Define("ad_supply_watch_cnt");
    // A day with more watches than the layout has steps checks every step it has.
    const int count = std::min(LadderCount(), static_cast<int>(items.size()));
    // The list counts from 0 and the ladder from 1: with two watches recorded, items 0 and 1 are
    // checked, which are steps 1 and 2.
    for (int step = 0; step < static_cast<int>(items.size()); ++step) {
        items[step]->Init(step + 1);
        if (step < count) items[step]->ShowRewardCheckIcon();
    }
    // Three watches on a ladder of five set the bar to 2 / 5 = 0.4, while none or one leave it at
    // 0. The casts keep the division from being done in whole numbers, and a ladder without steps
    // is never divided by.
    rewardProgress->SetValue(steps > 0 && count >= 2 ? static_cast<float>(count - 1) / static_cast<float>(steps) : 0);
    disposables.Clear();
    // The ladder starts afresh when the countdown drops below one second. Until then the time is
    // shown only once the ladder is finished; before that, the text set below stays. The watch
    // count is read again at each change, while `steps` keeps its value from the opening.
    GameRoot::AdSupplySystem().AdSupplyRewardResetTimeProperty.Subscribe(disposables, [this, steps](int seconds) {
        if (seconds < 1) return Refresh();
        if (LadderCount() >= steps) UpdateTime(seconds);
    });
    if (LadderCount() < steps) timeValue->SetText(LocalizeExtention::GetFormat("str_ad_watch_gem_reward", steps));
}

void PopupAdSupply::UpdateTime(int seconds) {
    timeValue->SetText(str_desc_ad_supply_reset + " " + Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
}

void PopupAdSupply::Refresh() {
    // Unsubscribing comes first, so a change that ResetReward might make to the countdown cannot
    // lead back in here.
    disposables.Clear();
    GameRoot::AdSupplySystem().ResetReward();
    timeValue->SetText(LocalizeExtention::GetFormat("str_ad_watch_gem_reward", Define("ad_supply_watch_cnt")));
    for (const Ref<ItemAdSupplyReward>& item : items) item->Refresh();
    rewardProgress->SetValue(0);
}

void PopupAdSupply::OnClick_Reward() {
    // The reward can be gone by the time of the click, and then no ad is asked for.
    if (!GameRoot::AdSupplySystem().AdSupplyReward) return;
    // The grant happens whatever became of the popup; what it shows needs the popup still there.
    const Ref<PopupAdSupply> popup = this;
    GameRoot::AdSupplySystem().ShowAd(
        {GameRoot::Lifetime(), [popup](int rewardIdx, const BigInt& amount) {
             ProjectUtility::PlayGoodsEffect(ScreenCentre(), static_cast<int>(Config::RewardType::Currency), rewardIdx,
                                             -1, amount, true, {}, 0, {}, false, false);
             // The event item is looked up again when the ad pays, so it is the one valid at that
             // moment and not at the opening.
             if (const int wanted = AdSupplySystem::EventBonusItem(); wanted > 0) {
                 ProjectUtility::PlayGoodsEffect(ScreenCentre() - Vec2{0, 100},
                                                 static_cast<int>(Config::RewardType::Item), wanted, -1,
                                                 BigInt(AdSupplySystem::EventBonusCount()));
             }
             UserDataSystem& user = GameRoot::UserData();
             // Read before the new watch is added. With 2 recorded, the bonus of watch 3 is paid
             // and the record becomes 3. Once the ladder is full, the ad still pays its reward,
             // but brings no bonus and leaves the count as it is.
             const int count = LadderCount();
             if (count < Define("ad_supply_watch_cnt")) {
                 GrantLadderBonus(count + 1);
                 user.AddRecordCount(Config::RecordCountKeys::AdSupplyRewardCount, 1);
                 user.Save(false);
             }
             if (popup) popup->Hide();
         }});
}

void PopupAdSupply::AddGemReward(int watch) {
    // Pays only the bonus and does not move the recorded count.
    GrantLadderBonus(watch);
}

void PopupAdSupply::Hide() {
    // The close button and the grant can both call this; the guard keeps a second call from
    // starting the cool time over.
    if (!IsShown() || IsClosing()) return;
    UIBase::Hide();
    AdSupplySystem& supply = GameRoot::AdSupplySystem();
    supply.isOpenPopup = false;
    // The cool time starts at closing, whether an ad was watched or not.
    supply.SetAppearCoolTime();
    // Ends the countdown's subscription, so a closed popup neither updates its text nor resets the
    // ladder.
    disposables.Clear();
}
