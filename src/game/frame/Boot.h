#pragma once

/// Starts the game in the running engine.
void BootGame();
