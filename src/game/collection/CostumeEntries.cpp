// The costumes' entry in the queue that greets a stage: their first suitcase, once they are open.

#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

bool JoinsCostumeTutorial(const InGameSystem&, int) {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::costume, true) &&
           !GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Costume);
}

void RunCostumeTutorial(InGameSystem& flow) {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    // The tutorial leads through the box and wardrobe buttons, so they are shown before it starts.
    if (hud) {
        hud->ShowSuitcaseBtn(true);
        hud->ShowCostumeBtn();
    }
    flow.StartTutorialThenGoOn(TutorialSystem::Tuto_Costume);
    if (hud) GameRoot::TutorialSystem().OnActiveTutoEnd.Add(hud, [hud] { hud->RefreshTopOptionButtons(); });
}

}  // namespace

REGISTER_STAGE_ENTRY("costumes tutorial", .joins = JoinsCostumeTutorial, .run = RunCostumeTutorial);
