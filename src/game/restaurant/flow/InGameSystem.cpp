/*
 * Moves the game from one mode or stage to the next. A mode change runs in two halves:
 * ChangeInGameMode saves and unloads the scene being left, then FinishModeChange, at the end of
 * the frame, switches the save data and sets the systems up on it. StartGame is the step towards a
 * new scene: it drops the old popup queue, puts up a cover, loads the stage's atlas and then asks
 * for the scene. From there until InitPopups, the entering flag makes popups collect in the
 * waiting list. SetEventStage resets the event save when a different event has opened.
 */
#include "game/restaurant/flow/InGameSystem.h"

#include "core/Format.h"
#include "game/ads/AdSupplySystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SceneSystem.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/LimitPackageOffers.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/OfflineGuideSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Loading.h"

namespace {

constexpr int kAdventureAtlasBlock = 1000000;
// The table holds the crew speed in hundredths: a crew_move_speed of 250 becomes 2.5.
constexpr int kStaffSpeedStep = 100;

// Every type but Event and DailyAdventure uses the main data, the empty mode included.
DataState DataStateOf(GameType type) {
    if (type == GameType::Event) return DataState::Event;
    if (type == GameType::DailyAdventure) return DataState::DailyAdventure;
    return DataState::Main;
}

// Reads whichever mode's data is current at the call, so the answer can differ before and after
// ChangeDataMode.
int CurrentStageIdx() {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

/// The first stage of a theme's map, or null when the tables lack one.
const Morvasta::StageSetData* ThemeStage(int theme) {
    // For an event's map the region column holds the theme number, and table order decides which
    // row counts as the first.
    for (const Morvasta::StageSetData& row : Morvasta::StageSet::DataList()) {
        if (row.region == theme) return &row;
    }
    return nullptr;
}

void RebuildUpgradeTable() {
    Morvasta::StageMachineExtention::CalculateUpgradeTable(CurrentStageIdx(), false);
}

/// The cover of a stage being entered: the event's, the plain one for a change of mode, or the move from the stage
/// before, into another region or within one.
void ShowLoadingFor(GameType type, int stageIdx, bool firstInit) {
    Ref<Loading> screen;
    if (type == GameType::Event) {
        screen = GameRoot::SeasonalLoading();
    } else if (!firstInit && GameRoot::Loading()) {
        // InitPopups sets firstInit and ChangeMode clears it, so this branch serves a change of
        // mode, while moving on from a stage already opened goes to the branch below.
        screen = GameRoot::Loading();
    } else {
        // If either row is missing, the regions can't be compared and the cover for a move within
        // a region is used.
        const auto before = Morvasta::StageSet::GetData(stageIdx - 1);
        const auto current = Morvasta::StageSet::GetData(stageIdx);
        if (before && current && before->region != current->region) {
            if (const Ref<LoadingNextChapter> chapter = GameRoot::ChapterLoading()) chapter->SetRegionImage();
            screen = GameRoot::ChapterLoading();
        } else {
            if (const Ref<LoadingRenovate> renovate = GameRoot::RenovateLoading()) renovate->SetStageImage();
            screen = GameRoot::RenovateLoading();
        }
    }
    // A cover that does not exist is skipped, and the stage still loads.
    if (!screen) return;
    screen->Show(true, true);
    screen->SetProgress(false, {});
}

}  // namespace

int InGameSystem::StageAtlasNumber(int stageIdx, GameType type) {
    const auto row = Morvasta::StageSet::GetData(stageIdx);
    // A stage without a row uses its own number as the art number.
    const int art = row ? row->prefab_idx : stageIdx;
    if (type != GameType::DailyAdventure) return art;
    // Integer division keeps only the block, so all adventure stages of a block share its first
    // atlas: 3000205 gives 3000001.
    return art / kAdventureAtlasBlock * kAdventureAtlasBlock + 1;
}

void InGameSystem::StartGame(GameType type, Callback<> loadCallback) {
    const int stageIdx = CurrentStageIdx();
    // The queue of the stage being left goes with it; what opens from now on waits for the next one.
    entries.reset();
    inInitPopups = false;
    // While this is set, QueueEntry stores popups in the waiting list. InitPopups clears it and
    // queues them for the new stage.
    entering = true;
    // A cover that is already up stays, rather than being replaced by another.
    if (!GameRoot::IsLoading()) ShowLoadingFor(type, stageIdx, firstInit);
    for (const int package : {ShopSystem::BlackFriday_1, ShopSystem::BlackFriday_2, ShopSystem::PremiumDiscount}) {
        ProjectUtility::CheckLimitPackage(package, -1, 0);
    }
    const std::string atlas = Config::StageAtlasAddress(StageAtlasNumber(stageIdx, GameRoot::CurGameType()));
    // The scene change is asked for only in the atlas load's callback, so it can't run ahead of
    // the atlas.
    Config::LoadStageAtlas(atlas,
                           {this, [type, loadCallback] { GameRoot::SceneSystem().ChangeScene(type, loadCallback); }});
    isSavePopup = false;
}

void InGameSystem::ChangeMode(GameType type, Callback<> _action) {
    RebuildUpgradeTable();
    // Makes the next InitPopups treat the entry as a fresh arrival: it checks the time away and
    // leaves out the stage opened entry.
    firstInit = false;
    // Dropped without being called, since StartGame itself clears the flag and the queue that it
    // would have cleared.
    NextActionClear = nullptr;
    StartGame(type, {this, [this, _action] {
                         // Released before the caller's action, so that the action may itself ask
                         // for another change of mode without forcing it.
                         modeSwitching = false;
                         _action();
                     }});
}

void InGameSystem::ChangeInGameMode(GameType type, bool isForce, Callback<> _callBack, int loadingTip) {
    // A forced change passes all three checks, and so can reload the mode already running.
    if (!isForce && (type == GameType::None || type == GameRoot::CurGameType() || modeSwitching)) return;
    modeSwitching = true;
    const GameType previous = GameRoot::CurGameType();
    UserDataSystem& user = GameRoot::UserData();
    user.Save(true);
    if (CurInGame) {
        // CurMode is still the mode being left. CheckReturningPlayer later measures the time away
        // from this stamp.
        user.CurMode->LastLoginTime = TimeSystem::GetCurTime();
        CurInGame->UnLoad();
        CurInGame = nullptr;
    }
    GameRoot::WaitEndFrameCallback({this, [this, type, previous, _callBack, isForce, loadingTip] {
                                        FinishModeChange(type, previous, _callBack, isForce, loadingTip);
                                    }});
}

void InGameSystem::FinishModeChange(GameType type, GameType previous, Callback<> callBack, bool isForce,
                                    int loadingTip) {
    UserDataSystem& user = GameRoot::UserData();
    user.LastMode = type;
    // Comes before the rest because the steps below, from the upgrade table to the final save, are
    // meant to work on the new mode's data.
    user.ChangeDataMode(DataStateOf(type));
    bool newEventStage = false;
    if (type == GameType::Event) {
        const Morvasta::EventSystem& events = GameRoot::EventSystem();
        const int theme = events.CurOpenedEventTheme;
        const Morvasta::StageSetData* row = ThemeStage(theme);
        // The event save is kept only if it has the open theme and stands on that theme's stage. A
        // saved theme 4 with theme 5 open is reset. Without a table row, only the theme is
        // compared.
        if (user.userEventData->EventTheme != theme || (row && user.eventData->StageData.StageIdx != row->stage)) {
            SetEventStage(true, events.CurOpenedEventIdx.Value(), theme);
            newEventStage = true;
        }
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_EventEnter);
    }
    GameRoot::ChangeGameType(type, false, std::move(callBack), isForce);
    // No scene comes for the empty mode, and so nothing else ends the switch.
    if (type == GameType::None) modeSwitching = false;
    // The stage index now comes from the new mode's data, so the table is worked out again.
    RebuildUpgradeTable();
    GameRoot::EventSystem().InitMission();
    GameRoot::EventSystem().InitRapid();
    GameRoot::BuffSystem().Create();
    GameRoot::HelperSystem().Create();
    GameRoot::AdSupplySystem().Create();
    GameRoot::MainFoodSystem().Init(true);
    GameRoot::GameNotification().Create();
    GameRoot::TutorialSystem().ClearRegisiter();
    user.SyncHUDCurrency(-1);
    GameRoot::TreatSystem().Init();
    GameRoot::OfflineGuideSystem().Init();
    GameRoot::BadgeSystem().Init();
    user.Save(false);
    // A negative loadingTip asks for no tip, and the daily adventure shows none on the way in or,
    // by the check on the previous mode below, on the way out.
    if (loadingTip < 0 || type == GameType::DailyAdventure) return;
    if (type == GameType::Event) {
        if (const Ref<LoadingEventEnter> screen = GameRoot::SeasonalLoading()) {
            screen->ShowTip(newEventStage || loadingTip == 0);
        }
    } else if (previous != GameType::DailyAdventure) {
        if (const Ref<LoadingBasic> screen = GameRoot::Loading()) screen->ShowTip(false);
    }
}

