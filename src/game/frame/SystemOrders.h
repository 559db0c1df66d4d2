#pragma once

#include <span>
#include <string_view>

#include "game/frame/SystemBook.h"

/// The design's fixed orders of the root's steps, by the names under which systems and steps are added.
namespace SystemOrders {

std::span<const std::string_view> Of(SystemBook::Step step);

}  // namespace SystemOrders
