/*
 * Runs the one-time event: chooses the current event from the table, keeps the player's record of
 * it, and follows it from upcoming through locked and opened to the exchange period after its end.
 * CheckEvent rebuilds this state from scratch, and the tick calls it again whenever a countdown
 * runs out. A locked event waits for enough of its item; the subscriptions that watch for it end
 * in EndLock, which opens and announces the event. The flags, CurEvent and CurUserData are shared
 * by nearly all methods, so they must be set before the helpers that read them are called.
 */
#include "game/events/OneTimeEventSystem.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/services/Analytics.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Config::ContentsOpenType;
using Config::RecordKeys;
using Morvasta::OneTimeEventData;

constexpr SystemBook::Hooks kOneTimeEventSteps{
    .init = [] { GameRoot::OneTimeEventSystem().Init(); },
    .tick = [] { GameRoot::OneTimeEventSystem().UpdateOneSecond(); },
};

constexpr int kSecondsPerDay = 86400;
/// A `duration_sec` below this ends at the table's end.
constexpr int kPlayerWindow = 1;
/// A window of the player's own starts at the latest noon.
constexpr int kStartHour = 12;

DateTime Converted(const std::string& text) {
    return TimeSystem::GetConvertUSTimeFromString(text);
}

/// Whole seconds from `from` to `to`, truncated toward zero.
int SecondsBetween(DateTime from, DateTime to) {
    return static_cast<int>(std::trunc((to - from).TotalSeconds()));
}

/// The player's stack of the event's item, without making one.
std::shared_ptr<ItemData> FindItem(int itemIdx) {
    const auto& items = GameRoot::UserData().ItemData;
    const auto found =
        std::ranges::find_if(items, [itemIdx](const auto& item) { return item && item->ItemIdx == itemIdx; });
    return found == items.end() ? nullptr : *found;
}

// Looks at the first customer of the row's list alone; an event with an empty list counts as not
// owned.
bool OwnsEventCustomer(const OneTimeEventData& row) {
    return !row.unique_customer.empty() &&
           GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(row.unique_customer.front());
}

void RefreshGoodsDots() {
    auto& dots = GameRoot::GameNotification();
    dots.UpdateNotification(NotificationCategory::OneTimeEventGoodsShop);
    dots.UpdateNotification(NotificationCategory::OneTimeLevelUpAvailable);
}

}  // namespace

REGISTER_SYSTEM(OneTimeEventSystem, kOneTimeEventSteps);

::OneTimeEventSystem& GameRoot::OneTimeEventSystem() {
    return SystemBook::Get<::OneTimeEventSystem>();
}

void OneTimeEventSystem::Init() {
    OnRemindTime.Clear();
    // Each setting keeps its present value when the Define table has no entry for it. They are
    // read before CheckEvent, which already needs the exchange settings.
    event_onetime_ad_count = Morvasta::Define::ValueOr("event_onetime_ad_count", event_onetime_ad_count);
    event_onetime_ad_cooltime = Morvasta::Define::ValueOr("event_onetime_ad_cooltime", event_onetime_ad_cooltime);
    event_onetime_exchange_period =
        Morvasta::Define::ValueOr("event_onetime_exchange_period", event_onetime_exchange_period);
    event_onetime_exchange_period_end =
        Morvasta::Define::ValueOr("event_onetime_exchange_period_end", event_onetime_exchange_period_end);
    // The goods list is gathered again at the next InitGoodsShopCache, even for the same event.
    isCacheInit = false;
    CheckEvent();
}

std::shared_ptr<OneTimeEventSaveData> OneTimeEventSystem::FindRecord(int idx) {
    const auto& records = GameRoot::UserData().OneTimeEvents;
    const auto found = std::ranges::find_if(records, [idx](const auto& record) { return record->Idx == idx; });
    return found == records.end() ? nullptr : *found;
}

