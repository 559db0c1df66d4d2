#include "core/AppScope.h"
#include "game/data/Config.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SceneSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/guests/StageQuestSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/EffectSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

/// The systems, in the order of their making. A constructor only builds its own empty state: it reads neither the
/// save, nor the tables, nor another system. That is what `Init` is for (see SystemSteps.cpp).
struct GameSystems {
    Morvasta::UISystem uiSystem;
    std::unique_ptr<UserDataSystem> userData = std::make_unique<UserDataSystem>();
    InGameSystem inGame;
    EffectSystem effects;
    TimerSystem timer;
    BuffSystem buffs;
    ::ShopSystem shop;
    BoostSystem boost;
    GameNotificationSystem notifications;
    PluginSystem plugins;
    TutorialSystem tutorials;
    // TODO(collection): CostumeSystem costumes;
    AbilitySystem abilities;
    // TODO(ads): AdSupplySystem adSupply;
    MainFoodSystem mainFood;
    // TODO(guests): HelperSystem helperCats;
    // TODO(guests): AttendanceSystem attendance;
    // TODO(events): Morvasta::EventSystem events;
    SceneSystem scenes;
    // TODO(guests): SellerSystem seller;
    // TODO(ads): OpenSlotAdSystem openSlotAds;
    TreatSystem treats;
    // TODO(ads): EcpmAdsSystem ecpmAds;
    // TODO(events): OneTimeEventSystem oneTimeEvents;
    QuestSystem quests;
    // TODO(adventure): DailyAdventureQuestSystem adventureQuests;
    // TODO(guests): ReturnUserSystem returnUser;
    ::SpecialSaleSystem specialSale;
    // TODO(minigames): MiniGameSystem miniGames;
    // TODO(shop): PiggyBankSystem piggyBank;
    // TODO(events): SpecialEventSystem specialEvents;
    // TODO(events): FestivalSystem festival;
    StageQuestSystem stageQuests;
    // TODO(tutorial): OfflineGuideSystem offlineGuide;
    // TODO(guests): BadgeSystem badges;
    Morvasta::InAppPurchaseManager purchases;
    // TODO(adventure): DailyAdventureSystem, made and given InitData at its first use.
};

GameSystems& Systems() {
    return PerApp<GameSystems>();
}

}  // namespace

Morvasta::UISystem& GameRoot::UISystem() {
    return Systems().uiSystem;
}

UserDataSystem& GameRoot::UserData() {
    return *Systems().userData;
}

PluginSystem& GameRoot::PluginSystem() {
    return Systems().plugins;
}

void GameRoot::ResetUserDataForNewAccount() {
    const Config::Language language = UserData().Language;
    // Whoever is further up the stack may still be looking at the old state, so it lasts until the frame's end.
    const std::shared_ptr<UserDataSystem> old = std::exchange(Systems().userData, std::make_unique<UserDataSystem>());
    old->holdSaves = true;
    WaitEndFrameCallback({Lifetime(), [old] {}});

    UserData().holdSaves = true;
    UserData().ResetToFreshInstallState();
    UserData().Language = language;
    Config::UpdateFallbackOrder(language);
    PluginSystem().MailProp.StopMailListener();
}

InGameSystem& GameRoot::InGameSystem() {
    return Systems().inGame;
}

TimerSystem& GameRoot::TimerSystem() {
    return Systems().timer;
}

SceneSystem& GameRoot::SceneSystem() {
    return Systems().scenes;
}

BuffSystem& GameRoot::BuffSystem() {
    return Systems().buffs;
}

BoostSystem& GameRoot::BoostSystem() {
    return Systems().boost;
}

AbilitySystem& GameRoot::AbilitySystem() {
    return Systems().abilities;
}

MainFoodSystem& GameRoot::MainFoodSystem() {
    return Systems().mainFood;
}

QuestSystem& GameRoot::QuestSystem() {
    return Systems().quests;
}

StageQuestSystem& GameRoot::StageQuestSystem() {
    return Systems().stageQuests;
}

TutorialSystem& GameRoot::TutorialSystem() {
    return Systems().tutorials;
}

GameNotificationSystem& GameRoot::GameNotification() {
    return Systems().notifications;
}

ShopSystem& GameRoot::ShopSystem() {
    return Systems().shop;
}

SpecialSaleSystem& GameRoot::SpecialSaleSystem() {
    return Systems().specialSale;
}

Morvasta::InAppPurchaseManager& GameRoot::InAppPurchaseManager() {
    return Systems().purchases;
}

EffectSystem& GameRoot::EffectSystem() {
    return Systems().effects;
}

TreatSystem& GameRoot::TreatSystem() {
    return Systems().treats;
}
