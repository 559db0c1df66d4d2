/*
 * Turns the player's state and the design tables into entries of the buff list, and keeps them in
 * step through subscriptions. Create empties the list, adds the current bonuses and hooks their
 * changes, with a shorter variant for the daily adventure. Entries carry the BuffIdx of their
 * source, and those of costumes and pets also a key, so that a change can take back what was added
 * before. Scaling by type is left to AddBuff. It keeps the old value of an entry that it
 * recognises, so the refreshes of boost, rapid cats and pets remove before they add.
 */
#include "core/Format.h"
#include "core/Log.h"
#include "game/collection/CostumeRules.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/HelperSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"

namespace {

using BuffType = BuffSystem::BuffType;
using BuffTarget = BuffSystem::BuffTarget;

/// From which grade each of a costume's four special abilities counts.
constexpr int kSpecialAbilityGrades[] = {3, 4, 7, 11};

}  // namespace

void BuffSystem::Create() {
    // Both lists go first: leftover entries would stand beside the rebuilt ones, and old
    // subscriptions would run their handlers a second time.
    buffInfos.Clear();
    disposables.Clear();
    if (GameRoot::CurGameType() == GameType::DailyAdventure) {
        Create_DailyAdventure();
        return;
    }
    UserDataSystem& user = GameRoot::UserData();
    ::BoostSystem& boost = GameRoot::BoostSystem();
    // The handlers take no value. UpdateBoostBuff reads the whole boost state anew, so it does not
    // matter which input changed.
    boost.IsBoost.Subscribe(disposables, [this] { UpdateBoostBuff(); });
    boost.BoostIncreamentValue.Subscribe(disposables, [this] { UpdateBoostBuff(); });
    for (const auto& token : user.BoostTokenData) {
        // The token's number is copied into the handler and its row is looked up at the moment of
        // the change. Tokens whose row has another buff type leave the boost entry alone.
        token->TokenBoostOn.Subscribe(disposables, [this, idx = token->TokenIdx] {
            const auto row = Morvasta::TreatList::GetData(idx);
            if (row && row->buff_type == static_cast<int>(BuffType::Boost)) UpdateBoostBuff();
        });
    }
    boost.multiRevenue.Subscribe(disposables, [this] { UpdateBoostBuff(); });
    GameRoot::TreatSystem().ApplyTreatBuff();

    user.EquipCostumes.removed.Add(disposables, [this](int idx) { RemoveCostumeBuff(idx); });
    user.EquipCostumes.added.Add(disposables, [this](int idx) { AddCostumeBuff(idx); });
    for (const int idx : user.EquipCostumes) AddCostumeBuff(idx);

    user.HelperData.InviteHelperProperty.Subscribe(disposables, [this](int idx) { ReAddHelperBuff(idx); });

    user.userEventData->EventStaffs.added.Add(disposables, [this] {
        // The number of event staffs decides which table rows apply, so a newcomer rebuilds the
        // whole set instead of adding one entry.
        RemoveRapidCatBuff();
        AddRapidCatBuff();
    });
    RemoveRapidCatBuff();
    AddRapidCatBuff();

    AddBuff(BuffType::CustomerSpeed, AbilityCustomerSpeed,
            GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::CustomerSpeed),
            BuffTarget::AllCostumer, -1, 0, false);

    user.EquipPets.added.Add(disposables, [this](int idx) { AddPetPassiveBuff(idx); });
    user.EquipPets.removed.Add(disposables, [this](int idx) { RemovePetBuff(idx); });
    UpdatePetBuff();
}

