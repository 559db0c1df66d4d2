#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class ItemCostume;
class Label;
class ScrollView;

/// One merge step of the manual: the costume before, what it takes, the costume after, and the rule in words.
class ItemMergeInfo : public Component {
public:
    /// Every cell draws this costume, as a sample.
    static constexpr int dummyItemIdx = 101;

    void Describe(Fields& fields) override;
    /// The step that makes `grade`.
    void Init(int grade);
    void RefreshText();

private:
    void OnDestroy() override;

    Ref<ItemCostume> baseItem;
    std::vector<Ref<ItemCostume>> materialItem;
    Ref<ItemCostume> resultItem;
    Ref<Label> conditionText;
    std::vector<Ref<SceneObject>> sameItemObj;
    std::vector<Ref<SceneObject>> samePartsObj;
    int grade = 0;
};

/// Every merge step, from the one that makes the second grade to the one that makes the top grade.
class PopupMergeManual : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMergeManual"};

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnShowBefore() override;

    Ref<SceneObject> guideObj;
    Ref<ScrollView> scrollRect;
};

/// How one grade of a costume is made: the costume below it and what it takes, with a button to go and merge.
class TooltipMerge : public Component {
public:
    void Describe(Fields& fields) override;
    void ShowTooltip(int costumeIdx, int costumeGrade, float pos_x, float pos_y);
    void Hide();
    void OnClickMerge();

    Callback<> GotoMergeAction;

private:
    void OnCreate() override;

    Ref<Button> closeDim;
    Ref<Label> DescText;
    Ref<ItemCostume> ResultCostume;
    std::vector<Ref<ItemCostume>> MergeSlots;
    std::vector<Ref<SceneObject>> Arrows;
    Ref<Button> MergeBtn;
    Ref<SceneObject> PopupRoot;
};

/// The gems that came back for the levels of costumes that merged or went up a grade; they fly to the gem count as it
/// closes (they were given already).
class PopupRestoreGem : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupRestoreGem"};

    void Describe(Fields& fields) override;
    void SetGem(int restoreGem);
    void Hide() override;

private:
    void OnCreate() override;

    Ref<Label> RestoreGem;
    Ref<Button> ConfirmBtn;
    int gemCount = 0;
};
