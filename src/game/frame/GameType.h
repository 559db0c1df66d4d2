#pragma once

#include "core/EnumNames.h"

/// Which restaurant is being played. The numbers are saved.
NAMED_ENUM(GameType, Main = 0, Event = 1, DailyAdventure = 2, None = 99);