// A window of the player's own runs from the record's StartDate: a start at noon on the 4th with
// 259200 seconds ends at noon on the 7th. Without a record, or with a duration below 1, the
// table's end_date holds for everyone.
DateTime OneTimeEventSystem::EndOf(const Row& row, const OneTimeEventSaveData* record) const {
    if (row.duration_sec < kPlayerWindow || !record) return Converted(row.end_date);
    return record->StartDate.AddSeconds(row.duration_sec);
}

void OneTimeEventSystem::CheckEvent() {
    // The old subscriptions go first, since a lock's watch from the last check could otherwise
    // open an event that is no longer current.
    disposables.Clear();
    lv_disposables.Clear();
    CurEvent = nullptr;
    ExchangeData = nullptr;
    IsOpened = false;
    IsLockOpen = false;
    IsSoonOpen = false;
    IsExchange = false;
    // With the content still closed to the player, the cleared state stands and no event is
    // current.
    if (!ProjectUtility::ContentsOpenCheck(ContentsOpenType::onetimeevent, false)) return;

    const DateTime now = TimeSystem::GetCurTime();
    const Row* seenRunning = nullptr;
    for (const OneTimeEventData& row : Morvasta::OneTimeEvent::DataList()) {
        // A record means the player has already met this event, so it is either still running or
        // past its end. Rows without a record are judged by the table's dates further down.
        if (const auto record = FindRecord(row.idx)) {
            // The loop goes on after a match, so if two recorded events run at once, the later row
            // becomes the current one.
            if (EndOf(row, record.get()) > now) {
                CurEvent = &row;
                seenRunning = &row;
                CurUserData = record;
                IsLockOpen = false;
                IsOpened = false;
                if (record->CurLv >= 2 || FindItem(row.need_item_idx)) {
                    // An entry of the item, even empty, opens an event that was locked at an earlier check.
                    GameRoot::UserData().SetRecordValue(RecordKeys::ShowCustomerGetPackage, 0);
                    IsOpened = true;
                } else {
                    Lock(row, record);
                }
                continue;
            }
            // Events with an idx above this setting get no exchange period at all.
            if (row.idx > event_onetime_exchange_period_end) {
                IsExchange = false;
            } else if (SecondsBetween(EndOf(row, record.get()), now) <=
                       event_onetime_exchange_period * kSecondsPerDay) {
                ExchangeData = &row;
                ExchangeUserData = record;
                IsExchange = true;
            } else {
                IsExchange = false;
            }
            continue;
        }
        // Negative before the start. A start 25 hours away gives -90000, an upcoming event with
        // 90000 seconds on its countdown; one 2 hours away gives -7200, which marks it as opening
        // soon.
        const int sinceStart = SecondsBetween(Converted(row.start_date), now);
        if (sinceStart <= -kSecondsPerDay) {
            // An event still to come never displaces one already chosen, so the first such row in
            // table order is kept.
            if (!CurEvent) {
                CurEvent = &row;
                StartTimeProperty = -sinceStart;
            }
        } else if (sinceStart <= 0) {
            if (!CurEvent) {
                CurEvent = &row;
                IsSoonOpen = true;
            }
        } else if (SecondsBetween(now, Converted(row.end_date)) >= 1) {
            StartEvent(row);
        }
    }
    // Clearing the flags above ended the running event's game: it binds again (a new event's bound at its start).
    if (seenRunning && CurEvent == seenRunning) BindMiniGame(*seenRunning, false);

    // CheckTip reads the opened and locked flags, so it has to follow the loop that sets them.
    CheckTip();
    CheckAdReset();
    RefreshGoodsDots();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_Event);
    // Counts the goods in shopList, which InitGoodsShopCache fills before it takes this sum again;
    // while the list is empty, only the reward levels count.
    totalNeedItemCount = GetTotalNeedItemCount();
    UpdateAttData();
}

