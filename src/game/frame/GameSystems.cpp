#include "game/data/Config.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SceneSystem.h"
#include "game/frame/SystemBook.h"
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

// The systems that came with the root. A feature adds its own beside its code, and its place is in SystemOrders.cpp.
REGISTER_SYSTEM(
    Morvasta::UISystem, .tick = [] { GameRoot::UISystem().UpdateOneSeconds(); });
REGISTER_SYSTEM(
    UserDataSystem, .frame = [] { GameRoot::UserData().Update(); });
REGISTER_SYSTEM(InGameSystem);
REGISTER_SYSTEM(EffectSystem);
REGISTER_SYSTEM(
    TimerSystem, .tick = [] { GameRoot::TimerSystem().UpdateOneSeconds(); });
REGISTER_SYSTEM(
    BuffSystem, .tick = [] { GameRoot::BuffSystem().UpdateOneSeconds(); });
REGISTER_SYSTEM(
    ShopSystem, .init = [] { GameRoot::ShopSystem().Init(); }, .frame = [] { GameRoot::ShopSystem().Update(); },
    .tick = [] { GameRoot::ShopSystem().UpdateOneSecond(); });
REGISTER_SYSTEM(
    BoostSystem, .init = [] { GameRoot::BoostSystem().Init(); },
    .tick = [] { GameRoot::BoostSystem().UpdateOneSeconds(); });
// At start-up the red dots are built once the first scene has loaded; a reload builds them among the systems.
REGISTER_SYSTEM(
    GameNotificationSystem, .reload = [] { GameRoot::GameNotification().Create(); },
    .tick = [] { GameRoot::GameNotification().UpdateOneSeconds(); });
REGISTER_SYSTEM(
    PluginSystem, .frame = [] { GameRoot::PluginSystem().Update(); });
REGISTER_SYSTEM(TutorialSystem);
REGISTER_SYSTEM(
    AbilitySystem, .init = [] { GameRoot::AbilitySystem().Init(); });
REGISTER_SYSTEM(
    MainFoodSystem, .init = [] { GameRoot::MainFoodSystem().Init(false); },
    .tick = [] { GameRoot::MainFoodSystem().UpdateOneSeconds(); });
REGISTER_SYSTEM(SceneSystem);
REGISTER_SYSTEM(
    TreatSystem, .init = [] { GameRoot::TreatSystem().Init(); },
    .tick = [] { GameRoot::TreatSystem().UpdateOneSeconds(); });
REGISTER_SYSTEM(QuestSystem);
REGISTER_SYSTEM(
    SpecialSaleSystem, .init = [] { GameRoot::SpecialSaleSystem().Init(); },
    .tick = [] { GameRoot::SpecialSaleSystem().UpdateOneSeconds(); });
REGISTER_SYSTEM(
    StageQuestSystem, .init = [] { GameRoot::StageQuestSystem().Init(); },
    .tick = [] { GameRoot::StageQuestSystem().UpdateOneSecond(); });
REGISTER_SYSTEM(Morvasta::InAppPurchaseManager);

Morvasta::UISystem& GameRoot::UISystem() {
    return SystemBook::Get<Morvasta::UISystem>();
}

UserDataSystem& GameRoot::UserData() {
    return SystemBook::Get<UserDataSystem>();
}

PluginSystem& GameRoot::PluginSystem() {
    return SystemBook::Get<::PluginSystem>();
}

void GameRoot::ResetUserDataForNewAccount() {
    const Config::Language language = UserData().Language;
    // Whoever is further up the stack may still be looking at the old state, so it lasts until the frame's end.
    const std::shared_ptr<UserDataSystem> old = SystemBook::Replace(std::make_shared<UserDataSystem>());
    old->holdSaves = true;
    WaitEndFrameCallback({Lifetime(), [old] {}});

    UserData().holdSaves = true;
    UserData().ResetToFreshInstallState();
    UserData().Language = language;
    Config::UpdateFallbackOrder(language);
    // TODO(services): VtMailProp::StopMailListener.
}

InGameSystem& GameRoot::InGameSystem() {
    return SystemBook::Get<::InGameSystem>();
}

TimerSystem& GameRoot::TimerSystem() {
    return SystemBook::Get<::TimerSystem>();
}

SceneSystem& GameRoot::SceneSystem() {
    return SystemBook::Get<::SceneSystem>();
}

BuffSystem& GameRoot::BuffSystem() {
    return SystemBook::Get<::BuffSystem>();
}

BoostSystem& GameRoot::BoostSystem() {
    return SystemBook::Get<::BoostSystem>();
}

AbilitySystem& GameRoot::AbilitySystem() {
    return SystemBook::Get<::AbilitySystem>();
}

MainFoodSystem& GameRoot::MainFoodSystem() {
    return SystemBook::Get<::MainFoodSystem>();
}

QuestSystem& GameRoot::QuestSystem() {
    return SystemBook::Get<::QuestSystem>();
}

StageQuestSystem& GameRoot::StageQuestSystem() {
    return SystemBook::Get<::StageQuestSystem>();
}

TutorialSystem& GameRoot::TutorialSystem() {
    return SystemBook::Get<::TutorialSystem>();
}

GameNotificationSystem& GameRoot::GameNotification() {
    return SystemBook::Get<GameNotificationSystem>();
}

ShopSystem& GameRoot::ShopSystem() {
    return SystemBook::Get<::ShopSystem>();
}

SpecialSaleSystem& GameRoot::SpecialSaleSystem() {
    return SystemBook::Get<::SpecialSaleSystem>();
}

Morvasta::InAppPurchaseManager& GameRoot::InAppPurchaseManager() {
    return SystemBook::Get<Morvasta::InAppPurchaseManager>();
}

EffectSystem& GameRoot::EffectSystem() {
    return SystemBook::Get<::EffectSystem>();
}

TreatSystem& GameRoot::TreatSystem() {
    return SystemBook::Get<::TreatSystem>();
}
