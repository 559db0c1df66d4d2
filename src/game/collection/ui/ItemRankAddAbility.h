#pragma once

#include <optional>

#include "core/Geometry.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class Label;

/// One special ability of a costume: its text and value in the colours of the grade that unlocks it, locked while
/// the costume is below that grade.
class ItemRankAddAbility : public Component {
public:
    static constexpr int kNoButtons = -2147483647 - 1;

    void Describe(Fields& fields) override;

    /// The row of an owned costume.
    void Set(int itemIdx, int grade, int ability, int value, int diffGrade, bool applyColor, bool sumPetAbility);
    /// The row of any costume by its row, grade and level; no button acts.
    void Set(int costumeIdx, int costumegrade, int costumelevel, int grade, int ability, int value, int diffGrade);
    static int GetPetAbility(int buffType);
    void OnClickBtn();
    void Refresh();
    void SetCustomDesc();

    Callback<> refreshAction;

private:
    void OnCreate() override;
    void ShowLock(bool locked);
    /// Gives the text the whole row while no lock stands at its end.
    void FitDescription(bool locked);

    Ref<Image> GradeBG;
    Ref<Image> GradeInnerBG;
    Ref<SceneObject> LockObj;
    Ref<SceneObject> LockBg;
    Ref<Label> DescText;
    Ref<Button> Btn;
    Ref<SceneObject> plusBtnObj;
    Ref<SceneObject> infoBtnObj;
    Ref<Label> GradeText;

    int itemIdx = 0;
    int targetGrade = 0;
    int diffGrade = -1;
    /// The text's far corner as laid out beside the lock.
    std::optional<Vec2> descBesideLock;
};

namespace CostumeLook {
/// The text of one special ability; type 101 names the costume and doubles its buff.
std::string AbilityText(int ability, int value, int costumeIdx, int grade, int level);
}  // namespace CostumeLook