void OneTimeEventSystem::StartEvent(const Row& row) {
    // A soon or upcoming event chosen earlier gives way to the running one.
    IsSoonOpen = false;
    // Must be set before CreateData, which takes a fixed start date from CurEvent.
    CurEvent = &row;
    const auto item = FindItem(row.need_item_idx);
    // A negative duration_sec asks for the table's start date; any other value starts the record
    // at the latest noon.
    CreateData(row.idx, row.duration_sec < 0);
    CreateSkinPassData(row.idx);
    CurUserData = FindRecord(row.idx);
    if (item) {
        // Items kept from before the event do not count towards it.
        if (item->ItemCount() > 0) item->ResetItemCount(0);
        GameRoot::UserData().SetRecordValue(RecordKeys::ShowCustomerGetPackage, 0);
        // After the reset a held stack counts 0, so the event starts locked unless need_item_value
        // is 0 or less.
        if (item->ItemCount() < row.need_item_value) {
            IsLockOpen = true;
            WatchNeedItemCount(row, item->CountProperty);
            GameRoot::UserData().SetRecordValue(RecordKeys::IsGetUniqueCustomer, OwnsEventCustomer(row) ? 1 : 0);
        } else {
            IsOpened = true;
            IsLockOpen = false;
        }
    } else {
        // There is no stack to watch yet, so Lock waits for one to be added.
        Lock(row, CurUserData);
    }
    BindMiniGame(row, true);
}

// Used while the player has no stack of the event's item. It listens for stacks being added and,
// once the right one arrives, either opens the event or goes on watching that stack's count.
void OneTimeEventSystem::Lock(const Row& row, std::shared_ptr<OneTimeEventSaveData>) {
    IsLockOpen = true;
    auto& user = GameRoot::UserData();
    user.SetRecordValue(RecordKeys::ShowCustomerGetPackage, 0);
    const int itemIdx = row.need_item_idx;
    const int need = row.need_item_value;
    // The handler keeps a reference to the row, so it relies on the table staying in place for as
    // long as the subscription lives.
    user.ItemData.added.Add(disposables, [this, &row, itemIdx, need](const std::shared_ptr<ItemData>& item) {
        if (!item || item->ItemIdx != itemIdx) return;
        // A stack is made with its first grant, which may be enough at once.
        if (item->ItemCount() >= need) {
            EndLock();
            RefreshGoodsDots();
            return;
        }
        WatchNeedItemCount(row, item->CountProperty);
    });
    user.SetRecordValue(RecordKeys::IsGetUniqueCustomer, OwnsEventCustomer(row) ? 1 : 0);
}

// Opens the event as soon as the count reaches the need: with a need of 10, a change to 9 does
// nothing and a change to 10 opens it. It reacts to changes only, so callers compare the present
// count themselves first.
void OneTimeEventSystem::WatchNeedItemCount(const Row& row, const Reactive<int>& count) {
    const int need = row.need_item_value;
    count.OnChange(disposables, [this, need](int value) {
        if (value < need) return;
        // EndLock clears the subscriptions, this one among them, so nothing captured here may be
        // used after it.
        EndLock();
        RefreshGoodsDots();
    });
}

// Connects the event to its mini game. firstSight is true only when StartEvent has just begun the
// event; later checks and the end of the lock pass false, so that the player's progress in the
// game is kept.
void OneTimeEventSystem::BindMiniGame(const Row& row, bool firstSight) {
    // A value below 1 means the event has no mini game.
    if (row.minigame < 1) return;
    const auto list = Morvasta::MiniGameList::GetData(row.minigame);
    if (!list) {
        Log::Warning(Format("one-time event {0}: no MiniGameList row {1}", row.idx, row.minigame));
        return;
    }
    MiniGameSystem& hub = GameRoot::MiniGameSystem();
    UserDataSystem& user = GameRoot::UserData();
    // The leading colons are needed: inside the class, the member FindRecord would hide the free
    // function of the same name.
    const auto record = ::FindRecord(user.MiniGameDatas, &MiniGameData::idx, row.minigame);
    if (!record) {
        // A player without a record of this game has no old progress to wipe, so the reset below
        // is skipped.
        hub.CreateMiniGame(MiniGameSystem::InitType::OneTimeEvent, row.minigame);
        return;
    }
    // A game dropped since (an earlier check ended it) is made again rather than left unbound.
    if (auto* game = hub.GetMiniGame(MiniGameSystem::InitType::OneTimeEvent)) {
        game->Init(MiniGameSystem::InitType::OneTimeEvent);
    } else {
        hub.CreateMiniGame(MiniGameSystem::InitType::OneTimeEvent, row.minigame);
    }
    if (!firstSight) return;
    // An earlier event played the same game: the new one starts it afresh.
    user.GetItemData(list->action_item)->ResetItemCount(Morvasta::Define::Value("minigame_treasurehunt_init_value"));
    record->clearCount = 0;
    record->ResetMap();
    record->packageBuyCount.clear();
    user.SetRecordValue(RecordKeys::MiniGameToastPopup, 1);
    user.Save();
}

