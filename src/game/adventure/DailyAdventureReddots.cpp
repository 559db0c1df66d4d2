/*
 * Supplies the rules behind the adventure's red dots and registers them when the program starts.
 * The upgrade and buff rules set their dot once and then again whenever the money or an ad-paid
 * buff changes, with their subscriptions held by the rule's scope. The quest rule only works out
 * its state when it is run. What lights the upgrade and quest dots is decided by the two public
 * functions, which read the save and the tables and change nothing.
 */
#include "game/adventure/DailyAdventureReddots.h"

#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/DailyAdventureUpgrades.h"
#include "game/data/tables/AdventureTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;
constexpr int kQuestList = 1;

bool InAdventure() {
    return GameRoot::CurGameType() == GameType::DailyAdventure;
}

void EnableDailyAdventureUpgrade(GameNotificationSystem& system) {
    if (!system.GetData(Category::EnableDailyAdventureUpgrade)) return;
    Scope& watch = system.RuleScope(Category::EnableDailyAdventureUpgrade);
    if (!InAdventure()) return;
    // The mode is tested again at each call, in case the watch still holds when the game has moved
    // to another mode.
    const Callback<> check{watch, [&system] {
                               if (!InAdventure()) return;
                               system.ChangeOnceNotification(Category::EnableDailyAdventureUpgrade,
                                                             DailyAdventureReddots::AnyUpgradeAffordable());
                           }};
    // Watches the money of the mode in play at this moment, so the rule has to run again for
    // another mode.
    GameRoot::UserData().CurMode->Money.OnChange(watch, [check] { check(); });
    check();
}

void EnableDailyAdventureBuff(GameNotificationSystem& system) {
    if (!system.GetData(Category::EnableDailyAdventureBuff)) return;
    Scope& watch = system.RuleScope(Category::EnableDailyAdventureBuff);
    if (!InAdventure()) return;
    const Callback<> check{watch, [&system] {
                               if (!InAdventure()) return;
                               system.ChangeOnceNotification(Category::EnableDailyAdventureBuff,
                                                             GameRoot::DailyAdventureSystem().IsBuffAdsReddot());
                           }};
    // These records belong to the present run. InitBuff replaces them, so the rule must run again
    // to follow the next run's buffs.
    for (DailyAdventureSystem::DailyAdventureBuffInfo* buff : GameRoot::DailyAdventureSystem().FindAdsBuffData()) {
        buff->isActive.OnChange(watch, [check] { check(); });
    }
    check();
}

// Has neither a watch nor a mode test: the dot shows what was true when the rule last ran.
void DailyAdventureHud(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::DailyAdventureHud, DailyAdventureReddots::AnyQuestClaimable());
}

// The chain stops at the first Add that returns false, and the rules after it would not be
// registered.
const bool kRegistered =
    GameNotificationSystem::RuleBook::Add(Category::EnableDailyAdventureUpgrade, EnableDailyAdventureUpgrade) &&
    GameNotificationSystem::RuleBook::Add(Category::EnableDailyAdventureBuff, EnableDailyAdventureBuff) &&
    GameNotificationSystem::RuleBook::Add(Category::DailyAdventureHud, DailyAdventureHud);

}  // namespace

bool DailyAdventureReddots::AnyUpgradeAffordable() {
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    const UserDataDailyAdventure& data = *GameRoot::UserData().dailyAdventureData;
    const BigInt& money = GameRoot::UserData().CurMode->Money.Value();
    for (const int type : run.upgradeTypeList()) {
        // Only the next level counts: at level 2 the row for level 3 is priced. A type with no
        // such row is at its top and lights nothing.
        const int next = data.GetUpgradeLevel(type) + 1;
        for (const Morvasta::DailyAdventure_UpgradeData* row : run.curUpgradesList) {
            if (row->upgrade_type != type || row->upgrade_level != next) continue;
            if (money >= DailyAdventureUpgradePrice(row->cost)) return true;
            break;
        }
    }
    return false;
}

// Looks at the point ladder first, then at the current step of each quest.
bool DailyAdventureReddots::AnyQuestClaimable() {
    const UserDataDailyAdventure& data = *GameRoot::UserData().dailyAdventureData;
    const auto& ladder = Morvasta::DailyAdventureQuestReward::DataList();
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        // The ladder counts its steps by their place.
        const int level = static_cast<int>(i) + 1;
        // A step opened at 50 points lights the dot from 50 on, until its reward is taken.
        if (data.clearTotalQuestPoint >= ladder[i].reward_open_value && !data.GetQuestRewardStep(level)) return true;
    }
    if (data.questDatas.empty()) return false;
    for (const Morvasta::DailyAdventureQuestListData& row : Morvasta::DailyAdventureQuestList::DataList()) {
        if (row.quest_type < 0 || row.quest_type >= static_cast<int>(data.questDatas.size())) continue;
        const DailyAdventureQuestData& record = *data.questDatas[static_cast<std::size_t>(row.quest_type)];
        const auto counted = Morvasta::DailyAdventureQuestList::GetData(kQuestList, row.quest_type);
        const int steps = counted ? static_cast<int>(counted->quest_count.size()) : 0;
        if (steps < 1) continue;
        // Past the last step the last one stays current: with 5 steps, a rewardStep of 2 gives 2
        // and one of 5 gives 4.
        const int step = record.rewardStep < steps ? record.rewardStep : record.rewardStep - 1;
        // The number of steps comes from the looked-up row, so the index is checked again against
        // this row's own list.
        if (step < 0 || step >= static_cast<int>(row.quest_count.size())) continue;
        if (record.questProgress >= row.quest_count[static_cast<std::size_t>(step)] && !record.getReward) return true;
    }
    return false;
}
