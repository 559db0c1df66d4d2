/*
 * Records which unique customers the player has met, owns and has looked at, and moves the two
 * attendance tracks on by a day. Both tracks share AdvanceDay, each with its own day table, and
 * refresh their own notification only when a day was really added.
 */
#include "game/save/records/GuestRecords.h"
#include "game/frame/GameRoot.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

#include <algorithm>

#include "game/data/ConfigEnums.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/TimeSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

template <class Days>
bool AdvanceDay(AttendanceTrack& track) {
    // The next day's row is checked before anything changes, so a finished track stays as it is
    // and no save is asked for. In a table of days 1 to 7, AttIdx goes from 6 to 7, and the next
    // call gives false. LastAttTime is not compared with the present, so the caller decides when a
    // day is due.
    if (!Days::GetData(track.AttIdx + 1)) return false;
    ++track.AttIdx;
    track.LastAttTime = TimeSystem::GetCurTime();
    RequestSave();
    return true;
}

}  // namespace

void UniqueCustomerData::SetUniqueCustomer(int customerIdx, bool isGet) {
    // Passing false still makes an entry: the customer is then met but not owned.
    CustomerData[customerIdx] = isGet;
    RequestSave();
    if (!isGet) return;
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowAbilityBtn();
}

// False covers both a customer never met and one met but not owned.
bool UniqueCustomerData::IsUniqueCustomer(int customerIdx) const {
    return ValueOr(CustomerData, customerIdx);
}

bool UniqueCustomerData::isGetOneTimeCustomer() const {
    return std::ranges::any_of(CustomerData, [](const auto& entry) {
        const auto& [customer, owned] = entry;
        const auto row = Morvasta::Customer_Info::GetData(customer);
        return owned && row && row->category == static_cast<int>(Config::CustomerCategory::ONETIME);
    });
}

void UniqueCustomerData::SetUniqueCustomerLevel(int customerIdx, int level) {
    CustomerLevel[customerIdx] = level;
    RequestSave();
}

int UniqueCustomerData::GetUniqueCustomerLevel(int customerIdx) const {
    return ValueOr(CustomerLevel, customerIdx, 1);
}

bool UniqueCustomerData::IsReddot(int customerIdx) const {
    // The dot depends on having met the customer, owned or not, and goes once CustomerReddot has
    // an entry.
    return customerIdx != 0 && CustomerData.contains(customerIdx) && !CustomerReddot.contains(customerIdx);
}

bool AttendanceData::UpdateAtt() {
    if (!AdvanceDay<Morvasta::Attendance>(*this)) return false;
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::Attendance);
    return true;
}

bool ReturnUserAttendanceData::UpdateAtt() {
    if (!AdvanceDay<Morvasta::ReturnUserAttendance>(*this)) return false;
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::Attendance_Return);
    return true;
}
