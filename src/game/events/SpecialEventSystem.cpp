/*
 * Sorts every row of the special event table once a second into open, exchanging or neither for
 * this player, and holds the answer in two maps from event type to row idx. A row with a duration
 * is measured from the player's saved first sight, any other from the table's dates. The open
 * check has side effects: when it first finds a row running it records the player, creates the
 * event's data and game, and saves. Init has to run before the tick does anything, since it
 * supplies the rows.
 */
#include "game/events/SpecialEventSystem.h"

#include <algorithm>

#include "game/events/FestivalSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

using Morvasta::SpecialEvent_InfoData;

// In duration_sec, this marks a row that ends for everyone on its own end_date.
constexpr int kTableWindow = -1;

constexpr SystemBook::Hooks kSpecialEventSteps{
    .init = [] { GameRoot::SpecialEventSystem().Init(); },
    .tick = [] { GameRoot::SpecialEventSystem().UpdateOneSeconds(); },
};

DateTime Now() {
    return TimeSystem::GetCurTime();
}

DateTime Converted(const std::string& text) {
    return TimeSystem::GetConvertUSTimeFromString(text);
}

// Null means that the player has not yet been seen while the event ran; the window and exchange
// checks branch on that.
std::shared_ptr<SpecialEventSaveData> FindRecord(int type, int idx) {
    const auto& records = GameRoot::UserData().SpecialEventDatas;
    const auto found = std::ranges::find_if(
        records, [type, idx](const auto& record) { return record->EventType == type && record->Idx == idx; });
    return found == records.end() ? nullptr : *found;
}

/// The end of the player's window: the table's, or the duration from the first sight (from the table's start before
/// it).
DateTime PlayerEnd(const SpecialEvent_InfoData& row) {
    if (row.duration_sec == kTableWindow) return Converted(row.end_date);
    const auto record = FindRecord(row.event_type, row.idx);
    // With a duration of 86400 and a table start on day 1, the end is estimated as day 2; a player
    // first seen on day 3 then gets day 4.
    const DateTime start = record ? record->StartDate : Converted(row.start_date);
    return start.AddSeconds(row.duration_sec);
}

/// Whether it changed the map.
bool SetOnce(ReactiveMap<int, int>& map, int type, int idx) {
    // The first open row of a type keeps the place: a second one open at the same time does not
    // replace it.
    if (map.Contains(type)) return false;
    map.Set(type, idx);
    return true;
}

/// An event that begins or ends during play shows or hides its HUD buttons at once, though their own watch starts only
/// once they have first been shown.
void RefreshHud() {
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->RefreshParts();
}

// Each closed row comes through here on every check, so the idx must match; otherwise a past row
// would remove the open row of the same type.
bool RemoveHeld(ReactiveMap<int, int>& map, int type, int idx) {
    const int* held = map.Find(type);
    if (!held || *held != idx) return false;
    map.Remove(type);
    return true;
}

}  // namespace

REGISTER_SYSTEM(SpecialEventSystem, kSpecialEventSteps);

::SpecialEventSystem& GameRoot::SpecialEventSystem() {
    return SystemBook::Get<::SpecialEventSystem>();
}

void SpecialEventSystem::Init() {
    rows = Morvasta::SpecialEvent_Info::DataList();
    // An end guessed before a first sight may have been made by an earlier run of the rows.
    EndDate.clear();
    CheckSpecialEvent();
}

void SpecialEventSystem::UpdateOneSeconds() {
    if (!rows.empty()) CheckSpecialEvent();
}

void SpecialEventSystem::CheckSpecialEvent() {
    bool changed = false;
    for (const SpecialEvent_InfoData& row : rows) {
        if (IsOpenEventDate(&row)) {
            // The call stands left of the || so that it runs for every row; on the right, an
            // earlier change would skip it.
            changed = SetOnce(ActiveEvents, row.event_type, row.idx) || changed;
            continue;
        }
        changed = RemoveHeld(ActiveEvents, row.event_type, row.idx) || changed;
        if (IsExchangeEventDate(&row)) {
            changed = SetOnce(ExchangeEvents, row.event_type, row.idx) || changed;
        } else {
            changed = RemoveHeld(ExchangeEvents, row.event_type, row.idx) || changed;
        }
    }
    // A first sight has already filled the map and refreshed the HUD in AddSpecialEvent, so it
    // does not count as a change here.
    if (changed) RefreshHud();
}

