// The red dots of the restaurant and its economy: machines to open and upgrade, stage upgrades and the quick upgrade,
// the next stage, the boost, treats, the featured dish and the other restaurant's idle income.

#include <limits>
#include <memory>
#include <optional>

#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/reddot/Reddots.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using Config::ContentsOpenType;

// Key in `SlotState` of the one machine that the featured dish's dot depends on.
constexpr int kFeaturedDishSlot = 1;

// Looked up on each call, so a callback that runs later reads the mode current at that moment, not
// the one its watch was made under.
IUserDataMode& CurMode() {
    return *GameRoot::UserData().CurMode;
}

// Lights the dot of a machine of the current stage when the money covers its install price. The
// flags must already exist as targets, since a row without one is skipped.
void SlotGroupOpen(GameNotificationSystem& system) {
    Scope& watch = system.RuleScope(Category::SlotGroupOpen);
    const int stage = CurMode().StageData.StageIdx;
    const auto rows = Morvasta::StageMachine::FindAll([stage](const auto& row) { return row.stage == stage; });
    int opened = 0;
    for (const auto& [group, slot] : CurMode().StageData.SlotState) opened += slot->SlotCount() > 0 ? 1 : 0;
    // With as many machines open as the stage has rows, say 8 of 8, nothing is left to buy: the
    // dots go out and no money watch is made.
    if (opened == static_cast<int>(rows.size())) {
        for (const auto* row : rows) system.ChangeOnceNotification(Category::SlotGroupOpen, false, row->machine_num);
        return;
    }
    const auto check = [&system, rows] {
        for (const auto* row : rows) {
            const GameNotificationSystem::Entry entry = system.GetData(Category::SlotGroupOpen, row->machine_num);
            if (entry)
                entry->on =
                    CurMode().Money.Value() >= Morvasta::StageMachineExtention::GetInstallPrice(row->machine_num);
        }
    };
    // The direct call after this sets the flags for the money already held, without waiting for a
    // change.
    CurMode().Money.OnChange(watch, check);
    check();
}

// Reads the main restaurant's data whatever mode is being played. It sets no watch, so a machine
// reaching the top level shows here only when the rule is run again.
void NextStageOpen(GameNotificationSystem& system) {
    const StageData& main = GameRoot::UserData().mainData->StageData;
    const auto row = Morvasta::StageSet::GetData(main.StageIdx);
    // A stage without a row makes this false from the start, and the short circuit in the loop
    // then keeps the null `row` from being read. A stage with no slots leaves it true.
    bool allTop = row.Get() != nullptr;
    for (const auto& [group, slot] : main.SlotState) allTop = allTop && slot->Level() >= row->machine_max_lv;
    system.ChangeOnceNotification(Category::NextStageOpen,
                                  allTop && Morvasta::StageSet::GetData(main.StageIdx + 1).Get() != nullptr);
}

/// The unbought upgrades of the current stage, kept between the checks that the money and the purchases make.
struct StageUpgradeCheck {
    std::vector<const Morvasta::StageUpgradeData*> rows;

    // Reads the rows left as of now. Later purchases are taken out one by one by the rule below,
    // without another read.
    void Refill() { rows = StageUpgrades::RowsLeft(std::numeric_limits<int>::max()); }
    bool AnyAffordable() const {
        const BigInt& money = CurMode().Money.Value();
        // A row with a cost of 0 does not count, or it would keep the dot lit whatever the money.
        return std::ranges::any_of(
            rows, [&](const auto* row) { return row->cost > BigInt(0) && StageUpgrades::Price(row->cost) <= money; });
    }
};

// Three triggers share one list of unbought rows: a change of money, a purchase and the stage
// upgrade price buff. Money and buff only compare prices again, while a purchase first shortens
// the list.
void EnableStageUpgrade(GameNotificationSystem& system) {
    Scope& watch = system.RuleScope(Category::EnableStageUpgrade);
    const GameNotificationSystem::Entry entry = system.GetData(Category::EnableStageUpgrade);
    if (!entry) return;
    const auto check = std::make_shared<StageUpgradeCheck>();
    const Callback<> recheck{watch, [entry, check] { entry->on = check->AnyAffordable(); }};
    system.buffEventDic[static_cast<int>(BuffSystem::BuffType::StageUpgradePrice)].push_back(recheck);
    CurMode().Money.OnChange(watch, [recheck] { recheck(); });
    CurMode().UpdatedData.added.Add(watch, [check, recheck](int order) {
        // The bought row has to leave before the re-check, or its price could still light the dot.
        std::erase_if(check->rows, [order](const auto* row) { return row->order == order; });
        recheck();
    });
    // Filled before the first check, since an empty list reads as nothing affordable.
    check->Refill();
    recheck();
}

