// The red dots of the live events: the seasonal event's week and quests, the one-time event's rewards, goods,
// attendance and level-ups, its guests, and the festival's pass.

#include <algorithm>

#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using Config::E_SPECIAL_EVENT;

/// The festival whose two guests the dot of festival 2 asks for.
constexpr int kGuestFestival = 2;
constexpr int kFestivalGuests[] = {7991004, 7991005};

OneTimeEventSystem& OneTime() {
    return GameRoot::OneTimeEventSystem();
}

// Gives null when the save holds no such item; the list may contain null entries, which are
// skipped.
std::shared_ptr<ItemData> FindItem(int itemIdx) {
    const auto& items = GameRoot::UserData().ItemData;
    const auto found =
        std::ranges::find_if(items, [itemIdx](const auto& item) { return item && item->ItemIdx == itemIdx; });
    return found == items.end() ? nullptr : *found;
}

// The answer depends on the chosen period, so EventSystem::UpdateOpendEvent asks for this dot
// again after each choice.
void EventWeekFirstEnter(GameNotificationSystem& system) {
    const Morvasta::EventSystem& events = GameRoot::EventSystem();
    const UserDataSystem& user = GameRoot::UserData();
    system.ChangeOnceNotification(Category::EventWeekFirstEnter,
                                  events.GetEventType() == Config::EventType::StageMap && events.isEnableEnter() &&
                                      !events.IsAllThemeClear() &&
                                      user.GetRecordCount(Config::RecordCountKeys::EventJoinCnt) >= 2 &&
                                      !user.userEventData->continuityPageShown);
}

// One collectable quest is enough to light the dot, so the search stops at the first. A row with
// no saved record is passed over, and outside the quest period the dot goes out.
void HudEventQuest(GameNotificationSystem& system) {
    bool on = false;
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventquest, true) &&
        GameRoot::EventSystem().IsEnableQuest()) {
        const auto& quests = GameRoot::UserData().userEventData->QuestEventData;
        for (const auto& row : Morvasta::EventQuestList::DataList()) {
            const auto record = std::ranges::find_if(
                quests, [&row](const auto& quest) { return quest && quest->typeIdx == row.quest_type; });
            if (record == quests.end()) continue;
            // A limited quest stops after its last step. With three steps and 2 rewards taken,
            // step is 2 and 2 < 3 keeps the dot possible; with 3 taken, step is held at 2 and 3 <
            // 3 fails. A quest without a limit lights whenever it is complete.
            const int step = Morvasta::EventQuestExtention::CurrentRewardStep(row, (*record)->gettedCount.Value());
            on = row.quest_limit > 0 ? (*record)->IsComplete() && (*record)->gettedCount.Value() < step + 1
                                     : (*record)->IsComplete();
            if (on) break;
        }
    }
    system.ChangeOnceNotification(Category::HudEventQuest, on);
}

// Keeps this category dark whatever the save holds.
void HudEventQuestReward(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::HudEventQuestReward, false);
}

// Looks at the level right after the highest finished one. CurLv is the level still being worked
// on, so it must lie beyond that level: with level 3 finished, next is 4 and CurLv has to be at
// least 5. A reward row that names a product does not light the dot.
void CatDayReward(GameNotificationSystem& system) {
    const auto& record = OneTime().CurUserData;
    bool on = false;
    if (OneTime().CurEvent && record && record->CurLv >= 2) {
        const int next = record->GetFinishedMaxLv() + 1;
        const auto row = Morvasta::OneTimeEventReward::GetData(record->GetCurTheme(), next);
        on = record->GetLastLv() >= next && record->CurLv > next && row && row->product_id.empty();
    }
    system.ChangeOnceNotification(Category::CatDayReward, on);
}

