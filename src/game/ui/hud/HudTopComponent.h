#pragma once

#include "core/EnumNames.h"
#include "core/Geometry.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class Label;

/// The currency bar: money, gems with their buy button, the restaurant's total revenue value and the boost glow. It
/// shows the HUD's copies of money and gems, which catch up when a reward's fly effect lands. Its owner binds it when
/// it shows and unbinds it when it hides.
class HudTopComponent : public Component {
public:
    void Describe(Fields& fields) override;

    /// `_activeTotalBuffValueObj`: the owner wants the total revenue value shown, from the second stage on.
    void Binding(bool _activeTotalBuffValueObj);
    void Unbinding();

    void RefreshTotalBuffValue();
    /// The gem counter becomes the shop's gem button, with its plus, once the shop is open.
    void RefreshCashButton();
    void ActivateBoostEffect(bool active);

    void OnClickCashShop();
    void OnClick_Money();

    Vec2 GetCashPos() const;
    SceneObject& GetMoneyRect() const;
    SceneObject& GetCashRect() const;

    /// Takes the gem button's tap in place of the shop, while set.
    Callback<> cb_CashBtn;

private:
    void OnCreate() override;
    void OnDestroy() override { Unbinding(); }

    Ref<Label> MoneyText;
    Ref<Button> MoneyBtn;
    Ref<Button> MoneyBtn2;
    Ref<SceneObject> BoostEffectObj;
    Ref<SceneObject> TotalBuffValueObj;
    Ref<Label> buffValueText;
    Ref<Label> CashText;
    Ref<SceneObject> CashRoot;
    Ref<Button> CashBtn;
    Ref<SceneObject> CashPlus;

    Scope disposables;
    Scope revenueDisposables;
    bool activeTotalBuffValueObj = false;
};

/// Picks a currency icon for the mode.
class CurrencyIconConvert : public Component {
public:
    NAMED_ENUM(currencyType, Money, MoneyCapacity);

    void Describe(Fields& fields) override;

    currencyType currency = currencyType::Money;

private:
    void OnStart() override;
};