void OneTimeEventSystem::CreateData(int eventIdx, bool isFixedDuration) {
    // An existing record is never replaced, so its start date and counts survive further calls.
    if (FindRecord(eventIdx)) return;
    auto record = std::make_shared<OneTimeEventSaveData>();
    record->Idx = eventIdx;
    const DateTime now = TimeSystem::GetCurTime();
    if (isFixedDuration && CurEvent) {
        record->StartDate = Converted(CurEvent->start_date);
    } else {
        // At 15:00 on the 5th the window starts at noon on the 5th; at 09:00 it starts at noon on
        // the 4th. The player's window can therefore be up to a day shorter than duration_sec,
        // counted from the moment of the first check.
        DateTime noon = now.Date().AddHours(kStartHour);
        if (now.Hour() < kStartHour) noon = noon.AddDays(-1);
        record->StartDate = noon;
    }
    record->adResetTime = now;
    // A default DateTime stands for no cooldown, which IsAds reads as ready.
    record->adCountCoolTime = DateTime();
    record->totalItemCount = 0;
    GameRoot::UserData().OneTimeEvents.push_back(record);
    CurUserData = std::move(record);
}

void OneTimeEventSystem::CreateSkinPassData(int eventIdx) {
    const auto record = FindRecord(eventIdx);
    const int levels = static_cast<int>(Morvasta::ChapterPass::DataList().size());
    // A record that already holds an entry for each ChapterPass row is left alone, so its pass
    // progress is not touched.
    if (!record || levels <= 0 || static_cast<int>(record->skinPassDatas.size()) >= levels) return;
    for (int level = 0; level < levels; ++level) {
        auto pass = std::make_shared<SkinPassData>();
        pass->passLevel = level;
        record->skinPassDatas.push_back(std::move(pass));
    }
    GameRoot::UserData().Save();
}

void OneTimeEventSystem::EndLock() {
    // Makes repeated calls harmless: the event is announced and logged once per opening.
    if (IsOpened) return;
    IsOpened = true;
    IsLockOpen = false;
    // The announcement clears the screen for itself, so it waits for a mini game, a run, a tutorial or a story to end,
    // and for the stage's queue, rather than closing them.
    const auto announce = [](Callback<> done) {
        GameRoot::UISystem().ClosePopupAll();
        // Kept apart from the closing of the popups so that it can also run later, when a tutorial
        // in progress ends.
        const auto opening = [done] {
            auto& tutorial = GameRoot::TutorialSystem();
            if (tutorial.IsClearTuto(TutorialSystem::Tuto_OneTimeEvent)) {
                // With the tutorial already seen, the popup takes over the duty of calling done,
                // so the queue moves on through it.
                GameRoot::UISystem().OpenUI<PopupOneTimeEventOpen>({}, done);
                return;
            }
            // The goods tutorial is marked as cleared before the main event tutorial starts.
            tutorial.TutoClear(TutorialSystem::Tuto_OneTimeEventGoods);
            tutorial.StartTutorial(TutorialSystem::Tuto_OneTimeEvent);
            // What waits next waits for the tutorial in its turn.
            if (done) done();
        };
        auto& tutorials = GameRoot::TutorialSystem();
        if (tutorials.IsActive()) {
            tutorials.OnActiveTutoEnd.Set({GameRoot::Lifetime(), opening});
        } else {
            opening();
        }
    };
    // When the stage does not take the entry into its queue, the announcement runs at once, with
    // an empty done because nothing waits behind it.
    if (!GameRoot::InGameSystem().QueueEntry(announce)) announce({});
    // The watch that called this goes too.
    disposables.Clear();
    LogOneTimeEventStart();
    // Has to come after IsOpened is set, since UpdateAttData does nothing for a locked event.
    UpdateAttData();
    if (CurEvent) BindMiniGame(*CurEvent, false);
}