// Lit while some goods cost nothing, are open at the player's level and have purchases left.
// Without the event's item in the save the dot stays off, even if free goods exist.
bool GoodsShopLit() {
    OneTimeEventSystem& events = OneTime();
    const auto* active = events.ActiveData();
    const auto record = events.ActiveUserData();
    if (!active || !record || !(events.IsOpened || events.IsExchange) || events.IsLockOpen) return false;
    if (!FindItem(active->need_item_idx)) return false;
    events.InitGoodsShopCache();
    return std::ranges::any_of(events.shopList, [&record](const Morvasta::OneTimeEventGoodsShopData* goods) {
        // PurchaseItems holds an index once per purchase, so counting it gives the times bought:
        // with a limit of 2 and one entry, one purchase is left. The level reached is CurLv - 1,
        // so goods with open_lv 3 need CurLv 4.
        const int bought = static_cast<int>(std::ranges::count(record->PurchaseItems, goods->idx));
        return goods->cost <= 0 && record->CurLv - 1 >= goods->open_lv && bought < goods->limit;
    });
}

/// Follows the purchases and the item of the event in use, as `InitOneTimeGoodsNoti` binds them.
void OneTimeEventGoodsShop(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::OneTimeEventGoodsShop, GoodsShopLit());
    OneTimeEventSystem& events = OneTime();
    const auto* active = events.ActiveData();
    const auto record = events.ActiveUserData();
    // IsLockOpen is not tested here: a locked event is still followed, while GoodsShopLit keeps
    // its dot off.
    if (!active || !record || !(events.IsOpened || events.IsExchange)) return;
    Scope& watch = system.RuleScope(Category::OneTimeEventGoodsShop);
    // Runs the whole test again instead of using the changed value, since one purchase or one item
    // says nothing about the other goods.
    const auto again = [&system] { system.ChangeOnceNotification(Category::OneTimeEventGoodsShop, GoodsShopLit()); };
    record->PurchaseItems.added.Add(watch, [again](int) { again(); });
    if (const auto item = FindItem(active->need_item_idx))
        item->CountProperty.OnChange(watch, [again](int) { again(); });
}

// The order of the tests matters: CurUserData may be null and is checked before IsAttReddot is
// called on it.
void OneTimeEventAtt(GameNotificationSystem& system) {
    OneTimeEventSystem& events = OneTime();
    system.ChangeOnceNotification(Category::OneTimeEventAtt,
                                  ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::onetimeevent, false) &&
                                      events.IsOpened && !events.IsLockOpen && events.CurUserData &&
                                      events.CurUserData->IsAttReddot());
}

// Lit when the items in hand cover what the current level still lacks: with mission_count 50 and
// CurPoint 30, 20 items are enough. Levels below 2 and past the last one are turned away before
// the reward table is read.
bool LevelUpLit() {
    OneTimeEventSystem& events = OneTime();
    const auto& record = events.CurUserData;
    if (!events.CurEvent || !record || !events.IsOpened || record->CurLv < 2 || record->CurLv > record->GetLastLv()) {
        return false;
    }
    const auto row = Morvasta::OneTimeEventReward::GetData(record->GetCurTheme(), record->CurLv);
    const auto item = FindItem(events.CurEvent->need_item_idx);
    return row && item && item->ItemCount() >= row->mission_count - record->CurPoint;
}

// Sets the dot first, then follows the item's count. Level and points are not followed here, so a
// change in those alone shows when the rule or the item's watch next runs.
void OneTimeLevelUpAvailable(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::OneTimeLevelUpAvailable, LevelUpLit());
    OneTimeEventSystem& events = OneTime();
    if (!events.CurEvent || !events.IsOpened) return;
    if (const auto item = FindItem(events.CurEvent->need_item_idx)) {
        item->CountProperty.OnChange(system.RuleScope(Category::OneTimeLevelUpAvailable), [&system](int) {
            system.ChangeOnceNotification(Category::OneTimeLevelUpAvailable, LevelUpLit());
        });
    }
}

void SNS_Event(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::SNS_Event, ProjectUtility::IsSNS_Event());
}

// One guest of the event who is not yet a unique customer lights the dot; without a running event,
// or with an empty guest list, it is off.
void CurOneTimeUniqueCustomer(GameNotificationSystem& system) {
    const auto* event = OneTime().CurEvent;
    const auto& guests = GameRoot::UserData().UniqueCustomerData;
    system.ChangeOnceNotification(Category::CurOneTimeUniqueCustomer,
                                  event && std::ranges::any_of(event->unique_customer, [&guests](int guest) {
                                      return !guests.IsUniqueCustomer(guest);
                                  }));
}