int SpecialEventSystem::GetActiveEventIdx(Type type) const {
    const int* idx = ActiveEvents.Find(static_cast<int>(type));
    return idx ? *idx : 0;
}

int SpecialEventSystem::GetExchangeEventIdx(Type type) const {
    const int* idx = ExchangeEvents.Find(static_cast<int>(type));
    return idx ? *idx : 0;
}

DateTime SpecialEventSystem::GetEventStartDate(int type, int idx) const {
    if (const auto record = FindRecord(type, idx)) return record->StartDate;
    const auto row = Morvasta::SpecialEvent_Info::GetData(type, idx);
    return row ? Converted(row->start_date) : DateTime();
}

DateTime SpecialEventSystem::GetEventEndDate(int type, int idx) {
    auto& cached = EndDate[type];
    // An unknown row is not cached, and gives an empty date.
    if (const auto found = cached.find(idx); found != cached.end()) return found->second;
    const auto row = Morvasta::SpecialEvent_Info::GetData(type, idx);
    if (!row) return DateTime();
    return cached[idx] = PlayerEnd(*row.Get());
}

DateTime SpecialEventSystem::GetEventExchangeDate(int type, int idx) {
    const DateTime end = GetEventEndDate(type, idx);
    const auto row = Morvasta::SpecialEvent_Info::GetData(type, idx);
    return row && row->exchange_period >= 1 ? end.AddDays(row->exchange_period) : end;
}

int SpecialEventSystem::GetEventRemainTime(int type, int idx) {
    // The cast drops the fraction, so 59.9 seconds left reads 59.
    const double seconds = (GetEventEndDate(type, idx) - Now()).TotalSeconds();
    return std::max(static_cast<int>(seconds), 0);
}

bool SpecialEventSystem::IsOpenEventDate(const SpecialEvent_InfoData* row) {
    if (!row) return false;
    const DateTime now = Now();
    DateTime start = Converted(row->start_date);
    DateTime end = Converted(row->end_date);
    if (const auto record = FindRecord(row->event_type, row->idx)) {
        if (row->duration_sec != kTableWindow) {
            start = record->StartDate;
            // The table's end no longer applies: a first sight one hour before it, with a duration
            // of 86400, stays open for 23 hours past it.
            end = start.AddSeconds(row->duration_sec);
        }
    } else if (start <= now && now < end) {
        AddSpecialEvent(*row);
    }
    // The end itself is already closed, and IsExchangeEventDate takes over at that same instant.
    return start <= now && now < end;
}

bool SpecialEventSystem::IsExchangeEventDate(const SpecialEvent_InfoData* row) const {
    // A player who never saw the event open has no exchange. A period of 0 passes here but makes
    // an empty window below.
    if (!row || row->exchange_period < 0 || !FindRecord(row->event_type, row->idx)) return false;
    const DateTime end = PlayerEnd(*row);
    const DateTime now = Now();
    return end <= now && now < end.AddDays(row->exchange_period);
}

void SpecialEventSystem::AddSpecialEvent(const SpecialEvent_InfoData& row) {
    auto record = std::make_shared<SpecialEventSaveData>();
    record->Idx = row.idx;
    record->EventType = row.event_type;
    record->StartDate = Now();
    GameRoot::UserData().SpecialEventDatas.push_back(std::move(record));
    // The estimate made before the player's start no longer holds.
    EndDate[row.event_type].erase(row.idx);
    // Runs before the save, so that anything it adds to the user data is written together with the
    // record.
    CreateSpecialEventData(row.idx, row.event_type);
    GameRoot::UserData().Save();
    // The event holds its type before its game is made, so that the game binds to it at once.
    SetOnce(ActiveEvents, row.event_type, row.idx);
    if (row.event_type == static_cast<int>(Type::FESTIVAL) && row.minigame_idx > 0) {
        GameRoot::MiniGameSystem().CreateMiniGame(MiniGameSystem::InitType::Festival, row.minigame_idx);
    }
    RefreshHud();
}

void SpecialEventSystem::CreateSpecialEventData(int idx, int type) {
    if (type == static_cast<int>(Type::FESTIVAL)) GameRoot::FestivalSystem().CreateFestivalData(idx);
}