// Keeps a dot for each machine that has a flag, lit while it is below the stage's top level and
// the money covers its next upgrade. A change of money, of a machine's level or of the price buff
// checks all the machines again.
void EnableSlotUpgrade(GameNotificationSystem& system) {
    Scope& watch = system.RuleScope(Category::EnableSlotUpgrade);
    const auto row = Morvasta::StageSet::GetData(CurMode().StageData.StageIdx);
    // Without a stage row the top is 0, so a machine at level 0 or above gets no lit dot.
    const int maxLevel = row ? row->machine_max_lv : 0;
    const Callback<> recheck{
        watch, [&system, maxLevel] {
            const BigInt& money = CurMode().Money.Value();
            for (const auto& [group, slot] : CurMode().StageData.SlotState) {
                const auto entry = system.GetData(Category::EnableSlotUpgrade, slot->SlotGroup);
                if (!entry) continue;
                const auto upgrade = Morvasta::StageMachineExtention::GetUpgradeData(slot->SlotGroup, slot->Level());
                // `upgrade` is tested first because there may be no upgrade row for the level. The
                // discount is read from the system at each check, so a changed buff needs no new
                // watch: at 0.25 a price of 200 asks for 150.
                entry->on =
                    upgrade && slot->Level() < maxLevel &&
                    money >= Reddots::DiscountedPrice(upgrade->UpgradePrice, system.decreaseSlotUpgradePriceBuffValue);
            }
        }};
    system.buffEventDic[static_cast<int>(BuffSystem::BuffType::DecreaseSlotUpgradePrice)].push_back(recheck);
    CurMode().Money.OnChange(watch, [recheck] { recheck(); });
    for (const auto& [group, slot] : CurMode().StageData.SlotState) {
        slot->LevelProperty.OnChange(watch, [recheck] { recheck(); });
    }
    recheck();
}

// Lit while no boost is running. The subscription belongs to the system's own scope, so it lasts
// until the table is rebuilt or cleared.
void BoostEnabled(GameNotificationSystem& system) {
    GameRoot::BoostSystem().IsBoost.Subscribe(system.disposables, [&system](bool isBoost) {
        system.ChangeOnceNotification(Category::BoostEnabled, !isBoost);
    });
}

/// Whether the other restaurant has been idle long enough to have filled its offline earnings, and so whether the dot
/// is lit; none while it has not.
std::optional<bool> OtherModeFull() {
    UserDataSystem& user = GameRoot::UserData();
    const GameType type = GameRoot::CurGameType();
    const IUserDataMode& other = type == GameType::Main ? *user.eventData : *user.mainData;
    const double seconds = (TimeSystem::GetCurTime() - other.LastLoginTime).TotalSeconds();
    // With a limit of 7200 seconds, 7199 gives no answer yet and 7200 gives one. The caller can so
    // tell "still filling", which is worth waiting for, from a final false.
    if (seconds < Morvasta::Define::Value("offline_reward_max_time")) return std::nullopt;
    if (type == GameType::Main) return true;
    // On the event stage the main restaurant's call only counts while it has a stage to go on to.
    return type == GameType::Event &&
           Morvasta::StageSet::GetData(user.mainData->StageData.StageIdx + 1).Get() != nullptr;
}

// Goes through the reasons for a dark dot first, then the case that is full already; only earnings
// that are still filling get a timer. Without a game type the flag is left as it is.
void OppositeGameTypeOfflineBoost(GameNotificationSystem& system) {
    Scope& scope = system.RuleScope(Category::OppositeGameTypeOfflineBoost);
    const GameType type = GameRoot::CurGameType();
    if (type == GameType::None) return;
    const auto light = [&system](bool on) {
        system.ChangeOnceNotification(Category::OppositeGameTypeOfflineBoost, on);
    };
    const Morvasta::EventSystem& events = GameRoot::EventSystem();
    if (type == GameType::Main && !(events.isEnableEnter() && !events.isWaitNewEvent())) return light(false);
    // These two kinds of event keep the dot out from both sides, on the main stage and on the
    // event stage.
    const Config::EventType kind = events.GetEventType();
    if (kind == Config::EventType::Sewing || kind == Config::EventType::Quest) return light(false);
    UserDataSystem& user = GameRoot::UserData();
    const IUserDataMode& other = type == GameType::Main ? *user.eventData : *user.mainData;
    // A default time means that no login was recorded for the other restaurant. The idle time
    // would otherwise be counted from that default date.
    if (other.LastLoginTime == DateTime()) return light(false);
    if (const std::optional<bool> full = OtherModeFull()) return light(*full);
    // Looked at each second until it fills, or until the open event changes.
    const auto check = std::make_shared<HandlerId>();
    *check = system.EverySecond({scope, [&system, check] {
                                     const std::optional<bool> full = OtherModeFull();
                                     if (!full) return;
                                     // The id exists only once `EverySecond` has returned, after
                                     // this closure was built, so it is read through the shared
                                     // cell. The first answer ends the timer.
                                     system.StopEverySecond(*check);
                                     system.ChangeOnceNotification(Category::OppositeGameTypeOfflineBoost, *full);
                                 }});
    // A change of event also puts out a dot that the timer has already lit.
    events.CurOpenedEventIdx.OnChange(scope, [&system, check] {
        system.StopEverySecond(*check);
        system.ChangeOnceNotification(Category::OppositeGameTypeOfflineBoost, false);
    });
}

