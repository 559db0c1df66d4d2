#pragma once

#include "game/progression/ui/PopupTreat.h"

class Slider;

/// The unified treat's cell: a treat cell that also shows the bonus cycle, the three boosts it bundles, and the free
/// bonus use once it is due.
class UnifiedTreatComponent : public ItemTreat {
public:
    static constexpr std::string_view kTemplate = "UI/Item/UnifiedTreatComponent";

    void Describe(Fields& fields) override;

    void Init(const Morvasta::TreatListData& row) override;
    void RefreshBtn() override;
    void ShowApplied() override;

private:
    void OnCreate() override;
    void RefreshInfoText(bool isBonus);

    Ref<Image> mainIcon;
    Ref<SceneObject> bonusObj;
    Ref<Label> defaultTime;
    Ref<Image> icon2;
    Ref<Image> icon3;
    Ref<Label> desc2;
    Ref<Label> desc3;
    Ref<SceneObject> infinityIcon;
    Ref<Slider> useCount;
    Ref<Button> bonusBtn;
    Ref<Button> bonusInfoBtn;
};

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
