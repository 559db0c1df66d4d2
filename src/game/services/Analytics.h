#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// One named value of an analytics event. -1 marks a number as unset, so a negative one goes out as an empty text.
struct MvParameter {
    MvParameter(std::string key, std::string_view text) : key(std::move(key)), strvalue(text) {}
    MvParameter(std::string key, std::integral auto number)
        : key(std::move(key)), value(static_cast<std::int64_t>(number)) {}
    MvParameter(std::string key, std::floating_point auto number) : key(std::move(key)), dvalue(number) {}

    std::string key;
    std::string strvalue;
    std::int64_t value = -1;
    double dvalue = -1;
};

using MvParameters = std::vector<MvParameter>;

/// Sends an event to every analytics back end. Of a repeated key, the last value counts.
void LogEvent(const std::string& eventName, const MvParameters& parameters = {});
/// Hands one paid ad impression to the attribution service: the network that showed it, its revenue in US dollars
/// (untruncated), its ad unit, format and placement.
void LogAdRevenue(const std::string& network, double revenue, const std::string& adUnit, const std::string& adType,
                  const std::string& placement);
/// The same, with "stage" and "main_stage" in front: `LogStageEvent("m_upgrade_clear", {{"idx", order}})`.
void LogStageEvent(const std::string& eventName, const MvParameters& parameters = {});
