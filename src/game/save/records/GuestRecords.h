#pragma once

#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "core/OrderedMap.h"
#include "core/ReactiveList.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/SavedInt.h"

/// The unique customers that the player has met.
struct UniqueCustomerData {
    void InitData() { *this = {}; }

    void SetUniqueCustomer(int customerIdx, bool isGet);
    bool IsUniqueCustomer(int customerIdx) const;
    bool CheckUniqueCustomer() const { return !CustomerData.empty(); }
    bool isGetOneTimeCustomer() const;

    void SetUniqueCustomerLevel(int customerIdx, int level);
    int GetUniqueCustomerLevel(int customerIdx) const;  // 1 unless set

    void SetUniqueCustomerReddot(int customerIdx) { CustomerReddot[customerIdx] = true; }
    bool IsReddot(int customerIdx) const;
    bool IsInitReddot() const { return CustomerReddot.empty(); }

    OrderedMap<int, bool> CustomerData;    // met, and whether owned
    OrderedMap<int, bool> CustomerReddot;  // looked at
    OrderedMap<int, int> CustomerLevel;

    // Old saves list the customers by position. These two are only carried from file to file.
    int reddotIdx = 0;
    std::vector<bool> Customer;
};

/// A helper cat on offer, with what it wears.
struct HelperInfoData {
    int Index = 0;
    std::vector<std::shared_ptr<CostumeData>> EquipCostumes;
};

/// The helper cats on offer and the one invited.
struct HelperData {
    // The invited helper; -1 for none, -2 while a fresh list waits for a choice.
    int InviteHelper() const { return InviteHelperProperty.Value(); }

    SavedInt InviteHelperProperty{-1};
    DateTime ResetTime;
    std::vector<std::shared_ptr<HelperInfoData>> InviteList;
    bool IsAdsContinue = false;
    DateTime ContinueTime;
};

/// One offer of the wandering seller.
struct SellerItemData {
    int idx = 0;
    int itemIdx = 0;
    int grade = 0;
    int offOrder = 0;  // the discount drawn
    bool soldOut = false;
};

/// The guide quest of the main stage.
struct StageQuestData {
    void Clear() { *this = {}; }

    int idx = 1;
    int value = 0;
};

/// The days reached and claimed on one attendance track.
struct AttendanceTrack {
    int AttIdx = 0;
    ReactiveList<int> RewardIdx;
    DateTime LastAttTime;
};

struct AttendanceData : AttendanceTrack {
    bool UpdateAtt();  // moves on a day; false after the table's last
};

struct ReturnUserAttendanceData : AttendanceTrack {
    bool UpdateAtt();
};
