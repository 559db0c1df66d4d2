#pragma once

#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "core/Signal.h"
#include "game/data/tables/EventTables.h"

struct OneTimeEventSaveData;

/// The one-time events: which event is current for this player and in which state (upcoming, soon, locked until the
/// player holds enough of its item, opened), which ended event still exchanges its goods, and the player's record of
/// each. Every `CheckEvent` derives the state afresh from the rows and the records.
class OneTimeEventSystem : public Tracked {
public:
    using Row = Morvasta::OneTimeEventData;

    void Init();
    void UpdateOneSecond();
    /// Works out the current and the exchange event again, creating the record of an event seen running for the
    /// first time.
    void CheckEvent();
    /// Whether the restaurant's tips may drop the event's item now: on the last stage of the main game, every machine
    /// at its top level.
    void CheckTip();
    /// Unlocks the current event, once.
    void EndLock();
    void CheckAdReset();
    /// Counts the attendance day of the opened event when its 09:00 has come.
    void UpdateAttData();
    /// Fills the goods list of the active event's theme, and the total of event items the event can use.
    void InitGoodsShopCache();
    void LogOneTimeEventStart();

    // What the rest of the game asks
    /// The exchange event while it exchanges, else the running one (locked or opened), else none.
    const Row* ActiveData() const;
    /// The opened event's record, else the exchange event's, else none.
    std::shared_ptr<OneTimeEventSaveData> ActiveUserData() const;
    /// Whether the material shop may show an ad now.
    bool IsAds() const;
    /// The end of the exchange period of the exchange event, else of the current one; zero without either.
    DateTime GetExchangeDate() const;
    /// The event items that every level and every goods purchase of the current event take together.
    int GetTotalNeedItemCount() const;
    /// The event items still to earn for the rest of the level track, less those held; 0 once it is complete.
    int GetMaxLevelNeedItemCount() const;
    /// The end of the player's window of an event.
    DateTime EndOf(const Row& row, const OneTimeEventSaveData* record) const;
    /// The record of an event, or null.
    static std::shared_ptr<OneTimeEventSaveData> FindRecord(int idx);
    /// Whether the event may still use goods: fewer collected than all its levels and goods take, or levels left that
    /// the items held do not pay for.
    bool WantsGoods() const;
    /// The event level from which the event's goods sell its skin, or -1 without a record or a skin among the goods.
    int SkinOpenLevel() const;
    /// Whether the player's event level has passed the level that opens its skin.
    bool IsSkinLevelReached() const;
    /// The item of the running event while the player may still use some (`WantsGoods`), in the main game's gate;
    /// else 0. The machines' step levels drop it only then.
    int WantedItemIdx() const;
    /// Adds event items earned to the current event's total, when it is the current event's item.
    void CountEarnedItem(int itemIdx, int value);

    const Row* CurEvent = nullptr;
    const Row* ExchangeData = nullptr;
    std::shared_ptr<OneTimeEventSaveData> CurUserData;
    std::shared_ptr<OneTimeEventSaveData> ExchangeUserData;

    Reactive<bool> IsLockOpen{false};
    Reactive<bool> IsSoonOpen{false};
    Reactive<bool> IsOpened{false};
    Reactive<bool> IsExchange{false};
    /// Each second, the seconds left of the running event; screens that count it down add themselves while shown.
    Signal<int> OnRemindTime;
    /// Each second, the seconds left of the exchange period.
    Signal<int> OnRemindExchangeTime;
    /// Seconds until the current event starts.
    Reactive<int> StartTimeProperty{0};
    Reactive<bool> TipEvent{false};
    Reactive<bool> AdOn{false};
    /// When the attendance day is next counted; zero for never.
    DateTime NextAttTime;
    int totalNeedItemCount = 0;
    int event_onetime_ad_count = 3;
    int event_onetime_ad_cooltime = 0;
    int event_onetime_exchange_period = 0;
    int event_onetime_exchange_period_end = 0;
    std::vector<const Morvasta::OneTimeEventGoodsShopData*> shopList;

    /// The lock's watches on the need item.
    Scope disposables;
    /// The tip check's watches on the machines' levels.
    Scope lv_disposables;

private:
    void CreateData(int eventIdx, bool isFixedDuration);
    void CreateSkinPassData(int eventIdx);
    void Lock(const Row& row, std::shared_ptr<OneTimeEventSaveData> record);
    void WatchNeedItemCount(const Row& row, const Reactive<int>& count);
    void StartEvent(const Row& row);
    void BindMiniGame(const Row& row, bool firstSight);
    int TopLevel(int theme) const;

    bool isCacheInit = false;
    int idxCache = 0;
};

namespace GameRoot {
/// The one-time events of the running game.
::OneTimeEventSystem& OneTimeEventSystem();
}  // namespace GameRoot
