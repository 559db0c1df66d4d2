#include "game/frame/StartUp.h"

#include "core/BuildInfo.h"
#include "core/EnumNames.h"
#include "core/Text.h"
#include "engine/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphPicture.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UIHooks.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/Materials.h"
#include "game/data/SoundPlayer.h"
#include "game/data/Tables.h"
#include "game/data/story/TableManager.h"
#include "game/data/tables/StageTables.h"
#include "game/debug/CheatEventDate.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/AppVersion.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameManager.h"
#include "game/frame/LoadingScreens.h"
#include "game/frame/RootObject.h"
#include "game/frame/RootState.h"
#include "game/frame/SceneSystem.h"
#include "game/frame/SystemSteps.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/frame/VisitEvents.h"
#include "game/progression/ui/PageAbility.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/SaveNotices.h"
#include "game/save/SaveRepairs.h"
#include "game/save/UserDataSystem.h"
#include "game/save/cloud/AccountMigration.h"
#include "game/services/CloudStoreNotice.h"
#include "game/services/LocalNotification.h"
#include "game/services/MorvastaNative.h"
#include "game/services/MvRemoteProp.h"
#include "game/services/PluginSystem.h"
#include "game/services/StartUpSignIn.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/PopupMessage.h"
#include "game/ui/widgets/ProgressBarUI.h"
#include "game/ui/widgets/RenderTargetCamera.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

