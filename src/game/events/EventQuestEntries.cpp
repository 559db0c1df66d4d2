// The quest week in the stage entry queue: its closing offer once it has ended, and the notice that it is on, the
// first time in a week with its tutorial and then once a day.

#include "game/data/tables/EventTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/HudSeasonal.h"
#include "game/events/ui/PopupEventQuest.h"
#include "game/events/ui/PopupEventQuestEnd.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

// The period index is asked for only from 1 up, since it stands at -1 while no period is chosen.
// Both date limits are exclusive here: at exactly startDate or endDate the week does not count as
// running.
bool QuestWeekRuns() {
    Morvasta::EventSystem& events = GameRoot::EventSystem();
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventquest, true)) return false;
    const int period = events.CurOpenedEventIdx.Value();
    const auto row = period >= 1 ? Morvasta::EventInfo::GetData(period) : nullptr;
    const DateTime now = TimeSystem::GetCurTime();
    return row && row->type == static_cast<int>(Config::EventType::Quest) && events.startDate < now &&
           now < events.endDate;
}

// Joins on the first visit of the week, or once the reset that follows the last showing has
// passed, so a second pass before that reset stays quiet.
bool JoinsQuestNotice(const InGameSystem&, int) {
    if (!QuestWeekRuns()) return false;
    const EventData& saved = *GameRoot::UserData().userEventData;
    return !saved.weekFirstEventEnter ||
           ProjectUtility::GetNextResetTime(saved.ShownQuestEventOpenPopup) < TimeSystem::GetCurTime();
}

void RunQuestNotice(InGameSystem& flow) {
    UserDataSystem& user = GameRoot::UserData();
    EventData& saved = *user.userEventData;
    // Read before the next line sets the flag; afterwards the first visit could no longer be told
    // from a later one.
    const bool first = !saved.weekFirstEventEnter;
    // Flag and time are stored before a popup opens, so the entry does not join again even if the
    // popup is never closed.
    saved.weekFirstEventEnter = true;
    saved.ShownQuestEventOpenPopup = TimeSystem::GetCurTime();
    user.Save(false);
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (first && !GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_EventQuest)) {
        // The notice's icon flies to the button, which comes back when it lands.
        HudSeasonalButton::ShowSeasonalBtn(false);
        // No NextEntry is handed over on this path. The flow goes to StartTutorialThenGoOn
        // instead, so the tutorial comes between the notice and the rest of the queue.
        ui.OpenUI<PopupEventQuestOpen>({GameRoot::Lifetime(), [owner = &flow](PopupEventQuestOpen& popup) {
                                            popup.Init(true);
                                            owner->StartTutorialThenGoOn(TutorialSystem::Tuto_EventQuest);
                                        }});
        return;
    }
    // Here first may still be true, when the tutorial was cleared earlier.
    ui.OpenUI<PopupEventQuestOpen>({GameRoot::Lifetime(), [first](PopupEventQuestOpen& popup) { popup.Init(first); }},
                                   flow.NextEntry());
}

// QuestEndProduct is raised by EventSystem::EndQuestPeriod when the offer could not open on the
// spot.
bool JoinsQuestEnd(const InGameSystem&, int) {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventquest, true) &&
           GameRoot::UserData().userEventData->QuestEndProduct;
}

void RunQuestEnd(InGameSystem& flow) {
    // Lowered before the popup opens, so the next pass through the queue does not offer it again.
    GameRoot::UserData().userEventData->QuestEndProduct = false;
    GameRoot::UISystem().OpenUI<PopupEventQuestEnd>(
        {GameRoot::Lifetime(), [](PopupEventQuestEnd& popup) { popup.Init(); }}, flow.NextEntry());
}

}  // namespace

REGISTER_STAGE_ENTRY("event quest end", .joins = JoinsQuestEnd, .run = RunQuestEnd);
REGISTER_STAGE_ENTRY("quest event notice", .joins = JoinsQuestNotice, .run = RunQuestNotice);