// Relies on Create having cleared the list and the subscriptions. Helper changes, event staffs and
// the customer speed ability are not hooked up here, and the boost entry follows multiRevenue
// alone.
void BuffSystem::Create_DailyAdventure() {
    UserDataSystem& user = GameRoot::UserData();
    user.EquipCostumes.removed.Add(disposables, [this](int idx) { RemoveCostumeBuff(idx); });
    user.EquipCostumes.added.Add(disposables, [this](int idx) { AddCostumeBuff(idx); });
    GameRoot::BoostSystem().multiRevenue.Subscribe(disposables, [this] { UpdateBoostBuff(); });
    for (const int idx : user.EquipCostumes) AddCostumeBuff(idx);
    RemoveRapidCatBuff();
    // In this mode the handler adds nothing, because AddPetPassiveBuff returns at once.
    user.EquipPets.added.Add(disposables, [this](int idx) { AddPetPassiveBuff(idx); });
    user.EquipPets.removed.Add(disposables, [this](int idx) { RemovePetBuff(idx); });
}

// Boost is a single entry without an end. Several reasons at once do not stack: two tokens on
// together with IsBoost still give one entry, worth BoostIncreamentValue.
void BuffSystem::UpdateBoostBuff() {
    const ::BoostSystem& boost = GameRoot::BoostSystem();
    const auto& tokens = GameRoot::UserData().BoostTokenData;
    const auto tokensOn = std::ranges::count_if(tokens, [](const auto& token) { return token->TokenBoostOn.Value(); });
    // Without this removal AddBuff would find the entry and keep its former value.
    RemoveBuff(Boost, -1);
    if (tokensOn > 0 || boost.IsBoost.Value() || boost.multiRevenue.Value() >= 2) {
        AddBuff(BuffType::Boost, Boost, boost.BoostIncreamentValue.Value(), BuffTarget::SlotGroupAll, -1, 0, false);
    }
}

// Shared by the player's costumes and the helper's. The source tells the two apart in later
// queries, and targetIdx is the removal key: the item's number for the player, the costume's
// number for the helper. An unknown costume adds nothing. A missing upgrade row drops the staff
// value, while abilities with a value of their own still apply.
void BuffSystem::AddCostumeEntries(int source, int costumeIdx, int grade, int level, int targetIdx, bool isPlayer) {
    const auto row = Morvasta::CostumeInfo::GetData(costumeIdx);
    if (!row) return;
    const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(grade, level);
    // AddBuff does not scale StaffObjectValue, so the division happens here: a BuffValue of 250
    // becomes 2.5.
    const float staffValue = entry ? static_cast<float>(entry->BuffValue) / 100.0f : 0.0f;
    if (entry) {
        AddBuff(BuffType::StaffObjectValue, source, staffValue, isPlayer ? BuffTarget::AllStaff : BuffTarget::Helper,
                targetIdx, 0, false);
    }
    const std::pair<int, int> specials[] = {{row->special_ability1_type, row->special_ability1_value},
                                            {row->special_ability2_type, row->special_ability2_value},
                                            {row->special_ability3_type, row->special_ability3_value},
                                            {row->special_ability4_type, row->special_ability4_value}};
    for (int i = 0; i < 4; ++i) {
        // The grades rise, so the first one not reached ends the loop: grade 5 passes 3 and 4,
        // stops at 7 and yields two abilities.
        if (grade < kSpecialAbilityGrades[i]) break;
        const auto type = static_cast<BuffType>(specials[i].first);
        // The player's top-grade double is worth the costume's own staff value once more, for every cat.
        if (i == 3 && isPlayer && type == BuffType::DoubleStaffObjectValue) {
            if (entry) AddBuff(type, source, staffValue, BuffTarget::AllStaff, targetIdx, 0, false);
            continue;
        }
        // The table value goes in raw, because AddBuff divides the percent types itself. MyStaff
        // holds where the type has no target of its own; AllStaffMoveSpeed, for one, is stored on
        // AllStaff.
        AddBuff(type, source, static_cast<float>(specials[i].second), BuffTarget::MyStaff, targetIdx, 0, false);
    }
}

// The number is that of the player's item, not of the costume's table row. As the key of the
// entries it lets RemoveCostumeBuff take off one item and leave the others.
void BuffSystem::AddCostumeBuff(int itemIdx) {
    const auto costume = GameRoot::UserData().FindCostume(itemIdx);
    if (!costume) return;
    AddCostumeEntries(Costume, costume->CostumeIdx, costume->CostumeGrade, costume->CostumeLevel, itemIdx, true);
}

