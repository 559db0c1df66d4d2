/*
 * Runs a timed adventure from its set-up to its reward. SetAdventure loads the run's tables and
 * save, StartPlayGame lets the clock go, and the system's tick then calls UpdateOneSeconds, which
 * counts down, sends customer waves and decides the run when time is up. Mission reports arrive
 * through ReportProgress and can clear the run earlier. The flag isPlay gates both the clock and
 * the reports, so ClearAdventure and EndAdventure lower it before anything else. ChangeMainGame
 * then leads back to the mode noted at entry.
 */
#include "game/adventure/DailyAdventureSystem.h"

#include <algorithm>

#include "core/AppScope.h"
#include "core/Format.h"
#include "core/Log.h"
#include "game/adventure/DailyAdventureQuestSystem.h"
#include "game/adventure/ui/DailyAdventurePopups.h"
#include "game/collection/CostumeRules.h"
#include "game/data/Localization.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

using MissionType = Config::E_DAILYADVENTURE_MISSION_TYPE;

/// The clear-time quests are won within this many seconds of play.
constexpr int kQuickClearSeconds = 180;
/// The day's dungeon changes at noon.
constexpr int kDungeonTurnHour = 12;

/// The system, made at its first use and kept for the life of the app.
struct Holder {
    std::unique_ptr<DailyAdventureSystem> system;
};

bool InAdventure() {
    return GameRoot::CurGameType() == GameType::DailyAdventure;
}

InGameRestaurantStage* LoadedStage() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    return restaurant ? restaurant->CurInGameStage.Get() : nullptr;
}

// Reads the mode in play, so during a run this is the adventure's own machine 1; 0 if it has no
// such slot.
int MachineOneLevel() {
    const auto slot = GameRoot::UserData().CurMode->StageData.FindSlot(1);
    return slot ? slot->Level() : 0;
}

/// Progress over target as a whole percentage, worked in single precision from both as 32-bit numbers.
int Percent(const BigInt& progress, const BigInt& target) {
    const auto whole = static_cast<float>(target.ToInt());
    // A target of 0 counts as no progress instead of dividing by it. The result is cut, not
    // rounded: 3 of 8 gives 37.
    if (whole == 0) return 0;
    return static_cast<int>(static_cast<float>(progress.ToInt()) / whole * 100.0f);
}

// Which clear-time quests a clear wins: by mission, the normal clear's condition and the hard clear's own quest.
struct ClearQuest {
    MissionType mission;
    int hardClear;
    int normalCondition;
    int hardCondition;
    bool byTime;  // else by machine level
};
using Quest = DailyAdventureQuestSystem::QuestType;
// A mission without a row here, such as CUSTOMER_FOOD, wins no clear quest.
constexpr ClearQuest kClearQuests[] = {
    {MissionType::MACHINE_LEVELUP, static_cast<int>(Quest::SandwichHardClear),
     static_cast<int>(Quest::SandwichNormalClear_TimeLimit), static_cast<int>(Quest::SandwichHardClear_TimeLimit),
     true},
    {MissionType::CUSTOMER_ALONE, static_cast<int>(Quest::MukbangHardClear),
     static_cast<int>(Quest::MukbangNormalClear_MachineMax), static_cast<int>(Quest::MukbangHardClear_MachineMax),
     false},
    {MissionType::CUSTOMER_COUNTDOWN, static_cast<int>(Quest::HotSpringHardClear),
     static_cast<int>(Quest::HotSpringNormalClear_MachineMax), static_cast<int>(Quest::HotSpringHardClear_MachineMax),
     false},
};

constexpr SystemBook::Hooks kAdventureSteps{
    .tick =
        [] {
            // Asks first, so that the tick alone never creates the system.
            if (GameRoot::HasDailyAdventureSystem()) GameRoot::DailyAdventureSystem().UpdateOneSeconds();
        },
};
REGISTER_SYSTEM_STEP("DailyAdventureSystem", kAdventureSteps);

}  // namespace

::DailyAdventureSystem& GameRoot::DailyAdventureSystem() {
    Holder& holder = PerApp<Holder>();
    if (!holder.system) {
        holder.system = std::make_unique<::DailyAdventureSystem>();
        // The defines are read at creation, so the first access should come after the tables have
        // loaded.
        holder.system->InitData();
    }
    return *holder.system;
}

// Looks for the system without making it, and copes with there being no app scope.
bool GameRoot::HasDailyAdventureSystem() {
    const Holder* holder = AppScope::Current() ? AppScope::Current()->Find<Holder>() : nullptr;
    return holder && holder->system;
}

