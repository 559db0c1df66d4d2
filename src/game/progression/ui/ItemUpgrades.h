#pragma once

#include "core/BigInt.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIAttributes.h"

class Button;
class Image;
class Label;

/// One stage upgrade in the upgrades popup: its icon, title, description and price, with a buy button; or, as the
/// quick cell, the next upgrade offered for gems.
class ItemUpgrades : public Component, public Morvasta::ILocalizeRefresh {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemUpgrades";

    void Describe(Fields& fields) override;

    /// Shows an order of the current stage; below 1 for none.
    void Set(int order);
    void UpdatePriceState();
    void RefreshText() override;
    /// Redraws the price after the discount, and whether the money reaches it.
    void RedrawButton(float buffvalue);
    /// Makes this the quick cell.
    void InitQuick();
    int CalcQuickCost() const;
    void OnClickQuick();
    /// A short bounce of the bought cell before the list drops it.
    void PlayBought();

    int Order() const { return order; }
    const BigInt& Price() const { return price; }
    SceneObject* BtnObj() const;

    /// (order, isQuick, gems already paid)
    Callback<int, bool, int> Clickupgrade;
    Callback<int, bool, int> Quickupgrade;

private:
    void OnCreate() override;
    std::string GetFormatingDesc(const std::string& desc, int type, int target, int value) const;
    void OnClickBuy();

    Ref<Button> UpgradeBtn;
    Ref<Button> UpgradeAdsBtn;
    Ref<Image> UpgradeAdsIcon;
    Ref<Label> UpgradeAdsText;
    Ref<Label> UpgradePrice;
    Ref<Image> UpgradeIcon;
    Ref<Image> BackUpgradeIcon;
    Ref<Label> UpgradeTitle;
    Ref<Label> UpgradeDesc;
    Ref<Image> priceIcon;
    Ref<Button> quickBtn;
    Ref<Label> quickText;

    bool useQuick = false;
    int order = -1;
    BigInt price;
    BigInt originPrice;
    bool isCostCheck = false;
};
