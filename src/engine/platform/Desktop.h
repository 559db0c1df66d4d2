#pragma once

#include <string>

/// The system's clipboard. Without a window it is the app's own, so a test never touches the real one.
namespace Clipboard {

std::string Get();
void Set(const std::string& text);

}  // namespace Clipboard

namespace Desktop {

/// Opens a web or mail address in the player's own program for it. False without a window, and for any other address.
bool OpenUrl(const std::string& url);

}  // namespace Desktop
