#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "core/ReactiveList.h"
#include "core/Signal.h"
#include "game/data/ConfigEnums.h"

/// Every bonus in force in the restaurant, and the queries that turn them into multipliers, chances and discounts.
///
/// The list is never saved: `Create` rebuilds it from the player's state at start-up and on every change of stage,
/// mode or save, and its subscriptions then keep it in step until the next `Create`.
class BuffSystem : public Tracked {
public:
    /// Who added an entry; with the target index, this finds it again.
    enum BuffIdx {
        Boost = 20000,
        AbilityCustomerSpeed = 20001,
        Costume = 20002,
        Helper = 20003,
        RapidCat = 20004,
        Treat = 20005,
        Pet = 20006,
        Badge = 20007,
    };

    enum class BuffTarget {
        None = 0,
        SlotGroup = 1,  // one machine: the target index is its number
        SlotGroupAll = 2,
        AllCostumer = 3,
        MyStaff = 4,
        Cashier = 5,
        Chef = 6,
        AllStaff = 7,
        Helper = 8,
        RapidCat = 9,
        Pet = 10,
    };

    /// Kinds of bonus. The numbers come from the design tables.
    enum class BuffType {
        None = 0,
        FacilityObjectValue = 1,
        StaffObjectValue = 2,
        Boost = 3,
        ProductSpeed = 4,
        CustomerSpeed = 5,
        StaffSpeed = 6,
        DoubleStaffObjectValue = 101,
        TotalValueMultifly = 102,
        AllStaffProductSpeed = 201,
        AllStaffMoveSpeed = 202,
        AllStaffCriticalRatio = 203,
        TipCritical = 204,
        CostomerPrice = 205,
        DecreaseSlotUpgradePrice = 206,
        AllStaffCriticalPrice = 207,
        CasierProductSpeed = 301,
        ChefProductSpeed = 302,
        CasierMoveSpeed = 303,
        ChefMoveSpeed = 304,
        MyStaffDirectProduct = 305,
        StageUpgradePrice = 306,
        MyStaffProductSpeed = 401,
        MyStaffMoveSpeed = 402,
        MyStaffCriticalRatio = 403,
        RapidDoubleObjectValue = 501,
        RapidMoveSpeed = 502,
        RapidProductSpeed = 503,
        RapidDirectProduct = 504,
        RapidCriticalRapio = 505,
    };

    /// One bonus in force.
    struct BuffInfo {
        BuffInfo(int buffIdx, BuffType buffType, BuffTarget target, int tidx, float value, bool infinity,
                 DateTime endTime, bool useOnStateUpdate);
        void SetEndTime(DateTime time) { EndTime = time; }

        int BuffIdx = -1;
        ::BuffSystem::BuffType BuffType;
        BuffTarget TargetType;
        int TargetIdx = -1;  // one of the target, or the source's own key; -1 for all
        float Value;
        bool Infinity;  // no end
        DateTime EndTime;
        Reactive<std::int64_t> RemainTime{0};  // seconds left, for the timers
        bool UseOnStateUpdate;                 // counts down only while the restaurant is played
    };
    using BuffPtr = std::shared_ptr<BuffInfo>;

    // The list.
    const ReactiveList<BuffPtr>& BuffList() const { return buffInfos; }
    /// Adds an entry, or moves the end of the same one; `endtime` is in seconds, 0 for no end.
    void AddBuff(BuffType buffType, int buffIdx, float multiValue, BuffTarget buffTarget, int targetIdx,
                 std::int64_t endtime, bool useOnStateUpdate);
    void RemoveBuff(int buffIdx, int targetIdx);      // the first match
    void RemoveBuffFind(int buffIdx, int targetIdx);  // every match
    bool HasBuff(int buffIdx, int targetIdx) const;
    bool HasBuff(BuffType type, BuffTarget target) const;
    static bool IsMultiple(BuffType type);
    void UpdateOneSeconds();

    // Filling the list from the player's state (BuffSources.cpp).
    void Create();
    void UpdateBoostBuff();
    void AddCostumeBuff(int itemIdx);
    void RemoveCostumeBuff(int itemIdx);
    void ReAddHelperBuff(int idx);
    void AddHelperBuff(int costumeIdx, int costumeGrade, int costumeLevel);
    void RemoveHelperBuff();
    void AddRapidCatBuff();
    void RemoveRapidCatBuff();
    void AddPetPassiveBuff(int petIdx);
    void RemovePetBuff(int petIdx);
    void UpdatePetBuff();

    // Generic queries: each folds the values of the entries that pass its filter.
    float GetValue(BuffType bft, BuffIdx bi) const;
    float GetValue(BuffType bft, BuffTarget bt) const;
    float GetValueTarget(BuffType bft, BuffTarget bt, int idx) const;
    float GetBuffValue(BuffIdx idx, BuffType bft, BuffTarget bt) const;
    float GetBuffValue(BuffType bft, BuffTarget bt) const;
    float GetValueByBuffType(BuffType type, int targetIdx, bool allInfluence) const;

    // What the restaurant asks.
    float GetValueForAllStaff(bool isHelper, bool isEventStaff) const;
    float GetValueForSlotIdx(int facilityIdx) const;
    float GetValueForSlotUpgrade() const;
    float GetValueForStaffSpeed(Config::StaffType staffType, bool isSelf, bool isHelper) const;
    float GetValueForStaffProductionTime(Config::StaffType staffType, bool isSelf, bool isHelper) const;
    float GetValueForTip() const;
    float GetSpeedValueByFacilityIdx(int facilityIdx) const;
    /// Which sources discount the stage upgrades: costume, helper, pet.
    std::array<bool, 3> GetStageUpgradeValueType() const;

    /// Called once the helper cat's entries are gone.
    Signal<> helperEndCB;

private:
    void Create_DailyAdventure();
    void RemoveAllOf(int buffIdx);
    void RemoveWhere(int buffIdx, int targetIdx);
    void AddCostumeEntries(int source, int costumeIdx, int grade, int level, int targetIdx, bool isPlayer);
    template <class Filter>
    float Fold(BuffType type, Filter filter, float start) const;

    ReactiveList<BuffPtr> buffInfos;
    Scope disposables;  // the subscriptions of the last Create
};
