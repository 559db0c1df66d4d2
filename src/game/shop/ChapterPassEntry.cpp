// The chapter pass's entry in the queue that greets a stage: its tutorial, once the pass is open.

#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"

namespace {

bool JoinsChapterPassTutorial(const InGameSystem&, int) {
    if (GameRoot::CurGameType() != GameType::Main) return false;
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (tutorials.IsClearTuto(TutorialSystem::Tuto_ChapterPass)) return false;
    // A player who already took a reward knows the pass: the tutorial counts as seen.
    if (!GameRoot::UserData().ChapterPassData.IsNewbie()) {
        tutorials.TutoClear(TutorialSystem::Tuto_ChapterPass);
        return false;
    }
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::chapterpass, true);
}

}  // namespace

REGISTER_STAGE_ENTRY(
    "chapter pass tutorial", .joins = JoinsChapterPassTutorial,
    .run = [](InGameSystem& flow) { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_ChapterPass); });
