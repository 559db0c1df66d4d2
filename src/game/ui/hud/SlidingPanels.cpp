/*
 * Slides the HUD panels out and back in, and keeps their labels in step with the player's data
 * while they are shown. A request arrives as a wanted state; the slide acts on it at once if the
 * panel rests at the matching end, and otherwise the next tween callback compares the wanted state
 * with where the panel is and pauses, goes on or starts over. Panels hook their buttons when
 * created, subscribe to data just before showing and drop the subscriptions when deactivated. The
 * buttons mostly open other pages through the UI system.
 */
#include "game/ui/hud/SlidingPanels.h"

#include <string>

#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ads/ADSBooster.h"
#include "game/ads/MvMaxProp.h"
#include "game/collection/ui/PageCostume.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/ui/PageAbility.h"
#include "game/progression/ui/PageRenovate.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/services/PopupOption.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/DoTweenScriptComponent.h"

REGISTER_COMPONENT(HUD);
REGISTER_COMPONENT(HUDBottom);
REGISTER_COMPONENT(HUDLeft);
REGISTER_COMPONENT(HudRight);

// ---- PanelSlide

void PanelSlide::Bind(SceneObject& root, const Owner& owner) {
    // Only the list is emptied here; callbacks added to a tween by an earlier call are not taken
    // off, so a panel binds its root once, from `OnCreate`.
    tweens.clear();
    for (DoTweenScriptComponent* tween : root.GetAllInChildren<DoTweenScriptComponent>(Search::IncludeInactive)) {
        tween->Init();
        // The tween raises the same callback at both ends of its run, and `appear` tells them
        // apart: still true means the panel has just gone out, false means it has just come back.
        tween->Callback.Add(Callback<>(owner, [this] { appear ? OnStep() : OnComplete(); }));
        tweens.emplace_back(tween);
    }
}

void PanelSlide::ForEach(void (DoTweenScriptComponent::*step)()) {
    for (const Ref<DoTweenScriptComponent>& tween : tweens) {
        // A reference that no longer resolves is skipped, so a tween may go away before the panel
        // does.
        if (DoTweenScriptComponent* live = tween.Get()) (live->*step)();
    }
}

// A request made in mid-slide moves nothing. Asked in while still sliding out, the panel has
// `appear` true, so only `screenAction` changes; `OnStep` then skips the pause and the tween runs
// on back in. Asked out while sliding in, it is sent out again by `OnComplete`.
void PanelSlide::Action(bool value) {
    if (value && !appear) ForEach(&DoTweenScriptComponent::Play);
    if (!value && appear) ForEach(&DoTweenScriptComponent::Restart);
    screenAction = value;
}

void PanelSlide::OnStep() {
    appear = false;
    // Out, and asked to stay out.
    if (!screenAction) ForEach(&DoTweenScriptComponent::Pause);
}

void PanelSlide::OnComplete() {
    appear = true;
    // Back in while it was asked out meanwhile: out again.
    if (!screenAction) ForEach(&DoTweenScriptComponent::Restart);
}

// ---- SlidingHudPanel

void SlidingHudPanel::OnCreate() {
    UIBase::OnCreate();
    slide.Bind(Object(), this);
}

// The canvas order itself is the state, with no flag beside it: anything else that sets the order
// also ends the lifted state. Without a canvas the answer is false.
bool SlidingHudPanel::IsScreenTopOn() const {
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->SortingOrder() == kTopOrder;
}

void SlidingHudPanel::ScreenTopOn(bool value) {
    if (Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(value ? kTopOrder : RestingOrder());
}

// ---- HUD

void HUD::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("MoneyText", MoneyText);
    fields.Link("CashText", CashText);
    fields.Link("BoostValueText", BoostValueText);
    fields.Link("MenuBtn", MenuBtn);
    fields.Link("MoneyBtn", MoneyBtn);
    fields.Link("CashBtn", CashBtn);
}

