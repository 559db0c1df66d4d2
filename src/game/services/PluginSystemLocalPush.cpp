/*
 * Plans the device's reminders from the rows of the LocalPush table. ScheduleLocalPushes clears
 * the old ones and walks the rows; DelaysOf sends a row to the function for its kind, which reads
 * the save, the shop or the events and gives back up to three delays, the positive ones of which
 * become notices. The daily adventure also sends notices of its own during the walk. The title and
 * text arguments live through the whole walk, and the one-time event rows fill them.
 */
#include <array>

#include "core/Format.h"
#include "core/Log.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/EventSystem.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/AttendanceSystem.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/Economy.h"
#include "game/progression/OfflineReward.h"
#include "game/save/UserDataSystem.h"
#include "game/services/LocalNotification.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"

namespace {

using Type = Config::LocalPushType;
// A row's second and third notices get ids of their own: row 12 uses 12, 10012 and 20012, so row
// numbers must stay below 10000.
constexpr int kSecondId = 10000;
constexpr int kThirdId = 20000;
// Taken off the moment first, and outweighed by the 300 that SeasonalDays adds: a day reminder
// comes 240 seconds after its moment.
constexpr int kEventDayLeadSeconds = 60;
constexpr double kEventDayLateSeconds = 300;
// Two and a half hours before the event's end.
constexpr double kLastHoursSeconds = 9000;
constexpr int kDailyAdventureHour = 16;
constexpr int kAdventureReminderDays = 5;
constexpr int kEveningHour = 20;
constexpr int kSunday = 0;
constexpr int kSaturday = 6;
/// The one-time event's last reminder comes at 09:30 the day before it ends.
constexpr int kLastMorningMinute = 30;

/// The delays of one row's notices, in seconds; those at or below 0 are not sent.
using Delays = std::array<double, 3>;

double SecondsUntil(DateTime moment) {
    return (moment - TimeSystem::GetCurTime()).TotalSeconds();
}

// Cuts the fraction off toward zero, so 90.7 gives 90.
double WholeSecondsUntil(DateTime moment) {
    return static_cast<double>(static_cast<std::int64_t>(SecondsUntil(moment)));
}

// The result may lie in the past, so the callers compare it with the current time.
DateTime TodayAt(int hour, int minute = 0) {
    return TimeSystem::GetCurTime().Date().AddHours(hour).AddMinutes(minute);
}

/// The reminders of a seasonal event's days: of the event running now (or, with none running, the next) and of the
/// one after it. The day reminders come a few minutes after their moment; the last hours' one exactly on it.
std::optional<Delays> SeasonalDays(Type type, Config::EventType kind, bool running) {
    const Morvasta::EventInfoData* first = ProjectUtility::GetCurrentThemeInfo(!running, kind, nullptr);
    if (!first) return std::nullopt;
    const Morvasta::EventInfoData* second = ProjectUtility::GetCurrentThemeInfo(true, kind, running ? nullptr : first);
    const int idx = static_cast<int>(type);
    Delays delays{PluginSystem::GetEventLocalPushRemainTime(idx, first),
                  second ? PluginSystem::GetEventLocalPushRemainTime(idx, second) : -1, -1};
    if (type != Type::EventMapDay7) {
        for (double& delay : delays) {
            // A delay of -1 must stay as it is: with 300 added it would become 299 and be sent. A
            // real one of 3540 becomes 3840.
            if (delay > 0) delay += kEventDayLateSeconds;
        }
    }
    return delays;
}

/// When the offline reward stops growing: the same cap in every mode, the adventure's too.
Delays OfflineRewardMax() {
    return {static_cast<double>(OfflineReward::Cap()), -1, -1};
}

/// A player still on the first stages is reminded at the next three resets.
Delays FirstStages() {
    if (GameRoot::UserData().mainData->StageData.StageIdx > 3) return {-1, -1, -1};
    const DateTime today = TodayAt(9);
    // At 08:00 this gives 3600, 90000 and 176400 seconds; at 10:00 the first is past, and -1,
    // 82800 and 169200 remain.
    return {TimeSystem::GetCurTime() < today ? SecondsUntil(today) : -1, SecondsUntil(today.AddDays(1)),
            SecondsUntil(today.AddDays(2))};
}

Delays AdventureTickets(int idx) {
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, true)) return {-1, -1, -1};
    // Without a ticket to spend there is nothing to remind of.
    if (!ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Item),
                                   static_cast<int>(Config::ItemIdx::DailyAdventureTicket), 1)) {
        return {-1, -1, -1};
    }
    const auto row = Morvasta::LocalPush::GetData(idx);
    const DateTime afternoon = TodayAt(kDailyAdventureHour);
    // Five more days at the same hour, all under one id.
    for (int day = 1; day <= kAdventureReminderDays; ++day) {
        LocalNotification::CallNotification(idx + kSecondId, SecondsUntil(afternoon.AddDays(day)),
                                            LocalizeExtention::GetString(row->title),
                                            LocalizeExtention::GetString(row->desc));
    }
    // The second place stays -1 because its id, idx + 10000, is already used by the five days
    // above.
    return {TimeSystem::GetCurTime() < afternoon ? SecondsUntil(afternoon) : -1, -1, -1};
}

