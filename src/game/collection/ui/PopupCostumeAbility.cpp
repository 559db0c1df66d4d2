/*
 * Fills a popup with the special abilities of a set of worn costumes and the revenue bonuses of
 * costumes, staff skins and pets. SetUserCostume or SetHelperCostume first rebuilds the costume
 * list, then DrawCostumeBuff turns it into ability entries, sorts them and lays them out on pooled
 * rows. The skin and pet figures are read from the player's save even when the list holds a
 * helper's costumes. Drawing again is cheap and repeatable, because the entries are cleared and
 * earlier rows are reused.
 */
#include "game/collection/ui/PopupCostumeAbility.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/ItemRankAddAbility.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/widgets/Localized.h"

REGISTER_COMPONENT(PopupCostumeAbility);

namespace {

// An ability of this type is never summed: AddAbility keeps one entry per costume with that
// costume's idx, and DrawCostumeBuff gives those entries no row. They can still be read through
// Abilities().
constexpr int kDoubleStaffValue = 101;

}  // namespace

void PopupCostumeAbility::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("TotalBasicBuff", TotalBasicBuff);
    fields.Link("AddAbilityRoot", AddAbilityRoot);
    fields.Link("AddAbilityObj", AddAbilityObj);
    fields.Link("NoAddAbilityObj", NoAddAbilityObj);
    fields.Link("obj_CostumeLock", obj_CostumeLock);
    fields.Link("text_CostumeValue", text_CostumeValue);
    fields.Link("obj_SkinLock", obj_SkinLock);
    fields.Link("text_SkinValue", text_SkinValue);
    fields.Link("text_SkinCount", text_SkinCount);
    fields.Link("obj_SkinOpenActive", obj_SkinOpenActive);
    fields.Link("obj_PetLock", obj_PetLock);
    fields.Link("text_PetValue", text_PetValue);
    fields.Link("text_PetCount", text_PetCount);
    fields.OptionalLink("text_PetSkillInfo", text_PetSkillInfo);
    fields.Link("obj_PetOpenActive", obj_PetOpenActive);
}

void PopupCostumeAbility::OnShowBefore() {
    UIBase::OnShowBefore();
    obj_SkinOpenActive->Refresh();
    obj_PetOpenActive->Refresh();
}

void PopupCostumeAbility::SetUserCostume() {
    costumes.clear();
    const UserDataSystem& user = GameRoot::UserData();
    for (const int id : user.EquipCostumes.Items()) {
        if (const auto costume = user.FindCostume(id)) costumes.push_back(costume);
    }
    DrawCostumeBuff();
}

// Null entries in the invite list are skipped. When no helper has this index the costume list
// stays empty, and the popup is still redrawn so that nothing of an earlier costume set remains.
void PopupCostumeAbility::SetHelperCostume(int helperIdx) {
    costumes.clear();
    const auto& invited = GameRoot::UserData().HelperData.InviteList;
    const auto helper =
        std::ranges::find_if(invited, [helperIdx](const auto& entry) { return entry && entry->Index == helperIdx; });
    if (helper != invited.end()) costumes = ProjectUtility::FirstOfEachPart((*helper)->EquipCostumes);
    DrawCostumeBuff();
}

