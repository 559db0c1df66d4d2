#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BigInt.h"
#include "core/Lifetime.h"
#include "core/OrderedMap.h"
#include "core/Reactive.h"
#include "core/Signal.h"
#include "game/data/ConfigEnums.h"
#include "game/data/Table.h"
#include "game/frame/GameType.h"

namespace Morvasta {
struct DailyAdventure_InfoData;
struct DailyAdventure_StageTypeData;
struct DailyAdventure_UpgradeData;
struct DailyAdventure_MissionTypeData;
struct DailyAdventure_BuffData;
}  // namespace Morvasta
struct UserDataDailyAdventure;

/// One run of the daily adventure: a timed side restaurant of its own, chosen by weekday, difficulty and mission. It
/// sets the run up, counts the mission while the restaurant plays, runs the clock on the one-second tick, decides
/// clear and fail, pays the clear and takes the player back to the mode they came from. Made at its first use; its
/// fields keep the last run's values until the next set-up, for the popups that read them after the run.
class DailyAdventureSystem : public Tracked {
public:
    using MissionType = Config::E_DAILYADVENTURE_MISSION_TYPE;
    using BuffType = Config::E_DAILYADVENTURE_BUFF_TYPE;
    /// The `price_type` of a buff that a rewarded ad pays for; any other is paid in gems.
    static constexpr int kAdPaid = 2;

    /// One buff that the dungeon offers, with its state in this run.
    struct DailyAdventureBuffInfo {
        int type = 0;
        int value = 0;
        int target = 0;
        int activeCnt = 0;
        const Morvasta::DailyAdventure_BuffData* buffData = nullptr;
        Reactive<bool> isActive{false};
        Reactive<int> remainTimeProperty{0};
    };

    DailyAdventureSystem() = default;
    DailyAdventureSystem(const DailyAdventureSystem&) = delete;
    DailyAdventureSystem& operator=(const DailyAdventureSystem&) = delete;

    /// Reads the constants; once, when the system is made.
    void InitData();
    /// Monday 1 to Sunday 7 of the game clock; until noon the day before is still current.
    static int GetCurWeek();

    // The run
    void SetAdventure(int adventure_Idx, int diff, int week);
    /// The first slot has opened: the clock runs.
    void StartPlayGame();
    void UpdateOneSeconds();
    /// Seconds left, 0 before any run.
    int PlayTime() const;
    void ClearAdventure();
    /// The time ran out, or a wave brought too many guests.
    void EndAdventure();
    void SendFaildLog(bool isLeave);
    void CheckStageQuest();
    void ReportQuest(int questType);
    /// Pays the clear's rewards; a watched ad pays them again.
    void SetClearReward();
    /// The money a clear pays for a reward of `seconds` of the restaurant's earnings, at what it earns now.
    BigInt ClearMoney(int seconds) const;
    /// Leaves the run for the mode the player came from, with the lobby open again or not.
    void ChangeMainGame(bool openLobby, Callback<> onArrived = {});
    /// The game starts over in place: the run is lost as at a restart, with nothing paid, spent or logged.
    void DropRun();
    void CheckCustomer();
    /// One mission report, as `ProjectUtility::DailyAdventureReportMission` passes it on.
    void ReportProgress(MissionType type, const BigInt& value);
    /// Taps the first machine and its open button, as the run's opening.
    void OpenSlot();
    /// Holds the run and its restaurant still, or lets them go on.
    void SetGamePause(bool pause);
    /// Adds an owner's callback to the playing tick once, however often it is asked.
    void AddUpdateOneCB(Callback<> cb);
    void RemoveUpdateOneCB(const Owner& owner) { updateOneCB.Remove(owner); }

    // Objective texts. Empty without the row.
    std::string GetMissionType_Desc(const std::string& key) const;
    static std::string GetMissionType_Desc(int type, int idx, int diff, const std::string& key);

    // Buffs (DailyAdventureBuffs.cpp)
    void InitBuff(int adventureIdx);
    void ApplyBuff(const Morvasta::DailyAdventure_BuffData& buffData);
    void SetBuffCount(int buffIndex);
    DailyAdventureBuffInfo* FindBuffData(int type);
    DailyAdventureBuffInfo* FindBuffData(BuffType type) { return FindBuffData(static_cast<int>(type)); }
    std::vector<DailyAdventureBuffInfo*> FindAdsBuffData();
    bool IsBuffAdsReddot() const;
    void UpdateBuffRemainTime();
    void AddTipRatio(float value);
    float GetTipRatio() const;

    /// The distinct upgrade types of the run's rows, in the order of their first appearance.
    std::vector<int> upgradeTypeList() const;

    Morvasta::RowRef<Morvasta::DailyAdventure_InfoData> infoTb;
    Morvasta::RowRef<Morvasta::DailyAdventure_StageTypeData> curTb;
    std::vector<const Morvasta::DailyAdventure_UpgradeData*> curUpgradesList;
    int stageIdx = 0;
    int adventureIdx = 0;
    int playWeek = 0;
    MissionType curMissionType = MissionType::MACHINE_LEVELUP;
    int difficulty = 1;
    int limitTime = 0;
    bool isPlay = false;
    bool firstClear = false;
    BigInt clearValue;
    int customer_OrderCnt = 0;
    bool isPause = false;
    std::shared_ptr<UserDataDailyAdventure> userData;
    GameType beGameType = GameType::Main;
    Signal<> updateOneCB;
    Signal<> HudRefreshCB;
    BigInt rewardGold_UIValue;
    int customerListId = 0;
    int customerListMax = 0;
    std::vector<const Morvasta::DailyAdventure_MissionTypeData*> customerMissionList;
    std::vector<std::unique_ptr<DailyAdventureBuffInfo>> buffInfoList;
    OrderedMap<int, int> useBuffCounts;
    int define_charging = 3;
    int define_clear_reward_fixed_value = 500;
    int define_food_order_max_count = 4;

private:
    /// The analytics that a clear and a fail share after their own.
    void AddRunParams(std::vector<struct MvParameter>& params) const;
};

namespace GameRoot {
/// The daily adventure's run, made at the first call.
::DailyAdventureSystem& DailyAdventureSystem();
/// Whether it has been made; the tick passes it over until then.
bool HasDailyAdventureSystem();
}  // namespace GameRoot

namespace ProjectUtility {
/// Sets a run up from the lobby and switches to it; nothing when the tables lack the run or its stage.
void EnterDailyAdventure(int adventureIdx, int difficulty, int week);
/// Counts the run's mission; nothing outside the adventure, before the run plays or for another mission.
void DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE type, const BigInt& value);
/// The strength of a run's buff while it is on, for a machine or (below 1) whatever its target; 0 outside the run.
int GetDailyAdventureBuff(Config::E_DAILYADVENTURE_BUFF_TYPE type, int target);
}  // namespace ProjectUtility
