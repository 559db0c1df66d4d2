/*
 * Keeps the list of bonuses, ends the timed ones and folds the rest into the numbers that the
 * restaurant asks for. AddBuff brings each new value into its stored form once, so the queries can
 * combine values without knowing their table scale. The queries form two families: GetValue and
 * GetValueTarget go through Fold, which multiplies some types, while GetBuffValue adds and has
 * start values of its own. The composed queries further down mix both, so a change to a type's
 * form, start or folding reaches them too.
 */
#include "game/progression/BuffSystem.h"

#include <cmath>

#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"

namespace {

using BuffType = BuffSystem::BuffType;
using BuffTarget = BuffSystem::BuffTarget;

/// How `AddBuff` keeps a value of this type: divided by 100, and on a target of its own.
struct StoredForm {
    bool percent = false;
    // Unset means that the entry keeps the target its caller named.
    std::optional<BuffTarget> target;
};

// The one place that decides a type's scale and target. A CostomerPrice of 15 is stored as 0.15 on
// SlotGroupAll, whereas an AllStaffCriticalRatio of 15 stays 15. Types not listed keep both value
// and target as given, so their callers must scale them beforehand.
StoredForm FormOf(BuffType type) {
    switch (type) {
        case BuffType::DoubleStaffObjectValue: return {false, BuffTarget::AllStaff};
        case BuffType::AllStaffProductSpeed:
        case BuffType::AllStaffMoveSpeed: return {true, BuffTarget::AllStaff};
        case BuffType::AllStaffCriticalRatio: return {false, BuffTarget::AllStaff};
        case BuffType::TipCritical: return {false, BuffTarget::None};
        case BuffType::CostomerPrice:
        case BuffType::DecreaseSlotUpgradePrice: return {true, BuffTarget::SlotGroupAll};
        case BuffType::CasierProductSpeed:
        case BuffType::CasierMoveSpeed: return {true, BuffTarget::Cashier};
        case BuffType::ChefProductSpeed:
        case BuffType::ChefMoveSpeed: return {true, BuffTarget::Chef};
        case BuffType::MyStaffDirectProduct: return {false, BuffTarget::MyStaff};
        case BuffType::StageUpgradePrice: return {true, BuffTarget::None};
        case BuffType::MyStaffProductSpeed:
        case BuffType::MyStaffMoveSpeed: return {true, BuffTarget::MyStaff};
        case BuffType::MyStaffCriticalRatio: return {false, BuffTarget::MyStaff};
        case BuffType::RapidDoubleObjectValue:
        case BuffType::RapidMoveSpeed:
        case BuffType::RapidProductSpeed: return {true, BuffTarget::RapidCat};
        default: return {};
    }
}

/// What the queries start from when nothing matches: 1 for a factor, 0 for a sum.
float GenericStart(BuffType type) {
    return type == BuffType::FacilityObjectValue || type == BuffType::StaffObjectValue || type == BuffType::Boost
               ? 1.0f
               : 0.0f;
}

// Start values for GetBuffValue, which differ from those above: Boost starts at 0 here and at 1
// there, so the two families give different results for the same entries.
float BuffValueStart(BuffType type) {
    return type == BuffType::StaffObjectValue || type == BuffType::DoubleStaffObjectValue ||
                   type == BuffType::TotalValueMultifly || type == BuffType::RapidDoubleObjectValue
               ? 1.0f
               : 0.0f;
}

// Types whose values are whole factors. Boosts of 2 and 3 fold to 6, where a sum would give 5.
bool FoldsByProduct(BuffType type) {
    return type == BuffType::FacilityObjectValue || type == BuffType::Boost;
}

// Whole seconds, rounded toward zero, so an end that passed 0.4 seconds ago still counts as 0. The
// limits are checked before the cast, because converting a double outside the range of int is
// undefined.
int SecondsUntil(DateTime end, DateTime now) {
    const double seconds = std::trunc((end - now).TotalSeconds());
    if (seconds >= 2147483647.0) return 2147483647;
    if (seconds <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(seconds);
}

}  // namespace

// RemainTime stays at 0 here. AddBuff sets it for entries that count down in play, and
// UpdateOneSeconds works it out for those that follow the clock.
BuffSystem::BuffInfo::BuffInfo(int buffIdx, ::BuffSystem::BuffType buffType, BuffTarget target, int tidx, float value,
                               bool infinity, DateTime endTime, bool useOnStateUpdate)
    : BuffIdx(buffIdx),
      BuffType(buffType),
      TargetType(target),
      TargetIdx(tidx),
      Value(value),
      Infinity(infinity),
      EndTime(endTime),
      UseOnStateUpdate(useOnStateUpdate) {}

// An entry is recognised by source, key, target and type together. A recognised one keeps its
// value, even if the call brings another, so a caller that wants a new value has to remove the
// entry first. With an endtime of 0 the call then changes nothing.
void BuffSystem::AddBuff(BuffType buffType, int buffIdx, float multiValue, BuffTarget buffTarget, int targetIdx,
                         std::int64_t endtime, bool useOnStateUpdate) {
    const DateTime now = TimeSystem::GetCurTime();
    // The look-up compares the target that the caller names, before it is replaced by the type's own.
    for (const BuffPtr& buff : buffInfos) {
        if (buff->BuffIdx != buffIdx || buff->TargetIdx != targetIdx || buff->TargetType != buffTarget ||
            buff->BuffType != buffType)
            continue;
        // The end is set anew from now, not prolonged: a clock entry with 20 seconds left that is
        // added again for 60 has 60 left, not 80.
        if (endtime != 0) buff->SetEndTime(now + TimeSpan::FromSeconds(static_cast<double>(endtime)));
        return;
    }
    const StoredForm form = FormOf(buffType);
    const float value = form.percent ? multiValue / 100.0f : multiValue;
    auto buff = std::make_shared<BuffInfo>(buffIdx, buffType, form.target.value_or(buffTarget), targetIdx, value,
                                           endtime == 0, DateTime::MinValue(), useOnStateUpdate);
    if (endtime != 0) {
        // For these entries RemainTime is the real counter, and UpdateOneSeconds derives the end
        // time from it.
        if (useOnStateUpdate) buff->RemainTime = endtime;
        buff->SetEndTime(now + TimeSpan::FromSeconds(static_cast<double>(endtime)));
    }
    buffInfos.Add(std::move(buff));
}

// Stops after the first match, so the index that RemoveAt shifts is not used again. Further
// entries with the same source and key stay in the list.
void BuffSystem::RemoveBuff(int buffIdx, int targetIdx) {
    for (int i = 0; i < buffInfos.Count(); ++i) {
        if (buffInfos[i]->BuffIdx == buffIdx && buffInfos[i]->TargetIdx == targetIdx) {
            buffInfos.RemoveAt(i);
            return;
        }
    }
}

void BuffSystem::RemoveBuffFind(int buffIdx, int targetIdx) {
    RemoveWhere(buffIdx, targetIdx);
}

// One costume can own several entries under the same source and key, and all of them go. Walking
// backwards keeps the indices still to be visited valid after each removal.
void BuffSystem::RemoveWhere(int buffIdx, int targetIdx) {
    for (int i = buffInfos.Count() - 1; i >= 0; --i) {
        if (buffInfos[i]->BuffIdx == buffIdx && buffInfos[i]->TargetIdx == targetIdx) buffInfos.RemoveAt(i);
    }
}

// Ignores the key, which suits sources that are dropped or rebuilt as a whole.
void BuffSystem::RemoveAllOf(int buffIdx) {
    for (int i = buffInfos.Count() - 1; i >= 0; --i) {
        if (buffInfos[i]->BuffIdx == buffIdx) buffInfos.RemoveAt(i);
    }
}

bool BuffSystem::HasBuff(int buffIdx, int targetIdx) const {
    return std::ranges::any_of(buffInfos,
                               [&](const BuffPtr& b) { return b->BuffIdx == buffIdx && b->TargetIdx == targetIdx; });
}

bool BuffSystem::HasBuff(BuffType type, BuffTarget target) const {
    return std::ranges::any_of(buffInfos,
                               [&](const BuffPtr& b) { return b->BuffType == type && b->TargetType == target; });
}

bool BuffSystem::IsMultiple(BuffType type) {
    return FoldsByProduct(type);
}

// Has to run once a second, because each call takes one second off the entries that count down in
// play. Entries without an end are passed over.
void BuffSystem::UpdateOneSeconds() {
    const DateTime now = TimeSystem::GetCurTime();
    const GameType mode = GameRoot::CurGameType();
    std::vector<BuffPtr> ended;
    for (const BuffPtr& buff : buffInfos) {
        if (buff->Infinity) continue;
        if (buff->UseOnStateUpdate) {
            // While loading, and in modes other than Main and Event, the counter stands still.
            if (GameRoot::IsLoading()) continue;
            if (mode == GameType::Main || mode == GameType::Event) {
                buff->RemainTime = buff->RemainTime.Value() - 1;
                // The end moves along with the counter, so time spent outside play does not bring
                // it nearer.
                buff->SetEndTime(now + TimeSpan::FromSeconds(static_cast<double>(buff->RemainTime.Value())));
            }
        } else {
            buff->RemainTime = SecondsUntil(buff->EndTime, now);
        }
        // The entry goes below 0, not at 0: a counter of 3 runs through 2, 1 and 0 and is dropped
        // on the fourth call.
        if (buff->RemainTime.Value() < 0) ended.push_back(buff);
    }
    // Removal waits until the walk is over, since changing the list inside the loop would disturb
    // its iteration.
    for (const BuffPtr& buff : ended) buffInfos.Remove(buff);
}

// Combines the entries of one type that pass the filter, by product or by sum as the type demands.
// StaffObjectValue entries of 0.5 and 0.25 give 1.75 from a start of 1. With no match the start
// itself comes back, so a factor stays neutral.
template <class Filter>
float BuffSystem::Fold(BuffType type, Filter filter, float start) const {
    float result = start;
    for (const BuffPtr& buff : buffInfos) {
        if (buff->BuffType != type || !filter(*buff)) continue;
        result = FoldsByProduct(type) ? result * buff->Value : result + buff->Value;
    }
    return result;
}

float BuffSystem::GetValue(BuffType bft, BuffIdx bi) const {
    return Fold(
        bft, [bi](const BuffInfo& b) { return b.BuffIdx == bi; }, GenericStart(bft));
}

float BuffSystem::GetValue(BuffType bft, BuffTarget bt) const {
    return Fold(
        bft, [bt](const BuffInfo& b) { return b.TargetType == bt; }, GenericStart(bft));
}

// Needs an exact key. Entries stored with -1 are found by asking for -1 and are not mixed into the
// result for another index.
float BuffSystem::GetValueTarget(BuffType bft, BuffTarget bt, int idx) const {
    return Fold(
        bft, [bt, idx](const BuffInfo& b) { return b.TargetType == bt && b.TargetIdx == idx; }, GenericStart(bft));
}

// Restricting the source separates bonuses that share a type and target, such as MyStaffMoveSpeed
// from the player's costumes and from the helper's.
float BuffSystem::GetBuffValue(BuffIdx idx, BuffType bft, BuffTarget bt) const {
    float result = BuffValueStart(bft);
    for (const BuffPtr& buff : buffInfos) {
        if (buff->BuffIdx != idx || buff->BuffType != bft || buff->TargetType != bt) continue;
        // Of the revenue multipliers only the newest counts.
        result = bft == BuffType::TotalValueMultifly ? 1.0f + buff->Value : result + buff->Value;
    }
    return result;
}

float BuffSystem::GetBuffValue(BuffType bft, BuffTarget bt) const {
    float result = BuffValueStart(bft);
    bool matched = false;
    for (const BuffPtr& buff : buffInfos) {
        if (buff->BuffType != bft || buff->TargetType != bt) continue;
        matched = true;
        // Each match overwrites the one before: stored values of 0.5 and then 1 give 2, not 2.5.
        result = bft == BuffType::TotalValueMultifly ? 1.0f + buff->Value : result + buff->Value;
    }
    // GetValueForAllStaff adds this result to the staff value. Without a double in force the start
    // of 1 would raise that sum by a whole unit, so it must be 0.
    if (!matched && (bft == BuffType::DoubleStaffObjectValue || bft == BuffType::RapidDoubleObjectValue)) return 0;
    return result;
}

// Returns 0 when nothing matches, for product types as well. The first factor therefore turns the
// 0 into 1 before multiplying: 2 and 3 go from 0 to 2 to 6. With allInfluence the key is ignored.
float BuffSystem::GetValueByBuffType(BuffType type, int targetIdx, bool allInfluence) const {
    float result = 0;
    for (const BuffPtr& buff : buffInfos) {
        if (buff->BuffType != type || (!allInfluence && buff->TargetIdx != targetIdx)) continue;
        result = FoldsByProduct(type) ? (result == 0 ? 1.0f : result) * buff->Value : result + buff->Value;
    }
    return result;
}

// The parts are added, and the revenue multiplier applies to their sum. A costume worth 2.5 makes
// the first part 3.5; its top-grade double makes the second 3.5 as well, so together they are 7.
// With a skin total of 10 and a pet total of 20 the sum is 7.3, and a multiplier of 2 gives 14.6.
float BuffSystem::GetValueForAllStaff(bool isHelper, bool isEventStaff) const {
    const UserDataSystem& user = GameRoot::UserData();
    const float a = GetBuffValue(BuffType::StaffObjectValue, BuffTarget::AllStaff);
    const float b = GetBuffValue(BuffType::DoubleStaffObjectValue, BuffTarget::AllStaff);
    // The query starts at 1, which the first part already contributes, so it is taken off again
    // and just the helper's own bonus remains.
    const float c = isHelper ? GetBuffValue(Helper, BuffType::StaffObjectValue, BuffTarget::Helper) - 1.0f : 0.0f;
    const float d =
        isEventStaff ? GetBuffValue(RapidCat, BuffType::RapidDoubleObjectValue, BuffTarget::RapidCat) - 1.0f : 0.0f;
    const float e = static_cast<float>(user.StaffSkinData.GetSkinTotalValue()) / 100.0f;
    const float f = static_cast<float>(user.petTotalValue()) / 100.0f;
    return GetBuffValue(BuffType::TotalValueMultifly, BuffTarget::SlotGroupAll) * (a + b + c + d + e + f);
}

// The result is the same for every machine, as the index is not used. The price bonus is added to
// the boost, not multiplied: a boost of 2 and a stored 0.15 give 2.15, and without a boost it is
// 1.15.
float BuffSystem::GetValueForSlotIdx(int) const {
    return GetValue(BuffType::Boost, BuffTarget::SlotGroupAll) +
           GetBuffValue(BuffType::CostomerPrice, BuffTarget::SlotGroupAll);
}

float BuffSystem::GetValueForSlotUpgrade() const {
    return GetBuffValue(BuffType::DecreaseSlotUpgradePrice, BuffTarget::SlotGroupAll);
}

// Returns a sum of shares without a base of 1, so no bonus means 0. Stored shares of 0.1 for
// chefs, 0.05 for all staff and 0.2 from the player's costumes give 0.35. Staff types other than
// Cashier count as chefs, and isSelf takes precedence over isHelper.
float BuffSystem::GetValueForStaffSpeed(Config::StaffType staffType, bool isSelf, bool isHelper) const {
    const float own = staffType == Config::StaffType::Cashier
                          ? GetBuffValue(BuffType::CasierMoveSpeed, BuffTarget::Cashier)
                          : GetBuffValue(BuffType::ChefMoveSpeed, BuffTarget::Chef);
    float extra = 0;
    if (isSelf)
        extra = GetBuffValue(Costume, BuffType::MyStaffMoveSpeed, BuffTarget::MyStaff);
    else if (isHelper)
        extra = GetBuffValue(Helper, BuffType::MyStaffMoveSpeed, BuffTarget::MyStaff);
    return own + GetBuffValue(BuffType::AllStaffMoveSpeed, BuffTarget::AllStaff) + extra;
}

// Unlike the move speed, this includes the base of 1, and pets count for the player: 0.2 for
// chefs, 0.1 for all staff, 0.15 from costumes and 0.05 from a pet give 1.5.
float BuffSystem::GetValueForStaffProductionTime(Config::StaffType staffType, bool isSelf, bool isHelper) const {
    const float own = staffType == Config::StaffType::Cashier
                          ? GetBuffValue(BuffType::CasierProductSpeed, BuffTarget::Cashier)
                          : GetBuffValue(BuffType::ChefProductSpeed, BuffTarget::Chef);
    float result = own + 1.0f + GetBuffValue(BuffType::AllStaffProductSpeed, BuffTarget::AllStaff);
    if (isSelf) {
        result = result + GetBuffValue(Costume, BuffType::MyStaffProductSpeed, BuffTarget::MyStaff) +
                 GetBuffValue(Pet, BuffType::MyStaffProductSpeed, BuffTarget::MyStaff);
    } else if (isHelper) {
        result = result + GetBuffValue(Helper, BuffType::MyStaffProductSpeed, BuffTarget::MyStaff);
    }
    return result;
}

// Counts the boost entries stored with key -1, as UpdateBoostBuff adds them; without one the
// factor is 1.
float BuffSystem::GetValueForTip() const {
    return GetValueTarget(BuffType::Boost, BuffTarget::SlotGroupAll, -1);
}

// ProductSpeed is summed from 0 and stored unscaled, so a machine without a bonus of its own gets
// 0.
float BuffSystem::GetSpeedValueByFacilityIdx(int facilityIdx) const {
    return GetValueTarget(BuffType::ProductSpeed, BuffTarget::SlotGroup, facilityIdx);
}

// Reports presence, not size. A discount from a source other than these three leaves all flags
// false.
std::array<bool, 3> BuffSystem::GetStageUpgradeValueType() const {
    std::array<bool, 3> sources{};
    for (const BuffPtr& buff : buffInfos) {
        if (buff->BuffType != BuffType::StageUpgradePrice) continue;
        if (buff->BuffIdx == Costume) sources[0] = true;
        if (buff->BuffIdx == Helper) sources[1] = true;
        if (buff->BuffIdx == Pet) sources[2] = true;
    }
    return sources;
}