// Compares the rewards taken on each track with the days reached. The basic track is open to all,
// while the premium and elite tracks count only once their products are bought.
bool AnniversaryLit() {
    const int festival = GameRoot::SpecialEventSystem().GetActiveEventIdx(E_SPECIAL_EVENT::FESTIVAL);
    const auto save = GameRoot::FestivalSystem().GetUserData(festival);
    if (!save) return false;
    const int days = static_cast<int>(std::ranges::count(Morvasta::FestivalAttendance::DataList(), festival,
                                                         &Morvasta::FestivalAttendanceData::festival_idx));
    bool premium = false;
    bool elite = false;
    // Without an info row both paid tracks stay closed and the basic one alone decides.
    if (const auto info = Morvasta::SpecialEvent_Info::GetData(static_cast<int>(E_SPECIAL_EVENT::FESTIVAL), festival)) {
        const auto bought = [](int etc) {
            // The info row gives an index into ShopEtc, not a product; an index without a row
            // counts as not bought.
            const auto row = Morvasta::ShopEtc::GetData(etc);
            return row && ProjectUtility::IsBuyInappCheck(row->product_id);
        };
        premium = bought(info->inapp_id);
        elite = bought(info->inapp_id2);
    }
    // Attendance may run past the festival's days: 9 visits in a festival of 7 days give 7, so a
    // track with 6 rewards taken lights and one with 7 does not. A negative count gives 0.
    const int reached = std::max(0, std::min(save->AttendanceCount, days));
    return save->AttendanceReward_Basic.Count() < reached ||
           (premium && save->AttendanceReward_Premium.Count() < reached) ||
           (elite && save->AttendanceReward_Elite.Count() < reached);
}

/// Also follows the festivals coming and going.
void Anniversary_Att(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::Anniversary_Att, AnniversaryLit());
    Scope& watch = system.RuleScope(Category::Anniversary_Att);
    // The two arguments only fit the signature of the events; the active festival is looked up
    // afresh.
    const auto again = [&system](const int&, const int&) {
        system.ChangeOnceNotification(Category::Anniversary_Att, AnniversaryLit());
    };
    GameRoot::SpecialEventSystem().ActiveEvents.added.Add(watch, again);
    GameRoot::SpecialEventSystem().ActiveEvents.removed.Add(watch, again);
}

// Stays lit until both guests are unique customers, and only while festival 2 is the active one.
void Festival(GameNotificationSystem& system) {
    const auto& guests = GameRoot::UserData().UniqueCustomerData;
    const bool lit =
        GameRoot::SpecialEventSystem().GetActiveEventIdx(E_SPECIAL_EVENT::FESTIVAL) == kGuestFestival &&
        !std::ranges::all_of(kFestivalGuests, [&guests](int guest) { return guests.IsUniqueCustomer(guest); });
    system.ChangeOnceNotification(Category::Festival, lit);
}

// The initialiser does the work: the rules are entered in the book during static initialisation.
// The chain stops at the first Add that returns false, and the rules after it are then not
// entered.
const bool kRegistered =
    GameNotificationSystem::RuleBook::Add(Category::EventWeekFirstEnter, EventWeekFirstEnter) &&
    GameNotificationSystem::RuleBook::Add(Category::HudEventQuest, HudEventQuest) &&
    GameNotificationSystem::RuleBook::Add(Category::HudEventQuestReward, HudEventQuestReward) &&
    GameNotificationSystem::RuleBook::Add(Category::CatDayReward, CatDayReward) &&
    GameNotificationSystem::RuleBook::Add(Category::OneTimeEventGoodsShop, OneTimeEventGoodsShop) &&
    GameNotificationSystem::RuleBook::Add(Category::OneTimeEventAtt, OneTimeEventAtt) &&
    GameNotificationSystem::RuleBook::Add(Category::OneTimeLevelUpAvailable, OneTimeLevelUpAvailable) &&
    GameNotificationSystem::RuleBook::Add(Category::SNS_Event, SNS_Event) &&
    GameNotificationSystem::RuleBook::Add(Category::CurOneTimeUniqueCustomer, CurOneTimeUniqueCustomer) &&
    GameNotificationSystem::RuleBook::Add(Category::Anniversary_Att, Anniversary_Att) &&
    GameNotificationSystem::RuleBook::Add(Category::Festival, Festival);

}  // namespace
