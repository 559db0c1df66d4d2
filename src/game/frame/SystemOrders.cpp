#include "game/frame/SystemOrders.h"

namespace {

using namespace std::string_view_literals;

/// The systems are made in this order and destroyed in the reverse one. A constructor only builds its own empty
/// state: it reads neither the save, nor the tables, nor another system. That is what the initialisation is for.
constexpr std::string_view kMake[] = {
    "Morvasta::UISystem"sv,
    "UserDataSystem"sv,
    "InGameSystem"sv,
    "EffectSystem"sv,
    "TimerSystem"sv,
    "BuffSystem"sv,
    "ShopSystem"sv,
    "BoostSystem"sv,
    "GameNotificationSystem"sv,
    "PluginSystem"sv,
    "TutorialSystem"sv,
    "CostumeSystem"sv,
    "AbilitySystem"sv,
    "AdSupplySystem"sv,
    "MainFoodSystem"sv,
    "HelperSystem"sv,
    "AttendanceSystem"sv,
    "Morvasta::EventSystem"sv,
    "SceneSystem"sv,
    "SellerSystem"sv,
    "OpenSlotAdSystem"sv,
    "TreatSystem"sv,
    "EcpmAdsSystem"sv,
    "OneTimeEventSystem"sv,
    "QuestSystem"sv,
    "DailyAdventureQuestSystem"sv,
    "ReturnUserSystem"sv,
    "SpecialSaleSystem"sv,
    "MiniGameSystem"sv,
    "PiggyBankSystem"sv,
    "SpecialEventSystem"sv,
    "FestivalSystem"sv,
    "StageQuestSystem"sv,
    "OfflineGuideSystem"sv,
    "BadgeSystem"sv,
    // The shop's purchase component, which answers the store.
    "Morvasta::InAppPurchaseManager"sv,
};

/// At start-up, once the save is loaded and the ad kit asked for.
constexpr std::string_view kInit[] = {
    "Morvasta::EventSystem"sv,
    "ShopSystem"sv,
    "fonts"sv,
    "CostumeSystem"sv,
    "AbilitySystem"sv,
    "BoostSystem"sv,
    "TreatSystem"sv,
    "AdSupplySystem"sv,
    "MainFoodSystem"sv,
    "HelperSystem"sv,
    "AttendanceSystem"sv,
    "SellerSystem"sv,
    "OpenSlotAdSystem"sv,
    "EcpmAdsSystem"sv,
    "OneTimeEventSystem"sv,
    "ReturnUserSystem"sv,
    "SpecialSaleSystem"sv,
    "PiggyBankSystem"sv,
    "SpecialEventSystem"sv,
    "FestivalSystem"sv,
    "MiniGameSystem"sv,
    "StageQuestSystem"sv,
    "OfflineGuideSystem"sv,
    "DailyAdventureQuestSystem"sv,
    "BadgeSystem"sv,
    // When the last mode was an event.
    "event missions"sv,
};

/// After a reload: the red dots are built again here, the adventure quests give the loaded save its missing records,
/// and the font order is left as it was. The open-slot ads follow the loaded save's offers, or its pot would pay the
/// old save's.
constexpr std::string_view kReload[] = {
    "Morvasta::EventSystem"sv,
    "ShopSystem"sv,
    "GameNotificationSystem"sv,
    "CostumeSystem"sv,
    "AbilitySystem"sv,
    "BoostSystem"sv,
    "TreatSystem"sv,
    "AdSupplySystem"sv,
    "MainFoodSystem"sv,
    "HelperSystem"sv,
    "AttendanceSystem"sv,
    "SellerSystem"sv,
    "OpenSlotAdSystem"sv,
    "EcpmAdsSystem"sv,
    "OneTimeEventSystem"sv,
    "ReturnUserSystem"sv,
    "SpecialSaleSystem"sv,
    "PiggyBankSystem"sv,
    "SpecialEventSystem"sv,
    "FestivalSystem"sv,
    "MiniGameSystem"sv,
    "StageQuestSystem"sv,
    "OfflineGuideSystem"sv,
    "DailyAdventureQuestSystem"sv,
    "BadgeSystem"sv,
    // When the last mode was an event, with the event's rapid cats.
    "event missions"sv,
};

/// Every frame once start-up is complete.
constexpr std::string_view kFrame[] = {
    "UserDataSystem"sv,
    "ShopSystem"sv,
    "PluginSystem"sv,
    "EcpmAdsSystem"sv,
};

/// Once a second of scaled time, at most once a frame.
constexpr std::string_view kTick[] = {
    "Morvasta::UISystem"sv,
    "BoostSystem"sv,
    "BuffSystem"sv,
    "TimerSystem"sv,
    "Morvasta::EventSystem"sv,
    "AdSupplySystem"sv,
    "MainFoodSystem"sv,
    "HelperSystem"sv,
    "AttendanceSystem"sv,
    "GameNotificationSystem"sv,
    "SellerSystem"sv,
    "OpenSlotAdSystem"sv,
    "TreatSystem"sv,
    "ShopSystem"sv,
    "OneTimeEventSystem"sv,
    "ReturnUserSystem"sv,
    "SpecialSaleSystem"sv,
    "MiniGameSystem"sv,
    "PiggyBankSystem"sv,
    "SpecialEventSystem"sv,
    "FestivalSystem"sv,
    "StageQuestSystem"sv,
    "OfflineGuideSystem"sv,
    // Once it has been made.
    "DailyAdventureSystem"sv,
};

// The systems still to come, each added in its own folder with these hooks:
// The costumes keep no state of their own beside the player's records: their rules are the collection's helpers, so
// the name CostumeSystem in the orders stands for nothing.

}  // namespace

std::span<const std::string_view> SystemOrders::Of(SystemBook::Step step) {
    using SystemBook::Step;
    switch (step) {
        case Step::Make: return kMake;
        case Step::Init: return kInit;
        case Step::Reload: return kReload;
        case Step::Frame: return kFrame;
        case Step::Tick: return kTick;
    }
    return {};
}
