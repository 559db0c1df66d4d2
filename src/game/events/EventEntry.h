#pragma once

namespace ProjectUtility {

/// How the player came to the event stage; logged by its name.
enum class EventEnterType { icon = 0, popup = 1, popup_end = 2, event_clear = 3, offline = 4 };

/// Enters the open stage-map theme, first settling whether the saved run goes on or starts afresh.
void CheckEventContinue(EventEnterType eventEnterType);
/// Downloads the theme's stage and switches to the event mode behind the event loading screen; a first entry of the
/// period resets the last run unless it was continued.
void EnterEvent(EventEnterType enterType);
/// 0 gave the saved run up, 1 bought its continuation, 2 took the special chance.
void EventContinueLog(int continueType);

}  // namespace ProjectUtility
