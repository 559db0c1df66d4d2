// The seasonal event is introduced as the stage upgrade that opens it is bought, or at the next visit to the restaurant
// in a stage-map period: tutorial "6" leads from the HUD's button through the map onto the first theme. In another kind
// of period a player who has played before is shown the calendar.

#include "game/events/EventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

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
                   GameRoot::EventSystem().isEnableEnter();
        },
    .introduce =
        [] {
            ContentIntroductions::AfterUpgradesClose("eventopen", [] {
                const Morvasta::EventSystem& events = GameRoot::EventSystem();
                if (!events.isEnableEnter()) return;
                if (events.GetEventType() == Config::EventType::StageMap) {
                    if (TutorialDue()) GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_EventEnter, true);
                    return;
                }
                // Another kind of period: a player who has played an event before is shown the calendar.
                if (GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::EventJoinCnt) > 0) {
                    GameRoot::UISystem().OpenUI<PopupEventTeaser>();
                }
            });
        });

REGISTER_STAGE_ENTRY(
    "event tutorial", .joins = [](const InGameSystem&, int) { return TutorialDue(); },
    .run = [](InGameSystem& flow) { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_EventEnter); });
