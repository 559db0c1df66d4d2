#include "game/collection/ui/MergeGuides.h"

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/data/Config.h"
#include "game/data/ConfigEnums.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(ItemMergeInfo);
REGISTER_COMPONENT(PopupMergeManual);
REGISTER_COMPONENT(TooltipMerge);
REGISTER_COMPONENT(PopupRestoreGem);

namespace {

constexpr int kSecondGrade = 2;
constexpr int kTopGrade = 11;
constexpr int kSameCostume = 1;
constexpr int kSamePart = 2;

}  // namespace

void ItemMergeInfo::Describe(Fields& fields) {
    fields.Link("baseItem", baseItem);
    fields.Links("materialItem", materialItem);
    fields.Link("resultItem", resultItem);
    fields.Link("conditionText", conditionText);
    fields.Links("sameItemObj", sameItemObj);
    fields.Links("samePartsObj", samePartsObj);
}

void ItemMergeInfo::Init(int _grade) {
    grade = _grade;
    GameRoot::UISystem().AddLocalizeRefresh(this);
    const auto recipe = Morvasta::CostumeMerge::GetData(grade - 1);
    baseItem->Set(dummyItemIdx, grade - 1, 1, false, {});
    resultItem->Set(dummyItemIdx, grade, 1, false, {});
    const int count = recipe ? recipe->costume_count : 0;
    for (std::size_t i = 0; i < materialItem.size(); ++i) {
        const bool shown = count >= static_cast<int>(i) + 1;
        materialItem[i]->Object().SetActive(shown);
        if (shown) materialItem[i]->Set(dummyItemIdx, recipe->costume_type_grade, 1, false, {});
    }
    const int type = recipe ? recipe->ingredient_costume_type : 0;
    // A tag goes with its ingredient's cell.
    for (std::size_t i = 0; i < sameItemObj.size(); ++i) {
        const bool shown = count >= static_cast<int>(i) + 1;
        sameItemObj[i]->SetActive(shown && type == kSameCostume);
        if (i < samePartsObj.size()) samePartsObj[i]->SetActive(shown && type == kSamePart);
    }
    RefreshText();
}

void ItemMergeInfo::RefreshText() {
    const auto recipe = Morvasta::CostumeMerge::GetData(grade - 1);
    if (!recipe) return;
    const std::string gradeName = CostumeLook::GradeName(recipe->costume_type_grade);
    // A grade without a name of its own leaves the line as it was.
    if (gradeName.starts_with("empty!!")) return;
    conditionText->SetText(LocalizeExtention::GetFormat(
        recipe->ingredient_costume_type == kSameCostume ? "str_dsec_merge1" : "str_dsec_merge2", gradeName,
        recipe->costume_count));
}

void ItemMergeInfo::OnDestroy() {
    GameRoot::UISystem().RemoveLocalizeRefresh(this);
}

void PopupMergeManual::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("guideObj", guideObj);
    fields.Link("scrollRect", scrollRect);
}

void PopupMergeManual::OnCreate() {
    UIBase::OnCreate();
    guideObj->SetActive(false);
    for (int grade = kSecondGrade; grade <= kTopGrade; ++grade) {
        SceneObject& row = guideObj->Clone(&scrollRect->Content());
        row.SetActive(true);
        row.Get<ItemMergeInfo>()->Init(grade);
    }
}

void PopupMergeManual::OnShowBefore() {
    UIBase::OnShowBefore();
    scrollRect->SetVerticalPosition(1.0f);
}

void TooltipMerge::Describe(Fields& fields) {
    fields.Link("closeDim", closeDim);
    fields.Link("DescText", DescText);
    fields.Link("ResultCostume", ResultCostume);
    fields.Links("MergeSlots", MergeSlots);
    fields.Links("Arrows", Arrows);
    fields.Link("MergeBtn", MergeBtn);
    fields.Link("PopupRoot", PopupRoot);
}

void TooltipMerge::OnCreate() {
    closeDim->onClick.Add(this, &TooltipMerge::Hide);
    MergeBtn->onClick.Add(this, &TooltipMerge::OnClickMerge);
}

void TooltipMerge::ShowTooltip(int costumeIdx, int costumeGrade, float pos_x, float pos_y) {
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    const std::string name = row ? LocalizeExtention::GetString(row->name) : std::string();
    DescText->SetText(
        LocalizeExtention::GetFormat("str_desc_costume_merge_unlock", CostumeLook::GradeName(costumeGrade), name));
    DescText->color = Config::GetTextColor("CostumeBg_" + std::string(EnumName(CostumeLook::Band(costumeGrade))));
    ResultCostume->Set(costumeIdx, costumeGrade, 1, false, {});
    ResultCostume->SetLock(false);
    ResultCostume->SetCheck(false);
    const auto recipe = Morvasta::CostumeMerge::GetData(costumeGrade - 1);
    const int count = recipe ? recipe->costume_count : 0;
    for (std::size_t i = 0; i < MergeSlots.size(); ++i) {
        ItemCostume& slot = *MergeSlots[i];
        slot.Object().SetActive(static_cast<int>(i) < count + 1);
        if (!slot.Object().IsActive()) continue;
        if (i == 0) {
            slot.Set(costumeIdx, costumeGrade - 1, -1, false, {});
        } else if (recipe->ingredient_costume_type == kSameCostume) {
            slot.Set(costumeIdx, recipe->costume_type_grade, -1, false, {});
        } else {
            slot.Set(static_cast<Config::CostumeParts>(row ? row->parts : 0), recipe->costume_type_grade);
        }
        slot.SetLock(false);
        slot.SetCheck(false);
    }
    for (std::size_t i = 0; i < Arrows.size(); ++i) Arrows[i]->SetActive(static_cast<int>(i) < count);
    PopupRoot->SetPosition({pos_x, pos_y});
    Object().SetActive(true);
}

void TooltipMerge::Hide() {
    Object().SetActive(false);
}

void TooltipMerge::OnClickMerge() {
    if (GotoMergeAction) GotoMergeAction();
}

void PopupRestoreGem::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("RestoreGem", RestoreGem);
    fields.Link("ConfirmBtn", ConfirmBtn);
}

void PopupRestoreGem::OnCreate() {
    UIBase::OnCreate();
    ConfirmBtn->onClick.Add(this, &PopupRestoreGem::Hide);
}

void PopupRestoreGem::SetGem(int restoreGem) {
    gemCount = restoreGem;
    RestoreGem->SetText(std::to_string(restoreGem));
}

void PopupRestoreGem::Hide() {
    UIBase::Hide();
    ProjectUtility::PlayGoodsEffect(Object().Position(), static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gemCount), false, {}, 0, {},
                                    false, false);
}
