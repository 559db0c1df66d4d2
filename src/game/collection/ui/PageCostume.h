#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/ui/framework/PageBases.h"

class Animator;
class Button;
class ContentsOpenActive;
class CostumeEquip;
class ItemCostume;
class ItemRankAddAbility;
class Label;
class RecycleScrollRect;
class PetPageInfo;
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
    /// The staff-skin tab, which features that grant a skin show again.
    StaffSkinPageInfo* SkinPageInfo() const { return skinPageInfo.Get(); }
    PetPageInfo* PetPage() const { return petPageInfo.Get(); }

    // The merge tab
    void OnClickMergeTab();
    void OnClickCostumeTab();
    void OnClickMergeGuide();
    void UpdateMergeList();
    void DrawMergeInfo();
    void UpdateMergeListStatus();
    void OnClickStartMerge();
    /// Marks the seller's button while the seller offers a costume that an owned costume's merge still lacks.
    void CheckSellerMerge();
    /// The costumes picked on the merge tab: the one to raise first, then its ingredients in the order picked.
    const std::vector<int>& MergeSelection() const { return SelectMergeTargetItems; }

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
    /// The buttons of the limited-time packages that run, each counting down; a purchase redraws them.
    void RedrawLimitPackage();
    /// The offer page of the limited package whose popup is due, as the page opens.
    void ShowLimitPackage();
    void OnClick_LimitPackage(std::string_view key);
    void ResetMergeSelection();
    void OnClickMergeItem(int itemIdx);
    void BindMergeCell(ItemCostume& item);
    bool MatchesRecipe(const CostumeData& costume) const;
    void ApplyMerge(const std::vector<int>& selected);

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
    Ref<Label> PetBuffText;
    Ref<SceneObject> FxPetBuff;
    Ref<SceneObject> TotalBuffParticle;
    // The line of the tab shown stands out.
    Ref<SceneObject> BgCostumeBuff;
    Ref<SceneObject> BgSkinBuff;
    Ref<SceneObject> BgPetBuff;
    // The limited-time packages on offer, each with its time left.
    std::vector<Ref<Button>> list_btnLimitPack;
    std::vector<Ref<Label>> list_textLimitTime;
    Scope limitDispsables;
    // The tabs, and what each shows.
    Ref<SceneObject> area_toggle;
    Ref<SceneObject> skinHolder;
    Ref<SceneObject> petHolder;
    Ref<ContentsOpenActive> skinContentsOpenActive;
    Ref<ContentsOpenActive> petContentsOpenActive;
    Ref<Toggle> toggle_Main;
    Ref<Toggle> toggle_Skin;
    Ref<Toggle> toggle_Pet;
    Ref<SceneObject> ListArea;
    Ref<SceneObject> toggleRow;
    Ref<SceneObject> SkinArea;
    Ref<StaffSkinPageInfo> skinPageInfo;
    Ref<SceneObject> PetArea;
    Ref<PetPageInfo> petPageInfo;
    Ref<SceneObject> EquipArea;
    Ref<Button> btn_SuitCase;
    Ref<Button> btn_SuitCase2;
    Ref<Button> TotalBuffInfoBtn;
    Ref<Button> SellerBtn;
    Ref<SceneObject> obj_SellerMerge;
    Ref<Button> MergeBtn;
    Ref<Button> CostumeBtn;
    Ref<Button> MergeGuideBtn;
    Ref<SceneObject> MergeArea;
    Ref<SceneObject> UnSelectArea;
    Ref<SceneObject> SelectArea;
    Ref<Button> MergtStartBtn;
    std::vector<Ref<SceneObject>> Slots;
    std::vector<Ref<ItemCostume>> MergeSlots;
    Ref<ItemCostume> ResultItem;
    Ref<Label> ResultName;
    Ref<Label> ResultPrevBuff;
    Ref<Label> ResultNextBuff;
    Ref<SceneObject> ResultNewBuffObj;
    Ref<ItemRankAddAbility> ResultNewBuff;
    std::vector<Ref<SceneObject>> SelectEffect;

    std::vector<int> SelectMergeTargetItems;
    int IngredientType = -1;
    int IngredientGrade = -1;
    int IngredientCount = -1;

    std::vector<std::shared_ptr<CostumeData>> CostumeList;
    int curTotalValue = 0;
    bool isMergeAni = false;
    Scope disposables;
};