/// The next attendance day, at its unlock, when it gives gems (the one reminder) or a costume (the other).
Delays AttendanceDay(Type type) {
    const ::AttendanceSystem& attendance = GameRoot::AttendanceSystem();
    // A default DateTime stands for a reset time that is not set.
    if (!attendance.isInit || attendance.NextResetTime == DateTime()) return {-1, -1, -1};
    // When the table has no next day, there is no reminder.
    const auto row = Morvasta::Attendance::GetData(GameRoot::UserData().AttData.AttIdx + 1);
    if (!row) return {-1, -1, -1};
    const bool gems = row->reward_type == static_cast<int>(Config::RewardType::Currency) &&
                      row->reward_idx == static_cast<int>(Config::CurrencyID::Cash);
    const bool costume = row->reward_type == static_cast<int>(Config::RewardType::Costume);
    // The two reminders share this function, and a day's reward suits at most one of them, so the
    // other row stays silent.
    if (type == Type::AttGem ? !gems : !costume) return {-1, -1, -1};
    return {WholeSecondsUntil(attendance.NextResetTime), -1, -1};
}

Delays NoAdsLiteTickets() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    if (!shop.NoAdsLite || shop.AdBoxResetTime == DateTime()) return {-1, -1, -1};
    return {WholeSecondsUntil(shop.AdBoxResetTime), -1, -1};
}

/// When the mini game's currency is full again: the merge board's energy while the festival is open, else the
/// one-time event's shovels. A missing game skips only its own row.
std::optional<Delays> MiniGameRefill(Type type) {
    const bool festival = GameRoot::SpecialEventSystem().IsActiveEventType(Config::E_SPECIAL_EVENT::FESTIVAL) &&
                          GameRoot::FestivalSystem().IsOpen();
    // Just one of the two rows counts at a time: MergeGame with the festival open, TreasureHunt
    // otherwise.
    if (festival != (type == Type::MergeGame)) return Delays{-1, -1, -1};
    const auto refill = [](int held, int most, int stepSeconds) {
        // With 20 of 30 held and 120 seconds a step, the delay is 1200; a full stock gives -1. The
        // part of a step already waited is not taken off.
        return Delays{held < most ? static_cast<double>(most - held) * stepSeconds : -1, -1, -1};
    };
    MiniGameSystem& hub = GameRoot::MiniGameSystem();
    if (festival) {
        const auto* merge = hub.GetMiniGame<MiniGameSystem::MergeGame>();
        if (!merge) return std::nullopt;
        return refill(merge->Energy(), merge->minigame_merge_energy_max, merge->minigame_merge_energy_value_time);
    }
    const auto* hunt = hub.GetMiniGame<MiniGameSystem::TreasureHuntGame>(MiniGameSystem::InitType::OneTimeEvent);
    if (!hunt) return std::nullopt;
    // Both pointers must be there before the refill is worked out, as the held item is looked up
    // through curTb.
    if (!hunt->curTreasureHunt || !hunt->curTb) return Delays{-1, -1, -1};
    return refill(GameRoot::UserData().GetItemData(hunt->curTb->action_item)->ItemCount(),
                  hunt->minigame_treasurehunt_max_value, hunt->minigame_treasurehunt_value_time);
}

