/*
 * Sells a stage's one-time upgrades for money, gems or a watched ad, and carries out what they
 * grant. All three ways end in Apply, which refuses an order already bought, records it, and only
 * then hands its ability to SetAbilityReward. A row's cost passes through Price for the discount,
 * and QuickCost turns the result into gems by the restaurant's income. SetAbilityReward changes
 * the stage data and, when a restaurant is running, the scene along with it.
 */
#include "game/progression/StageUpgrades.h"

#include <climits>

#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace StageUpgrades {

namespace {

/// Stages whose upgrades are reported one by one.
constexpr int kLoggedStages = 7;

bool IsMainMode() {
    return GameRoot::CurGameType() == GameType::Main;
}

int Stage() {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

// Any mode other than Main reads the event table. Row and RowsLeft hand out addresses of these
// rows, so callers borrow them from the table and must not free them.
std::span<const Morvasta::StageUpgradeData> ModeRows() {
    return IsMainMode() ? Morvasta::StageUpgrade::DataList() : Morvasta::EventStageUpgrade::DataList();
}

/// A quick buy never asks this many gems or more.
constexpr int kQuickMostGems = 100;

// Not the plain opposite of IsMainMode: it picks the quick-buy settings, while IsMainMode picks
// the table of rows.
bool IsEventMode() {
    return GameRoot::CurGameType() == GameType::Event;
}

/// Seconds of income that one gem buys.
int QuickSecondsPerGem() {
    return Morvasta::Define::Value(IsEventMode() ? "event_stage_upgrade_quick_gem_per_value"
                                                 : "stage_upgrade_quick_gem_per_value");
}

/// The longest income worth offering for gems: a dearer upgrade is left to the money.
int QuickMostSeconds() {
    return Morvasta::Define::Value(IsEventMode() ? "event_stage_upgrade_quick_value_max"
                                                 : "stage_upgrade_quick_value_max");
}

/// Income of some seconds, with the boost counted to one decimal.
BigInt BoostedIncome(int seconds) {
    const float boost = GameRoot::BoostSystem().GetBoostValueWithoutTreat();
    // Multiplying before dividing keeps the one decimal in whole-number arithmetic. A boost of
    // 1.25 becomes 12, so an income of 1000 counts as 1200.
    return ProjectUtility::GetOfflineValue(seconds, false) * static_cast<std::int64_t>(boost * 10.0f) / 10;
}

void LogUpgrade(int order, bool isQuick, int gem) {
    UserDataSystem& user = GameRoot::UserData();
    if (Stage() > kLoggedStages) return;
    const auto& bought = user.CurMode->UpdatedData.Items();
    // Counted from 0, so the third entry of the bought list reports 2. The order must already be
    // in the list, which is why Apply adds it before logging; a missing one would report the
    // list's size.
    const auto position = std::ranges::find(bought, order) - bought.begin();
    const StageData& stage = user.CurMode->StageData;
    LogEvent("m_upgrade_clear", {{"stage", stage.StageIdx},
                                 {"order", order},
                                 {"num", position},
                                 {"time", ProjectUtility::GetDiffTimeByStageStartTime()},
                                 {"time2", stage.StagePlayTime()},
                                 {"mission", IsMainMode() ? -1 : user.userEventData->MissionOrderProperty.Value()},
                                 {"quick", isQuick ? 1 : 0},
                                 {"gem", isQuick ? gem : 0}});
}

}  // namespace

// Null when the stage has no such order; the buying methods test for that before they charge
// anything.
Morvasta::RowRef<Morvasta::StageUpgradeData> Row(int order) {
    const int stage = Stage();
    for (const auto& row : ModeRows()) {
        if (row.stage == stage && row.order == order) return &row;
    }
    return nullptr;
}

std::vector<const Morvasta::StageUpgradeData*> RowsLeft(int limit) {
    const int stage = Stage();
    std::vector<const Morvasta::StageUpgradeData*> rows;
    for (const auto& row : ModeRows()) {
        // Tested before a row is added, so a limit of 0 gives an empty list and a limit of 1 stops
        // the scan soon after the first match.
        if (static_cast<int>(rows.size()) >= limit) break;
        if (row.stage == stage && !IsBought(row.order)) rows.push_back(&row);
    }
    return rows;
}

// Looks up the order number alone, without the stage it belongs to.
bool IsBought(int order) {
    return GameRoot::UserData().CurMode->UpdatedData.Contains(order);
}

bool IsAdPaid(const Morvasta::StageUpgradeData& row) {
    return row.cost == -1;
}

BigInt Price(const BigInt& cost) {
    const float discount =
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::StageUpgradePrice, BuffSystem::BuffTarget::None);
    if (!(discount > 0)) return cost;
    // The discount is a fraction cut to whole percent, and the amount taken off is rounded down,
    // in the shop's favour. At 0.25 a cost of 999 loses 999 * 25 / 100 = 249 and becomes 750.
    return cost - cost * static_cast<std::int64_t>(discount * 100.0f) / 100;
}

