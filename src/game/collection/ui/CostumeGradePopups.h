#pragma once

#include <memory>
#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class ItemCostume;
class ItemRankAddAbility;
class Label;
struct CostumeData;

/// Puts a costume back to level 1 and gives back the gems its levels cost at its grade.
class PopupCostumeLevelReset : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCostumeLevelReset"};

    void Describe(Fields& fields) override;
    void Set(int itemIdx);
    void OnClickReset();
    void OnClickCashShop();

private:
    void OnCreate() override;
    void OnDeactivate() override;

    Ref<ItemCostume> CurCostumeItem;
    Ref<ItemCostume> ResetCostumeItem;
    Ref<Label> CashCount;
    Ref<Button> ResetBtn;
    Ref<Button> CashBtn;
    Ref<Label> CashText;
    Ref<SceneObject> CashIcon;
    std::shared_ptr<CostumeData> CurData;
    int UsedGem = 0;
    /// A reset is paid once, however often the button is tapped before the popup has gone.
    bool resetDone = false;
    Scope disposables;
};

/// A costume beside itself at the grade of a locked special ability: their top levels and buffs and the ability
/// that grade opens; for the low grades, the grade-up for gems.
class PopupCostumeRankUp : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCostumeRankUp"};

    void Describe(Fields& fields) override;
    void Init(int itemIdx, int targetGrade, int diffGrade, Callback<> refreshAction);
    int CalcGradeUpCost() const;
    void OnClickGradeUp();
    void Refresh();

private:
    void OnCreate() override;
    /// After the result page: the grade, the price and the gems of the old levels, all in one step.
    void ApplyGradeUp(int cost);

    std::vector<Ref<ItemCostume>> items;
    std::vector<Ref<Label>> maxLevel;
    std::vector<Ref<Label>> valueAdd;
    Ref<ItemRankAddAbility> addAbility;
    Ref<SceneObject> gradeUpRoot;
    Ref<Label> gradeUpText;
    Ref<Label> gradeUpCost;
    Ref<Button> gradeUpBtn;
    Callback<> refreshAction;
    int itemIdx = 0;
    int targetGrade = 0;
    int diffGrade = -1;
    bool gradingUp = false;
};
