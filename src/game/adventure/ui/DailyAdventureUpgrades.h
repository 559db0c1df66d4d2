#pragma once

#include <string>
#include <vector>

#include "core/BigInt.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class ButtonPressed;
class HudTopComponent;
class Image;
class Label;
class Slider;
namespace Morvasta {
struct DailyAdventure_UpgradeData;
}

/// The price of a run upgrade's level, less the stage-upgrade discount.
BigInt DailyAdventureUpgradePrice(const BigInt& cost);

/// One run upgrade's ladder: its next level, its price in the run's money and its buy button. Both the popup's rows and
/// the HUD's play buttons are one.
class ItemDailyAdventureUpgrades : public Component {
public:
    void Describe(Fields& fields) override;
    /// Shows the ladder of one upgrade type, or hides the row when the run has none.
    void SetInfo(int type);

protected:
    /// The HUD's buttons name the level's value and also speed the machine up at once.
    virtual bool IsPlayButton() const { return false; }
    void Redraw();
    void OnClickBuy();
    std::string GetFormatingDesc() const;

    Ref<Image> icon;
    Ref<Image> icon2;
    Ref<Label> nameText;
    Ref<Label> descText;
    Ref<Label> levelText;
    Ref<Label> priceText;
    Ref<Button> buyBtn;
    Ref<Button> adsBtn;

    int upgradeType = 0;
    std::vector<const Morvasta::DailyAdventure_UpgradeData*> listTbData;
    int maxLv = 0;
    const Morvasta::DailyAdventure_UpgradeData* tbData = nullptr;
    Scope disposables;
};

/// The same ladder as a button of the run's HUD.
class ItemDailyAdventurePlayBtn : public ItemDailyAdventureUpgrades {
protected:
    bool IsPlayButton() const override { return true; }
};

/// The HUD's level-up of the run's machine, to be held down for one level after another.
class ItemDailyAdventureMachineUpgrade : public Component {
public:
    void Describe(Fields& fields) override;
    void UpdateCoolTime();

private:
    void OnActivate() override;
    void SetSlotGroup(int slotGroup);
    void Draw(int level);
    void OnPressed();

    Ref<ButtonPressed> upgradeBtn;
    Ref<Image> icon;
    Ref<Label> coolTimeText;
    Ref<Label> priceText;
    Ref<Label> levelText;
    Ref<Label> valueText;
    Ref<Slider> levelBar;
    Ref<SceneObject> reddot;

    int SlotGroup = 1;
    int CurLevel = -1;
    int Level = 0;
    BigInt UpgradePrice;
    float decreaseSlotUpgradePriceBuffValue = 0;
    BigInt slotBuffValue{1};
    BigInt shownValue{-1};
    Scope bindings;
};

/// The run's upgrades, one row for each type.
class DailyAdventure_PopupUpgrades : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_PopupUpgrades"};
    void Describe(Fields& fields) override;

private:
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDeactivate() override;

    Ref<HudTopComponent> hudTop;
    Ref<ItemDailyAdventureUpgrades> rowTemplate;
    std::vector<Ref<ItemDailyAdventureUpgrades>> rows;
};
