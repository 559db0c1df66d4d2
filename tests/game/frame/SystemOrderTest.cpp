/*
 * Compares the planned order of the root's hooks, step by step, and of the stage entries with
 * reference orders written out here. Both tests walk the whole reference, keep the names that are
 * present and expect the plan to equal what remains. A reference name that is not present is
 * therefore passed over, while a swapped or repeated one fails. The tests only read the plans and
 * call none of the hooks themselves.
 */
#include <algorithm>
#include <string_view>
#include <vector>

#include "game/frame/SystemBook.h"
#include "game/restaurant/flow/StageEntries.h"
#include "support/EngineTest.h"

namespace {

using SystemBook::Step;
using Names = std::vector<std::string_view>;

/// The design's orders, with the systems that are still to come: each is checked against what has been added.
struct DesignOrder {
    // Selects the list that SystemBook is asked for, both for what was added and for what is
    // planned.
    Step step;
    // Views of string literals, which live as long as the program, so the table owns no text.
    Names names;
};

// Position within a list is what counts, and the same system may stand elsewhere in another step:
// TimerSystem comes before BuffSystem in Make but after it in Tick. Names are compared letter by
// letter, so the Morvasta:: prefix is part of a name. Some entries, such as fonts and event
// missions, are not named after a system but take their place in the order all the same.
const DesignOrder kDesign[] = {
    {Step::Make,
     {"Morvasta::UISystem",
      "UserDataSystem",
      "InGameSystem",
      "EffectSystem",
      "TimerSystem",
      "BuffSystem",
      "ShopSystem",
      "BoostSystem",
      "GameNotificationSystem",
      "PluginSystem",
      "TutorialSystem",
      "CostumeSystem",
      "AbilitySystem",
      "AdSupplySystem",
      "MainFoodSystem",
      "HelperSystem",
      "AttendanceSystem",
      "Morvasta::EventSystem",
      "SceneSystem",
      "SellerSystem",
      "OpenSlotAdSystem",
      "TreatSystem",
      "EcpmAdsSystem",
      "OneTimeEventSystem",
      "QuestSystem",
      "DailyAdventureQuestSystem",
      "ReturnUserSystem",
      "SpecialSaleSystem",
      "MiniGameSystem",
      "PiggyBankSystem",
      "SpecialEventSystem",
      "FestivalSystem",
      "StageQuestSystem",
      "OfflineGuideSystem",
      "BadgeSystem",
      "Morvasta::InAppPurchaseManager"}},
    {Step::Init, {"Morvasta::EventSystem", "ShopSystem",         "fonts",
                  "CostumeSystem",         "AbilitySystem",      "BoostSystem",
                  "TreatSystem",           "AdSupplySystem",     "MainFoodSystem",
                  "HelperSystem",          "AttendanceSystem",   "SellerSystem",
                  "OpenSlotAdSystem",      "EcpmAdsSystem",      "OneTimeEventSystem",
                  "ReturnUserSystem",      "SpecialSaleSystem",  "PiggyBankSystem",
                  "SpecialEventSystem",    "FestivalSystem",     "MiniGameSystem",
                  "StageQuestSystem",      "OfflineGuideSystem", "DailyAdventureQuestSystem",
                  "BadgeSystem",           "event missions"}},
    {Step::Reload, {"Morvasta::EventSystem", "ShopSystem",         "GameNotificationSystem",
                    "CostumeSystem",         "AbilitySystem",      "BoostSystem",
                    "TreatSystem",           "AdSupplySystem",     "MainFoodSystem",
                    "HelperSystem",          "AttendanceSystem",   "SellerSystem",
                    "OpenSlotAdSystem",      "EcpmAdsSystem",      "OneTimeEventSystem",
                    "ReturnUserSystem",      "SpecialSaleSystem",  "PiggyBankSystem",
                    "SpecialEventSystem",    "FestivalSystem",     "MiniGameSystem",
                    "StageQuestSystem",      "OfflineGuideSystem", "DailyAdventureQuestSystem",
                    "BadgeSystem",           "event missions"}},
    {Step::Frame, {"UserDataSystem", "ShopSystem", "PluginSystem", "EcpmAdsSystem"}},
    {Step::Tick,
     {"Morvasta::UISystem", "BoostSystem",       "BuffSystem",         "TimerSystem",         "Morvasta::EventSystem",
      "AdSupplySystem",     "MainFoodSystem",    "HelperSystem",       "AttendanceSystem",    "GameNotificationSystem",
      "SellerSystem",       "OpenSlotAdSystem",  "TreatSystem",        "ShopSystem",          "OneTimeEventSystem",
      "ReturnUserSystem",   "SpecialSaleSystem", "MiniGameSystem",     "PiggyBankSystem",     "SpecialEventSystem",
      "FestivalSystem",     "StageQuestSystem",  "OfflineGuideSystem", "DailyAdventureSystem"}},
};

// Matches whole names only: UISystem would not be found where the list has Morvasta::UISystem.
bool Contains(const Names& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

using SystemOrderTest = EngineTest;

TEST_F(SystemOrderTest, TheRootRunsWhatHasBeenAddedInTheDesignsOrders) {
    for (const auto& [step, design] : kDesign) {
        // Added says which hooks exist for the step, and serves only as a filter. The order is
        // taken from the design, so the order of adding cannot affect what is expected.
        const Names added = SystemBook::Added(step);
        Names expected;
        for (const std::string_view name : design) {
            // If the design reads A, B, C and only C and A have been added, the expected plan is
            // A, C. A new system needs no change here as long as the design already names it.
            if (Contains(added, name)) expected.push_back(name);
        }
        // The vectors must agree in length as well as order, so a hook planned twice, or planned
        // under a name the design lacks, fails here for a reload too.
        EXPECT_EQ(SystemBook::Plan(step), expected) << "step " << static_cast<int>(step);
        // A reload may run a start-up hook or leave it out; everywhere else a hook has its one place.
        if (step == Step::Reload) continue;
        // Looks from the other side: an added hook that the plan silently left out would pass the
        // comparison above, but is caught here when the design does not name it.
        for (const std::string_view name : added) EXPECT_TRUE(Contains(design, name)) << name << " has no place";
    }
}

TEST_F(SystemOrderTest, TheStageEntriesQueueInTheDesignsOrder) {
    const Names design{"stage opened",
                       "invite",
                       "play guide",
                       "abilities tutorial",
                       "costumes tutorial",
                       "attendance tutorial",
                       "chapter pass tutorial",
                       "treats tutorial",
                       "event tutorial",
                       "offline reward",
                       "offerwall",
                       "staff skins tutorial",
                       "event quest end",
                       "event reminder",
                       "quest event notice",
                       "package offer",
                       "cross promotion",
                       "anniversary",
                       "merge introduction",
                       "merge notice",
                       "unique customers tutorial",
                       "season pass",
                       "event stage open",
                       "event clear tutorial",
                       "event open toast",
                       "event continue",
                       "update reward",
                       "next region",
                       "return reward",
                       "return attendance",
                       "badge open",
                       "seller alarm",
                       "adventure unlock",
                       "try-out costumes"};
    // There is no separate list of what was added, so the plan is its own filter. Entries missing
    // from the plan go unnoticed, and what is checked is the order of those it has.
    const Names plan = StageEntries::Plan();
    Names expected;
    for (const std::string_view name : design) {
        if (Contains(plan, name)) expected.push_back(name);
    }
    // An entry the design does not name, or one queued twice, makes the plan longer than the
    // expected list and fails. A new stage entry therefore has to be given its place in the design
    // above.
    EXPECT_EQ(plan, expected);
}

}  // namespace
