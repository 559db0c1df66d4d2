// The seasonal event is introduced as the stage upgrade that opens it is bought, or at the next visit to the restaurant
// in a stage-map period: tutorial "6" leads from the HUD's button through the map onto the first theme.

#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/tutorial/TutorialSystem.h"

namespace {

/// The event's content is open on the main restaurant, a stage-map period can be entered and tutorial "6" waits.
bool TutorialDue() {
    return GameRoot::CurGameType() == GameType::Main &&
           ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventopen, true) &&
           GameRoot::EventSystem().IsEnableStageMapEnter() &&
           !GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_EventEnter);
}

}  // namespace

REGISTER_CONTENT_INTRODUCTION(
    "eventopen",
    .due =
        [](int bought) {
            return ContentIntroductions::OpensWith(Config::ContentsOpenType::eventopen, bought, false) &&
                   GameRoot::EventSystem().IsEnableStageMapEnter();
        },
    .introduce =
        [] {
            // TODO(events): PopupEventTeaser when no stage-map period can be entered.
            ContentIntroductions::AfterUpgradesClose("eventopen", [] {
                if (TutorialDue()) GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_EventEnter);
            });
        });

REGISTER_STAGE_ENTRY(
    "event tutorial", .joins = [](const InGameSystem&, int) { return TutorialDue(); },
    .run = [](InGameSystem& flow) { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_EventEnter); });