void OneTimeEventSystem::LogOneTimeEventStart() {
    if (!CurEvent) return;
    // The count sent is the number of event records the player has, this event's included.
    LogStageEvent("m_onetime_event_start", {{"event_type", CurEvent->theme},
                                            {"count", static_cast<int>(GameRoot::UserData().OneTimeEvents.size())}});
}

// Counts down whatever stage the event is in, and lets CheckEvent choose again when a countdown
// reaches zero. The exchange period of a past event is counted separately below, because it can
// overlap with a current or upcoming event.
void OneTimeEventSystem::UpdateOneSecond() {
    const DateTime now = TimeSystem::GetCurTime();
    if (CurEvent) {
        if ((IsOpened || IsLockOpen) && CurUserData) {
            const int left = SecondsBetween(now, EndOf(*CurEvent, CurUserData.get()));
            if (left <= 0) {
                CheckEvent();
                // CheckEvent may have replaced or cleared CurEvent and ExchangeData, so this tick
                // stops here and the next one works with the new state.
                return;
            }
            OnRemindTime(left);
            CheckAdReset();
            // Once AdOn is true this tick no longer asks, so the ad count and cooldown are looked
            // at only while it is off.
            if (!AdOn && !IsLockOpen && ProjectUtility::ContentsOpenCheck(ContentsOpenType::onetimeevent, true)) {
                AdOn = IsAds();
            }
            // A default NextAttTime means nothing is awaited. Less than one second may still be a
            // fraction too early; UpdateAttData then finds the reset not yet reached, stores it
            // again, and a later tick tries once more.
            if (NextAttTime != DateTime() && SecondsBetween(now, NextAttTime) < 1) UpdateAttData();
        } else if (IsSoonOpen) {
            StartTimeProperty = SecondsBetween(now, Converted(CurEvent->start_date));
            if (StartTimeProperty <= 0) {
                CheckEvent();
                return;
            }
        } else {
            StartTimeProperty = SecondsBetween(now, Converted(CurEvent->start_date));
        }
    }
    if (ExchangeData) {
        const int left = SecondsBetween(now, GetExchangeDate());
        if (left <= 0) {
            CheckEvent();
        } else {
            OnRemindExchangeTime(left);
        }
    }
}

void OneTimeEventSystem::CheckAdReset() {
    if (!CurUserData) return;
    const DateTime now = TimeSystem::GetCurTime();
    // The next reset is worked out from the last one taken, so a player who was away for several
    // days gets a single reset on return.
    if (now > ProjectUtility::GetNextResetTime(CurUserData->adResetTime)) {
        CurUserData->adCount = 0;
        // Moving the mark to now keeps the count from being cleared again before the following
        // reset.
        CurUserData->adResetTime = now;
    }
}

void OneTimeEventSystem::UpdateAttData() {
    if (!CurUserData || !IsOpened) return;
    const DateTime now = TimeSystem::GetCurTime();
    const DateTime reset =
        ProjectUtility::GetNextResetTime(CurUserData->attendance_Time, ProjectUtility::kDailyResetHour);
    // A default attendance_Time means that no day has been counted yet, so the first one is taken
    // without waiting for a reset.
    if (CurUserData->attendance_Time == DateTime() || now >= reset) {
        // When UpdateAtt returns false, the empty time stops the tick from asking again.
        NextAttTime =
            CurUserData->UpdateAtt() ? ProjectUtility::GetNextResetTime(CurUserData->attendance_Time) : DateTime();
    } else {
        NextAttTime = reset;
    }
}