void InGameSystem::SetEventStage(bool isNewTheme, int eventIdx, int theme) {
    UserDataSystem& user = GameRoot::UserData();
    IUserDataMode& mode = *user.eventData;
    EventData& event = *user.userEventData;
    const float speed = static_cast<float>(Morvasta::Define::Value("crew_move_speed")) / kStaffSpeedStep;
    const Morvasta::StageSetData* row = ThemeStage(theme);
    // Leaves before anything is written, so a theme without a stage keeps the event save as it
    // was.
    if (!row) return;
    StageData& stage = mode.StageData;
    stage.SetStageIdx(row->stage);
    for (const Morvasta::StageMachineData& machine : Morvasta::StageMachine::DataList()) {
        if (machine.stage != row->stage) continue;
        // A new SlotData replaces whatever the slot held, so nothing of an earlier event's machine
        // carries over.
        stage.SlotState[machine.machine_num] =
            std::make_shared<SlotData>(machine.machine_num, 0, 1, static_cast<float>(machine.manufacture_time), 1);
    }
    const auto staffType = [](Config::StaffType type) { return static_cast<int>(type); };
    stage.StaffDatas[staffType(Config::StaffType::Cashier)] =
        std::make_shared<StaffData>(staffType(Config::StaffType::Cashier), 1, speed);
    // A Diner stage is given a cashier but no chef.
    if (row->type != static_cast<int>(Config::StageType::Diner)) {
        stage.StaffDatas[staffType(Config::StaffType::Chef)] =
            std::make_shared<StaffData>(staffType(Config::StaffType::Chef), 1, speed);
    }
    event.SetUserEventData(eventIdx, theme, true, false);
    // A row may list fewer than three customers, and the absent ones become 0: a list of 7 and 9
    // gives 7, 9, 0.
    const auto customers = [&](std::size_t i) { return i < row->customers.size() ? row->customers[i] : 0; };
    stage.Init(row->stage, customers(0), customers(1), customers(2), 0);
    mode.UpdatedData.Clear();
    // Money earned in an earlier event does not carry into this one.
    mode.Money = BigInt(0);
    stage.SetStagePlayTime(0);
    GameRoot::MainFoodSystem().Create();
    user.AddRecordCount(Config::RecordCountKeys::EventJoinCnt, 1);
    if (isNewTheme) user.SetRecordValue(Config::RecordKeys::EventNonContinuityFailed, 0);
    // Starts the time away from now, or the returning player check would count from the last visit
    // to an earlier event.
    mode.LastLoginTime = TimeSystem::GetCurTime();
    SoundPlayer::Init();
    if (event.isWeekInit) {
        user.AddRecordCount(Config::RecordCountKeys::EventJoinOnceCnt, 1, theme);
        const int seasonalTuto = user.GetRecordValue(Config::RecordKeys::SeasonalMissionClear, 9000);
        LogEvent("m_season_enter", {{"theme", theme},
                                    {"count", user.GetRecordCount(Config::RecordCountKeys::EventJoinCnt)},
                                    {"main_stage", user.mainData->StageData.StageIdx},
                                    {"enter", user.GetRecordCount(Config::RecordCountKeys::EventJoinOnceCnt, theme)},
                                    {"tuto", seasonalTuto != -1 ? "true" : "false"}});
    }
    user.Save(true);
}

// Does nothing when no scene is registered, so a second call is harmless. Unlike ChangeInGameMode,
// it neither saves nor stamps the login time.
void InGameSystem::Unload() {
    if (!CurInGame) return;
    CurInGame->UnLoad();
    CurInGame = nullptr;
}

void InGameSystem::PrepareForSessionRestart() {
    nextStage = false;
    firstInit = false;
    inInitPopups = false;
    isPackageShowed = false;
    modeSwitching = false;
    // Must run before the queue is released, because the handler set by InitPopups is bound to
    // that queue and empties it.
    NextActionClear.CallOnce();
    entries.reset();
    entering = false;
    // Popups still waiting belong to the session that ends; left here, the next InitPopups would
    // queue them.
    waiting.clear();
    heldByPlay.clear();
}
