/*
 * Registers game systems with SystemBook, along with the steps some of them want run at start-up,
 * on reload, on each frame or on the tick, and defines the accessors that fetch them. Accessors
 * and steps alike look the system up at the moment of use and keep no reference to it. That is
 * what lets ResetUserDataForNewAccount swap the player's data while the other systems stay in
 * place.
 */
#include "game/data/Config.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SceneSystem.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimerSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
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

// Braces do not shield commas from the preprocessor, so a set of several steps gets a name here
// and goes into REGISTER_SYSTEM as a single argument. The lambdas capture nothing, which lets the
// whole set be constexpr.
constexpr SystemBook::Hooks kShopSteps{
    .init = [] { GameRoot::ShopSystem().Init(); },
    .frame = [] { GameRoot::ShopSystem().Update(); },
    .tick = [] { GameRoot::ShopSystem().UpdateOneSecond(); },
};
constexpr SystemBook::Hooks kBoostSteps{
    .init = [] { GameRoot::BoostSystem().Init(); },
    .tick = [] { GameRoot::BoostSystem().UpdateOneSeconds(); },
};
/// At start-up the red dots are built once the first scene has loaded; a reload builds them among the systems.
constexpr SystemBook::Hooks kRedDotSteps{
    .reload = [] { GameRoot::GameNotification().Create(); },
    .tick = [] { GameRoot::GameNotification().UpdateOneSeconds(); },
};
constexpr SystemBook::Hooks kTreatSteps{
    .init = [] { GameRoot::TreatSystem().Init(); },
    .tick = [] { GameRoot::TreatSystem().UpdateOneSeconds(); },
};
constexpr SystemBook::Hooks kSpecialSaleSteps{
    .init = [] { GameRoot::SpecialSaleSystem().Init(); },
    .tick = [] { GameRoot::SpecialSaleSystem().UpdateOneSeconds(); },
};

}  // namespace

// The systems that came with the root. A feature adds its own beside its code; its place is in SystemOrders.cpp.
REGISTER_SYSTEM(Morvasta::UISystem, {.tick = [] { GameRoot::UISystem().UpdateOneSeconds(); }});
// The step asks for UserData on each run, so once the object has been replaced the next frame
// updates the new one, not the one put aside.
REGISTER_SYSTEM(UserDataSystem, {.frame = [] { GameRoot::UserData().Update(); }});
REGISTER_SYSTEM(InGameSystem);
REGISTER_SYSTEM(EffectSystem);
REGISTER_SYSTEM(TimerSystem, {.tick = [] { GameRoot::TimerSystem().UpdateOneSeconds(); }});
REGISTER_SYSTEM(BuffSystem, {.tick = [] { GameRoot::BuffSystem().UpdateOneSeconds(); }});
REGISTER_SYSTEM(ShopSystem, kShopSteps);
REGISTER_SYSTEM(BoostSystem, kBoostSteps);
REGISTER_SYSTEM(GameNotificationSystem, kRedDotSteps);
REGISTER_SYSTEM(PluginSystem, {.frame = [] { GameRoot::PluginSystem().Update(); }});
REGISTER_SYSTEM(TutorialSystem);
REGISTER_SYSTEM(AbilitySystem, {.init = [] { GameRoot::AbilitySystem().Init(); }});
REGISTER_SYSTEM(SceneSystem);
REGISTER_SYSTEM(TreatSystem, kTreatSteps);
REGISTER_SYSTEM(QuestSystem);
REGISTER_SYSTEM(SpecialSaleSystem, kSpecialSaleSteps);
REGISTER_SYSTEM(Morvasta::InAppPurchaseManager);

Morvasta::UISystem& GameRoot::UISystem() {
    return SystemBook::Get<Morvasta::UISystem>();
}

UserDataSystem& GameRoot::UserData() {
    return SystemBook::Get<UserDataSystem>();
}

PluginSystem& GameRoot::PluginSystem() {
    // Within GameRoot the bare name PluginSystem means this function, so the leading colons are
    // needed to name the class. The same holds for the other accessors that share their class's
    // name.
    return SystemBook::Get<::PluginSystem>();
}

void GameRoot::ResetUserDataForNewAccount() {
    // Copied first, because UserData gives the fresh object as soon as Replace has run.
    const Config::Language language = UserData().Language;
    // Whoever is further up the stack may still be looking at the old state, so it lasts until the frame's end.
    const std::shared_ptr<UserDataSystem> old = SystemBook::Replace(std::make_shared<UserDataSystem>());
    old->holdSaves = true;
    // The empty callback does its work through its capture: the shared pointer keeps the old
    // object alive until the callback is discarded, even after this function has returned.
    WaitEndFrameCallback({Lifetime(), [old] {}});

    UserData().holdSaves = true;
    UserData().ResetToFreshInstallState();
    // Has to follow the reset, so that the language carried over stays, whatever the reset sets.
    UserData().Language = language;
    Config::UpdateFallbackOrder(language);
    // The plug-in system is not replaced with the player's data, so its mail listener has to be
    // stopped separately.
    PluginSystem().MailProp.StopMailListener();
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

QuestSystem& GameRoot::QuestSystem() {
    return SystemBook::Get<::QuestSystem>();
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
