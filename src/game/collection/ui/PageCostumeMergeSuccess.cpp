/*
 * Shows the outcome of raising a costume's grade, either by merging with one or two ingredients or
 * by going straight to a target grade. Each entry point picks an animation trigger, fills the
 * ingredient slots, and then shares one drawing step for the result. That step stores the new
 * grade's colour band and paints the background in the old one, and a later call switches the
 * background over. Closing is refused until the animator has reached an idle state.
 */
#include "game/collection/ui/PageCostumeMergeSuccess.h"

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/collection/ui/ItemRankAddAbility.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(PageCostumeMergeSuccess);

namespace {

// Both entry points clear this whole list before setting their own trigger, so a trigger added to
// the animator for this page belongs here too.
constexpr const char* kTriggers[] = {"Merge02", "Merge03", "Gem"};

}  // namespace

void PageCostumeMergeSuccess::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("bg", bg);
    fields.Link("bgDot", bgDot);
    fields.Link("bgTile", bgTile);
    fields.Link("GradeUpItem", GradeUpItem);
    fields.Links("IngredientItems", IngredientItems);
    fields.Link("ResultName", ResultName);
    fields.Link("GradeName", GradeName);
    fields.Link("ResultNextBuff", ResultNextBuff);
    fields.Link("ResultNewBuffObj", ResultNewBuffObj);
    fields.Link("ResultNewBuff", ResultNewBuff);
    fields.Link("GradeBg2", GradeBg2);
    fields.Link("ConfirmBtn", ConfirmBtn);
    fields.Method("ChangeToNextGradeColor", [this] { ChangeToNextGradeColor(); });
}

void PageCostumeMergeSuccess::OnCreate() {
    UIBase::OnCreate();
    animator = Object().Get<Animator>();
    ConfirmBtn->onClick.Add(this, &PageCostumeMergeSuccess::Hide);
}

// An Ingredient2 of -1 means a merge with a single ingredient: Set(7, 8, -1) fires Merge02, fills
// the first two slots and hides the third.
void PageCostumeMergeSuccess::Set(int gradeItem, int Ingredient1, int Ingredient2) {
    for (const char* trigger : kTriggers) animator->ResetTrigger(trigger);
    animator->SetTrigger(Ingredient2 == -1 ? "Merge02" : "Merge03");
    const int ingredients[] = {gradeItem, Ingredient1, Ingredient2};
    for (std::size_t i = 0; i < IngredientItems.size() && i < 3; ++i) {
        const bool bound = i < 2 || Ingredient2 >= 0;
        IngredientItems[i]->Object().SetActive(bound);
        if (bound) IngredientItems[i]->Set(ingredients[i], false);
    }
    const auto base = GameRoot::UserData().FindCostume(gradeItem);
    if (!base) return;
    // Relies on the saved grade still being the old one while the page is open: a saved 3 is drawn
    // as a result of 4.
    const int newGrade = base->CostumeGrade + 1;
    DrawResult(gradeItem, newGrade, base->CostumeGrade);
    // NextGrade is assigned inside DrawResult, so these colours must come after that call.
    GradeBg2->color = Config::GetGradeImageColor(NextGrade, "Item_Grade");
    GradeName->color = Config::GetGradeTextColor(NextGrade, "Item_Grade");
}

// Takes the target grade from the caller, so the result may lie more than one grade up. Just the
// first slot is used, as no ingredients are spent on display here.
void PageCostumeMergeSuccess::SetGradeUp(int gradeItem, int targetGrade) {
    for (const char* trigger : kTriggers) animator->ResetTrigger(trigger);
    animator->SetTrigger("Gem");
    for (std::size_t i = 0; i < IngredientItems.size(); ++i) {
        IngredientItems[i]->Object().SetActive(i == 0);
        if (i == 0) IngredientItems[i]->Set(gradeItem, false);
    }
    const auto base = GameRoot::UserData().FindCostume(gradeItem);
    if (!base) return;
    DrawResult(gradeItem, targetGrade, base->CostumeGrade);
    const std::string key = "CostumeBg_" + std::string(EnumName(NextGrade));
    GradeBg2->color = Config::GetImageColor(key);
    GradeName->color = Config::GetTextColor(key);
}

// Expects a gradeItem that the save can find; both callers return early otherwise. A missing table
// row leaves the name blank, and a missing upgrade entry shows a buff of 0.
void PageCostumeMergeSuccess::DrawResult(int gradeItem, int newGrade, int oldGrade) {
    const auto base = GameRoot::UserData().FindCostume(gradeItem);
    const auto row = Morvasta::CostumeInfo::GetData(base->CostumeIdx);
    GradeUpItem->Set(base->CostumeIdx, newGrade, 1, false, {});
    ResultName->SetText(row ? LocalizeExtention::GetString(row->name) : std::string());
    GradeName->SetText(LocalizeExtention::GetString(Format("str_grade{0}", newGrade)));
    NextGrade = CostumeLook::Band(newGrade);
    SetBackground(CostumeLook::Band(oldGrade));
    const auto ability = CostumeLook::AbilityOpenedAt(base->CostumeIdx, newGrade);
    ResultNewBuffObj->SetActive(ability.has_value());
    if (ability) {
        ResultNewBuff->Set(gradeItem, newGrade, ability->first, ability->second, ItemRankAddAbility::kNoButtons, true,
                           false);
    }
    // The buff shown is that of the new grade at level 1, whatever level the costume has now.
    const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(newGrade, 1);
    ResultNextBuff->SetText(CostumeLook::ValueText(entry ? entry->BuffValue : 0));
}

void PageCostumeMergeSuccess::SetBackground(Config::CostumeGrade band) {
    bg->color = Config::GetGradeImageColor(band, "CostumeMergeSuccess_BG");
    bgTile->color = Config::GetGradeImageColor(band, "CostumeMergeSuccess_Tile");
    bgDot->color = Config::GetGradeImageColor(band, "CostumeMergeSuccess_Dot");
}

// Needs DrawResult to have run first, since it repaints with the band stored there.
void PageCostumeMergeSuccess::ChangeToNextGradeColor() {
    SetBackground(NextGrade);
    SoundPlayer::PlaySound("effect_costume_merge");
}

void PageCostumeMergeSuccess::Hide() {
    // Not while the show plays: the grade is applied when the page closes.
    if (!animator->IsInState("Idle") && !animator->IsInState("Gem_Idle")) return;
    UIBase::Hide();
}
