#pragma once

#include <array>
#include <memory>

#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class ItemCostume;
class ItemRankAddAbility;
class Label;
class ScrollView;
struct CostumeData;

/// One costume up close: its cell, name, grade, level, value and the four abilities of its grades. For one of the
/// player's costumes it levels it up, and puts it on or takes it off; for any other it only shows the values.
class PopupCostumeDetail : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCostumeDetail"};

    void Describe(Fields& fields) override;

    /// One of the player's costumes; `refreshAction(true)` follows a change of what is worn or a reset.
    void Show(int idx, Callback<bool> refreshAction);
    /// Any costume, by its row, grade and level.
    void Show(int costumeIdx, int costumeGrade, int costumeLevel, bool showMergeable);
    using Morvasta::UIBase::Show;

    void DrawSpecialBuff(int costumeIdx, int costumeGrade);
    void UpdateLevel(bool all);
    void UpdateBtn();
    void UnlockLevelUp();
    void Refresh();

    // The pieces of the level redraw, for the level-up animation
    void RefreshLv();
    void RefreshInfoBuff();
    void RefreshAddBuff();
    void RefreshAddObj();

    void OnClickLevelUp();
    void OnClickReset();
    /// The player's costumes that could take this one in a merge.
    void ShowMergeable(int costumeIdx, int costumeGrade);
    void GotoMergeTab();
    void OnClickEquip();
    void OnClickUnEquip();
    void OnClickCashShop();

private:
    void OnCreate() override;
    /// The gem count is followed only while the popup is up.
    void OnDeactivate() override;
    void DrawNames(int costumeIdx, int grade, bool owned);
    int MaxLevel() const;

    Ref<ItemCostume> CostumeItem;
    /// The cell's own level badge: the popup's level text stands in for it.
    Ref<SceneObject> costumeLvObj;
    Ref<Label> CostumeName;
    Ref<Label> GradeName;
    Ref<Image> GradeBG;
    Ref<Label> LevelText;
    Ref<Label> LevelText2;
    Ref<Label> BuffValue;
    Ref<Label> InfoBuffValue;
    Ref<Label> MaxBuffValue;
    Ref<Label> AddBuffValue;
    Ref<Label> PriceText;
    Ref<Button> LevelUpBtn;
    Ref<SceneObject> LevelUpReddot;
    Ref<Button> MaxBtn;
    Ref<Button> ResetBtn;
    Ref<SceneObject> mergeableRoot;
    Ref<ScrollView> scrollRect;
    Ref<Label> mergeableText;
    Ref<SceneObject> mergeableItem;
    Ref<Button> GotoMergeBtn;
    std::vector<Ref<SceneObject>> mergableList;
    Ref<Button> EquipBtn;
    Ref<Button> UnEquipBtn;
    std::vector<Ref<ItemRankAddAbility>> SpecialBuffItem;
    Ref<Label> CashText;
    Ref<Button> CashBtn;
    Ref<SceneObject> MaxOffObj;
    Ref<SceneObject> LvUpRoot;
    Ref<SceneObject> InfoRoot;
    Ref<SceneObject> BtnRoot;
    Ref<SceneObject> CashRoot;
    Ref<SceneObject> MaxLvRoot;

    std::shared_ptr<CostumeData> CurData;
    int ItemIdx = 0;
    int CostumeIdx = 0;
    Callback<bool> UpdateRefresh;
    Scope disposables;
};
