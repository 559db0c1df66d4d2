// The red dots of the costumes and the items held: a merge ready, a stronger costume or an empty part, a worn
// costume whose next level the gems pay for, and each item the player holds.

#include <optional>
#include <set>

#include "game/collection/CostumeMerge.h"
#include "game/collection/CostumeRules.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/reddot/Reddots.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

// Parts are numbered from 1 to this value; the search for a bare part in `HasBetterCostume` relies
// on that.
constexpr int kParts = 3;

// Empty when the costume table has no row for the costume. Callers must not take that for a part
// number.
std::optional<int> PartOf(const CostumeData& costume) {
    const auto row = Morvasta::CostumeInfo::GetData(costume.CostumeIdx);
    return row ? std::optional(row->parts) : std::nullopt;
}

// A category noted in this set keeps its dot dark whatever the costumes look like, because the
// rules that ask here test it before anything else.
bool Dismissed(Category category) {
    return GameRoot::UserData().dailyRefreshReddot.contains(static_cast<int>(category));
}

// One `counts` object serves the whole loop, which stops at the first costume that answers yes.
// The rule sets up no watch, so the dot changes only when `UpdateNotification` is called for the
// category.
void EnableCostumeMerge(GameNotificationSystem& system) {
    bool ready = false;
    const ProjectUtility::CostumeCounts counts;
    for (const auto& owned : GameRoot::UserData().CostumeData) {
        if (counts.TargetHolds(ProjectUtility::CostumeCounts::Query::Enable, owned->CostumeGrade, owned->CostumeIdx)) {
            ready = true;
            break;
        }
    }
    system.ChangeOnceNotification(Category::EnableCostumeMerge, ready);
}

/// A worn costume that an owned one of its part beats, or, with a part bare, any costume for it.
bool HasBetterCostume() {
    if (Dismissed(Category::BetterCostume)) return false;
    const UserDataSystem& user = GameRoot::UserData();
    std::set<int> worn;
    for (const int id : user.EquipCostumes.Items()) {
        const auto costume = user.FindCostume(id);
        // A worn id without a matching owned costume is passed over and does not mark a part as
        // worn.
        if (!costume) continue;
        const std::optional<int> part = PartOf(*costume);
        if (part) worn.insert(*part);
        for (const auto& owned : user.CostumeData) {
            if (PartOf(*owned) != part) continue;
            // Grade comes before level: a worn grade 3 at level 10 loses to an owned grade 4 at
            // level 1, but not to a grade 3 at level 10. Both comparisons are strict, so a worn
            // costume never beats itself.
            if (owned->CostumeGrade > costume->CostumeGrade) return true;
            if (owned->CostumeGrade == costume->CostumeGrade && owned->CostumeLevel > costume->CostumeLevel)
                return true;
        }
    }
    // With three costumes worn, one for each part, no part is bare and the search below is
    // skipped.
    if (user.EquipCostumes.Count() > 2) return false;
    for (int part = 1; part <= kParts; ++part) {
        if (worn.contains(part)) continue;
        for (const auto& owned : user.CostumeData) {
            if (PartOf(*owned) == part) return true;
        }
    }
    return false;
}

// Putting on or taking off a costume works the flag out again. Nothing here watches the list of
// owned costumes, so code that changes it has to ask for this category through
// `UpdateNotification`.
void BetterCostume(GameNotificationSystem& system) {
    Scope& watch = system.RuleScope(Category::BetterCostume);
    const auto evaluate = [&system] { system.ChangeOnceNotification(Category::BetterCostume, HasBetterCostume()); };
    GameRoot::UserData().EquipCostumes.added.Add(watch, [evaluate](int) { evaluate(); });
    GameRoot::UserData().EquipCostumes.removed.Add(watch, [evaluate](int) { evaluate(); });
    evaluate();
}