void DailyAdventureSystem::InitData() {
    define_charging = Morvasta::Define::ValueOr("daily_dungeon_charging", 3);
    define_clear_reward_fixed_value = Morvasta::Define::ValueOr("daily_dungeon_clear_reward_fixed_value", 500);
    define_food_order_max_count = Morvasta::Define::ValueOr("daily_dungeon_food_order_max_count", 4);
}

// Gives the dungeon's day from 1 for Monday to 7 for Sunday, where a day lasts from noon to noon.
int DailyAdventureSystem::GetCurWeek() {
    const DateTime now = TimeSystem::GetCurTime();
    int week = now.Hour() < kDungeonTurnHour ? now.DayOfWeek() - 1 : now.DayOfWeek();
    // Sunday morning: 0 - 1 is -1, which is still Saturday's dungeon, 6.
    if (week < 0) week = 6;
    // Reached on Sunday after noon (0) and on Monday morning (1 - 1): both are Sunday's dungeon,
    // 7.
    if (week == 0) week = 7;
    return week;
}

// The run

void DailyAdventureSystem::SetAdventure(int adventure_Idx, int diff, int week) {
    // A run set up is not played, nor held, until its first machine opens.
    DropRun();
    userData = GameRoot::UserData().dailyAdventureData;
    difficulty = diff;
    adventureIdx = adventure_Idx;
    playWeek = week;

    infoTb = Morvasta::DailyAdventure_Info::GetData(playWeek);
    curTb = Morvasta::DailyAdventure_StageType::GetData(adventureIdx, difficulty);
    // Emptied before the table check, so that a failed set-up does not keep the lists of the run
    // before.
    curUpgradesList.clear();
    customerMissionList.clear();
    customerListId = customerListMax = 0;
    // Leaves curTb empty, which the waves, reports and rewards test for. The entry is neither
    // counted nor logged.
    if (!curTb) {
        Log::Warning(Format("The adventure {0} has no run of difficulty {1}", adventureIdx, difficulty));
        return;
    }
    curUpgradesList =
        Morvasta::DailyAdventure_Upgrade::FindAll([this](const auto& row) { return row.stage == curTb->stage; });
    limitTime = curTb->time_limit;
    stageIdx = curTb->stage;
    curMissionType = static_cast<MissionType>(curTb->mission_type);

    userData->InitStageData();
    // The play time runs down from the limit, so elapsed time is worked out everywhere as
    // limitTime - PlayTime().
    userData->playTime = curTb->time_limit;

    clearValue = BigInt(curTb->clear_value);
    if (curMissionType == MissionType::CUSTOMER_COUNTDOWN) {
        // The waves stay in table order. CheckCustomer looks only at the next one, so the rows
        // must be sorted by time.
        customerMissionList = Morvasta::DailyAdventure_MissionType::FindAll([this](const auto& row) {
            return row.mission_type == static_cast<int>(MissionType::CUSTOMER_COUNTDOWN) &&
                   row.difficulty == difficulty;
        });
        customerListMax = static_cast<int>(customerMissionList.size());
    } else if (curMissionType == MissionType::CUSTOMER_FOOD) {
        const auto row = Morvasta::DailyAdventure_MissionType::Find(
            [](const auto& r) { return r.mission_type == static_cast<int>(MissionType::CUSTOMER_FOOD); });
        customer_OrderCnt = row ? row->customers_order : 1;
        if (!row) Log::Warning("The adventure's food mission has no order row: one dish an order");
        // The target is counted in dishes, not orders: 3 dishes an order and a clear value of 20
        // make 60.
        clearValue = BigInt(customer_OrderCnt) * BigInt(curTb->clear_value);
    }

    userData->adventureIdx = adventureIdx;
    userData->difficulty = difficulty;
    // Counted during set-up, so code that runs after entry sees 1 on the very first run.
    ++userData->enterCount;

    InitBuff(adventureIdx);
    UpdateOneSeconds();
    // Going from one run straight into another keeps the mode noted earlier, so the way back does
    // not lead into the adventure.
    if (GameRoot::CurGameType() != GameType::DailyAdventure) beGameType = GameRoot::CurGameType();

    MvParameters params = MvAnalyticsProp::GetBaseParam();
    params.emplace_back("cnt", userData->enterCount);
    LogEvent("m_dungeon_enter", params);
}

// Until this is called, seconds do not count and mission reports are dropped.
void DailyAdventureSystem::StartPlayGame() {
    isPlay = true;
}

// Seconds left, not seconds played; 0 before a run has been set up.
int DailyAdventureSystem::PlayTime() const {
    return userData ? userData->playTime.Value() : 0;
}

