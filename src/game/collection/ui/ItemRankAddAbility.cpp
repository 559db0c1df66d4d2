/*
 * Draws a row for one special ability of a costume, open or locked, and builds its wording. Both
 * `Set` overloads store the target grade first, then write the text, and let `ShowLock` switch the
 * lock parts and fit the text's width. A positive `diff` means that the ability is still locked.
 * For an owned costume, a tap on a locked row opens the rank-up popup, whose callback runs through
 * `Refresh` to the row's owner.
 */
#include "game/collection/ui/ItemRankAddAbility.h"

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/CostumeGradePopups.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(ItemRankAddAbility);

namespace {

constexpr int kDoubleStaffValue = 101;
constexpr int kRare = 3;
constexpr int kEpic = 4;

}  // namespace

// Most abilities put only their value into the text. Ability 101 also names the costume and shows
// twice its buff: a value of 200 with a buff of 1500 gives 200 / 100 = 2 and 2 * 1500 = 3000. The
// division drops any remainder. A missing costume row gives an empty name, a missing upgrade row a
// buff of 0.
std::string CostumeLook::AbilityText(int ability, int value, int costumeIdx, int grade, int level) {
    const std::string key = Format("str_name_special_ability{0}", ability);
    if (ability != kDoubleStaffValue) return LocalizeExtention::GetFormat(key, value);
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(grade, level);
    const std::string name = row ? LocalizeExtention::GetString(row->name) : std::string();
    return LocalizeExtention::GetFormat(key, name, value / 100,
                                        ProjectUtility::GetThousandCommaText(entry ? 2 * entry->BuffValue : 0));
}

void ItemRankAddAbility::Describe(Fields& fields) {
    fields.Link("GradeBG", GradeBG);
    fields.OptionalLink("GradeInnerBG", GradeInnerBG);
    fields.Link("LockObj", LockObj);
    fields.OptionalLink("LockBg", LockBg);
    fields.Link("DescText", DescText);
    fields.Link("Btn", Btn);
    fields.Link("plusBtnObj", plusBtnObj);
    fields.Link("infoBtnObj", infoBtnObj);
    fields.OptionalLink("GradeText", GradeText);
}

void ItemRankAddAbility::OnCreate() {
    Btn->onClick.Add(this, &ItemRankAddAbility::OnClickBtn);
}

// Reads `targetGrade` for the lock text, so that has to be set before this call. The button exists
// only while locked; an open row takes no taps.
void ItemRankAddAbility::ShowLock(bool locked) {
    Btn->Object().SetActive(locked);
    LockObj->SetActive(locked);
    if (LockBg) LockBg->SetActive(locked);
    FitDescription(locked);
    if (GradeText)
        GradeText->SetText(
            LocalizeExtention::GetFormat("str_costume_ability_locked", CostumeLook::GradeName(targetGrade)));
}

void ItemRankAddAbility::FitDescription(bool locked) {
    SceneObject& text = DescText->Object();
    // The right edge is remembered once, before the first change. Read again later, it could be
    // the widened edge of an open row, and the text would run under the lock.
    if (!descBesideLock) descBesideLock = text.OffsetMax();
    const Vec2 start = text.OffsetMin();
    // Open, the text ends as far from the row's end as it starts from its beginning.
    text.SetOffsets(start, locked ? *descBesideLock : Vec2(-start.x, descBesideLock->y));
}

void ItemRankAddAbility::Set(int item, int grade, int ability, int value, int diff, bool applyColor,
                             bool sumPetAbility) {
    itemIdx = item;
    targetGrade = grade;
    diffGrade = diff;
    const auto band = static_cast<Config::CostumeGrade>(grade);
    // Without `applyColor` the row keeps the colours it already has.
    if (applyColor) {
        GradeBG->color = Config::GetGradeImageColor(band, "Costume_Ability_Frame");
        if (GradeInnerBG) GradeInnerBG->color = Config::GetGradeImageColor(band, "Costume_Ability_Inner");
        DescText->color = Config::GetGradeTextColor(band, "Costume_Ability");
    }
    const auto record = GameRoot::UserData().FindCostume(item);
    // The pet's share is added before the text is built, so the row shows the sum.
    if (sumPetAbility) value += GetPetAbility(ability);
    // An item that is not owned is described with costume -1, the row's own grade and level 1.
    DescText->SetText(CostumeLook::AbilityText(ability, value, record ? record->CostumeIdx : -1,
                                               record ? record->CostumeGrade : grade,
                                               record ? record->CostumeLevel : 1));
    ShowLock(diff > 0);
    bool plus = false;
    bool info = false;
    // `kNoButtons` leaves both badges off at any grade. Otherwise grade 4 shows the plus at a
    // `diff` of 1 and the info from 2 on, grade 3 shows the plus at any positive `diff`, and other
    // grades show the info, so grade 7 at 1 gives the info.
    if (diff != kNoButtons) {
        if (grade == kEpic) {
            plus = diff == 1;
            info = diff > 1;
        } else if (grade == kRare) {
            plus = diff > 0;
        } else {
            info = diff > 0;
        }
    }
    plusBtnObj->SetActive(plus);
    infoBtnObj->SetActive(info);
    // Turned on again because the other overload turns it off on a row that may be reused.
    Btn->SetInteractable(true);
}

// Shows an ability from bare values and stores no item, so the button is made inert: the popup
// would otherwise open with whatever item the row held before.
void ItemRankAddAbility::Set(int costumeIdx, int costumegrade, int costumelevel, int grade, int ability, int value,
                             int diff) {
    targetGrade = grade;
    diffGrade = diff;
    // Colours go by the named grade, so grade 5 uses the same key as Epic.
    const std::string key = "CostumeBg_" + std::string(EnumName(CostumeLook::Band(grade)));
    GradeBG->color = Config::GetImageColor(key);
    DescText->color = Config::GetTextColor(key);
    DescText->SetText(CostumeLook::AbilityText(ability, value, costumeIdx, costumegrade, costumelevel));
    ShowLock(diff > 0);
    plusBtnObj->SetActive(false);
    infoBtnObj->SetActive(false);
    Btn->SetInteractable(false);
}

// Counts only the first equipped pet, and only when its skill gives this very buff type. No pet,
// or a missing pet or skill row, adds 0.
int ItemRankAddAbility::GetPetAbility(int buffType) {
    const UserDataSystem& user = GameRoot::UserData();
    if (buffType < 0 || user.EquipPets.IsEmpty()) return 0;
    const auto pet = Morvasta::PetInfo::GetData(user.EquipPets[0]);
    if (!pet) return 0;
    const auto skill = Morvasta::PetSkill::GetData(pet->skill_idx);
    return skill && skill->buff_type == buffType ? skill->buff_value : 0;
}

void ItemRankAddAbility::OnClickBtn() {
    // An ability that is already open has no grade left to reach, so no popup opens.
    if (diffGrade <= 0) return;
    GameRoot::UISystem().OpenUI<PopupCostumeRankUp>(
        {this, [this](PopupCostumeRankUp& popup) {
             popup.Init(itemIdx, targetGrade, diffGrade, {this, &ItemRankAddAbility::Refresh});
         }});
}

void ItemRankAddAbility::Refresh() {
    if (refreshAction) refreshAction();
}

// Replaces only the text, so it has to follow `Set`, which would write over it.
void ItemRankAddAbility::SetCustomDesc() {
    DescText->SetText(LocalizeExtention::GetString("str_starter_special_ability"));
}