// Sets TipEvent when the player has nothing left to upgrade: the last stage is reached and every
// machine in it is at its top level. Until then it watches each machine's level.
void OneTimeEventSystem::CheckTip() {
    lv_disposables.Clear();
    TipEvent = false;
    if (!(IsOpened || IsLockOpen) || GameRoot::CurGameType() != GameType::Main) return;
    StageData& stage = GameRoot::UserData().CurMode->StageData;
    // A row for the next stage means that this is not the last one, so there is no tip and nothing
    // to watch.
    if (Morvasta::StageSet::GetData(stage.StageIdx + 1)) return;
    // Holds the stage by reference, so the watches that use it must not outlive the stage's data.
    // An empty slot entry counts as not at the top, while a stage with no entries at all counts as
    // complete.
    const auto allTop = [&stage] {
        const int top = Morvasta::StageMachineExtention::MaxLevel();
        return std::ranges::all_of(stage.SlotState, [top](const auto& entry) {
            return entry.second && entry.second->LevelProperty.Value() >= top;
        });
    };
    TipEvent = allTop();
    if (TipEvent) return;
    for (const auto& [machine, slot] : stage.SlotState) {
        if (!slot) continue;
        slot->LevelProperty.OnChange(lv_disposables, [this, allTop](int) {
            TipEvent = allTop();
            // The tip stays on once reached, so the level watches are no longer needed.
            if (TipEvent) lv_disposables.Clear();
        });
    }
}

void OneTimeEventSystem::InitGoodsShopCache() {
    const Row* active = ActiveData();
    if (!active) return;
    // The list depends on the event's theme, so it is rebuilt only when another event becomes
    // active or Init has dropped the cache. It holds pointers into the table, not copies.
    if (!isCacheInit || idxCache != active->idx) {
        shopList.clear();
        for (const auto& row : Morvasta::OneTimeEventGoodsShop::DataList()) {
            if (row.event_theme == active->theme) shopList.push_back(&row);
        }
        idxCache = active->idx;
        isCacheInit = true;
    }
    // Taken on every call, even when the list is reused, because the sum also depends on the
    // player's record.
    totalNeedItemCount = GetTotalNeedItemCount();
}

const OneTimeEventSystem::Row* OneTimeEventSystem::ActiveData() const {
    if (IsExchange) return ExchangeData;
    if (IsOpened || IsLockOpen) return CurEvent;
    return nullptr;
}

std::shared_ptr<OneTimeEventSaveData> OneTimeEventSystem::ActiveUserData() const {
    if (IsOpened) return CurUserData;
    if (IsExchange) return ExchangeUserData;
    return nullptr;
}

// An ad is offered when the cooldown is over or was never set, and fewer than
// event_onetime_ad_count have been counted since the last reset.
bool OneTimeEventSystem::IsAds() const {
    if (!CurUserData || !CurEvent) return false;
    const bool cooled =
        CurUserData->adCountCoolTime == DateTime() || TimeSystem::GetCurTime() >= CurUserData->adCountCoolTime;
    return cooled && CurUserData->adCount < event_onetime_ad_count;
}

// The last moment of the exchange. An event ending on the 10th with a period of 3 days gives the
// 13th, or the 10th itself when its idx lies beyond the range that has an exchange period. Without
// an event in exchange, the current event is used.
DateTime OneTimeEventSystem::GetExchangeDate() const {
    const Row* row = ExchangeData ? ExchangeData : CurEvent;
    if (!row) return DateTime();
    const auto& record = ExchangeData ? ExchangeUserData : CurUserData;
    const DateTime end = EndOf(*row, record.get());
    return row->idx > event_onetime_exchange_period_end ? end : end.AddDays(event_onetime_exchange_period);
}

// A theme without reward rows gives 0, so the loops over its levels do not run.
int OneTimeEventSystem::TopLevel(int theme) const {
    int top = 0;
    for (const auto& row : Morvasta::OneTimeEventReward::DataList()) {
        if (row.event_theme == theme) top = std::max(top, row.level);
    }
    return top;
}

