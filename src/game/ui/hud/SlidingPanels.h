#pragma once

#include <vector>

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "game/ui/framework/UIBase.h"

class Button;
class DoTweenScriptComponent;
class Label;

/// How the older HUD panels slide out of the way and back. Their layout's tweens slide the panel out, raise their
/// callback once it is out, slide it back in and raise it again at the end: the first callback is the step, the
/// second the completion.
class PanelSlide {
public:
    /// Takes the tweens found on and under `root`, and answers their callbacks.
    void Bind(SceneObject& root, const Owner& owner);
    /// In (true) or out: a panel that is out plays on, one that is in starts over.
    void Action(bool value);
    void OnStep();
    void OnComplete();

    bool Appear() const { return appear; }
    bool ScreenAction() const { return screenAction; }

private:
    void ForEach(void (DoTweenScriptComponent::*step)());

    std::vector<Ref<DoTweenScriptComponent>> tweens;
    bool appear = true;
    bool screenAction = false;
};

/// The common part of the older panels: the slide, and the sorting order that lifts them over the popups.
class SlidingHudPanel : public Morvasta::UIBase, public Morvasta::IScreenAction {
public:
    static constexpr int kTopOrder = 20000;

    bool IsScreenAction() const override { return slide.ScreenAction(); }
    void ScreenAction(bool value) override { slide.Action(value); }
    bool IsScreenTopOn() const override;
    void ScreenTopOn(bool value) override;
    void OnScreenActionStep() { slide.OnStep(); }
    void OnScreenActionComplete() { slide.OnComplete(); }
    bool Appear() const { return slide.Appear(); }

protected:
    void OnCreate() override;
    /// Where the panel stands when not lifted.
    virtual int RestingOrder() const { return 100; }

    PanelSlide slide;
};

/// The old top bar: money, gems, the boost multiplier and the settings.
class HUD : public SlidingHudPanel {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/HUD", true};

    void Describe(Fields& fields) override;

    std::vector<HUDType> HudType() const override { return {HUDType::All, HUDType::OnlyTop}; }
    void SyncData();
    void UpdateBoost(float value);
    /// Where a currency's fly effect lands: the gems (2), the money (1), else the origin.
    Vec2 GetHUDWorldPos(int idx) const;
    void OnClickSetting();
    void OnClickMoney();
    void OnClickCash();
    void CustomSortingOrder() override;

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override;
    int RestingOrder() const override { return 99; }

private:
    Ref<Label> MoneyText;
    Ref<Label> CashText;
    Ref<Label> BoostValueText;
    Ref<Button> MenuBtn;
    Ref<Button> MoneyBtn;
    Ref<Button> CashBtn;
    Scope subscriptions;
};

/// The old bottom bar: the next stage, the abilities, the boost with its time, the items and the upgrades.
class HUDBottom : public SlidingHudPanel {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/HUDBottom", false};

    void Describe(Fields& fields) override;

    std::vector<HUDType> HudType() const override { return {HUDType::All, HUDType::OnlyBottom}; }
    void OnClickNextStage();
    void OnClickUpgrade();
    void OnClickBoost();
    void OnClickAbility();
    void OnClickCostume();
    void UpdateBoostTime(int remainTime);
    void RefreshText() {}

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    Ref<Button> NextStageBtn;
    Ref<Button> AbilityItemBtn;
    Ref<Button> BoostBtn;
    Ref<Button> ItemBtn;
    Ref<Button> UpgradeBtn;
    Ref<Label> BoostRemainTime;
    Ref<Label> BoostMultipleValue;
    Ref<Label> BoostIncreamentTime;
    Scope boostDisposables;
};

/// The old left column: a pool of feature icons and the boost.
class HUDLeft : public SlidingHudPanel {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/HUDLeft", true};

    void Describe(Fields& fields) override;

    std::vector<HUDType> HudType() const override { return {HUDType::All, HUDType::OnlyLeft}; }
    /// The first icon not in use, or a new one from the template.
    SceneObject& GetCachedObject();
    void ClickBoost();
    void Init() {}
    void UpdatePackage() {}
    void ClickPass() {}
    void ClickVip() {}
    int CachedCount() const { return static_cast<int>(cachedComponets.size()); }

protected:
    void OnCreate() override;

private:
    Ref<SceneObject> iconRoot;
    Ref<SceneObject> iconTemplate;
    Ref<Button> Vip_btn;
    Ref<Button> BoostBtn;
    std::vector<Ref<SceneObject>> cachedComponets;
};

/// The old right column, which holds nothing of its own.
class HudRight : public SlidingHudPanel {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/HUDRight", true};

    std::vector<HUDType> HudType() const override { return {HUDType::All, HUDType::OnlyLeft}; }
    void Init() {}
};
