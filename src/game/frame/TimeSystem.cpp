#include "game/frame/TimeSystem.h"

#include <optional>

#include "core/AppScope.h"
#include "engine/Time.h"
#include "engine/scene/Scheduler.h"

namespace {

struct ClockBase {
    std::optional<DateTime> standardTime;
    bool isDeviceTime = false;
};

DateTime BaseFor(DateTime now) {
    return now.AddSeconds(-Time::Real());
}

Routine CountDown(float countTime, Callback<float> onNext, Callback<> onCompleted) {
    for (float left = countTime; left > 0; --left) {
        onNext(left);
        co_await Seconds(1);
    }
    onCompleted();
}

}  // namespace

DateTime TimeSystem::GetCurTime() {
    return TimeUTC().AddSeconds(Time::Real());
}

DateTime TimeSystem::TimeUTC() {
    const ClockBase& base = PerApp<ClockBase>();
    return base.standardTime ? *base.standardTime : BaseFor(Time::DeviceNow());
}

void TimeSystem::SetCheatTime(DateTime date) {
    PerApp<ClockBase>() = {date, true};
}

DateTime TimeSystem::GetConvertUSTimeFromString(std::string_view strTime) {
    return DateTime::Parse(strTime).value_or(DateTime::MinValue());
}

void TimeSystem::CreateCountDownObservable(float countTime, Callback<float> onNext, Callback<> onCompleted) {
    Scheduler::Get().Start(onNext.BoundTo(), CountDown(countTime, onNext, std::move(onCompleted)));
}