// One second of the run. The wave comes before the check for the end, so a wave due in the last
// second can still lose the run.
void DailyAdventureSystem::UpdateOneSeconds() {
    if (!isPlay || isPause || !userData) return;
    if (userData->playTime.Value() > 0) {
        userData->playTime = userData->playTime.Value() - 1;
        CheckCustomer();
        // A wave may have ended the run in this very second.
        if (!isPlay) return;
        if (userData->playTime.Value() < 1) {
            // In the countdown mission, lasting until the end is the win; for the others, running
            // out of time is the loss.
            if (curMissionType == MissionType::CUSTOMER_COUNTDOWN) {
                ClearAdventure();
            } else {
                EndAdventure();
            }
        }
    }
    updateOneCB();
    UpdateBuffRemainTime();
}

void DailyAdventureSystem::AddUpdateOneCB(Callback<> cb) {
    // Keeps one callback for each owner, so registering again does not call it twice. The owner is
    // read here because the next line moves the callback away.
    updateOneCB.Remove(cb.BoundTo());
    updateOneCB.Add(std::move(cb));
}

// Sends at most one wave a second, the next in the list once its time has come.
void DailyAdventureSystem::CheckCustomer() {
    if (curMissionType != MissionType::CUSTOMER_COUNTDOWN || !curTb) return;
    if (customerListMax < 1 || customerListId >= customerListMax) return;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    // With no stage loaded the wave's number stays where it is, so the same wave is tried again a
    // second later.
    if (!restaurant || !restaurant->CurInGameStage) return;
    const Morvasta::DailyAdventure_MissionTypeData& wave = *customerMissionList[customerListId];
    // With a limit of 180 and 150 left, 30 seconds have passed and a wave timed at 30 is due.
    const int elapsed = limitTime - PlayTime();
    if (elapsed < wave.time) return;

    StageData& stage = GameRoot::UserData().CurMode->StageData;
    stage.AddGuest(wave.customers);
    // Comes after AddGuest, because the report reads the guest count itself and ignores the 0
    // passed here.
    ProjectUtility::DailyAdventureReportMission(MissionType::CUSTOMER_COUNTDOWN, BigInt(0));
    // Here the clear value is the most guests allowed: with 10, the tenth is fine and the eleventh
    // ends the run before its wave appears.
    if (curTb->clear_value < stage.GuestCount) {
        EndAdventure();
        return;
    }
    for (int i = 0; i < wave.customers; ++i) {
        restaurant->CreateCustomer_DailyAdventure(0.2f * static_cast<float>(i), wave.customers_order);
    }
    ++customerListId;
}

// Accepts reports only for the run's own mission and only while it is played, so late or foreign
// ones change nothing.
void DailyAdventureSystem::ReportProgress(MissionType type, const BigInt& value) {
    if (!InAdventure() || !curTb || !isPlay || type != curMissionType || !userData) return;
    Reactive<BigInt>& progress = userData->missionValue;
    // Machine level and guest count are read as they stand and replace the progress; the other
    // missions add the reported value.
    switch (type) {
        case MissionType::MACHINE_LEVELUP: progress = BigInt(MachineOneLevel()); break;
        case MissionType::CUSTOMER_COUNTDOWN:
            progress = BigInt(GameRoot::UserData().CurMode->StageData.GuestCount);
            break;
        default: progress = progress.Value() + value; break;
    }
    HudRefreshCB();
    // More guests bring this mission closer to losing, so reaching the value must not clear it.
    // CheckCustomer and the clock decide instead.
    if (type == MissionType::CUSTOMER_COUNTDOWN) return;
    if (progress.Value() >= clearValue) ClearAdventure();
}

void DailyAdventureSystem::AddRunParams(MvParameters& params) const {
    params.emplace_back("tot_rev_inc", ProjectUtility::GetCostumeBuffValue(false));
    params.emplace_back("skin_rev_inc", GameRoot::UserData().StaffSkinData.GetSkinTotalValue());
    params.emplace_back("pet_rev_inc", GameRoot::UserData().petTotalValue());
}