void PopupCostumeAbility::DrawCostumeBuff() {
    addAbilities.clear();
    auto rows = AddAbilityRoot->GetAllInChildren<ItemRankAddAbility>(Search::IncludeInactive);
    // The template may lie under the same root. It must not count as a row, or it would be filled
    // and shown itself and later clones would copy its contents.
    std::erase_if(rows, [this](ItemRankAddAbility* row) { return &row->Object() == AddAbilityObj.Get(); });
    for (ItemRankAddAbility* row : rows) row->Object().SetActive(false);
    for (const auto& costume : costumes) {
        for (int k = 0; k < 4; ++k) {
            // An ability is filed under the grade that opens it, not under the costume's own
            // grade. With opening grades of, say, 2 and 4, a costume of grade 3 adds the first and
            // skips the second.
            const int opens = CostumeLook::kAbilityGrades[k];
            if (costume->CostumeGrade < opens) continue;
            if (const auto ability = CostumeLook::Ability(costume->CostumeIdx, k))
                AddAbility(opens, ability->first, ability->second, costume->Idx);
        }
    }
    // Highest grade first; the stable sort leaves entries of equal grade in the order in which the
    // costumes added them.
    std::ranges::stable_sort(addAbilities, [](const AddAbilityInfo& a, const AddAbilityInfo& b) {
        return static_cast<int>(a.grade) > static_cast<int>(b.grade);
    });
    // There is at least one row per entry, so the index below cannot run past the end even though
    // some entries are skipped. Clones stay under the root and are found again by the next draw.
    while (rows.size() < addAbilities.size()) {
        SceneObject& made = AddAbilityObj->Clone(AddAbilityRoot.Get());
        made.SetActive(false);
        rows.push_back(made.Get<ItemRankAddAbility>());
    }
    std::size_t next = 0;
    for (const AddAbilityInfo& entry : addAbilities) {
        if (entry.type == kDoubleStaffValue) continue;
        ItemRankAddAbility& row = *rows[next++];
        row.Set(entry.targetIdx, static_cast<int>(entry.grade), entry.type, entry.value, ItemRankAddAbility::kNoButtons,
                false, true);
        row.Object().SetActive(true);
    }
    const UserDataSystem& user = GameRoot::UserData();
    const int costumeValue = ProjectUtility::GetCostumeBuffValue(true);
    text_CostumeValue->Object().SetActive(costumeValue > 0);
    obj_CostumeLock->SetActive(costumeValue < 1);
    text_CostumeValue->SetText(LocalizeExtention::GetString("str_ability_revenue") + " <color=#009A04>+" +
                               ProjectUtility::GetThousandCommaText(costumeValue) + "%</color>");
    const int skinValue = user.StaffSkinData.GetSkinTotalValue();
    text_SkinValue->Object().SetActive(skinValue > 0);
    obj_SkinLock->SetActive(skinValue < 1);
    text_SkinValue->SetText(LocalizeExtention::GetFormat("str_popup_cashireabilityinfo_totalrevenue_2",
                                                         ProjectUtility::GetThousandCommaText(skinValue)));
    SetSkinCountText();
    const int petValue = user.petTotalValue();
    text_PetValue->Object().SetActive(petValue > 0);
    obj_PetLock->SetActive(petValue < 1);
    text_PetValue->SetText(LocalizeExtention::GetFormat("str_popup_petabilityinfo_totalrevenue_2",
                                                        ProjectUtility::GetThousandCommaText(petValue)));
    SetPetCountText();
    NoAddAbilityObj->SetActive(addAbilities.empty());
    SetTotalBuffValue();
}

// Sums entries of the same grade and type: values 5 and 8 at one grade become a single 13, while
// the same type at another grade keeps its own entry. Summed entries carry -1 as target, since
// they may stem from several costumes.
void PopupCostumeAbility::AddAbility(int grade, int type, int value, int itemIdx) {
    const auto band = static_cast<Config::CostumeGrade>(grade);
    if (type != kDoubleStaffValue) {
        for (AddAbilityInfo& entry : addAbilities) {
            if (entry.grade != band || entry.type != type) continue;
            entry.value += value;
            return;
        }
    }
    addAbilities.push_back({band, type, value, type == kDoubleStaffValue ? itemIdx : -1});
}

// The count is one more than the saved list, so an empty list reads as 1 and three saved skins as
// 4.
void PopupCostumeAbility::SetSkinCountText() {
    const auto& skins = GameRoot::UserData().StaffSkinData.listSkinData;
    text_SkinCount->SetText(Format("{0}/{1}", static_cast<int>(skins.size()) + 1,
                                   static_cast<int>(Morvasta::StaffSkin::DataList().size())));
}

// PetData also holds pets at level 0, which still wait to be unlocked, so its size would count too
// many.
void PopupCostumeAbility::SetPetCountText() {
    int unlocked = 0;
    for (const auto& pet : GameRoot::UserData().PetData) {
        if (pet->level.Value() > 0) ++unlocked;
    }
    text_PetCount->SetText(Format("{0}/{1}", unlocked, static_cast<int>(Morvasta::PetInfo::DataList().size())));
}

void PopupCostumeAbility::SetTotalBuffValue() {
    TotalBasicBuff->SetText(CostumeLook::ValueText(ProjectUtility::GetCostumeBuffValue(false)));
}
