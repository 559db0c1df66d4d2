/*
 * Draws a costume cell from an owned record, from bare values or as an empty slot for a part.
 * Binding a record looks it up and passes its values on to the overload that draws, which resets
 * the marks and ends with the comparison against the player's other costumes. Hosts therefore set
 * lock, check, equip and red dot marks after `Set`, not before. The comparison and the getters
 * read the bound record, not the values last drawn.
 */
#include "game/collection/ui/ItemCostume.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeMerge.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(ItemCostume);

namespace {

using Grade = Config::CostumeGrade;

/// A cell this wide shows the rank marks at their own size.
constexpr float kMarkCellWidth = 170;

// A grade and level without an upgrade row count as a buff of 0.
int BuffOf(const CostumeData& costume) {
    const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(costume.CostumeGrade, costume.CostumeLevel);
    return entry ? entry->BuffValue : 0;
}

std::optional<int> PartOf(int costumeIdx) {
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    return row ? std::optional(row->parts) : std::nullopt;
}

// Lights one mark and turns the others off. An index outside the list turns them all off, and
// entries that are not linked are skipped.
void ShowMarks(const std::vector<Ref<SceneObject>>& marks, int shownIndex) {
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        if (marks[i]) marks[i]->SetActive(i == shownIndex);
    }
}

}  // namespace

void ItemCostume::Describe(Fields& fields) {
    fields.Link("CostumeIcon", CostumeIcon);
    fields.Link("PartsIcon", PartsIcon);
    fields.Link("GradeBG", GradeBG);
    // A cell may lack this image, as it may lack `Btn`, so both are tested before each use.
    fields.OptionalLink("GradeTypeBG", GradeTypeBG);
    fields.Link("LevelText", LevelText);
    fields.OptionalLink("Btn", Btn);
    fields.Link("DimObj", DimObj);
    fields.Link("CheckObj", CheckObj);
    fields.Link("EnableGradeUpObj", EnableGradeUpObj);
    fields.Link("RecommandObj", RecommandObj);
    fields.Link("EquipObj", EquipObj);
    fields.Link("Obj_RankEpic", Obj_RankEpic);
    fields.Link("Obj_RankLegend", Obj_RankLegend);
    fields.Links("List_RankEpic", List_RankEpic);
    fields.Links("List_RankLegend", List_RankLegend);
}

void ItemCostume::OnCreate() {
    if (Btn) Btn->onClick.Add(this, &ItemCostume::OnClickItem);
}

// The click action is dropped even when the item is not found, so a reused cell cannot call its
// former owner's action. In that case the cell is unbound but keeps its old drawing.
void ItemCostume::Set(int itemIdx, bool compareAbility) {
    CurData = GameRoot::UserData().FindCostume(itemIdx);
    clickAction = {};
    if (!CurData) return;
    Set(CurData->CostumeIdx, CurData->CostumeGrade, CurData->CostumeLevel, compareAbility, "");
}

void ItemCostume::Set(int costumeIdx, int costumeGrade, int costumelevel, bool compareAbility,
                      std::string_view iconPath) {
    bCompareAbility = compareAbility;
    DimObj->SetActive(false);
    CheckObj->SetActive(false);
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    // Grade and level are drawn even when the costume has no row; only the pictures then stay as
    // they were.
    DrawGrade(costumeGrade);
    if (iconPath.empty()) {
        if (row) {
            CostumeIcon->SetSprite(CostumeLook::Icon(costumeIdx, costumeGrade));
            PartsIcon->SetSprite(Config::GetPartsImage(static_cast<Config::CostumeParts>(row->parts)));
        }
    } else {
        // A given picture replaces only the costume's icon; the part icon is left alone.
        CostumeIcon->SetSprite(Config::GetCommonImg(iconPath));
    }
    // The grade's colour rims the level, which stays light on every card.
    LevelText->SetOutlineColor(Config::GetGradeTextColor(static_cast<Grade>(costumeGrade), "Costume_Lv"));
    ShowLevel(costumelevel);
    EnableGradeUpObj->SetActive(false);
    RecommandObj->SetActive(false);
    EquipObj->SetActive(false);
    // Comes last because it returns early when no comparison is wanted, and the mark has to be off
    // by then.
    CompareAbility();
}

// The part's own picture fills both icons, and the comparison is switched off, since a slot stands
// for no single costume.
void ItemCostume::Set(Config::CostumeParts costumeParts, int costumeGrade) {
    bCompareAbility = false;
    DimObj->SetActive(false);
    CheckObj->SetActive(false);
    DrawGrade(costumeGrade);
    CostumeIcon->SetSprite(Config::GetPartsImage(costumeParts));
    PartsIcon->SetSprite(Config::GetPartsImage(costumeParts));
    LevelText->Object().SetActive(false);
    EnableGradeUpObj->SetActive(false);
    RecommandObj->SetActive(false);
}

void ItemCostume::ShowLevel(int level) {
    LevelText->SetText(Format("Lv.{0}", level));
    LevelText->Object().SetActive(level > 0);
}