void DailyAdventureSystem::ClearAdventure() {
    // Lowered first, so that no report or tick during the steps below can end the run a second
    // time.
    isPlay = false;
    MvParameters params = MvAnalyticsProp::GetBaseParam();
    params.emplace_back("time", limitTime - PlayTime());
    AddRunParams(params);
    for (const auto& [type, count] : useBuffCounts) params.emplace_back(Format("buff_{0}", type), count);
    MvAnalyticsProp::AddCostumeParam(params);
    const float badge = GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::TotalValueMultifly,
                                                            BuffSystem::BuffTarget::SlotGroupAll);
    params.emplace_back("badge", Format("{0:N3}", badge));
    params.emplace_back("x2", GameRoot::BoostSystem().multiRevenue.Value());
    LogEvent("m_dungeon_clear", params);

    if (userData) {
        // Asked before this clear is recorded, so the answer is about earlier clears only.
        firstClear = userData->GetClearDifficulty(adventureIdx) == 0;
        userData->SetClearAdventure();
        userData->SetLastClearAdventure();
    }
    // The ticket is paid here, as a reward of -1. EndAdventure takes none, so a lost run does not
    // cost one at this point.
    GameRoot::UserData().SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::DailyAdventureTicket),
                                   BigInt(-1), true);
    ReportQuest(static_cast<int>(DailyAdventureQuestSystem::QuestType::TicketUseCount));
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::DailyAdventureTicketUseCount, 1);
    CheckStageQuest();
    // Before the popup opens, so that rewardGold_UIValue already holds this run's amount.
    SetClearReward();
    GameRoot::UISystem().OpenUI<DailyAdventure_PopupRewardReceive>();
    GameRoot::PluginSystem().HideBanner(false);
}

void DailyAdventureSystem::CheckStageQuest() {
    const int level = MachineOneLevel();
    const int max = Morvasta::StageMachineExtention::MaxLevel();
    const int used = limitTime - PlayTime();
    for (const ClearQuest& quest : kClearQuests) {
        if (quest.mission != curMissionType) continue;
        // With a limit of 300 and 130 left, 170 seconds were used, which is within the 180 of a
        // quick clear.
        const bool condition = quest.byTime ? used <= kQuickClearSeconds : level >= max;
        // A normal clear earns only the quest with the condition; a hard clear always earns its
        // own quest and, if the condition holds, that one too.
        if (difficulty == 1) {
            if (condition) ReportQuest(quest.normalCondition);
        } else if (difficulty == 2) {
            ReportQuest(quest.hardClear);
            if (condition) ReportQuest(quest.hardCondition);
        }
    }
}

void DailyAdventureSystem::ReportQuest(int questType) {
    GameRoot::DailyAdventureQuestSystem().ReportQuest(questType, 1, true);
}

// Type, index and amount of a reward stand at the same place in three lists. Money is set apart
// because its amount is a number of seconds of income, not a sum.
void DailyAdventureSystem::SetClearReward() {
    if (!curTb) return;
    const auto& types = curTb->reward_type;
    const auto& indices = curTb->reward_idx;
    const auto& values = curTb->reward_value;
    UserDataSystem& user = GameRoot::UserData();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A list shorter than the amounts leaves that reward out.
        if (i >= types.size() || i >= indices.size()) {
            Log::Warning(Format("The adventure run {0} has a reward without type or index", curTb->stage));
            break;
        }
        const bool money = types[i] == static_cast<int>(Config::RewardType::Currency) &&
                           indices[i] == static_cast<int>(Config::CurrencyID::Money);
        if (!money) {
            user.SetReward(types[i], indices[i], BigInt(values[i]), true);
            continue;
        }
        const BigInt amount = ClearMoney(values[i]);
        // Kept for display; if a run had several money rewards, the last one would stand here.
        rewardGold_UIValue = amount;
        // Paid into the main save, because the money of the mode in play is the run's own.
        user.mainData->Money = user.mainData->Money.Value() + amount;
        user.Save();
    }
}

BigInt DailyAdventureSystem::ClearMoney(int seconds) const {
    // A run keeps the main restaurant's tables aside; before one, as in the lobby, they are the ones in play.
    const bool inRun = GameRoot::CurGameType() == GameType::DailyAdventure;
    const BigInt amount = ProjectUtility::GetOfflineValue(seconds, inRun);
    // A player whose income comes to nothing still gets the fixed value, 500 unless the table says
    // otherwise.
    return amount > BigInt(0) ? amount : BigInt(define_clear_reward_fixed_value);
}

void DailyAdventureSystem::EndAdventure() {
    isPlay = false;
    GameRoot::UISystem().OpenUI<DailyAdventure_PopupFailed>();
    GameRoot::PluginSystem().HideBanner(false);
    SendFaildLog(false);
}

