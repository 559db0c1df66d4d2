#pragma once

#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "game/data/ConfigEnums.h"

class Button;
class Image;
class Label;
struct CostumeData;

/// The cell of one costume wherever costumes are listed: its grade frame and rank marks, its picture and part, its
/// level, and the marks for a stronger choice, a selection, a lock, a worn costume and a merge that is ready.
class ItemCostume : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemCostume";

    void Describe(Fields& fields) override;

    /// Binds an owned costume and draws it; the owner sets `clickAction` after.
    void Set(int itemIdx, bool compareAbility);
    /// Draws any costume at any grade and level, bound to nothing; a level below 1 is not shown.
    void Set(int costumeIdx, int costumeGrade, int costumelevel, bool compareAbility, std::string_view iconPath);
    /// A slot that any costume of the part at the grade fills.
    void Set(Config::CostumeParts costumeParts, int costumeGrade);

    void DrawGrade(int grade);
    /// Marks the costume when it is the strongest of its part and stronger than the one worn.
    void CompareAbility();
    void UpdateLevel();

    void SetLock(bool locked);
    void SetCheck(bool checked);
    void ShowGradeUpReddot(bool shown);
    void ShowEquip(bool shown);
    void IsSufficientMergeIngredient(int grade, int idx);

    void OnClickItem();

    int ItemIdx() const;
    int CostumeIdx() const;
    int CostumeLevel() const;
    bool HasExpire() const;
    Vec2 BtnPos() const;
    /// What a tap on the cell lands on.
    SceneObject* ButtonObject() const;
    /// The cell's own level badge, for hosts that show the level themselves.
    SceneObject* LevelObject() const;
    const std::shared_ptr<CostumeData>& Data() const { return CurData; }

    Callback<int> clickAction;

private:
    void OnCreate() override;
    void ShowLevel(int level);

    Ref<Image> CostumeIcon;
    Ref<Image> PartsIcon;
    Ref<Image> GradeBG;
    Ref<Image> GradeTypeBG;
    Ref<Label> LevelText;
    Ref<Button> Btn;
    Ref<SceneObject> DimObj;
    Ref<SceneObject> CheckObj;
    Ref<SceneObject> EnableGradeUpObj;
    Ref<SceneObject> RecommandObj;
    Ref<SceneObject> EquipObj;
    Ref<SceneObject> Obj_RankEpic;
    Ref<SceneObject> Obj_RankLegend;
    std::vector<Ref<SceneObject>> List_RankEpic;
    std::vector<Ref<SceneObject>> List_RankLegend;

    std::shared_ptr<CostumeData> CurData;
    bool bCompareAbility = false;
};
