#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/ui/framework/PageBases.h"

class Animator;
class Button;
class CostumeEquip;
class ItemCostume;
class Label;
class RecycleScrollRect;
class StaffSkinPageInfo;
class Toggle;
struct CostumeData;

/// The wardrobe: the boss cat in what it wears, the worn costume of each part with its level-up, the other owned
/// costumes, and the revenue bonus they all add.
class PageCostume : public Morvasta::FullScreenUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageCostume"};

    NAMED_ENUM(Tab, Costume, Merge, Skin, Pet);

    /// The level-up row of one worn part.
    struct CostumeInfoObj {
        Ref<SceneObject> Root;
        Ref<Label> BuffValue;
        Ref<Label> LevelText;
        Ref<Label> UpgradePrice;
        Ref<Button> UpgradeBtn;
        Ref<SceneObject> Reddot;
    };

    void Describe(Fields& fields) override;

    void SetOpenTab(Tab tab) { OpenTab = tab; }
    /// A part below 1 redraws all three.
    void UpdateEquipCostume(int part);
    void UpdateList();
    void RefreshTotalBuff();
    void ValueUpFxOn(Tab tab);
    /// The first level-up button of a worn costume, from the hand up, for the tutorials.
    SceneObject* GetTutorialEquipCostumeUpgrade() const;
    void OnShowBefore() override;

    Tab CurTab = Tab::Costume;
    Tab OpenTab = Tab::Costume;

private:
    void OnCreate() override;
    void OnHideAfter() override;
    void OnDeactivate() override;
    void SetCurArea();
    void OnClickToggle();
    void DrawSlot(int part);
    void BindCell(int index, SceneObject& cell);
    void OnClickCostumeItem(int itemIdx);
    void OnClickUpgradeCostume(int parts, Vec2 position);
    void ShowUpInfo(int itemIdx);
    void CheckValueUp();
    void PlayCostumeBuffEffect();

    Ref<SceneObject> BuffInfoArea;
    Ref<Label> TotalBuffText;
    Ref<Label> CostumeBuffText;
    Ref<Label> CashText;
    Ref<Button> CashBtn;
    Ref<SceneObject> CharacterArea;
    Ref<Animator> CharAni;
    Ref<CostumeEquip> CostumeUser;
    Ref<SceneObject> trialObj;
    Ref<SceneObject> obj_UpInfo;
    std::vector<Ref<ItemCostume>> EquipSlots;
    std::array<CostumeInfoObj, 3> EquipCostumeInfos;
    Ref<RecycleScrollRect> Scroll;
    Ref<SceneObject> ItemObj;
    Ref<SceneObject> NoneObj;
    Ref<SceneObject> FxTotalBuff;
    Ref<SceneObject> FxCostumeBuff;
    Ref<SceneObject> FxSkinBuff;
    Ref<Label> SkinBuffText;
    // The tabs, and what each shows.
    Ref<SceneObject> area_toggle;
    Ref<SceneObject> skinHolder;
    Ref<Toggle> toggle_Main;
    Ref<Toggle> toggle_Skin;
    Ref<SceneObject> CostumeArea;
    Ref<SceneObject> SkinArea;
    Ref<StaffSkinPageInfo> skinPageInfo;

    std::vector<std::shared_ptr<CostumeData>> CostumeList;
    int curTotalValue = 0;
    bool isMergeAni = false;
    Scope disposables;
};
