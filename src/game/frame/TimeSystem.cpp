/*
 * Keeps the game clock as a base, the local time at which Time::Real() stood at zero, and adds the
 * real seconds on every read. GetGoogleTime fills the base, which is held per app, from the answer
 * to one web request or from the device. Until that has happened, readings follow the device's
 * clock. The request routine is shared with the diagnostic log, which passes another handler and
 * leaves the base alone.
 */
#include "game/frame/TimeSystem.h"

#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "core/AppScope.h"
#include "core/BuildInfo.h"
#include "core/Text.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/net/Http.h"
#include "engine/scene/Scheduler.h"
#include "game/services/Analytics.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

namespace {

const Setting<std::string> kTimePage{"time.page", "",
                                     "A web page whose Date header sets the game clock; empty for the device's clock"};
const Setting<float> kTimePageTimeout{
    "time.timeout", 5, "Seconds to wait for the time page", {.least = 0, .most = 600}};

/// Why a Date header could not be used; the numbers go to analytics.
enum class HeaderFault { None, NoSuchDate = 1, WrongForm = 2, SeveralDates = 3 };

// `standardTime` is not the present time but the moment at which Time::Real() was 0; while it is
// empty, TimeUTC() works the base out afresh on each call.
struct ClockBase {
    std::optional<DateTime> standardTime;
    bool isDeviceTime = false;
};

// Takes off the seconds that GetCurTime() adds back. At 12:00:00 with Time::Real() at 90 the base
// is 11:58:30; when Time::Real() reaches 120 the clock reads 12:00:30.
DateTime BaseFor(DateTime now) {
    return now.AddSeconds(-Time::Real());
}

Routine RequestTimePage(void (*onResponse)(const HttpResponse&)) {
    Completion answered;
    const Callback<> setAnswered = answered.Setter();
    Http::Send({.url = kTimePage.Get(), .timeoutSeconds = kTimePageTimeout.Get()},
               {setAnswered.BoundTo(), [onResponse, setAnswered](const HttpResponse& response) {
                    // The handler runs before the completion is set, so whoever awaits this
                    // routine finds the handler's work done.
                    onResponse(response);
                    setAnswered();
                }});
    co_await answered;
}

// Judges the first date alone, up to and including the first " GMT". For "Tue, 05 Mar 2024
// 10:00:00 GMT" the zone is found at 25 and `first` is 29 characters long. `utc` is written for
// SeveralDates too, so callers must go by the returned fault.
HeaderFault ReadDateHeader(const std::string& timestr, DateTime& utc) {
    constexpr std::string_view kZone = " GMT";
    const std::size_t zone = timestr.find(kZone);
    if (zone == std::string::npos) return HeaderFault::WrongForm;
    const std::string first = timestr.substr(0, zone + kZone.size());
    if (!std::regex_match(first, std::regex(R"([a-zA-Z]{3}, \d{2} [a-zA-Z]{3} \d{4} \d{2}:\d{2}:\d{2} GMT)"))) {
        return HeaderFault::WrongForm;
    }
    // The pattern checks only the shape: day 45 passes it and is caught here.
    const std::optional<DateTime> parsed = DateTime::ParseExact(first, DateTime::kHttp);
    if (!parsed) return HeaderFault::NoSuchDate;
    utc = *parsed;
    return timestr.find(kZone, first.size()) == std::string::npos ? HeaderFault::None : HeaderFault::SeveralDates;
}

void LogHeaderFault(HeaderFault fault, const std::string& timestr) {
    const DeviceKit& device = *Kits::Get().device;
    LogEvent("m_time_format_exception", {{"etype", static_cast<int>(fault)},
                                         {"timestr", timestr},
                                         {"device", device.Model()},
                                         {"version", BuildInfo::Version()},
                                         {"os", device.OperatingSystem()},
                                         {"language", Text::ToLower(device.nativeGetLanguage())}});
}

void SetBaseFrom(const HttpResponse& response) {
    ClockBase& base = PerApp<ClockBase>();
    // The device's time goes in first, so the clock has a base however the rest turns out; a good
    // header then replaces it.
    base = {BaseFor(Time::DeviceNow()), !response.Succeeded()};
    if (base.isDeviceTime) return;
    DateTime utc;
    const HeaderFault fault = ReadDateHeader(response.Header("date"), utc);
    if (fault == HeaderFault::None) {
        // The header is in UTC and the game clock in local time: 10:00 GMT on a device at +9 hours
        // becomes 19:00.
        base.standardTime = BaseFor(utc + Time::DeviceUtcOffset());
    } else {
        LogHeaderFault(fault, response.Header("date"));
    }
}

void LogTimeComparison(const HttpResponse& response) {
    LogEvent("m_time_format_compare", {{"res", response.Succeeded()},
                                       {"lawDate", response.Succeeded() ? response.Header("date") : "failed"},
                                       {"curTime", TimeSystem::GetCurTime().ToString()},
                                       {"deviceTime", Time::DeviceNow().ToString()},
                                       {"isSetDevice", PerApp<ClockBase>().isDeviceTime}});
}

// A `countTime` of 2.5 calls `onNext` with 2.5, 1.5 and 0.5, a second apart, and completes a
// second after the last. Zero or less completes at once. The parameters are taken by value because
// the coroutine outlives the call that starts it.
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

std::string TimeSystem::ClockName() {
    const ClockBase& base = PerApp<ClockBase>();
    if (base.standardTime && !base.isDeviceTime) return "The Date of the time page " + kTimePage.Get();
    return "The device's clock";
}

Routine TimeSystem::GetGoogleTime(Callback<> onLoad) {
    if (kTimePage.Get().empty()) {
        SetBaseFrom({});
    } else {
        co_await RequestTimePage(SetBaseFrom);
    }
    // Runs on both paths and after the base is set, so `onLoad` can already read the clock.
    onLoad();
}

Routine TimeSystem::TimeCheckLog() {
    return RequestTimePage(LogTimeComparison);
}

void TimeSystem::SetCheatTime(DateTime date) {
    // The date is stored as the base itself, without BaseFor: setting 20:00 when Time::Real() is
    // 600 makes the clock read 20:10.
    PerApp<ClockBase>() = {date, true};
}

DateTime TimeSystem::GetConvertUSTimeFromString(std::string_view strTime) {
    // The tables' dates are asked for many times a second, and are few: each is read once.
    constexpr std::size_t kKeptDates = 256;
    // One map per thread needs no lock, and std::less<> lets a string_view be looked up without
    // building a string.
    thread_local std::map<std::string, DateTime, std::less<>> read;
    if (const auto found = read.find(strTime); found != read.end()) return found->second;
    // The whole map is dropped at the limit. Dates are returned by value, so no caller holds on to
    // an entry.
    if (read.size() >= kKeptDates) read.clear();
    // Texts that are no date are kept as MinValue as well, so they too are parsed only once.
    const DateTime time = DateTime::Parse(strTime).value_or(DateTime::MinValue());
    read.emplace(strTime, time);
    return time;
}

void TimeSystem::CreateCountDownObservable(float countTime, Callback<float> onNext, Callback<> onCompleted) {
    // `onNext` is not moved, because BoundTo() reads it in the same call and the order in which
    // arguments are evaluated is not fixed.
    Scheduler::Get().Start(onNext.BoundTo(), CountDown(countTime, onNext, std::move(onCompleted)));
}