namespace {

constexpr int kMegabytesForCachedPopups = 2000;

RootObject& Root() {
    return *RootObject::GetInstance();
}

/// The bar's share of start-up: the steps below, then the entry of the last mode once the region has come down. The
/// loading screen's hold fills the rest.
int StartUpSegments();

/// Puts the shared bar over the first picture, so that start-up shows its progress from the start.
void ShowStartUpBar() {
    RootState::Get().startUpStepsDone = 0;
    if (const Ref<ProgressBarUI> bar = GameRoot::ProgressBar()) bar->Show("", StartUpSegments() + 1);
}

/// One step of start-up is done. A bar that a download has taken over, or that is down, is left alone.
void AdvanceStartUpBar() {
    const int done = ++RootState::Get().startUpStepsDone;
    const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
    if (!bar || !bar->Object().IsActive()) return;
    bar->UpdateProgress(static_cast<float>(done) / static_cast<float>(StartUpSegments() + 1));
}

Routine StartOutsideServices() {
    GameRoot::UISystem().SetCacheType(Kits::Get().device->MemoryMegabytes() > kMegabytesForCachedPopups);
    LocalNotification::AllClearNotification();
    Completion cloudAnswered;
    GameRoot::PluginSystem().InitFirebase(cloudAnswered.Setter<bool>());
    co_await cloudAnswered;
    GameRoot::PluginSystem().Init();
    GameRoot::InAppPurchaseManager().Init();
}

void HandOverRootParts() {
    RootState::Get().SnapshotCam = SceneObject::Create("Snapshot Camera", &Root().Object()).Add<SnapshotCamera>();
    Morvasta::UISystem& ui = GameRoot::UISystem();
    ui.SetMainUI(*Root().MainUITrans);
    Vantreole::GameManager::Instance()->SetUIRoot(Root().MainUITrans.Get());
    ui.SetHudUI(*Root().HUDUITrans);
    ui.SetWorldCanvas(*Root().WorldCanvas);
    ui.LockScreen = Root().UILock;
}

Routine WaitForTheClock() {
    co_await TimeSystem::GetGoogleTime();
    HandOverRootParts();
}

Routine LoadMaterialsAndSounds() {
    co_await Materials::Create();
    co_await SoundPlayer::Create();
    SoundPlayer::SetRoot(Root().Object());
}

Routine LoadConstants() {
    co_await Config::Create();
}

Routine LoadTables() {
    co_await Morvasta::Tables::Create();
    // From here on a label's key shows its text in the player's language.
    UIHooks::Get().translate = [](const std::string& key) { return LocalizeExtention::GetString(key); };
}

Routine LoadSave() {
    co_await MvRemoteProp::FetchRemote();
    StartUp::LoadUserData();
}

/// The restaurant that the player comes back to is read here, behind the bar, with its crew's looks: its template is
/// the largest there is, and reading them would fall in the restaurant's first frames.
Routine ReadTheLastStage() {
    const auto row = Morvasta::StageSet::GetData(GameRoot::UserData().CurMode->StageData.StageIdx);
    if (!row) co_return;
    for (const std::string& address : {InGameRestaurant::StageAddress(*row), row->crew1_prefab, row->crew2_prefab}) {
        if (Templates::Exists(address)) Templates::Preload(address);
    }
}

Routine InitRequestAtlas() {
    if (!Preferences::HasKey(Config::VriskLastVersion)) ProjectUtility::SlowGraphic(MorvastaNative::IsLow());
    StartUp::ApplyResolution();
    Config::ReLoad();
    co_await Until(Config::IsLoadComplete);
}

void ChooseLanguage() {
    if (GameRoot::IsNewUser()) {
        GameRoot::UserData().Language = ProjectUtility::LanguageOfLocale(MorvastaNative::getLocaleCode());
    }
    Config::UpdateFallbackOrder(GameRoot::UserData().Language);
}

/// However the notice is closed counts as asking for another try: there is nothing else to do behind it.
void OpenAuthRetryPopup(const std::string& descKey, const Callback<>& onRetry) {
    const auto fill = [descKey](PopupMessage& popup) {
        popup.Show(LocalizeExtention::GetString("str_popup_notice"), LocalizeExtention::GetString(descKey), {},
                   "str_btn_cdn_again");
    };
    GameRoot::UISystem().OpenUI<PopupMessage>({GameRoot::Lifetime(), fill}, onRetry);
}

void RecordPlatformLogin() {
    UserDataSystem& user = GameRoot::UserData();
    const bool hasAccount = MvPlatformLoginProp::CurrentUser() && !MvPlatformLoginProp::IsGuest();
    if (hasAccount && user.GetRecordValue(Config::RecordKeys::HasLogined) < 1) {
        user.SetRecordValue(Config::RecordKeys::HasLogined, 1);
    }
}

void OnFirstSceneLoaded() {
    Config::UpdateFallbackOrder(GameRoot::UserData().Language);
    GameRoot::GameNotification().Create();
    GameRoot::PluginSystem().ADProp.UpdateRewardedAd();
    SaveNotices::ShowAfterLoad();
    CloudStoreNotice::ShowAfterLoad();
    RecordPlatformLogin();
    if (!AccountMigration::HasPreviousUid()) GameRoot::PluginSystem().MailProp.GetMailList();
    GameRoot::OneTimeEventSystem().CheckTip();
    GameRoot::TimerSystem().StartNextDay();
}

void EnterLastMode() {
    TableManager::Instance()->Initialization();
    AdvanceStartUpBar();
    RootState::Get().LoadComplete = true;
    GameRoot::ChangeGameType(GameRoot::UserData().LastMode, false, {GameRoot::Lifetime(), OnFirstSceneLoaded});
    if (GameRoot::UserData().LastMode == GameType::Event) {
        if (const Ref<LoadingEventEnter> screen = GameRoot::SeasonalLoading()) screen->ShowTip(false);
    }
}

/// Any glyph of the emoji font, whose art the restaurant draws from its first frame on.
constexpr const char* kAnEmoji = "\U0001FA99";

/// Each script's fonts take a frame's time to open the first time a text needs them, so they are opened behind the
/// bar, one a frame: the options name every language in its own script, whatever the player's, and the
/// restaurant's first frame draws emoji. So is each size of its own that a text's markup asks for.
Routine OpenTheFonts() {
    for (const EnumTable::Entry& language : EnumTableOf<Config::Language>().Entries()) {
        TextLayout::Fit(LocalizeExtention::GetString("str_popup_option_language_" + language.name), {}, {});
        co_await NextFrame{};
    }
    TextLayout::Fit(ItemAbility::ValueChange("1", "2"), {.fontSize = ItemAbility::kValueFontSize}, {});
    co_await NextFrame{};
    Bitmap cell(1, 1);
    try {
        GlyphPicture(kAnEmoji, "start-up", false).Rasterise(cell);
    } catch (const std::exception&) {
        // Without the emoji font, the art that needs it says so where it is drawn.
    }
}

Routine LoadAtlasesAndLanguage() {
    co_await InitRequestAtlas();
    ChooseLanguage();
    // Over the next frames, beside the steps that follow, in the language's own fonts.
    Root().StartRoutine(OpenTheFonts());
}

Routine MakeLoadingScreens() {
    co_await LoadingScreens::InitUILoading();
}

Routine CheckVersionAndSignIn() {
    co_await AppVersion::InitLastVersionCheck();
    const AuthRetryNotice retryNotice{GameRoot::Lifetime(), OpenAuthRetryPopup};
    co_await EnsureAuthReady(retryNotice);
}

Routine InitSystems() {
    // A player's build has no cheat window from here on.
    if (RootObject* root = RootObject::GetInstance(); root && root->CheatWindow && !BuildInfo::Developer()) {
        root->CheatWindow->Destroy();
    }
    if (BuildInfo::Developer()) CheatEventDate::Apply();
    SystemSteps::InitSystem();
    co_return;
}

/// Start-up up to the download of the stage content, each step waiting for the one before. The bar moves on after
/// each.
constexpr Routine (*kSteps[])() = {
    StartOutsideServices, WaitForTheClock,        LoadMaterialsAndSounds, LoadConstants,         LoadTables,  LoadSave,
    ReadTheLastStage,     LoadAtlasesAndLanguage, MakeLoadingScreens,     CheckVersionAndSignIn, InitSystems,
};

int StartUpSegments() {
    return static_cast<int>(std::size(kSteps)) + 1;
}

void StartDownload() {
    SceneSystem::ApplySoundOptions();
    VisitEvents::LogLaunch();
    LoadingScreens::DownloadCurrentRegion({GameRoot::Lifetime(), [] {
                                               GameRoot::WaitEndFrameCallback({GameRoot::Lifetime(), EnterLastMode});
                                           }});
}

}  // namespace

Routine StartUp::Run() {
    ShowStartUpBar();
    for (const auto step : kSteps) {
        co_await step();
        AdvanceStartUpBar();
    }
    StartDownload();
    GameRoot::TimerSystem().RecordFirstDay();
    // The preview camera of the pet screens, far from any stage.
    Catalogue::Instantiate(GameRoot::Lifetime(), "UI/RenderTargetCamera", &Root().Object()).Then([](SceneObject& made) {
        made.SetPosition({3000, 0});
        if (auto* camera = made.Get<RenderTargetCamera>()) RootState::Get().renderCamera = *camera;
    });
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