// Needs the feature unlocked, the restaurant as the running game and an offer for the order held
// in `quickUpgradeOrder`. No watch is set, so that order must be up to date before the rule is
// run.
void QuickUpgrade(GameNotificationSystem& system) {
    const auto light = [&system](bool on) { system.ChangeOnceNotification(Category::QuickUpgrade, on); };
    if (!ProjectUtility::ContentsOpenCheck(ContentsOpenType::quickupgrade, false)) return light(false);
    if (!GameRoot::InGameSystem().GetInGame<InGameRestaurant>()) return light(false);
    light(StageUpgrades::QuickOffer(system.quickUpgradeOrder.Value()).has_value());
}

void TreatAd(GameNotificationSystem& system) {
    constexpr int kPaidByAd = 1;  // bit 0 of purchase_type
    bool lit = false;
    if (ProjectUtility::ContentsOpenCheck(ContentsOpenType::treat, true)) {
        UserDataSystem& user = GameRoot::UserData();
        for (const TreatSystem::TreatPtr& treat : GameRoot::TreatSystem().treatInfoList) {
            const auto& row = treat->treatTable;
            // Only bit 0 is tested, so a `purchase_type` of 3 passes and 2 does not. A treat that
            // is cooling down cannot light the dot either.
            if (!(row.purchase_type & kPaidByAd) || treat->treatData->isCoolTime.Value()) continue;
            const bool heldToken = std::ranges::any_of(user.ItemData, [&row](const auto& item) {
                return item->ItemIdx == row.item_idx && item->ItemCount() > 0;
            });
            // A treat whose item the player already holds gives no reason for an ad, but a later
            // treat in the list still may.
            if (heldToken) continue;
            lit = true;
            break;
        }
    }
    system.ChangeOnceNotification(Category::TreatAd, lit);
}

void Marcketing(GameNotificationSystem& system) {
    const auto& slots = CurMode().StageData.SlotState;
    // A stage without this machine gets a dark dot and no watch: the end iterator is tested before
    // `second` is read.
    const auto slot = slots.find(kFeaturedDishSlot);
    system.ChangeOnceNotification(Category::Marcketing,
                                  ProjectUtility::ContentsOpenCheck(ContentsOpenType::hitmenu, true) &&
                                      GameRoot::MainFoodSystem().EnableSelectMainFood() && slot != slots.end() &&
                                      slot->second->SlotCount() > 0);
    if (slot == slots.end() || slot->second->SlotCount() > 0) return;
    // A closed first machine can still open the featured dish: watch it until it does.
    Scope& watch = system.RuleScope(Category::Marcketing);
    slot->second->SlotCountProperty.OnChange(watch, [&system, &watch](int count) {
        if (count < 1) return;
        // One opening is enough. The watch ends before the rule runs again, and that run finds a
        // count above 0 and sets no new one.
        watch.Clear();
        system.UpdateNotification(Category::Marcketing);
    });
}

// Reads no state: running this rule puts the dot out.
void TipCollecter(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::TipCollecter, false);
}

// The constant exists for its initializer, which fills the book as the program starts. A rule left
// out of this list is not found by its category; the value itself is just the result of the last
// `Add`.
const bool kRegistered = [] {
    using Book = GameNotificationSystem::RuleBook;
    Book::Add(Category::SlotGroupOpen, SlotGroupOpen);
    Book::Add(Category::NextStageOpen, NextStageOpen);
    Book::Add(Category::EnableStageUpgrade, EnableStageUpgrade);
    Book::Add(Category::EnableSlotUpgrade, EnableSlotUpgrade);
    Book::Add(Category::BoostEnabled, BoostEnabled);
    Book::Add(Category::OppositeGameTypeOfflineBoost, OppositeGameTypeOfflineBoost);
    Book::Add(Category::QuickUpgrade, QuickUpgrade);
    Book::Add(Category::TreatAd, TreatAd);
    Book::Add(Category::Marcketing, Marcketing);
    return Book::Add(Category::TipCollecter, TipCollecter);
}();

}  // namespace