void ItemCostume::DrawGrade(int grade) {
    const Grade band = CostumeLook::Band(grade);
    // The rank group shows only above the plain named grade, so a plain Epic has no marks at all.
    Obj_RankEpic->SetActive(band == Grade::Epic && grade > static_cast<int>(Grade::Epic));
    Obj_RankLegend->SetActive(band == Grade::Legendary && grade > static_cast<int>(Grade::Legendary));
    // Marks follow the cell's width: a cell 85 wide draws them at 85 / 170 = 0.5 of their size.
    const float markScale = Object().Size().x / kMarkCellWidth;
    if (band == Grade::Epic) {
        // Grade 5 lights the first mark and grade 6 the second, as 6 - 5 = 1. The Legendary marks
        // count from 8 in the same way, so grade 10 lights the third.
        ShowMarks(List_RankEpic, grade - 5);
        Obj_RankEpic->SetLocalScale(markScale);
    } else if (band == Grade::Legendary) {
        ShowMarks(List_RankLegend, grade - 8);
        Obj_RankLegend->SetLocalScale(markScale);
    }
    // The colour is taken from the named grade, so grades 5 and 6 share Epic's frame.
    const Color frame = Config::GetGradeImageColor(band, "Costume_Frame");
    GradeBG->color = frame;
    if (GradeTypeBG) GradeTypeBG->color = frame;
}

// Finds the worn costume of the same part, then the strongest other one that beats it, and marks
// this cell if that is its own.
void ItemCostume::CompareAbility() {
    if (!bCompareAbility || !CurData) return;
    const UserDataSystem& user = GameRoot::UserData();
    const std::optional<int> part = PartOf(CurData->CostumeIdx);
    std::shared_ptr<CostumeData> worn;
    for (const int id : user.EquipCostumes.Items()) {
        const auto costume = user.FindCostume(id);
        if (costume && PartOf(costume->CostumeIdx) == part) worn = costume;
    }
    std::shared_ptr<CostumeData> best;
    for (const auto& owned : user.CostumeData) {
        if (PartOf(owned->CostumeIdx) != part || owned == worn) continue;
        // An equal buff is no improvement. With 10 worn and 10, 12 and 12 owned, the first 12
        // becomes the best and the second does not replace it. With nothing worn, even a buff of 0
        // can be best.
        if (worn && BuffOf(*owned) <= BuffOf(*worn)) continue;
        if (!best || BuffOf(*owned) > BuffOf(*best)) best = owned;
    }
    // Compares the owned item's id, not the costume's, so of two copies only one is marked.
    RecommandObj->SetActive(best && best->Idx == CurData->Idx);
}

// Reads the bound record again after its level changed. The frame, rank marks and pictures stay as
// they are.
void ItemCostume::UpdateLevel() {
    if (!CurData) return;
    LevelText->SetOutlineColor(Config::GetGradeTextColor(static_cast<Grade>(CurData->CostumeGrade), "Costume_Lv"));
    LevelText->SetText(Format("Lv.{0}", CurData->CostumeLevel));
    CompareAbility();
}

void ItemCostume::SetLock(bool locked) {
    DimObj->SetActive(locked);
    if (Btn) Btn->SetInteractable(!locked);
}

void ItemCostume::SetCheck(bool checked) {
    CheckObj->SetActive(checked);
}

void ItemCostume::ShowGradeUpReddot(bool shown) {
    EnableGradeUpObj->SetActive(shown);
}

void ItemCostume::ShowEquip(bool shown) {
    EquipObj->SetActive(shown);
}

// Uses the same mark as `CompareAbility`, so whichever of the two runs last decides what is shown.
void ItemCostume::IsSufficientMergeIngredient(int grade, int idx) {
    RecommandObj->SetActive(ProjectUtility::IsSufficientMergeIngredient(grade, idx));
}

// The dim object is tested as well as the button's own state, so a direct call on a locked cell
// does nothing either. A cell without a record reports 0 here, while `ItemIdx` gives -1.
void ItemCostume::OnClickItem() {
    if (DimObj->IsActive()) return;
    if (clickAction) clickAction(CurData ? CurData->Idx : 0);
}

int ItemCostume::ItemIdx() const {
    return CurData ? CurData->Idx : -1;
}

int ItemCostume::CostumeIdx() const {
    return CurData ? CurData->CostumeIdx : -1;
}

int ItemCostume::CostumeLevel() const {
    return CurData ? CurData->CostumeLevel : 0;
}

bool ItemCostume::HasExpire() const {
    return CurData && CurData->hasExpire;
}

SceneObject* ItemCostume::ButtonObject() const {
    return Btn ? &Btn->Object() : nullptr;
}

SceneObject* ItemCostume::LevelObject() const {
    return LevelText ? &LevelText->Object() : nullptr;
}

// Without a button, the cell's own position is used.
Vec2 ItemCostume::BtnPos() const {
    return Btn ? Btn->Object().Position() : Object().Position();
}