void HUD::OnCreate() {
    SlidingHudPanel::OnCreate();
    MenuBtn->onClick.Add(this, &HUD::OnClickSetting);
    MoneyBtn->onClick.Add(this, &HUD::OnClickMoney);
    CashBtn->onClick.Add(this, &HUD::OnClickCash);
}

void HUD::OnShowBefore() {
    UIBase::OnShowBefore();
    SyncData();
}

void HUD::OnDeactivate() {
    subscriptions.Clear();
}

// Can be called again at any time: the old subscriptions are cleared before new ones are made, so
// handlers do not pile up. The labels first take the real balances, and from then on follow
// `HUDMoney` and `HUDCash`, the HUD's own copies.
void HUD::SyncData() {
    UserDataSystem& user = GameRoot::UserData();
    MoneyText->SetText(Morvasta::MvUtility::CalculateMoneyToString(user.CurMode->Money));
    CashText->SetText(std::to_string(user.Cash.Value()));
    subscriptions.Clear();
    user.HUDMoney.Subscribe(subscriptions, [this](const BigInt& money) {
        MoneyText->SetText(Morvasta::MvUtility::CalculateMoneyToString(money));
    });
    user.HUDCash.Subscribe(subscriptions, [this](int cash) { CashText->SetText(std::to_string(cash)); });
    BoostSystem& boost = GameRoot::BoostSystem();
    // The label's visibility and its text come from two separate values, so both are set here and
    // both are followed.
    BoostValueText->Object().SetActive(boost.IsBoost.Value());
    boost.IsBoost.Subscribe(subscriptions, [this](bool on) { BoostValueText->Object().SetActive(on); });
    boost.BoostIncreamentValue.Subscribe(subscriptions, [this](float value) { UpdateBoost(value); });
    UpdateBoost(boost.BoostIncreamentValue.Value());
}

void HUD::UpdateBoost(float value) {
    BoostValueText->SetText(Format("x{0}", value));
}

Vec2 HUD::GetHUDWorldPos(int idx) const {
    if (idx == static_cast<int>(Config::CurrencyID::Cash)) return CashText->Object().Position();
    if (idx == static_cast<int>(Config::CurrencyID::Money)) return MoneyText->Object().Position();
    return {0, 0};
}

void HUD::OnClickSetting() {
    GameRoot::UISystem().OpenUI<PopupOption>();
}

void HUD::OnClickMoney() {
    // Money has no shop of its own.
}

void HUD::OnClickCash() {
    GameRoot::UISystem().OpenUI<PageShop>(
        {this, [](PageShop& page) { page.FocusContents = PageShop::ShopContentsType::Gem; }});
}

// Puts the bar back at its resting order of 99, one below the default of 100, which also undoes a
// lift by `ScreenTopOn`.
void HUD::CustomSortingOrder() {
    if (Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(RestingOrder());
}

// ---- HUDBottom

void HUDBottom::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("NextStageBtn", NextStageBtn);
    fields.Link("AbilityItemBtn", AbilityItemBtn);
    fields.Link("BoostBtn", BoostBtn);
    fields.Link("ItemBtn", ItemBtn);
    fields.Link("UpgradeBtn", UpgradeBtn);
    fields.Link("BoostRemainTime", BoostRemainTime);
    fields.Link("BoostMultipleValue", BoostMultipleValue);
    fields.Link("BoostIncreamentTime", BoostIncreamentTime);
}

void HUDBottom::OnCreate() {
    SlidingHudPanel::OnCreate();
    UpgradeBtn->onClick.Add(this, &HUDBottom::OnClickUpgrade);
    AbilityItemBtn->onClick.Add(this, &HUDBottom::OnClickAbility);
    // This button opens no page; it only shows the toast with the localized text.
    ItemBtn->onClick.Add(this, [] {
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(),
             [](PopupToastmessage& toast) { toast.Show("", LocalizeExtention::GetString("str_upgrade_allclear")); }});
    });
    NextStageBtn->onClick.Add(this, &HUDBottom::OnClickNextStage);
    BoostBtn->onClick.Add(this, &HUDBottom::OnClickBoost);
}

