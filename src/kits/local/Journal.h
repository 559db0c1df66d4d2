#pragma once

#include <string_view>
#include <vector>

#include "core/Json.h"

/// What the built-in kits would have sent out, as JSON lines in the data folder. Nothing leaves the machine.
namespace Journal {

/// Adds the line {"time", "kit", "event", "values"}. The oldest lines are dropped to keep the size bounded.
void Record(std::string_view kit, std::string_view event, Json values = Json::Object());
/// One kit's lines, oldest first.
std::vector<Json> Read(std::string_view kit);

}  // namespace Journal
