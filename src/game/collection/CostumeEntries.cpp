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

void RedrawHudButtons() {
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->RefreshTopOptionButtons();
}

void RunCostumeTutorial(InGameSystem& flow) {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    // The tutorial leads through the box and wardrobe buttons, so they are shown before it starts.
    if (hud) {
        hud->ShowSuitcaseBtn(true);
        hud->ShowCostumeBtn();
    }
    // At its end the HUD's buttons are redrawn before the next greeting.
    flow.StartTutorialThenGoOn(TutorialSystem::Tuto_Costume, RedrawHudButtons);
}

}  // namespace

REGISTER_STAGE_ENTRY("costumes tutorial", .joins = JoinsCostumeTutorial, .run = RunCostumeTutorial);
