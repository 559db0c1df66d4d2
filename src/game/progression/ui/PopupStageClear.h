#pragma once

#include "game/progression/ui/StagePopups.h"
