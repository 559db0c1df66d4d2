#include <fmt/core.h>

#include "core/Log.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"

namespace {

constexpr std::string_view kSuitcaseTutorial = "3";
constexpr int kLastStageWithoutSuitcases = 3;
constexpr int kLevelCapOfUnknownStage = 9999;

// The object stays the same one, so that whoever holds or watches it sees the new values.
template <class Record>
void TakeOver(const std::shared_ptr<Record>& live, std::shared_ptr<Record>& next) {
    *live = std::move(*next);
    next = live;
}

// The tables may have changed since the save: a stage ends up with exactly its machines, none above its cap.
void FitSlotsToTables(StageData& stage) {
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    const int cap = row ? row->machine_max_lv : kLevelCapOfUnknownStage;
    for (const auto& [machine, slot] : std::exchange(stage.SlotState, {})) {
        if (!Morvasta::StageMachine::GetData(stage.StageIdx, machine)) {
            Log::Warning(fmt::format("The save's machine {} of stage {} is not in the tables: left out", machine,
                                     stage.StageIdx));
            continue;
        }
        if (slot->Level() > cap) {
            Log::Warning(fmt::format("The save's machine {} of stage {} at level {} is brought down to {}", machine,
                                     stage.StageIdx, slot->Level(), cap));
            slot->LevelProperty = cap;
        }
        stage.SlotState[machine] = slot;
    }
    stage.AddMissingSlots();
}

void DismissExpiredRapidCats(EventData& event) {
    const DateTime now = TimeSystem::GetCurTime();
    for (int i = event.EventStaffs.Count() - 1; i >= 0; --i) {
        const DateTime end = event.EventStaffs[i]->EndTime;
        if (end != DateTime() && end <= now) event.EventStaffs.RemoveAt(i);
    }
}

bool HasOpenEventStage(const EventData& event) {
    const auto row = Morvasta::EventInfo::GetData(event.EventIdx);
    if (event.EventIdx < 0 || !row || row->type != static_cast<int>(Config::EventType::StageMap)) return false;
    const DateTime now = TimeSystem::GetCurTime();
    return TimeSystem::GetConvertUSTimeFromString(row->start_date) <= now &&
           now < TimeSystem::GetConvertUSTimeFromString(row->end_date);
}

}  // namespace

void UserDataSystem::Adopt(PlayerState next) {
    TakeOver(mainData, next.mainData);
    TakeOver(eventData, next.eventData);
    TakeOver(dailyAdventureData, next.dailyAdventureData);
    TakeOver(userEventData, next.userEventData);
    PlayerState::operator=(std::move(next));
    StaffSkinData.RefreshTotalValue();
    RefreshPetTotalValue();
    isSafeData = true;
}

void UserDataSystem::RebuildAfterLoad() {
    FitSlotsToTables(mainData->StageData);
    FitSlotsToTables(eventData->StageData);
    for (const auto& package : ShopData.timePackageDatas) package->Create();
    for (const auto& offer : LimitPackageData.list_Infos) offer->packageData->Create();
    for (const auto& quest : userEventData->QuestEventData) quest->CalcData();
    DismissExpiredRapidCats(*userEventData);
    GrantMissedSuitcaseKeys();
    ResumeLastMode();
    Save(false);
    GameRoot::PluginSystem().WaitUserData = true;
    GameRoot::TimerSystem().InitLastGameTime();
}

// The suitcase tutorial needs keys to open with, and a player who is past its stage without it may have none.
void UserDataSystem::GrantMissedSuitcaseKeys() {
    const int stage = mainData->StageData.StageIdx;
    if (stage <= kLastStageWithoutSuitcases || HasTutorial(kSuitcaseTutorial)) return;
    for (const Morvasta::StageSetData& cleared : Morvasta::StageSet::DataList()) {
        if (cleared.stage < 1 || cleared.stage >= stage || cleared.clear_reward_suitcasekey_count < 1) continue;
        // Not through SetReward, which tells systems that have not started yet.
        GetItemData(cleared.clear_reward_suitcasekey_idx)->AddCount(cleared.clear_reward_suitcasekey_count);
    }
}

// An adventure run is never saved, and an event may have ended since.
void UserDataSystem::ResumeLastMode() {
    // The event's stage, when it has one, is one that the tables know (SaveCheck).
    const bool inEvent = LastMode == GameType::Event && HasOpenEventStage(*userEventData);
    LastMode = inEvent ? GameType::Event : GameType::Main;
    ChangeDataMode(inEvent ? ::DataState::Event : ::DataState::Main);
    SyncHUDCurrency();
}