void BuffSystem::RemoveCostumeBuff(int itemIdx) {
    RemoveWhere(Costume, itemIdx);
}

// A number below 1 clears the helper's entries and signals the end. An unknown helper logs a
// warning and leaves the list as it is.
void BuffSystem::ReAddHelperBuff(int idx) {
    // An ended visit that waits for the player's decision works without its costumes' bonus.
    if (idx < 1 || GameRoot::HelperSystem().IsCheckContinue()) {
        RemoveHelperBuff();
        return;
    }
    const auto row = Morvasta::Helper::GetData(idx);
    const auto& invited = GameRoot::UserData().HelperData.InviteList;
    const auto entry = std::ranges::find_if(invited, [&](const auto& helper) { return helper->Index == idx; });
    if (!row || entry == invited.end()) {
        Log::Warning(Format("The invited helper {0} has no Helper row or list entry", idx));
        return;
    }
    for (const auto& costume : ProjectUtility::FirstOfEachPart((*entry)->EquipCostumes))
        AddHelperBuff(costume->CostumeIdx, costume->CostumeGrade, costume->CostumeLevel);
}

void BuffSystem::AddHelperBuff(int costumeIdx, int costumeGrade, int costumeLevel) {
    AddCostumeEntries(Helper, costumeIdx, costumeGrade, costumeLevel, costumeIdx, false);
}

// Clears by source, so the costumes need not be known any more. The signal fires after the
// removal, even when there was nothing to remove.
void BuffSystem::RemoveHelperBuff() {
    RemoveAllOf(Helper);
    helperEndCB();
}

// Rows apply cumulatively from key 1: three event staffs and a longer table put rows 1, 2 and 3 in
// force. A key without a row is skipped.
void BuffSystem::AddRapidCatBuff() {
    const auto& staffs = GameRoot::UserData().userEventData->EventStaffs;
    int count = std::min(staffs.Count(), static_cast<int>(Morvasta::RapidCat::DataList().size()));
    // A single special staff sets the count to 5, replacing the number worked out above rather
    // than adding to it.
    if (std::ranges::any_of(staffs, [](const auto& staff) { return staff->IsSpecialRapid; })) count = 5;
    for (int key = 1; key <= count; ++key) {
        const auto row = Morvasta::RapidCat::GetData(key);
        if (!row) continue;
        AddBuff(static_cast<BuffType>(row->ability_type), RapidCat, static_cast<float>(row->ability_value),
                BuffTarget::RapidCat, -1, 0, false);
    }
}

void BuffSystem::RemoveRapidCatBuff() {
    RemoveAllOf(RapidCat);
}

// The pet must be the player's and its skill must have type 1; otherwise nothing is added. The
// pet's number becomes the key that RemovePetBuff looks for.
void BuffSystem::AddPetPassiveBuff(int petIdx) {
    if (GameRoot::CurGameType() == GameType::DailyAdventure) return;
    if (!GameRoot::UserData().FindPet(petIdx)) return;
    const auto info = Morvasta::PetInfo::GetData(petIdx);
    if (!info) return;
    const auto skill = Morvasta::PetSkill::GetData(info->skill_idx);
    if (!skill || skill->skill_type != 1) return;
    AddBuff(static_cast<BuffType>(skill->buff_type), Pet, static_cast<float>(skill->buff_value),
            static_cast<BuffTarget>(skill->buff_tatget), petIdx, 0, false);
}

void BuffSystem::RemovePetBuff(int petIdx) {
    RemoveWhere(Pet, petIdx);
}

// Rebuilds the pet entries from the equipped pets, so it can be called again without doubling
// them.
void BuffSystem::UpdatePetBuff() {
    RemoveAllOf(Pet);
    for (const int idx : GameRoot::UserData().EquipPets) AddPetPassiveBuff(idx);
}
