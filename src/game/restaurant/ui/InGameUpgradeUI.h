#pragma once

#include <vector>

#include "core/BigInt.h"
#include "game/restaurant/ui/InGameFloatingUI.h"

class ButtonPressed;
class Image;
class Label;
class Slider;

/// The panel over a machine: its dish, level, value and time, the way to the next step level, and the button that
/// buys the next level. Holding the button buys on for as long as the money lasts.
class InGameUpgradeUI : public InGameFloatingUI, public Morvasta::ILocalizeRefresh {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/UpgradeUI"};
    static constexpr auto kDepth = Config::FloatingUIDepth::UpgradeUI;

    void Describe(Fields& fields) override;

    /// Binds it to machine `slotGroup`, and keeps it up to date from then on.
    void SetSlotGroup(int slotGroup);
    int GetSlotGroup() const { return SlotGroup; }
    /// For a machine on the left (below 0), in the middle or on the right.
    void SetDir(int dir);
    void UpdateCoolTime(float time);
    /// The notice that the value has doubled, held up by the play guide.
    void TutoNoti(bool on);
    void RefreshText() override;
    /// Buys one level.
    void OnClickBtn();

    int CurLevel = -1;
    int Level = 0;
    BigInt UpgradePrice;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDestroy() override;

private:
    void OnUpdateLv(int level);
    void ShowMax(const BigInt& rowValue);
    void SetStar();
    void ShowDoubled();
    BigInt ValueMultiplier() const;

    Ref<ButtonPressed> UpgradeBtn;
    Ref<SceneObject> MaxUpgradeObj;
    Ref<Label> UpgradeText;
    Ref<Label> NameText;
    std::vector<Ref<Image>> StepStars;
    Ref<Label> LevelText;
    Ref<Label> ObjectValueText;
    Ref<Label> ProductionTimeText;
    Ref<Slider> LevelProgress;
    Ref<Image> ProgressImg;
    Ref<SceneObject> AddSlotNoti;
    Ref<SceneObject> DoubleNoti;
    Ref<SceneObject> BonusGem;
    Ref<SceneObject> UIRectTrans;
    Ref<SceneObject> ArrowRectTrans;
    std::vector<Ref<Image>> Stars;
    Ref<SceneObject> moneyLayout;
    Ref<SceneObject> addBonusRect;
    Ref<Image> onetimeGoods;

    int SlotGroup = 0;
    bool stepLvUpReward = false;
    float decreaseSlotUpgradePriceBuffValue = 0;
    BigInt slotBuffValue{1};
    BigInt prevObjectValue{0};
    bool showsMax = false;
    Scope bindings;
};
