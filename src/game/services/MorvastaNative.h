#pragma once

#include <string>

/// The game's door to the device's own code.
namespace MorvastaNative {

/// A two-letter code, or a tag for Chinese.
std::string getLocaleCode();
std::string getLocaleCountry();
/// Whether the device should start in the low-graphics mode.
bool IsLow();
/// Whatever the vibration option says; features call `ProjectUtility::Vibrate`.
void Vibrate();
void Exit();

}  // namespace MorvastaNative
