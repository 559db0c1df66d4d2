/*
 * Keeps the player's attendance in the running festival up to date, at start and on every tick,
 * and raises the pass's notification when the count changes. Which festival is open comes from
 * SpecialEventSystem, and the records live in the user data, so this system stores no state of its
 * own here.
 */
#include "game/events/FestivalSystem.h"

#include <algorithm>

#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

constexpr SystemBook::Hooks kFestivalSteps{
    .init = [] { GameRoot::FestivalSystem().Init(); },
    .tick = [] { GameRoot::FestivalSystem().UpdateOneSeconds(); },
};

}  // namespace

REGISTER_SYSTEM(FestivalSystem, kFestivalSteps);

::FestivalSystem& GameRoot::FestivalSystem() {
    return SystemBook::Get<::FestivalSystem>();
}

int FestivalSystem::CurActiveIdx() const {
    return GameRoot::SpecialEventSystem().GetActiveEventIdx(Config::E_SPECIAL_EVENT::FESTIVAL);
}

void FestivalSystem::UpdateOneSeconds() {
    if (IsOpen()) UpdateAttData();
}

void FestivalSystem::UpdateAttData() {
    if (!IsOpen()) return;
    const auto record = GetUserData(CurActiveIdx());
    // An open festival may have no record yet; attendance then waits until CreateFestivalData
    // makes one.
    if (!record) return;
    const int before = record->AttendanceCount;
    record->UpdateAtt();
    // A new day of the pass waits: its dot, which follows the festivals coming and going, learns of it here.
    if (record->AttendanceCount != before) {
        GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::Anniversary_Att);
    }
}

std::shared_ptr<FestivalSaveData> FestivalSystem::GetUserData(int idx) const {
    const auto& records = GameRoot::UserData().FestivalDatas;
    const auto found = std::ranges::find(records, idx, &FestivalSaveData::Idx);
    return found == records.end() ? nullptr : *found;
}

void FestivalSystem::CreateFestivalData(int idx) {
    auto& records = GameRoot::UserData().FestivalDatas;
    // Any earlier record of the festival goes first, so that GetUserData, which returns the first
    // match, finds the fresh one.
    std::erase_if(records, [idx](const auto& record) { return record->Idx == idx; });
    auto fresh = std::make_shared<FestivalSaveData>();
    fresh->Idx = idx;
    records.push_back(std::move(fresh));
    // This updates the festival that is open now, which need not be idx.
    UpdateAttData();
}
