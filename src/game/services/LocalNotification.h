#pragma once

#include <string>

/// The reminders that the device shows while the game is away: one channel, and notices at a number of seconds from
/// now.
namespace LocalNotification {

/// Registers the channel and asks for the permission when it is missing.
void Init();
/// `pushID` names the notice within the schedule; several may share one.
void CallNotification(int pushID, double remainTime, const std::string& title, const std::string& context);
void AllClearNotification();

}  // namespace LocalNotification
