#pragma once

#include "game/progression/ui/PopupTreat.h"

class Animator;
class Slider;

/// Relays the bonus area's two animation events to the unified treat's cell.
class UnifiedTreatAnimScript : public Component {
public:
    void Describe(Fields& fields) override;
    void TimeRefresh();
    void BonusIconOn();

    Callback<> refreshAction;
    Callback<> bonusIconOn;
};

/// The unified treat's cell: a treat cell that also shows the bonus cycle, the three boosts it bundles, and the free
/// bonus use once it is due. It takes the bonus colours while the bonus use is due or runs.
class UnifiedTreatComponent : public ItemTreat {
public:
    static constexpr std::string_view kTemplate = "UI/Item/UnifiedTreatComponent";

    /// The colours of one look: five backgrounds of the cell, and the one behind the duration.
    struct ColorSet {
        Color Bg_Color_01;
        Color Bg_Tile_Color_02;
        Color Bg_Color_03;
        Color Bg_Color_04;
        Color Bg_Color_05;
        Color Bg_Default_Color;
    };

    void Describe(Fields& fields) override;

    void Init(const Morvasta::TreatListData& row) override;
    void RefreshBtn() override;
    void SetRemainTime(bool isInit) override;
    void ShowApplied() override;
    /// The activation, for a use made elsewhere while a treat popup shows.
    void ActiveAnim(int remainTime);
    /// Picks the cell's resting animation: "Idle" while the treat runs, else "Init".
    void OnShowAfter();

    /// Runs with true after each use, when set.
    Callback<bool> autoTreatInappAction;

private:
    void OnCreate() override;
    void OnFrame() override;
    void RefreshInfoText(bool isBonus);
    void SetDuration(bool bonusLook, bool longForm);
    void SetAutoTreatIcon();
    void OnClickBonusInfo();
    /// The bonus animation's event: the bonus use's whole duration, in the bonus colours.
    void RefreshAnimText();
    void BonusIconOn();
    /// Plays an area state from its start, and once more a moment later, once the cell has laid itself out.
    void PlayAreaTwice(std::string_view state);
    void PlayCell(std::string_view state);

    Ref<Image> mainIcon;
    Ref<SceneObject> bonusObj;
    Ref<Label> defaultTime;
    Ref<Image> defaultTimeBG;
    Ref<Image> icon2;
    Ref<Image> icon3;
    Ref<Label> desc2;
    Ref<Label> desc3;
    Ref<SceneObject> infinityIcon;
    Ref<Slider> useCount;
    Ref<Slider> bonusSlider;
    Ref<Button> bonusBtn;
    Ref<Button> bonusInfoBtn;
    Ref<Animator> areaAnim;
    Ref<UnifiedTreatAnimScript> animScript;
    Ref<SceneObject> activeTimeObj;
    Ref<Image> Img_Bg_Color_01;
    Ref<Image> Img_Bg_Tile_Color_02;
    Ref<Image> Img_Bg_Color_03;
    Ref<Image> Img_Bg_Color_04;
    Ref<Image> Img_Bg_Color_05;

    ColorSet defaultSet;
    ColorSet bonusSet;
    /// The next bonus-due look during a cool time plays "Active" once.
    bool bonusRefresh = false;
};

/// Six colours, in the order of the set's fields.
bool ParseField(std::string_view text, UnifiedTreatComponent::ColorSet& value);

/// Explains the unified treat's bonus use: after how many uses it comes, and what it adds.
class PopupUnifiedTreatBonusInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupUnifiedTreatBonusInfo"};

    void Describe(Fields& fields) override;
    void Init();

private:
    Ref<Label> valueText;
    Ref<Label> timeText;
    Ref<Label> valueBeforeText;
    Ref<Label> valueAfterText;
};

/// The unified treat's own popup, opened from its HUD button.
class PopupTreatHelicopter : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupTreatHelicopter"};

    void Describe(Fields& fields) override;

private:
    void OnShowBefore() override;
    void OnShowAfter() override;
    void OnHideAfter() override;

    Ref<UnifiedTreatComponent> unifiedTreatComponent;
};

/// The HUD's slot for the unified treat: its button slides in while the appearance cycle shows it.
class SlotTreat : public Component {
public:
    void Describe(Fields& fields) override;
    void Subscribe();
    void OnClick_UnifiedTreatBtn();
    void OnClick_HelperBtn();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void SetUnifiedTreatTween(bool show);
    void HideAtOnce();
    /// The helper cats' button, which shares the slot.
    void SetHelperTween(bool show);
    void HideHelperAtOnce();
    void ShowHelperAtOnce();

    Ref<SceneObject> unifiedTreatObj;
    Ref<Button> unifiedTreatBtn;
    Ref<Slider> unifiedTreatProgress;
    Ref<SceneObject> helperObj;
    Ref<Button> helperBtn;
    Ref<Slider> helperProgress;
    Scope disposables;
    Scope helperDisposables;
    Scope unifiedTreatDisposables;
};
