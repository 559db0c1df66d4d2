#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// The desktop's notification service, on the session bus. Each call waits for the service's answer, briefly.
namespace DesktopNotices {

/// The service's number for the notice, or none when there is no bus or nothing on it answers.
std::optional<std::uint32_t> Post(const std::string& appName, const std::string& title, const std::string& body);
/// Takes a notice down, if it is still shown.
void Withdraw(std::uint32_t id);

}  // namespace DesktopNotices