/// The one-time event's evening before its start, its weekend evenings and the morning before its last day; the event's
/// title goes into the titles (start, weekend) or the texts (end) from here on.
Delays OneTimeEventReminder(Type type, std::string& titleArgument, std::string& textArgument) {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    const Morvasta::OneTimeEventData* event = events.CurEvent;
    if (!event || !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::onetimeevent, false)) {
        return {-1, -1, -1};
    }
    // The event's first customer names it: 7 looks up str_name_customer_7, and an empty list falls
    // back to 0.
    const int guest = event->unique_customer.empty() ? 0 : event->unique_customer.front();
    const std::string name = LocalizeExtention::GetFormat(
        "str_title_onetime_event", LocalizeExtention::GetString(Format("str_name_customer_{0}", guest)));
    const DateTime now = TimeSystem::GetCurTime();
    DateTime moment;
    switch (type) {
        case Type::OneTimeEventStart:
            titleArgument = name;
            moment = TimeSystem::GetConvertUSTimeFromString(event->start_date).Date().AddHours(kEveningHour);
            break;
        case Type::OneTimeEvent: {
            const int day = now.DayOfWeek();
            // Left before the title argument is set, so on weekdays it keeps what an earlier row
            // gave it.
            if (day != kSunday && day != kSaturday) return {-1, -1, -1};
            titleArgument = name;
            moment = TodayAt(kEveningHour);
            break;
        }
        default:
            textArgument = name;
            // The time of day in the converted end is dropped first: an end on the 20th, at
            // whatever hour, gives 09:30 on the 19th.
            moment = TimeSystem::GetConvertUSTimeFromString(event->end_date)
                         .Date()
                         .AddDays(-1)
                         .AddHours(9)
                         .AddMinutes(kLastMorningMinute);
            break;
    }
    return {now < moment ? SecondsUntil(moment) : -1, -1, -1};
}

/// The delays of a row, or none when the walk ends at it.
std::optional<Delays> DelaysOf(int idx, std::string& titleArgument, std::string& textArgument) {
    switch (static_cast<Type>(idx)) {
        case Type::OfflineRewardMax: return OfflineRewardMax();
        case Type::UserTargetStage3NonClear: return FirstStages();
        case Type::DailyAdventureTicket: return AdventureTickets(idx);
        case Type::NoAdsLiteTicket: return NoAdsLiteTickets();
        case Type::AttGem:
        case Type::AttCostume: return AttendanceDay(static_cast<Type>(idx));
        case Type::EventMapDay1:
        case Type::EventMapDay2:
        case Type::EventMapDay3:
        case Type::EventMapDay4:
        case Type::EventMapDay5:
        case Type::EventMapDay6:
        case Type::EventMapDay7:
            // With the feature closed, or with at least as many events cleared as the EventMap
            // table has rows, no stage event is left to announce.
            if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventopen, false) ||
                GameRoot::EventSystem().AllClearEventCount >= static_cast<int>(Morvasta::EventMap::DataList().size())) {
                return std::nullopt;
            }
            return SeasonalDays(static_cast<Type>(idx), Config::EventType::StageMap,
                                GameRoot::EventSystem().IsEnableStageMapEnter());
        case Type::EventQuestDay1:
        case Type::EventQuestDay2:
        case Type::EventQuestDay3:
            if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventquest, false)) return std::nullopt;
            return SeasonalDays(static_cast<Type>(idx), Config::EventType::Quest,
                                GameRoot::EventSystem().IsEnableQuest());
        case Type::TreasureHunt:
        case Type::MergeGame: return MiniGameRefill(static_cast<Type>(idx));
        case Type::OneTimeEventStart:
        case Type::OneTimeEvent:
        case Type::OneTimeEventEnd: return OneTimeEventReminder(static_cast<Type>(idx), titleArgument, textArgument);
    }
    // Numbers inside the walk's range may have no case here; such a row is passed over.
    return std::nullopt;
}

}  // namespace

