/*
 * Hands the game's reminders to the device's notification kit, which schedules them under one
 * channel.
 */
#include "game/services/LocalNotification.h"

#include "engine/Time.h"
#include "kits/Kits.h"
#include "kits/NotificationKit.h"

namespace {

constexpr const char* kChannel = "Vantreole";
/// The same for every notice: the game opens as it would from its icon.
constexpr const char* kIntentData = R"({"title":"Notification 1", "data":"200"})";

}  // namespace

void LocalNotification::Init() {
    Kits::Get().notifications->Init({.id = kChannel, .name = kChannel, .description = kChannel, .importance = 3});
}

void LocalNotification::CallNotification(int pushID, double remainTime, const std::string& title,
                                         const std::string& context) {
    // The due time counts from the device's own UTC clock: 3600 in `remainTime` is due one hour
    // from the call.
    Kits::Get().notifications->Schedule({.id = pushID,
                                         .due = Time::DeviceUtcNow().AddSeconds(remainTime),
                                         .title = title,
                                         .text = context,
                                         .data = kIntentData});
}

// The kit gets no id here, so a reminder that is still wanted has to be scheduled again
// afterwards.
void LocalNotification::AllClearNotification() {
    Kits::Get().notifications->CancelAll();
}
