#pragma once

/// The back key was released: closes the top popup, or asks whether to quit.
void HandleBackKey();