void HUDBottom::OnShowBefore() {
    UIBase::OnShowBefore();
    // Cleared first, so that a second show without a deactivation between them does not leave two
    // sets of handlers.
    boostDisposables.Clear();
    BoostSystem& boost = GameRoot::BoostSystem();
    boost.RemainBoostTime.Subscribe(boostDisposables, [this](int remain) { UpdateBoostTime(remain); });
    boost.BoostIncreamentValueButtomUI.Subscribe(
        boostDisposables, [this](float value) { BoostMultipleValue->SetText(Format("x{0}", value)); });
    boost.BoostIncreamentTime.Subscribe(boostDisposables, [this](int seconds) {
        BoostIncreamentTime->SetText(Format("+{0}", Morvasta::MvUtility::GetTimeStringFormattingShort(seconds)));
    });
    UpdateBoostTime(boost.RemainBoostTime.Value());
}

void HUDBottom::OnDeactivate() {
    boostDisposables.Clear();
}

void HUDBottom::OnDestroy() {
    boostDisposables.Clear();
    UIBase::OnDestroy();
}

void HUDBottom::OnClickNextStage() {
    const int stage = GameRoot::UserData().CurMode->StageData.StageIdx;
    // The page opens only if the stage table has a row for the next index. On stage 5 row 6 is
    // looked up, and when there is none the tap does nothing.
    if (Morvasta::StageSet::GetData(stage + 1)) GameRoot::UISystem().OpenUI<PageRenovate>();
}

void HUDBottom::OnClickUpgrade() {
    GameRoot::UISystem().OpenUI<PopupUpgrades>();
}

void HUDBottom::OnClickBoost() {
    // During a tutorial the boost is given straight away, without an advertisement; otherwise the
    // same call waits in the reward callback.
    if (GameRoot::TutorialSystem().IsActive()) return GameRoot::BoostSystem().AddEndTime(0);
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::Booster,
                                                      [] { GameRoot::BoostSystem().AddEndTime(0); });
}

void HUDBottom::OnClickAbility() {
    GameRoot::UISystem().OpenUI<PageAbility>();
}

void HUDBottom::OnClickCostume() {
    GameRoot::UISystem().OpenUI<PageCostume>();
}

void HUDBottom::UpdateBoostTime(int remainTime) {
    // A negative remainder is shown as zero: -3 is formatted as 0.
    BoostRemainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(remainTime, 0)));
}

// ---- HUDLeft

void HUDLeft::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("iconRoot", iconRoot);
    fields.Link("iconTemplate", iconTemplate);
    fields.Link("Vip_btn", Vip_btn);
    fields.Link("BoostBtn", BoostBtn);
}

void HUDLeft::OnCreate() {
    SlidingHudPanel::OnCreate();
    // The template stays hidden and serves only as the source for clones.
    iconTemplate->SetActive(false);
    BoostBtn->onClick.Add(this, &HUDLeft::ClickBoost);
    Vip_btn->onClick.Add(this, &HUDLeft::ClickVip);
}

// An inactive icon counts as free, so an icon goes back to the pool by being deactivated. A reused
// icon is returned still inactive and a new one active; until the caller activates a reused one,
// the next call returns it again.
SceneObject& HUDLeft::GetCachedObject() {
    for (const Ref<SceneObject>& icon : cachedComponets) {
        if (icon && !icon->IsActive()) return *icon;
    }
    SceneObject& icon = iconTemplate->Clone(iconRoot.Get());
    icon.SetLocalScale({1, 1});
    // The template is inactive since `OnCreate`, so the clone is switched on explicitly.
    icon.SetActive(true);
    cachedComponets.emplace_back(icon);
    return icon;
}

void HUDLeft::ClickBoost() {
    GameRoot::UISystem().OpenUI<PopupADSBooster>();
}
