#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "core/Log.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/save/SaveCheck.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"

namespace {

constexpr std::string_view kSuitcaseTutorial = "3";
constexpr int kLastStageWithoutSuitcases = 3;
constexpr int kLevelCapOfUnknownStage = 9999;
/// Far beyond what any play gathers of gems or of an item, and far enough below the largest int that sums stay sound.
constexpr int kMostOfAnything = 1'000'000'000;
/// Receipts of mails that the server has yet to confirm: a lost answer or two, never more than a mailbox holds. Each
/// is asked about again at every start.
constexpr std::size_t kMostPendingMails = 100;

// The object stays the same one, so that whoever holds or watches it sees the new values.
template <class Record>
void TakeOver(const std::shared_ptr<Record>& live, std::shared_ptr<Record>& next) {
    *live = std::move(*next);
    next = live;
}

// The tables may have changed since the save: a stage ends up with exactly its machines, none above its caps.
void FitSlotsToTables(StageData& stage) {
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    const int cap = row ? row->machine_max_lv : kLevelCapOfUnknownStage;
    const int slotCap = row ? std::max(row->machine_slot_max, 0) : std::numeric_limits<int>::max();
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
        if (slot->SlotCount() > slotCap) {
            Log::Warning(fmt::format("The save's machine {} of stage {} has {} slots open: {} stay open", machine,
                                     stage.StageIdx, slot->SlotCount(), slotCap));
            slot->SlotCountProperty = slotCap;
        }
        stage.SlotState[machine] = slot;
    }
    stage.AddMissingSlots();
}

// A stage that has left the tables: the player goes on at the start of the last stage before it, which keeps the
// rest of their progress.
void MoveOnFromMissingMainStage(IUserDataMode& main) {
    const int saved = main.StageData.StageIdx;
    if (Morvasta::StageSet::GetData(saved)) return;
    const int stage = SaveCheck::MainStageToGoOnAt(saved);
    Log::Warning(fmt::format(
        "The save's stage {} is not in the tables: the restaurant goes on from the start of stage {}", saved, stage));
    main.StageData.ResetToStart(stage);
    main.UpdatedData.Clear();
}

// The event's stage has left the tables: its restaurant is chosen again when the player next enters the event.
void ForgetMissingEventStage(PlayerState& state) {
    IUserDataMode& event = *state.eventData;
    if (!SaveCheck::HasEventRestaurant(state) || Morvasta::StageSet::GetData(event.StageData.StageIdx)) return;
    Log::Warning(fmt::format("The event's stage {} is not in the tables: the event's restaurant starts again",
                             event.StageData.StageIdx));
    event.StageData = StageData();
    event.StageData.StageIdx = 0;
    event.UpdatedData.Clear();
}

// An upgrade whose row has gone cannot be priced again, so it is forgotten rather than refunded; the stage keeps the
// effect it has had.
template <class UpgradeTable>
void ForgetMissingUpgrades(IUserDataMode& mode) {
    for (int i = mode.UpdatedData.Count() - 1; i >= 0; --i) {
        const int order = mode.UpdatedData[i];
        if (UpgradeTable::GetData(mode.StageData.StageIdx, order)) continue;
        Log::Warning(fmt::format("The save's upgrade {} of stage {} is not in the tables: forgotten", order,
                                 mode.StageData.StageIdx));
        mode.UpdatedData.RemoveAt(i);
    }
}

void FitToTables(PlayerState& state) {
    MoveOnFromMissingMainStage(*state.mainData);
    ForgetMissingUpgrades<Morvasta::StageUpgrade>(*state.mainData);
    FitSlotsToTables(state.mainData->StageData);
    ForgetMissingEventStage(state);
    if (SaveCheck::HasEventRestaurant(state)) ForgetMissingUpgrades<Morvasta::EventStageUpgrade>(*state.eventData);
    FitSlotsToTables(state.eventData->StageData);
}

/// A count that no play can reach comes only from damage or tampering: it is brought within reach, and logged.
void ClampCount(int& count, std::string_view what) {
    const int clamped = std::clamp(count, 0, kMostOfAnything);
    if (clamped == count) return;
    Log::Warning(
        fmt::format("The save's count of {} is {}, which no play reaches: it is set to {}", what, count, clamped));
    count = clamped;
}

void ClampCount(Reactive<int>& count, std::string_view what) {
    int value = count.Value();
    ClampCount(value, what);
    if (value != count.Value()) count = value;
}

void ClampMoney(Reactive<BigInt>& money, std::string_view what) {
    if (money.Value().Sign() >= 0) return;
    Log::Warning(fmt::format("The save's {} is {}, below nothing: it is set to 0", what, money.Value().ToString()));
    money = BigInt(0);
}

// The last of the receipts are kept, once each.
void BoundPendingMails(std::vector<std::int64_t>& pending) {
    std::vector<std::int64_t> kept;
    std::unordered_set<std::int64_t> seen;
    for (auto id = pending.rbegin(); id != pending.rend() && kept.size() < kMostPendingMails; ++id) {
        if (seen.insert(*id).second) kept.push_back(*id);
    }
    if (kept.size() == pending.size()) return;
    Log::Warning(fmt::format("The save holds {} receipts of mails to confirm: the last {} are kept", pending.size(),
                             kept.size()));
    pending.assign(kept.rbegin(), kept.rend());
}

void ClampUnreachableValues(PlayerState& state) {
    ClampCount(state.Cash, "gems");
    ClampCount(state.PiggyCash, "gems in the piggy bank");
    ClampMoney(state.mainData->Money, "money");
    ClampMoney(state.eventData->Money, "event money");
    for (const auto& item : state.ItemData) ClampCount(item->CountProperty, fmt::format("item {}", item->ItemIdx));
    BoundPendingMails(state.PendingAppliedMailIds);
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
    FitToTables(*this);
    ClampUnreachableValues(*this);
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