// Counts from the event's converted start and end, and takes the one-minute lead off, except for
// EventMapDay7, which has none. Results of 0 or less mean that no reminder is sent: 30 seconds
// before a day's moment the answer is 30 - 60 = -30.
double PluginSystem::GetEventLocalPushRemainTime(int elementIdx, const Morvasta::EventInfoData* eData) {
    if (!eData) return -1;
    const DateTime start = TimeSystem::GetConvertUSTimeFromString(eData->start_date);
    const DateTime end = TimeSystem::GetConvertUSTimeFromString(eData->end_date);
    const DateTime now = TimeSystem::GetCurTime();
    if (elementIdx == static_cast<int>(Type::EventMapDay7)) {
        const DateTime last = end.AddSeconds(-kLastHoursSeconds);
        return now >= last ? -1 : WholeSecondsUntil(last);
    }
    if (elementIdx == static_cast<int>(Type::EventMapDay1) || elementIdx == static_cast<int>(Type::EventQuestDay1)) {
        return WholeSecondsUntil(start) - kEventDayLeadSeconds;
    }
    // The distance in row numbers is taken as the distance in days, so renumbering the day types
    // moves their reminders; the quest rows count from their own first.
    int days = elementIdx - static_cast<int>(Type::EventMapDay1);
    if (elementIdx >= static_cast<int>(Type::EventQuestDay1) && elementIdx <= static_cast<int>(Type::EventQuestDay3)) {
        days = elementIdx - static_cast<int>(Type::EventQuestDay1);
    }
    // Day 6 is set by hand to five days after the start, whatever its row number is.
    if (elementIdx == static_cast<int>(Type::EventMapDay6)) days = 5;
    const DateTime moment = start.AddDays(days);
    return now >= moment ? -1 : WholeSecondsUntil(moment) - kEventDayLeadSeconds;
}

void PluginSystem::ScheduleLocalPushes() {
    // The old reminders go first, so that one whose reason is gone does not come after all.
    LocalNotification::AllClearNotification();
    // The event rows carry their title and text arguments on to the rows after them.
    std::string titleArgument;
    std::string textArgument;
    for (const Morvasta::LocalPushData& row : Morvasta::LocalPush::DataList()) {
        // MergeGame is the highest number the walk accepts; a type numbered above it is passed
        // over until this bound is moved.
        if (row.idx < 1 || row.idx > static_cast<int>(Type::MergeGame)) continue;
        const std::optional<Delays> delays = DelaysOf(row.idx, titleArgument, textArgument);
        // A row without a result is skipped and the walk goes on, just as when its delays are all
        // -1.
        if (!delays) continue;
        const std::string title = LocalizeExtention::GetString(row.title);
        const std::string text = LocalizeExtention::GetString(row.desc);
        // The arguments go into the first notice; the second and third take title and text as they
        // are.
        if ((*delays)[0] > 0) {
            LocalNotification::CallNotification(row.idx, (*delays)[0], Format(title, titleArgument),
                                                Format(text, textArgument));
        }
        if ((*delays)[1] > 0) LocalNotification::CallNotification(row.idx + kSecondId, (*delays)[1], title, text);
        if ((*delays)[2] > 0) LocalNotification::CallNotification(row.idx + kThirdId, (*delays)[2], title, text);
    }
}
