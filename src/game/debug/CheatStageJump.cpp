/*
 * Jumps the running game to a chosen stage in its starting state, or tours the main stages one
 * after another. A jump unloads the current stage, waits for the region's resources and for the UI
 * to clear, then rebuilds the stage data, sets up the systems that depend on it, saves and starts
 * the game. The jump writes to the player's own save data, so progress in the current stage is
 * replaced.
 */
#include "core/Log.h"
#include "engine/scene/Routine.h"
#include "game/ads/AdSupplySystem.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/guests/AttendanceSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/guests/StageQuestSystem.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Loading.h"

namespace {

constexpr float kStaffSpeedStep = 100;
// Compared with a stage's prefab_idx, not its number, so a stage that borrows a layout below 500
// is toured too.
constexpr int kMainStagesBelow = 500;
constexpr double kSecondsOnEachStage = 15;

/// The stage as it stands when first reached, with nothing opened and nothing bought.
void RebuildStage(int stageIdx, const Morvasta::StageSetData& row) {
    UserDataSystem& user = GameRoot::UserData();
    StageData& stage = user.CurMode->StageData;
    stage.SetStageIdx(stageIdx);
    Morvasta::StageMachineExtention::CalculateUpgradeTable(stageIdx, false);
    for (const Morvasta::StageMachineData& machine : Morvasta::StageMachine::DataList()) {
        if (machine.stage != stageIdx) continue;
        // Slots are keyed by machine number, so an entry already held under that number is
        // replaced by a new one.
        stage.SlotState[machine.machine_num] =
            std::make_shared<SlotData>(machine.machine_num, 0, 1, static_cast<float>(machine.manufacture_time), 1);
    }
    // The table holds the speed in hundredths: a value of 250 gives 2.5.
    const float speed = static_cast<float>(Morvasta::Define::Value("crew_move_speed")) / kStaffSpeedStep;
    const auto hire = [&](Config::StaffType type) {
        const int key = static_cast<int>(type);
        stage.StaffDatas[key] = std::make_shared<StaffData>(key, 1, speed);
    };
    hire(Config::StaffType::Cashier);
    // Every stage starts with a cashier, but a Diner stage gets no chef here.
    if (row.type != static_cast<int>(Config::StageType::Diner)) hire(Config::StaffType::Chef);
    // Only ever set to true here; a jump to stage 1 leaves the flag as it was.
    if (row.stage > 1) GameRoot::InGameSystem().nextStage = true;
    // The list may hold fewer than three numbers, and missing ones count as 0: a list of 3 and 1
    // gives 3, 1 and 0.
    const auto customers = [&](std::size_t i) { return i < row.customers.size() ? row.customers[i] : 0; };
    stage.Init(stageIdx, customers(0), customers(1), customers(2), 0);
    user.CurMode->UpdatedData.Clear();
}

// Runs after RebuildStage, so that the systems are set up against the new stage's data and not the
// old one's.
void RecreateSystems() {
    UserDataSystem& user = GameRoot::UserData();
    GameRoot::BuffSystem().Create();
    GameRoot::AdSupplySystem().Create();
    GameRoot::MainFoodSystem().Create();
    GameRoot::AttendanceSystem().Init();
    GameRoot::OneTimeEventSystem().Init();
    GameRoot::FestivalSystem().Init();
    GameRoot::SpecialEventSystem().Init();
    GameRoot::MiniGameSystem().Init();
    GameRoot::PiggyBankSystem().Init();
    GameRoot::StageQuestSystem().Init();
    GameRoot::HelperSystem().Create();
    GameRoot::GameNotification().Create();
    GameRoot::TutorialSystem().ClearRegisiter();
    GameRoot::ShopSystem().AssignPackage();
    // Cleared before the HUD sync that follows, so that the sync finds the new balance of zero.
    user.CurMode->Money = BigInt(0);
    user.SyncHUDCurrency(-1);
    GameRoot::TreatSystem().Init();
    GameRoot::ReturnUserSystem().Init();
    GameRoot::BadgeSystem().InitBuff();
}

Routine IterateStages() {
    // The stage numbers are copied out before the first wait, so the long tour holds no reference
    // into the table while suspended.
    std::vector<int> stages;
    for (const Morvasta::StageSetData& row : Morvasta::StageSet::DataList()) {
        if (row.prefab_idx < kMainStagesBelow) stages.push_back(row.stage);
    }
    co_await Seconds(0.1);
    for (const int stage : stages) {
        GameRoot::UISystem().AllUIHide();
        co_await Seconds(0.2);
        // Awaited, so the 15 seconds are counted from the end of the jump and don't include the
        // download. As each jump saves, the save is left on the last stage toured.
        co_await GameRoot::InGameSystem().CheatGoToGameStage(stage);
        co_await Seconds(kSecondsOnEachStage);
    }
}

}  // namespace

Routine InGameSystem::CheatGoToGameStage(int stageIdx) {
    // A stage that the table lacks is refused before anything is unloaded.
    const auto row = Morvasta::StageSet::GetData(stageIdx);
    if (!row) {
        Log::Warning("There is no stage " + std::to_string(stageIdx) + " to jump to");
        co_return;
    }
    // There may be no stage loaded. The pointer is cleared after unloading, so nothing reaches the
    // old stage through it during the waits below.
    if (CurInGame) {
        CurInGame->UnLoad();
        CurInGame = nullptr;
    }
    Completion downloaded;
    // Resources are fetched by region, not by stage. The callback completes the object awaited
    // next, which holds the jump until the download reports back.
    GameRoot::PluginSystem().DownloadResource(row->region, true, downloaded.Setter<bool, Operation>());
    co_await downloaded;
    if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Show(true, true);
    // The stage data must not change under open screens, so the rebuild waits until the UI system
    // reports itself clear.
    co_await Until([] { return GameRoot::UISystem().IsClear(); });

    RebuildStage(stageIdx, *row);
    RecreateSystems();
    // Saved only after both steps above, so that the save holds the new stage together with its
    // emptied balance.
    GameRoot::UserData().Save(true);
    SoundPlayer::Init();
    StartGame(GameRoot::CurGameType(), {});
}

void GameRoot::CheatIterateStage() {
    // The tour runs as a routine over many frames; this call doesn't wait for it.
    GameRoot::StartRoutine(IterateStages());
}

void GameRoot::SetCheatWindow(bool value) {
    // Without a root object or a window in it, the call does nothing.
    if (const Ref<SceneObject> window = RootObject::GetInstance() ? RootObject::GetInstance()->CheatWindow : nullptr) {
        window->SetActive(value);
    }
}
