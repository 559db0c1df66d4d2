#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/collection/ui/PageCostume.h"

class Button;
class HudWorldPackageComponent;
class Image;
class ItemPetInventory;
class Label;
class PetCharacter;
class RecycleScrollRect;
class Slider;
namespace Morvasta {
struct PetInfoData;
}

/// The collection page's pet tab: every pet in a list, the selected one turning on the preview camera with its grade,
/// skill, value and pieces, and the actions that fit it: unlock, level up, equip, take off, buy.
class PetPageInfo : public Component {
public:
    void Describe(Fields& fields) override;

    void ShowSkinPage(bool isShow);
    void Init();
    void Redraw();
    void RedrawList(bool isSort);
    void SortList();
    void OnClickItem(int idx);
    void SetPetQuantityText();
    /// The list's cell of the tutorial's pet, or null.
    ItemPetInventory* GetTutoPetItem() const;
    /// Whether `a` lists before `b`.
    static bool ListsBefore(const Morvasta::PetInfoData& a, const Morvasta::PetInfoData& b);

    void OnClickGet();
    void OnClickUpgrade();
    void OnClickEquip();
    void OnClickUnequip();
    void OnClickInfo();
    void OnClickPetShop();
    void OnClickBuy();
    void OnClickFishCookie();
    void OnClickMergeGame();
    void OnClick_DailyAdventureQuest();
    void OnClick_PiggyBank();
    /// Binds bottom package slot `objIdx` to package `productIdx`.
    void OpenPackage(int objIdx, int productIdx);
    void CheckPackage();
    /// The first visit's offer of a pet's package, once.
    void CheckPetPackage();

    int SelectedPet() const { return selectPetIdx; }

    Callback<> refreshTotalBuff;
    Callback<PageCostume::Tab> fxValueUp;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void BindCell(int index, SceneObject& slot);
    void ForEachCell(const std::function<void(ItemPetInventory&)>& action) const;
    void ShowModel(const Morvasta::PetInfoData& info, bool evolved);
    void CheckEquipPet();
    void PlayLevelUpBuffEffect();
    /// The equipped pet, or else the lowest the player has pieces of, or none.
    void SelectDefault();
    void ReleaseCamera();
    void HideRightPackages();
    /// After a pet's package page closes: the pet it brought all its pieces of is unlocked.
    void AfterPetPackage(int pet);

    Ref<SceneObject> area_Pet, area_List, obj_Empty, obj_Info, obj_Arrow, obj_Skill, obj_UpgradeReddot, fx_TotalBuff;
    Ref<SceneObject> pf_ItemPet;
    Ref<RecycleScrollRect> scroll;
    Ref<Label> text_FishCookie, text_PetCount, text_Name, text_Grade, text_Level, text_CurValue, text_NextValue;
    Ref<Label> text_Skill, text_UpgradeCost, text_Piece, text_BuyPrice;
    Ref<Image> img_Grade, img_SkillIcon, img_UpgradeCost, img_Piece, img_Model, img_FishCookie;
    Ref<Slider> slider_Piece;
    Ref<Button> btn_FishCookie, btn_PetShop, btn_Info, btn_Skill, btn_Equip, btn_Unequip, btn_Upgrade, btn_Get;
    Ref<Button> btn_Buy, btn_DailyAdventure, btn_PiggyBank, btn_MergeGame;
    Ref<SceneObject> area_Package;
    std::vector<Ref<HudWorldPackageComponent>> list_RightPackage, list_BottomPackage;

    std::vector<const Morvasta::PetInfoData*> petList;
    bool isInit = false;
    int selectPetIdx = 0;
    bool firstShow = true;
    int curShowPetIdx = -1;
    bool loadLock = false;
    bool holdsCamera = false;
    Ref<PetCharacter> petCharacter;
    Scope disposables;
    Scope modelLoads;
};
