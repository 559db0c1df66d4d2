/*
 * Keeps the stage's current task in curQuest, found by the stage and the task index in the save,
 * while its progress lives in the save's StageQuest.value. Counted tasks grow by ReportQuest, with
 * UpdateOneSecond as the source for play time; target tasks are measured afresh by RefreshValue.
 * ClaimReward pays a finished task and calls NextQuest, which runs Init again to find the
 * following row.
 */
#include "game/guests/StageQuestSystem.h"

#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"

namespace {

using QuestType = QuestSystem::QuestType;

// Progress of these types is a state of the restaurant, so it is read and not summed.
bool IsTargetType(QuestType type) {
    return type == QuestType::Target_Upgrade || type == QuestType::Target_MachineOpen ||
           type == QuestType::Target_MachineLevelUp;
}

constexpr SystemBook::Hooks kStageQuestSteps{
    .init = [] { GameRoot::StageQuestSystem().Init(); },
    .tick = [] { GameRoot::StageQuestSystem().UpdateOneSecond(); },
};

}  // namespace

REGISTER_SYSTEM(StageQuestSystem, kStageQuestSteps);

::StageQuestSystem& GameRoot::StageQuestSystem() {
    return SystemBook::Get<::StageQuestSystem>();
}

void StageQuestSystem::Init() {
    const UserDataSystem& user = GameRoot::UserData();
    const int stage = user.mainData->StageData.StageIdx;
    // With no row for the saved index curQuest is null, and reports, refreshes and claims then do
    // nothing.
    curQuest = Morvasta::StageQuest::Find(
        [&](const Morvasta::StageQuestData& row) { return row.stage == stage && row.idx == user.StageQuest.idx; });
    NextQuestCB();
    RefreshValue();
}

int StageQuestSystem::Value() const {
    return GameRoot::UserData().StageQuest.value;
}

void StageQuestSystem::RefreshValue() {
    if (!curQuest) return;
    UserDataSystem& user = GameRoot::UserData();
    const StageData& stage = user.mainData->StageData;
    const auto type = static_cast<QuestType>(curQuest->quest_type);
    if (type == QuestType::Target_MachineLevelUp || type == QuestType::Target_MachineOpen) {
        // Without slots there is nothing to measure: the saved value stays and ProgressCB is not
        // raised.
        if (stage.SlotState.empty()) return;
        const auto slot = stage.FindSlot(curQuest->quest_target);
        // A missing slot gives 0 here, which also keeps the level branch below from reading it.
        const int open = slot ? slot->SlotCount() : 0;
        if (type == QuestType::Target_MachineOpen)
            user.StageQuest.value = open;
        else
            user.StageQuest.value = open >= 1 ? slot->Level() : 0;
    } else if (type == QuestType::Target_Upgrade) {
        user.StageQuest.value = user.mainData->UpdatedData.Contains(curQuest->quest_target) ? 1 : 0;
    }
    ProgressCB();
}

void StageQuestSystem::ReportQuest(QuestType qt, int value) {
    if (GameRoot::CurGameType() != GameType::Main || !curQuest) return;
    UserDataSystem& user = GameRoot::UserData();
    if (IsTargetType(qt)) {
        // The reported value is ignored, and the type need not be the current task's.
        RefreshValue();
        user.Save();
        return;
    }
    const int count = curQuest->quest_count;
    if (static_cast<int>(qt) == curQuest->quest_type && user.StageQuest.value < count) {
        // Summed in 64 bits and capped at the goal: 8 of 10 plus a report of 5 gives 10.
        const long long sum = static_cast<long long>(value) + user.StageQuest.value;
        user.StageQuest.value = static_cast<int>(std::min<long long>(sum, count));
        user.Save();
    }
    ProgressCB();
}

void StageQuestSystem::NextQuest() {
    UserDataSystem& user = GameRoot::UserData();
    ++user.StageQuest.idx;
    // Reset before Init, whose refresh may already measure a value for the new task.
    user.StageQuest.value = 0;
    Init();
}

void StageQuestSystem::StageClearQuest() {
    GameRoot::UserData().StageQuest.Clear();
    Init();
}

void StageQuestSystem::UpdateOneSecond() {
    if (curQuest && curQuest->quest_type == static_cast<int>(QuestType::PlayTime)) ReportQuest(QuestType::PlayTime, 1);
}

void StageQuestSystem::ClearCB() {
    ProgressCB = nullptr;
    NextQuestCB = nullptr;
}

bool StageQuestSystem::IsComplete() const {
    return curQuest && Value() >= curQuest->quest_count;
}

bool StageQuestSystem::ClaimReward(bool hudRefresh) {
    // The claim button is drawn only for a finished task, but a tap can land after the task has changed.
    if (!IsComplete()) return false;
    const Morvasta::StageQuestData& row = *curQuest;
    // Copied out before NextQuest moves curQuest to another row, so the log names the claimed
    // task.
    const int claimed = row.idx;
    GameRoot::UserData().SetReward(row.reward_type, row.reward_idx, row.reward_count, hudRefresh, false);
    NextQuest();
    LogEvent("m_guide_mission", {{"idx", claimed}, {"stage", GameRoot::UserData().mainData->StageData.StageIdx}});
    return true;
}
