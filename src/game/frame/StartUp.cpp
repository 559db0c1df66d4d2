#include "game/frame/StartUp.h"

#include "core/Text.h"
#include "engine/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Materials.h"
#include "game/data/SoundPlayer.h"
#include "game/data/Tables.h"
#include "game/data/story/TableManager.h"
#include "game/frame/AppVersion.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/LoadingScreens.h"
#include "game/frame/RootObject.h"
#include "game/frame/RootState.h"
#include "game/frame/SceneSystem.h"
#include "game/frame/SystemSteps.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/save/SaveRepairs.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

RootObject& Root() {
    return *RootObject::GetInstance();
}

Routine StartOutsideServices() {
    // TODO(services): UISystem::SetCacheType(the device's memory in megabytes / 1000.f > 2).
    // TODO(services): LocalNotification::AllClearNotification().
    // TODO(services): start the cloud back end and wait for its answer, good or bad; then PluginSystem::Init.
    // TODO(shop): GameRoot::InAppPurchaseManager().Init();
    co_return;
}

void HandOverRootParts() {
    RootState::Get().SnapshotCam = SceneObject::Create("Snapshot Camera", &Root().Object()).Add<SnapshotCamera>();
    Morvasta::UISystem& ui = GameRoot::UISystem();
    ui.SetMainUI(*Root().MainUITrans);
    // TODO(story): Vantreole::GameManager::SetUIRoot(MainUITrans).
    ui.SetHudUI(*Root().HUDUITrans);
    ui.SetWorldCanvas(*Root().WorldCanvas);
    ui.LockScreen = Root().UILock;
}

Routine LoadRegistries() {
    co_await Materials::Create();
    co_await SoundPlayer::Create();
    SoundPlayer::SetRoot(Root().Object());
    co_await Config::Create();
    co_await Morvasta::Tables::Create();
}

Routine InitRequestAtlas() {
    // TODO(services): on a first start (no preference Config::VriskLastVersion), ProjectUtility::SlowGraphic(MorvastaNative::IsLow()).
    StartUp::ApplyResolution();
    Config::ReLoad();
    co_await Until(Config::IsLoadComplete);
}

void ChooseLanguage() {
    // TODO(services): for a new player, Language = ProjectUtility::LanguageOfLocale(MorvastaNative::getLocaleCode()).
    Config::UpdateFallbackOrder(GameRoot::UserData().Language);
}

void LogLaunch() {
    // TODO(services): the event "launch" with stage, no_ads, ads_count, inapp_count, season_count, one_chance and offer_cnt.
}

void OnFirstSceneLoaded() {
    Config::UpdateFallbackOrder(GameRoot::UserData().Language);
    // TODO(ui): GameRoot::GameNotification().Create();
    // TODO(ads): MvMaxProp::UpdateRewardedAd.
    // TODO(services): for a signed-in user who is no guest, raise the record HasLogined to 1.
    // TODO(services): VtMailProp::GetMailList unless AccountMigration::HasPreviousUid.
    // TODO(events): OneTimeEventSystem::CheckTip.
    GameRoot::TimerSystem().StartNextDay();
}

void EnterLastMode() {
    TableManager::Instance()->Initialization();
    RootState::Get().LoadComplete = true;
    GameRoot::ChangeGameType(GameRoot::UserData().LastMode, false, {GameRoot::Lifetime(), OnFirstSceneLoaded});
    // TODO(ui): GameRoot::SeasonalLoading()->ShowTip(false) when LastMode is Event.
}

Routine LoadGameData() {
    co_await LoadRegistries();
    // TODO(services): wait for MvRemoteProp::FetchRemote.
    StartUp::LoadUserData();
    co_await InitRequestAtlas();
    ChooseLanguage();
    co_await LoadingScreens::InitUILoading();
    co_await AppVersion::InitLastVersionCheck();
    // TODO(services): wait for EnsureAuthReady (sign-in, the cloud save's date, a pending migration).
    // TODO(debug): destroy CheatWindow.
    SystemSteps::InitSystem();
    SceneSystem::ApplySoundOptions();
    LogLaunch();
    LoadingScreens::DownloadCurrentRegion(
        {GameRoot::Lifetime(), [] { GameRoot::WaitEndFrameCallback({GameRoot::Lifetime(), EnterLastMode}); }});
}

}  // namespace

Routine StartUp::Run() {
    co_await StartOutsideServices();
    co_await TimeSystem::GetGoogleTime();
    HandOverRootParts();
    co_await LoadGameData();
    GameRoot::TimerSystem().RecordFirstDay();
    // TODO(ui): instantiate the RenderTargetCamera template under the root at (3000, 0), into RootState's renderCamera.
}

void StartUp::LoadUserData() {
    UserDataSystem& user = GameRoot::UserData();
    user.holdSaves = false;
    user.Load();
    SaveRepairs::RunAll(user);
    user.holdSaves = GameRoot::IsNewUser();
}

void StartUp::ApplyResolution() {
    Screen::SetHalfResolution(GameRoot::UserData().SlowGraphic);
}
