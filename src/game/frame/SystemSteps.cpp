/*
 * Brings the systems up on a loaded save, at start-up or after a reload, and passes each frame and
 * second on to the book's hooks. For a saved game the derived values are rebuilt before the hooks
 * run, and for a new player saving stays held until the first stage is set up.
 */
#include "game/frame/SystemSteps.h"

#include "game/collection/CostumeRules.h"
#include "game/data/Config.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"

namespace {

/// What a saved stage needs worked out before anything reads it.
void RebuildDerivedValues() {
    Morvasta::StageMachineExtention::CalculateUpgradeTable(GameRoot::UserData().CurMode->StageData.StageIdx);
    Morvasta::CostumeUpgradeExtention::CalculateUpgradeTable();
    GameRoot::BuffSystem().Create();
}

void OnAdKitReady(bool isNewUser) {
    if (isNewUser) LogEvent("install");
    PluginSystem& plugins = GameRoot::PluginSystem();
    if (!isNewUser) plugins.CheckMaxInterstitialAds();
    plugins.CheckBannerInit();
}

/// The font order follows the language that the save has brought.
REGISTER_SYSTEM_STEP("fonts", {.init = [] { Config::UpdateFallbackOrder(GameRoot::UserData().Language); }});

}  // namespace

void SystemSteps::InitSystem() {
    // Asked once and copied into the callback, so that the branch below and the ad kit's answer
    // agree, even if IsNewUser has changed by then.
    const bool isNewUser = GameRoot::IsNewUser();
    if (isNewUser) {
        GameRoot::PluginSystem().WaitUserData = true;
        Morvasta::CostumeUpgradeExtention::CalculateUpgradeTable();
        SetUpFirstStage({});
    } else {
        GameRoot::UserData().holdSaves = false;
        RebuildDerivedValues();
    }
    GameRoot::PluginSystem().InitMax({GameRoot::Lifetime(), [isNewUser] { OnAdKitReady(isNewUser); }});
    SystemBook::Run(SystemBook::Step::Init);
}

// Unlike InitSystem, this has no branch for a new player and does not start the ad kit again.
void SystemSteps::ReInitSystem() {
    RebuildDerivedValues();
    SystemBook::Run(SystemBook::Step::Reload);
}

void SystemSteps::SetUpFirstStage(Callback<> onDone) {
    GameRoot::UserData().CurMode->StageData.SlotState.clear();
    // LoadUserData leaves saves held for a new player, so the hold is lifted before Save is
    // called, and `onDone` comes after both.
    const Callback<> allowSaves{GameRoot::Lifetime(), [onDone] {
                                    GameRoot::UserData().holdSaves = false;
                                    GameRoot::UserData().Save();
                                    onDone();
                                }};
    GameRoot::InGameSystem().NextGameStage(true, allowSaves);
}

void SystemSteps::Frame() {
    SystemBook::Run(SystemBook::Step::Frame);
}

void SystemSteps::Tick() {
    SystemBook::Run(SystemBook::Step::Tick);
}