// What it takes to buy out the shop and finish every level. Goods of cost 10 with limit 5 and cost
// 20 with limit 2, plus levels asking 30 and 40, give 50 + 40 + 70 = 160.
int OneTimeEventSystem::GetTotalNeedItemCount() const {
    if (!CurUserData || !CurEvent) return 0;
    int total = 0;
    for (const auto* goods : shopList) {
        // Goods without a price add nothing to the need.
        if (goods->cost > 0) total += goods->cost * goods->limit;
    }
    const int theme = CurUserData->GetCurTheme();
    const int top = TopLevel(theme);
    for (int level = 1; level <= top; ++level) {
        if (const auto row = Morvasta::OneTimeEventReward::GetData(theme, level)) total += row->mission_count;
    }
    return total;
}

// Items still missing to finish all levels. With levels asking 10, 20 and 30, a player at level 2
// with 5 points and 15 items held needs 20 + 30 - 15 - 5 = 30. The result is negative when the
// held items are more than enough, so callers should test for above 0.
int OneTimeEventSystem::GetMaxLevelNeedItemCount() const {
    if (!CurUserData || !CurEvent) return 0;
    const auto item = FindItem(CurEvent->need_item_idx);
    const int held = item ? item->ItemCount() : 0;
    const int theme = CurUserData->GetCurTheme();
    const int top = TopLevel(theme);
    // CurLv is the level being worked on, so one past the top means that all are finished.
    if (CurUserData->CurLv == top + 1) return 0;
    int still = 0;
    for (int level = CurUserData->CurLv; level <= top; ++level) {
        if (const auto row = Morvasta::OneTimeEventReward::GetData(theme, level)) still += row->mission_count;
    }
    return still - held - CurUserData->CurPoint;
}

// Goods are wanted while levels remain to be paid for, or while the total earned during the event
// is below what levels and shop need together. The second test counts earned items, so spending
// them does not make the goods wanted again.
bool OneTimeEventSystem::WantsGoods() const {
    if (GetMaxLevelNeedItemCount() > 0) return true;
    return CurUserData && CurUserData->totalItemCount < totalNeedItemCount;
}

// Returns the level of the first skin in the theme's shop, or -1 when there is no record or no
// skin.
int OneTimeEventSystem::SkinOpenLevel() const {
    if (!CurUserData) return -1;
    const int theme = CurUserData->GetCurTheme();
    for (const auto& goods : Morvasta::OneTimeEventGoodsShop::DataList()) {
        if (goods.event_theme == theme && goods.reward_type == static_cast<int>(Config::RewardType::Skin)) {
            return goods.open_lv;
        }
    }
    return -1;
}

bool OneTimeEventSystem::IsSkinLevelReached() const {
    const int open = SkinOpenLevel();
    // A result of 0 or more already proves that CurUserData is set. CurLv - 1 is the number of
    // finished levels, so a skin opening at level 3 needs CurLv 4.
    return open >= 0 && CurUserData->CurLv - 1 >= open;
}

// Returns 0 when no item is wanted: no event running, the content closed, or everything already
// earned.
int OneTimeEventSystem::WantedItemIdx() const {
    if (!CurEvent || !(IsOpened || IsLockOpen)) return 0;
    if (!ProjectUtility::ContentsOpenCheck(ContentsOpenType::onetimeevent, true)) return 0;
    return WantsGoods() ? CurEvent->need_item_idx : 0;
}

void OneTimeEventSystem::CountEarnedItem(int itemIdx, int value) {
    // Negative values are refused, so totalItemCount only grows here and spending does not lower
    // it. A locked event counts as well, so the items that open it are part of the total.
    if (value < 0 || !CurEvent || !CurUserData || !(IsOpened || IsLockOpen)) return;
    if (itemIdx != CurEvent->need_item_idx) return;
    if (!ProjectUtility::ContentsOpenCheck(ContentsOpenType::onetimeevent, true)) return;
    CurUserData->totalItemCount += value;
}
