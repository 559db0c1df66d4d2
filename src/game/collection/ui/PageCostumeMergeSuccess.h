#pragma once

#include <vector>

#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIBase.h"

class Animator;
class Image;
class ItemCostume;
class ItemRankAddAbility;
class Label;

/// The show of a costume going up a grade, by a merge or for gems: what went in, the costume at its new grade, the
/// grade's name and colours, its buff at level 1 and the special ability it opens. It changes nothing itself: its
/// opener applies the grade when it closes, which it does only once the show has come to rest.
class PageCostumeMergeSuccess : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageCostumeMergeSuccess"};

    void Describe(Fields& fields) override;

    /// A merge of the costume `gradeItem` with one ingredient, or two (`Ingredient2` -1 for none).
    void Set(int gradeItem, int Ingredient1, int Ingredient2);
    /// A grade-up of the costume `gradeItem` to `targetGrade`, bought with gems.
    void SetGradeUp(int gradeItem, int targetGrade);
    void ChangeToNextGradeColor();
    void Hide() override;

    Config::CostumeGrade NextGrade = Config::CostumeGrade::Common;

private:
    void OnCreate() override;
    /// The costume at its new grade, its name, buff and new ability; `oldGrade` tints the background.
    void DrawResult(int gradeItem, int newGrade, int oldGrade);
    void SetBackground(Config::CostumeGrade band);

    Ref<Animator> animator;
    Ref<Image> bg;
    Ref<Image> bgDot;
    Ref<Image> bgTile;
    Ref<ItemCostume> GradeUpItem;
    std::vector<Ref<ItemCostume>> IngredientItems;
    Ref<Label> ResultName;
    Ref<Label> GradeName;
    Ref<Label> ResultNextBuff;
    Ref<SceneObject> ResultNewBuffObj;
    Ref<ItemRankAddAbility> ResultNewBuff;
    Ref<Image> GradeBg2;
    Ref<Button> ConfirmBtn;
};
