#pragma once

#include <memory>
#include <vector>

#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIBase.h"

class ContentsOpenActive;
class Label;
struct CostumeData;

/// What the worn costumes add: their special abilities, the same ones summed by grade, and the revenue bonus of the
/// costumes, the staff skins and the pets with how many of each are collected.
class PopupCostumeAbility : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCostumeAbility"};

    struct AddAbilityInfo {
        Config::CostumeGrade grade = Config::CostumeGrade::Common;
        int type = 0;
        int value = 0;
        int targetIdx = -1;
    };

    void Describe(Fields& fields) override;
    /// The player's worn costumes.
    void SetUserCostume();
    /// An invited helper cat's: the first of each part it wears.
    void SetHelperCostume(int helperIdx);
    void DrawCostumeBuff();
    void AddAbility(int grade, int type, int value, int itemIdx);
    void SetSkinCountText();
    void SetPetCountText();
    void SetTotalBuffValue();

    const std::vector<AddAbilityInfo>& Abilities() const { return addAbilities; }

private:
    void OnShowBefore() override;

    Ref<Label> TotalBasicBuff;
    Ref<SceneObject> AddAbilityRoot;
    Ref<SceneObject> AddAbilityObj;
    Ref<SceneObject> NoAddAbilityObj;
    Ref<SceneObject> obj_CostumeLock;
    Ref<Label> text_CostumeValue;
    Ref<SceneObject> obj_SkinLock;
    Ref<Label> text_SkinValue;
    Ref<Label> text_SkinCount;
    Ref<ContentsOpenActive> obj_SkinOpenActive;
    Ref<SceneObject> obj_PetLock;
    Ref<Label> text_PetValue;
    Ref<Label> text_PetCount;
    Ref<Label> text_PetSkillInfo;
    Ref<ContentsOpenActive> obj_PetOpenActive;
    std::vector<AddAbilityInfo> addAbilities;
    std::vector<std::shared_ptr<CostumeData>> costumes;
};