// Each item has its own entry, with the item's index as target. A stack's count is followed
// whether the stack exists now or is added later, and each change recomputes only that item's
// flag.
void HaveItem(GameNotificationSystem& system) {
    Scope& watch = system.RuleScope(Category::HaveItem);
    UserDataSystem& user = GameRoot::UserData();
    const auto update = [&system](int item) {
        const GameNotificationSystem::Entry entry = system.GetData(Category::HaveItem, item);
        // Entries are made from the item table, so an item without a row there has none and is
        // ignored.
        if (!entry) return;
        // The flag looks at all stacks of the item: one with a count above zero is enough, while a
        // stack emptied to zero does not light it.
        bool held = false;
        for (const auto& stack : GameRoot::UserData().ItemData)
            held = held || (stack->ItemIdx == item && stack->ItemCount() > 0);
        entry->on = held;
    };
    // The scope is captured by reference so that stacks added later join the same watch. It stays
    // valid because the system empties its rule scopes without erasing them.
    user.ItemData.added.Add(watch, [&watch, update](const std::shared_ptr<ItemData>& stack) {
        stack->CountProperty.Subscribe(watch, [update, item = stack->ItemIdx](int) { update(item); });
    });
    user.ItemData.removed.Add(watch, [update](const std::shared_ptr<ItemData>& stack) { update(stack->ItemIdx); });
    for (const auto& row : Morvasta::ItemInfo::DataList()) {
        for (const auto& stack : user.ItemData) {
            if (stack->ItemIdx == row.idx)
                stack->CountProperty.Subscribe(watch, [update, item = row.idx](int) { update(item); });
        }
        // Also run for items with no stack, whose flags are thereby set to dark.
        update(row.idx);
    }
}

/// A worn costume below its grade's top level whose next level the gems pay for.
bool HasUpgradableCostume() {
    if (Dismissed(Category::EquipCostumeUpgradable)) return false;
    const UserDataSystem& user = GameRoot::UserData();
    for (const int id : user.EquipCostumes.Items()) {
        const auto costume = user.FindCostume(id);
        const auto grade = costume ? Morvasta::CostumeUpgrade::GetData(costume->CostumeGrade) : nullptr;
        // A costume that is not found, has no grade row or has reached the top level cannot be
        // upgraded. With `max_level` 10, level 9 passes and level 10 does not.
        if (!grade || costume->CostumeLevel >= grade->max_level) continue;
        const auto entry =
            Morvasta::CostumeUpgradeExtention::GetUpgradeData(costume->CostumeGrade, costume->CostumeLevel);
        if (entry && ProjectUtility::CheckCost(1, 2, BigInt(entry->UpgradePrice))) return true;
    }
    return false;
}

void EquipCostumeUpgradable(GameNotificationSystem& system) {
    Scope& watch = system.RuleScope(Category::EquipCostumeUpgradable);
    // The lambda is copied into the watches and holds only a reference to the system, which has to
    // outlive them.
    const auto evaluate = [&system] {
        system.ChangeOnceNotification(Category::EquipCostumeUpgradable, HasUpgradableCostume());
    };
    // The gems decide it, and so does what is worn.
    GameRoot::UserData().Cash.OnChange(watch, evaluate);
    GameRoot::UserData().EquipCostumes.added.Add(watch, [evaluate](int) { evaluate(); });
    evaluate();
}

// Initializing this constant registers the rules during static initialization, before `Create` can
// ask for them. `Book::Add` returns true just so that it can serve as the initializer; a new rule
// needs its line here to be found.
const bool kRegistered = [] {
    using Book = GameNotificationSystem::RuleBook;
    Book::Add(Category::EnableCostumeMerge, EnableCostumeMerge);
    Book::Add(Category::BetterCostume, BetterCostume);
    Book::Add(Category::HaveItem, HaveItem);
    return Book::Add(Category::EquipCostumeUpgradable, EquipCostumeUpgradable);
}();

}  // namespace
