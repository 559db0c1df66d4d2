#pragma once

#include <map>
#include <span>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/ReactiveMap.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/EventTables.h"

/// The special events whose dates come from their table, of which the festival is the one kind: which of each kind is
/// open for this player, which has just ended and still exchanges its goods, and when each ends. A player's first sight
/// of an open event is recorded, since an event with a duration runs from then.
class SpecialEventSystem : public Tracked {
public:
    using Type = Config::E_SPECIAL_EVENT;

    void Init();
    void UpdateOneSeconds();
    /// Brings both dictionaries up to date from every row.
    void CheckSpecialEvent();

    bool IsActiveEventType(Type type) const { return ActiveEvents.Contains(static_cast<int>(type)); }
    /// 0 when none.
    int GetActiveEventIdx(Type type) const;
    bool IsExchangeEvent(Type type) const { return ExchangeEvents.Contains(static_cast<int>(type)); }
    int GetExchangeEventIdx(Type type) const;

    DateTime GetEventStartDate(int type, int idx) const;
    /// The end of this player's window.
    DateTime GetEventEndDate(int type, int idx);
    DateTime GetEventExchangeDate(int type, int idx);
    /// Whole seconds to the end, never below 0.
    int GetEventRemainTime(int type, int idx);
    DateTime GetEventEndDate(Type type, int idx) { return GetEventEndDate(static_cast<int>(type), idx); }
    DateTime GetEventExchangeDate(Type type, int idx) { return GetEventExchangeDate(static_cast<int>(type), idx); }
    int GetEventRemainTime(Type type, int idx) { return GetEventRemainTime(static_cast<int>(type), idx); }

    /// Whether the row is open for the player now; records the first sight.
    bool IsOpenEventDate(const Morvasta::SpecialEvent_InfoData* row);
    bool IsExchangeEventDate(const Morvasta::SpecialEvent_InfoData* row) const;
    void AddSpecialEvent(const Morvasta::SpecialEvent_InfoData& row);
    void CreateSpecialEventData(int idx, int type);

    /// Event type to the idx of its open event.
    ReactiveMap<int, int> ActiveEvents;
    /// Event type to the idx of its event in its exchange period.
    ReactiveMap<int, int> ExchangeEvents;

private:
    std::span<const Morvasta::SpecialEvent_InfoData> rows;
    /// End dates by type and idx; a duration's estimate from before the first sight is dropped at that sight.
    std::map<int, std::map<int, DateTime>> EndDate;
};

namespace GameRoot {
/// The scheduled special events of the running game.
::SpecialEventSystem& SpecialEventSystem();
}  // namespace GameRoot
