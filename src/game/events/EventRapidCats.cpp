/*
 * Decides through EventStaffProperty whether the event staff is available on the current event
 * stage. InitRapid works it out from the save, the stage and the slot group named in the defines,
 * so ReadDefines has to run before it. On the tutorial's stage it may leave a watch in
 * rapidDisposables, which turns the staff on when the group opens.
 */
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"

namespace Morvasta {

void EventSystem::InitRapid() {
    // Dropped ahead of the early returns, so a watch from an earlier run does not outlive a change
    // of mode or save.
    rapidDisposables.Clear();
    UserDataSystem& user = GameRoot::UserData();
    if (GameRoot::CurGameType() != GameType::Event && user.LastMode != GameType::Event) return;
    if (user.userEventData->RapidCatPackageShown) {
        EventStaffProperty = true;
        return;
    }
    const StageData& stage = user.CurMode->StageData;
    const auto found = stage.SlotState.find(event_rapidcat_open_slotgroup);
    if (found == stage.SlotState.end()) {
        EventStaffProperty = false;
        return;
    }
    const auto tutorialStage = StageSet::Find([](const StageSetData& row) { return row.region == TutorialEventTheme; });
    const std::shared_ptr<SlotData>& group = found->second;
    if (group->SlotCount() < 1 && tutorialStage && stage.StageIdx == tutorialStage->stage) {
        if (GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_RapidCat)) {
            EventStaffProperty = true;
            return;
        }
        EventStaffProperty = false;
        // Opening the group brings the first hire spot, and the tutorial that points at it.
        group->SlotCountProperty.OnChange(rapidDisposables, [this](const int& count) {
            if (count <= 0) return;
            // Ends the watch at the first open slot; further slots must not start the tutorial
            // again.
            rapidDisposables.Clear();
            EventStaffProperty = true;
            InGameRestaurant* restaurant = InGameRestaurant::Current();
            if (!restaurant || !restaurant->CurInGameStage) return;
            restaurant->CurInGameStage->CreateEventStaff(
                {GameRoot::Lifetime(),
                 [] { GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_RapidCat); }});
        });
        return;
    }
    // With the tutorial on stage 3, stages 3 and 4 have the staff and stage 2 does not. Without a
    // tutorial row the answer is false.
    EventStaffProperty = tutorialStage && stage.StageIdx >= tutorialStage->stage;
}

void EventSystem::ShowRapidCatAd() {
    GameRoot::UserData().userEventData->EventStaffAdTime = TimeSystem::GetCurTime();
    GameRoot::UserData().Save();
}

}  // namespace Morvasta