int QuickCost(const BigInt& price) {
    const int minimum = Morvasta::Define::Value("upgrade_quick_cost_minimum");
    const BigInt perGem = BoostedIncome(QuickSecondsPerGem());
    // Guards the division below. This 0 means that income cannot price the upgrade, and the
    // minimum is not applied to it.
    if (perGem.IsZero()) return 0;
    const BigInt gems = price / perGem;
    // A price below one gem's worth of income divides to 0; it still asks at least one gem, even
    // with a minimum of 0. Above that the division rounds down: 5000 at 300 per gem asks 16.
    if (gems <= 0) return std::max(minimum, 1);
    // Capped before the conversion, so that a huge price still fits an int.
    if (gems >= INT_MAX) return INT_MAX;
    return std::max(minimum, gems.ToInt());
}

std::optional<int> QuickOffer(int order) {
    const auto row = Row(order);
    if (!row || row->cost == 0) return std::nullopt;
    const BigInt price = Price(row->cost);
    // An ad-paid row, with its cost of -1, also drops out here, since a balance of zero or more
    // covers it.
    if (GameRoot::UserData().CurMode->Money.Value() >= price) return std::nullopt;
    if (!(BoostedIncome(QuickMostSeconds()) > price)) return std::nullopt;
    // Weighed before the least gems a quick buy asks is applied.
    const BigInt perGem = BoostedIncome(QuickSecondsPerGem());
    // The zero test comes first because the price is divided by perGem. At 300 per gem a price of
    // 29999 comes to 99 and is offered, while 30000 comes to 100 and is not.
    if (!(perGem > 0) || !(price / perGem < kQuickMostGems)) return std::nullopt;
    return QuickCost(price);
}

// First in table order, which is the lowest order number only if the table is sorted that way.
int FirstLeft() {
    const auto rows = RowsLeft(1);
    return rows.empty() ? -1 : rows.front()->order;
}

// Reads what the red dot system last stored and does not weigh the offer again. The stored order
// counts only while its dot is lit.
int QuickOrder() {
    const GameNotificationSystem& reddots = GameRoot::GameNotification();
    const int order = reddots.quickUpgradeOrder.Value();
    return order >= 1 && reddots.IsOn(NotificationCategory::QuickUpgrade) ? order : -1;
}

bool BuyWithMoney(int order, bool fromPopup) {
    if (IsBought(order)) return false;
    const auto row = Row(order);
    // An ad-paid row has to stop here: its cost of -1 would pass the money test below with an
    // empty purse.
    if (!row || IsAdPaid(*row)) return false;
    const BigInt price = Price(row->cost);
    UserDataSystem& user = GameRoot::UserData();
    if (user.CurMode->Money.Value() < price) return false;
    // Taken only after every test has passed. Apply repeats the tests for a bought order and a
    // missing row, so an upgrade paid for here is not turned down there.
    user.SetReward(Config::CurrencyID::Money, -price, true);
    return Apply(order, false, 0, fromPopup);
}

QuickResult BuyQuick(int order, int& gems) {
    // Cleared first, so Gone leaves 0, while GemsShort leaves the number of gems that was needed.
    gems = 0;
    if (IsBought(order)) return QuickResult::Gone;
    const auto row = Row(order);
    if (!row) return QuickResult::Gone;
    // Worked out at the moment of buying, so a change in income or discount since the offer was
    // shown changes the gems asked.
    gems = QuickCost(Price(row->cost));
    if (!ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Currency),
                                   static_cast<int>(Config::CurrencyID::Cash), gems))
        return QuickResult::GemsShort;
    GameRoot::UserData().SetReward(Config::CurrencyID::Cash, -gems, true);
    ProjectUtility::ConsumeCashLog(gems, LogCostCashType::QuickUpgrade);
    // Leaves fromPopup at its default of true, so a quick buy counts for both upgrade quests.
    Apply(order, true, gems);
    return QuickResult::Bought;
}

// Nothing is checked before the ad plays; Apply decides once it has been watched. The callback
// holds its values by copy because it runs after this method has returned.
void BuyWithAd(int order, bool fromPopup, Callback<> onApplied) {
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::StageUpgradeStaff,
                                                      [order, fromPopup, onApplied] {
                                                          // An order bought while the ad was playing makes
                                                          // Apply return false, and onApplied is then not
                                                          // called.
                                                          if (Apply(order, false, 0, fromPopup)) onApplied();
                                                      });
}

