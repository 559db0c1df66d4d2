#pragma once

#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "core/Reactive.h"
#include "core/ReactiveList.h"
#include "game/save/records/CollectionRecords.h"

/// A rapid cat working on the event stage.
struct EventStaffData {
    void Init(int idx, DateTime endTime, bool isSpecial) { *this = {idx, endTime, isSpecial}; }

    int Idx = -1;
    DateTime EndTime;  // unset: it stays until the event ends
    bool IsSpecialRapid = false;
};

/// The sewing event's cloth, costumes and counters.
struct SewingEventData {
    void Init();

    ReactiveList<std::shared_ptr<ItemData>> ClothDatas;
    std::vector<std::shared_ptr<CostumeData>> CostumeDatas;
    std::vector<int> GetCostumes;
    int MakeCount = 0;
    int DayRunCount = 0;
    int AddRunCount = 0;
    bool OneMoreDiscount = true;
    bool GetFreePackage = false;
    DateTime CreateClothTime;
    int RefreshCount = 0;
    DateTime RefreshResetTime;
    DateTime PackageOpenTime;
    std::vector<std::shared_ptr<ItemData>> ReturnClothDatas;  // not saved
};

/// The progress of one type of event quest.
struct QuestEventData {
    QuestEventData() = default;
    QuestEventData(int type, int count, int stepsTaken);  // runs CalcData

    void CalcData();  // looks up the target of the current step
    bool IsComplete() const { return maxCount >= 0 && countProperty.Value() >= maxCount; }

    int typeIdx = 0;
    Reactive<int> countProperty{0};
    Reactive<int> gettedCount{0};  // reward steps taken
    int maxCount = -1;
};

/// The player's side of the seasonal event. Its restaurant is a UserDataEvent.
struct EventData {
    // Sets up a period. A theme of 0 keeps the current one.
    void SetUserEventData(int idx, int theme, bool isThemeClear, bool isNextEventPeriod);

    int EventIdx = -1;  // an EventInfo row; none below 1
    int EventTheme = 0;
    int LastEnterStageMapEventIdx = -1;
    bool buyContinue = false;
    Reactive<bool> PremiumPassProperty{false};
    Reactive<int> MissionOrderProperty{0};

    // Offers and notices that come once a period.
    bool RapidCatPackageShown = true;
    bool RapidCatPurchaseCheck = true;
    bool StartBoostShown = true;
    bool continuityPageShown = false;
    bool newMapEventNoti = false;
    bool isWeekInit = true;
    bool lastEventClearPopup = false;
    bool weekFirstEventRemaining = false;
    bool weekFirstEventEnter = false;

    ReactiveList<std::shared_ptr<EventStaffData>> EventStaffs;
    DateTime EventStaffShowTime;
    DateTime EventStaffAdTime;

    ::SewingEventData SewingEventData;

    std::vector<std::shared_ptr<::QuestEventData>> QuestEventData;
    Reactive<int> QuestPoint{0};
    std::vector<int> QuestReceiveReward;
    DateTime QuestAttendance;
    DateTime ShownQuestEventOpenPopup;
    DateTime AdPointTime;
    bool QuestEndProduct = false;  // the last quest event's closing exchange is still due
    int latestEventQuestIdx = 0;
    int latestEventQuestRewardIdx = 0;
    int latestEventQuestPoint = 0;
};

/// When the player first met a scheduled special event.
struct SpecialEventSaveData {
    int Idx = 0;
    int EventType = 0;
    DateTime StartDate;
};

/// The attendance pass and purchases of one festival. Nothing here asks for a save.
struct FestivalSaveData {
    void UpdateAtt();  // counts the days since the first attendance

    bool IsGetAttendance_Basic(int idx) const { return AttendanceReward_Basic.Contains(idx); }
    bool IsGetAttendance_Premium(int idx) const { return AttendanceReward_Premium.Contains(idx); }
    bool IsGetAttendance_Elite(int idx) const { return AttendanceReward_Elite.Contains(idx); }
    void SetAttendance_Basic(int idx);
    void SetAttendance_Premium(int idx);
    void SetAttendance_Elite(int idx);
    void AddBuy(int idx) { BuyGoodsIdxList.push_back(idx); }

    int Idx = 0;
    DateTime AttendanceDate;
    int AttendanceCount = 0;
    ReactiveList<int> AttendanceReward_Basic;
    ReactiveList<int> AttendanceReward_Premium;
    ReactiveList<int> AttendanceReward_Elite;
    std::vector<int> BuyGoodsIdxList;  // one entry for each purchase
};
