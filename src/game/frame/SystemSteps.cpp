#include "game/frame/SystemSteps.h"

#include "game/ads/AdSupplySystem.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/collection/CostumeRules.h"
#include "game/data/Config.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimerSystem.h"
#include "game/guests/StageQuestSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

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

void InitCalendarAndShop() {
    // TODO(events): EventSystem::Init(false).
    GameRoot::ShopSystem().Init();
}

void InitFeatures() {
    // TODO(collection): GameRoot::CostumeSystem().Init();
    GameRoot::AbilitySystem().Init();
    GameRoot::BoostSystem().Init();
    GameRoot::TreatSystem().Init();
    GameRoot::AdSupplySystem().Init();
    GameRoot::MainFoodSystem().Init(false);
    // TODO(guests): HelperSystem::Init.
    // TODO(guests): AttendanceSystem::Init.
    // TODO(guests): SellerSystem::Init.
    GameRoot::OpenSlotAdSystem().Init();
    GameRoot::EcpmAdsSystem().Init();
    // TODO(events): OneTimeEventSystem::Init.
    // TODO(guests): ReturnUserSystem::Init.
    GameRoot::SpecialSaleSystem().Init();
    // TODO(shop): PiggyBankSystem::Init.
    // TODO(events): SpecialEventSystem::Init.
    // TODO(events): FestivalSystem::Init.
    // TODO(minigames): MiniGameSystem::Init.
    GameRoot::StageQuestSystem().Init();
    // TODO(tutorial): OfflineGuideSystem::Init.
    // TODO(adventure): DailyAdventureQuestSystem::Init.
    // TODO(guests): BadgeSystem::Init.
    // TODO(events): EventSystem::InitMission when LastMode is Event.
}

}  // namespace

void SystemSteps::InitSystem() {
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
    InitCalendarAndShop();
    Config::UpdateFallbackOrder(GameRoot::UserData().Language);
    InitFeatures();
}

void SystemSteps::ReInitSystem() {
    RebuildDerivedValues();
    InitCalendarAndShop();
    GameRoot::GameNotification().Create();
    InitFeatures();
    // TODO(events): EventSystem::InitRapid when LastMode is Event.
}

void SystemSteps::SetUpFirstStage(Callback<> onDone) {
    GameRoot::UserData().CurMode->StageData.SlotState.clear();
    const Callback<> allowSaves{GameRoot::Lifetime(), [onDone] {
                                    GameRoot::UserData().holdSaves = false;
                                    GameRoot::UserData().Save();
                                    onDone();
                                }};
    GameRoot::InGameSystem().NextGameStage(true, allowSaves);
}

void SystemSteps::Frame() {
    GameRoot::UserData().Update();
    GameRoot::ShopSystem().Update();
    GameRoot::PluginSystem().Update();
    GameRoot::EcpmAdsSystem().Update();
}

void SystemSteps::Tick() {
    GameRoot::UISystem().UpdateOneSeconds();
    GameRoot::BoostSystem().UpdateOneSeconds();
    GameRoot::BuffSystem().UpdateOneSeconds();
    GameRoot::TimerSystem().UpdateOneSeconds();
    // TODO(events): EventSystem::UpdateOneSeconds.
    GameRoot::AdSupplySystem().UpdateOneSeconds();
    GameRoot::MainFoodSystem().UpdateOneSeconds();
    // TODO(guests): HelperSystem::UpdateOneSeconds.
    // TODO(guests): AttendanceSystem::UpdateOneSeconds.
    GameRoot::GameNotification().UpdateOneSeconds();
    // TODO(guests): SellerSystem::UpdateOneSeconds.
    GameRoot::OpenSlotAdSystem().UpdateOneSeconds();
    GameRoot::TreatSystem().UpdateOneSeconds();
    GameRoot::ShopSystem().UpdateOneSecond();
    // TODO(events): OneTimeEventSystem::UpdateOneSecond.
    // TODO(guests): ReturnUserSystem::UpdateOneSecond.
    GameRoot::SpecialSaleSystem().UpdateOneSeconds();
    // TODO(minigames): MiniGameSystem::UpdateOneSecond.
    // TODO(shop): PiggyBankSystem::UpdateOneSecond.
    // TODO(events): SpecialEventSystem::UpdateOneSeconds.
    // TODO(events): FestivalSystem::UpdateOneSeconds.
    GameRoot::StageQuestSystem().UpdateOneSecond();
    // TODO(tutorial): OfflineGuideSystem::UpdateOneSecond.
    // TODO(adventure): DailyAdventureSystem::UpdateOneSeconds, once it has been made.
}