// Logs a run that was not cleared; isLeave tells whether the player left or lost. The ratio stays
// 0 for missions not handled below.
void DailyAdventureSystem::SendFaildLog(bool isLeave) {
    MvParameters params = MvAnalyticsProp::GetBaseParam();
    params.emplace_back("mission", static_cast<int>(curMissionType));
    params.emplace_back("left", isLeave ? 1 : 0);
    AddRunParams(params);
    int ratio = 0;
    const BigInt progress = userData ? userData->missionValue.Value() : BigInt(0);
    if (curMissionType == MissionType::MACHINE_LEVELUP || curMissionType == MissionType::CUSTOMER_ALONE) {
        ratio = Percent(progress, clearValue);
    } else if (curMissionType == MissionType::CUSTOMER_COUNTDOWN && limitTime != 0) {
        // The countdown is measured by time survived: a limit of 180 with 45 left gives 75.
        ratio = static_cast<int>(static_cast<float>(limitTime - PlayTime()) / static_cast<float>(limitTime) * 100.0f);
    }
    params.emplace_back("ratio", ratio);
    for (const auto& [type, count] : useBuffCounts) params.emplace_back(Format("buff_{0}", type), count);
    MvAnalyticsProp::AddCostumeParam(params);
    const float badge = GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::TotalValueMultifly,
                                                            BuffSystem::BuffTarget::SlotGroupAll);
    params.emplace_back("badge", Format("{0:N3}", badge));
    params.emplace_back("x2", GameRoot::BoostSystem().multiRevenue.Value());
    LogEvent("m_dungeon_fail", params);
}

void DailyAdventureSystem::ChangeMainGame(bool openLobby, Callback<> onArrived) {
    isPlay = false;
    InGameSystem& flow = GameRoot::InGameSystem();
    flow.isOpenAdventureLobby = openLobby;
    // A noted mode that is the adventure itself would lead nowhere, so the main game takes its
    // place.
    if (beGameType == GameType::DailyAdventure) beGameType = GameType::Main;
    flow.ChangeInGameMode(beGameType, true,
                          {GameRoot::Lifetime(),
                           [onArrived] {
                               GameRoot::OneTimeEventSystem().CheckTip();
                               // The caller's step comes last, once the new mode has arrived and
                               // the tip has been checked.
                               onArrived();
                           }},
                          0);
}

void DailyAdventureSystem::DropRun() {
    isPlay = false;
    // A pause left over from the run before would keep the next one's clock standing.
    isPause = false;
}

// Does the player's two taps in code: one on the first machine, one on the button of the panel if
// that is now open.
void DailyAdventureSystem::OpenSlot() {
    InGameRestaurantStage* stage = LoadedStage();
    if (!stage) return;
    if (InGameRestaurantSlotGroup* first = stage->GetSlotGroup(0)) first->ClickSlot();
    if (stage->openSlotUI && stage->openSlotUI->Object().IsActive()) stage->openSlotUI->OnClickBtn();
}

void DailyAdventureSystem::SetGamePause(bool pause) {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    // Without a restaurant the flag is left alone too, so the clock and the scene stop and go
    // together.
    if (!restaurant) return;
    isPause = pause;
    restaurant->SetAllPause(pause);
}

std::string DailyAdventureSystem::GetMissionType_Desc(const std::string& key) const {
    return GetMissionType_Desc(static_cast<int>(curMissionType), adventureIdx, difficulty, key);
}

std::string DailyAdventureSystem::GetMissionType_Desc(int type, int idx, int diff, const std::string& key) {
    const auto row = Morvasta::DailyAdventure_StageType::GetData(idx, diff);
    // An unknown run gives an empty text.
    if (!row) return {};
    std::string food;
    if (type == static_cast<int>(MissionType::MACHINE_LEVELUP)) {
        // Machine 1 is the one whose level this mission measures, so its dish is named. For other
        // missions the name stays empty.
        if (const auto machine = Morvasta::StageMachine::GetData(row->stage, 1)) {
            if (const auto dish = Morvasta::Food::GetData(machine->menu_idx)) {
                food = LocalizeExtention::GetString(dish->name);
            }
        }
    }
    return LocalizeExtention::GetFormat(key, row->clear_value, food);
}

std::vector<int> DailyAdventureSystem::upgradeTypeList() const {
    std::vector<int> types;
    for (const Morvasta::DailyAdventure_UpgradeData* row : curUpgradesList) {
        // Keeps each type once, in the order it first appears in the table.
        if (std::ranges::find(types, row->upgrade_type) == types.end()) types.push_back(row->upgrade_type);
    }
    return types;
}

void ProjectUtility::DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE type, const BigInt& value) {
    // Returns before touching the system, so reports from other modes do not create it.
    if (!InAdventure()) return;
    GameRoot::DailyAdventureSystem().ReportProgress(type, value);
}
