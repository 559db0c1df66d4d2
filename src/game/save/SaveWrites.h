#pragma once

/// Whether a timed save of the running app is still being written beside the game. Its outcome is taken in by the
/// save's next frame after it ends.
bool IsSaveBeingWritten();
