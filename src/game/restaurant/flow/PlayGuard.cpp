/*
 * Answers from live state on each call whether something stands that nothing may open over, and
 * runs waiting callbacks once it is gone; no flag is kept, so there is none to clear.
 */
#include "game/restaurant/flow/PlayGuard.h"

#include <utility>

#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/story/StoryManager.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

bool PageOpen() {
    for (const SceneObject* shown : GameRoot::UISystem().GetOpendedUI()) {
        if (shown->Get<PlayGuard::Page>()) return true;
    }
    return false;
}

Routine WaitFree(Callback<> then) {
    // Holds() is asked again on each check, so one guard giving way to another keeps the wait
    // going.
    co_await Until([] { return !PlayGuard::Holds(); });
    then();
}

}  // namespace

std::string_view PlayGuard::Holding() {
    // The first match names the reason: a tutorial inside an adventure run reports the run.
    if (GameRoot::CurGameType() == GameType::DailyAdventure) return "adventure run";
    if (GameRoot::TutorialSystem().IsActive()) return "tutorial";
    if (const StoryManager* story = StoryManager::GetInstance(); story && story->IsPlaying()) return "story";
    if (PageOpen()) return "mini game";
    return {};
}

void PlayGuard::WhenFree(Callback<> then) {
    if (!Holds()) return then();
    GameRoot::StartRoutine(WaitFree(std::move(then)));
}
