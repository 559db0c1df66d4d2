/*
 * Leads the player into an adventure run and through its first moments. EnterDailyAdventure checks
 * the tables, has SetDailyAdventureStage fill the adventure's save and set up the run, and then
 * changes the game mode. InitDailyAdventurePopup takes over once the stage is there: it hides a
 * loading screen if one is up and shows the objective. From there AfterObjective opens the first
 * machine, directly or by way of the buff tutorial.
 */
#include "core/Format.h"
#include "core/Log.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/DailyAdventurePopups.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"

namespace {

constexpr float kStaffSpeedStep = 100;

/// Opens the run's first machine; the clock starts with it.
void OpenFirstSlot() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
    // With no restaurant, stage or first group nothing opens, and the run's clock stays still.
    if (InGameRestaurantSlotGroup* first = stage ? stage->GetSlotGroup(0) : nullptr) first->OpenDailyAdventureSlot();
}

/// After the objective: the first run's buff tutorial, whose end opens the machine, or the machine at once.
void AfterObjective() {
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    // SetAdventure has already counted this entry, so the first run reads 1 here and not 0.
    const bool firstRun = GameRoot::UserData().dailyAdventureData->enterCount == 1;
    if (!firstRun || tutorials.IsClearTuto(TutorialSystem::Tuto_DailyAdventure_Buff)) return OpenFirstSlot();
    tutorials.StartTutorial(TutorialSystem::Tuto_DailyAdventure_Buff, false);
    tutorials.OnActiveTutoEnd.Set({GameRoot::Lifetime(), [] {
                                       // Cleared before the slot opens, so that the end of a later
                                       // tutorial does not open it again.
                                       GameRoot::TutorialSystem().OnActiveTutoEnd.Clear();
                                       OpenFirstSlot();
                                   }});
}

void ShowObjective() {
    GameRoot::UISystem().OpenUI<DailyAdventure_PopupTargetInfo>({}, {GameRoot::Lifetime(), AfterObjective});
}

}  // namespace

// Both table lookups come before any change, so a missing row leaves the player and the save as
// they were.
void ProjectUtility::EnterDailyAdventure(int adventureIdx, int difficulty, int week) {
    const auto run = Morvasta::DailyAdventure_StageType::GetData(adventureIdx, difficulty);
    if (!run) {
        Log::Warning(Format("The adventure {0} has no run of difficulty {1}", adventureIdx, difficulty));
        return;
    }
    const auto stage = Morvasta::StageSet::GetData(run->stage);
    if (!stage) {
        Log::Warning(Format("The adventure stage {0} is not in the stage table", run->stage));
        return;
    }
    UserDataSystem& user = GameRoot::UserData();
    user.dailyAdventureData->Money = BigInt(0);
    // Must come before the mode changes: SetAdventure notes the mode still in play as the one to
    // return to.
    GameRoot::InGameSystem().SetDailyAdventureStage(stage->stage, adventureIdx, difficulty, week);
    GameRoot::InGameSystem().ChangeInGameMode(GameType::DailyAdventure, true, {}, 0);
    GameRoot::PluginSystem().ShowBanner(MvMaxProp::BannerPosition::BottomCenter);
}

void InGameSystem::SetDailyAdventureStage(int stage, int adventureIdx, int difficulty, int week) {
    UserDataSystem& user = GameRoot::UserData();
    UserDataDailyAdventure& mode = *user.dailyAdventureData;
    // The table gives the speed in hundredths: 100 becomes 1.0 and 150 becomes 1.5.
    const float speed = static_cast<float>(Morvasta::Define::ValueOr("crew_move_speed", 100)) / kStaffSpeedStep;
    const auto row = Morvasta::StageSet::GetData(stage);
    if (!row) return;
    StageData& data = mode.StageData;
    data.SetStageIdx(row->stage);
    for (const Morvasta::StageMachineData& machine : Morvasta::StageMachine::DataList()) {
        if (machine.stage != row->stage) continue;
        // Keyed by machine number, so a slot left under the same number is replaced by a new one.
        data.SlotState[machine.machine_num] =
            std::make_shared<SlotData>(machine.machine_num, 0, 1, static_cast<float>(machine.manufacture_time), 1);
    }
    const auto staffType = [](Config::StaffType type) { return static_cast<int>(type); };
    data.StaffDatas[staffType(Config::StaffType::Cashier)] =
        std::make_shared<StaffData>(staffType(Config::StaffType::Cashier), 1, speed);
    // A diner runs with the cashier alone; other stage types also get a chef.
    if (row->type != static_cast<int>(Config::StageType::Diner)) {
        data.StaffDatas[staffType(Config::StaffType::Chef)] =
            std::make_shared<StaffData>(staffType(Config::StaffType::Chef), 1, speed);
    }
    // A table list with fewer than three entries is filled up with 0: a single 5 gives 5, 0, 0.
    const auto customers = [&row](std::size_t i) { return i < row->customers.size() ? row->customers[i] : 0; };
    data.Init(row->stage, customers(0), customers(1), customers(2), 0);
    mode.UpdatedData.Clear();
    mode.Money = BigInt(0);
    data.SetStagePlayTime(0);
    // Also counts and logs the entry, so this belongs to each entry exactly once.
    GameRoot::DailyAdventureSystem().SetAdventure(adventureIdx, difficulty, week);
    mode.LastLoginTime = TimeSystem::GetCurTime();
    SoundPlayer::Init();
    // Saved last, when the stage, the run and the login time are all in place.
    user.Save(true);
}

void InGameSystem::InitDailyAdventurePopup() {
    inInitPopups = false;
    const Ref<Loading> screens[] = {GameRoot::Loading(), GameRoot::SeasonalLoading(), GameRoot::RenovateLoading(),
                                    GameRoot::ChapterLoading()};
    // Only the first active screen is hidden, and the objective waits for it. The return keeps the
    // objective from opening a second time below.
    for (const Ref<Loading>& screen : screens) {
        if (!screen || !screen->Object().IsActive()) continue;
        return screen->Hide(false, {GameRoot::Lifetime(), ShowObjective});
    }
    // Nothing covers the stage: the run begins at once.
    ShowObjective();
}