bool Apply(int order, bool isQuick, int gem, bool fromPopup) {
    // An ad that ends after the order was bought another way, or a second tap, must not apply it again.
    if (IsBought(order)) return false;
    const auto row = Row(order);
    if (!row) return false;
    UserDataSystem& user = GameRoot::UserData();
    // However the upgrade was paid for, the piggy bank gets its share once the shop is open.
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, false)) {
        const PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
        user.AddPiggyCash(piggy.piggybank_get_count.Value(), piggy.piggybank_full_count.Value());
    }
    // Recorded before anything is granted: LogUpgrade looks the order up in this list, and a
    // repeated Apply is stopped by it.
    user.CurMode->UpdatedData.Add(order);
    LogUpgrade(order, isQuick, gem);
    // Looked up by stage and order together. SetAbilityReward takes a null here to mean ordinary
    // staff.
    const auto worker = Morvasta::AdsWorker::GetData(row->stage, order);
    ProjectUtility::SetAbilityReward(row->ability_type, row->ability_target, row->ability_value, worker.Get());
    // A purchase outside the popup skips this quest and counts only for the next one.
    if (fromPopup) GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::VriskornUpgrade, 1);
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::Target_Upgrade, 1);
    ContentIntroductions::Run(order);
    return true;
}

}  // namespace StageUpgrades

namespace ProjectUtility {

namespace {

// The value is a percentage of StaffSpeed: 150 turns a speed of 2 into 3. Nothing happens when the
// stage has no staff of that type.
void ScaleSpeed(StageData& stage, Config::StaffType type, int value) {
    if (const auto staff = stage.FindStaff(static_cast<int>(type))) {
        staff->SpeedProperty = staff->StaffSpeed() * static_cast<float>(value) / 100.0f;
    }
}

}  // namespace

// The type decides how value is read: a multiplier for 101 and 102, a percentage for 201 and 501
// to 503, a number to add for 301, 303, 401 and 402. Only 101 and 201 look at target.
void SetAbilityReward(int type, int target, int value, const Morvasta::AdsWorkerData* awData) {
    UserDataSystem& user = GameRoot::UserData();
    StageData& stage = user.CurMode->StageData;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    // Both pointers may be null when no restaurant is running; the cases then change the stage
    // data and skip the scene.
    InGameRestaurantStage* stageLayout = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
    switch (type) {
        case 101:
            if (const auto slot = stage.FindSlot(target)) slot->BuffProperty = slot->ValueBuff_Big() * value;
            break;
        case 102:
            for (const auto& [machine, slot] : stage.SlotState) slot->BuffProperty = slot->ValueBuff_Big() * value;
            break;
        case 201:
            if (const auto slot = stage.FindSlot(target)) {
                // A percentage of the present time, so a smaller value is faster: 80 turns 10 into
                // 8.
                slot->SetProductionTime(slot->ProductionTime * static_cast<float>(value) / 100.0f);
            }
            // Comes after the slot has its new time, so that the refresh can pick it up.
            if (stageLayout) stageLayout->RefreshSlotProductTime(target);
            break;
        case 301:
            // A full dining room takes no more guests, and nothing changes.
            if (stageLayout && stage.GuestCount == stageLayout->TotalSeat()) return;
            // The seat test above needs a layout; without one the guests are added untested.
            stage.AddGuest(value);
            for (int order = 0; restaurant && order < value; ++order) restaurant->CreateCustomer(order);
            break;
        case 302:
            // Acts on the layout alone, as 304 does; no stage data is written in either case.
            if (stageLayout) stageLayout->OpenDesk();
            break;
        case 303:
            stage.AddCar(value);
            if (restaurant) restaurant->CreateCars(value);
            break;
        case 304:
            if (stageLayout) stageLayout->OpenGroup();
            break;
        case 401:
        case 402: {
            const int staffType = type == 401 ? 1 : 2;
            // The data takes the whole number at once, while the scene gets its staff one by one,
            // with indexes from 0 to value - 1.
            stage.AddStaff(staffType, value);
            for (int index = 0; restaurant && index < value; ++index) {
                // Owned by the restaurant, on which it calls ActionNextStaff; the staff member
                // passed in is not used.
                const Callback<IStaff&> dispatch{restaurant, [restaurant] { restaurant->ActionNextStaff(); }};
                // Both branches create the same staff; the ad one also passes on the stage and
                // upgrade that it came from.
                if (awData) {
                    restaurant->CreateAdsStaff(staffType, index, -1, false, true, false, dispatch,
                                               {awData->stage, awData->upgrade});
                } else {
                    restaurant->CreateStaff(staffType, index, -1, false, true, false, dispatch);
                }
            }
            break;
        }
        case 501: ScaleSpeed(stage, Config::StaffType::Cashier, value); break;
        case 502: ScaleSpeed(stage, Config::StaffType::Chef, value); break;
        case 503:
            ScaleSpeed(stage, Config::StaffType::Chef, value);
            ScaleSpeed(stage, Config::StaffType::Cashier, value);
            break;
        // Goes to the adventure system rather than the stage, and the value is passed on
        // undivided.
        case 601: GameRoot::DailyAdventureSystem().AddTipRatio(static_cast<float>(value)); break;
        default: return;
    }
    // Apply has recorded the order by now, so this save follows both the record and its reward. A
    // full dining room and an unknown type return before reaching it.
    user.Save();
}

}  // namespace ProjectUtility
