#pragma once

#include <string>
#include <string_view>

#include "game/data/ConfigEnums.h"

class BigInt;

/// Small operations that no one feature owns.
namespace ProjectUtility {

// Preferences
inline constexpr char SAVE_STAGE_CLEAR_TIME_KEY[] = "save_stage_clear_time";
inline constexpr char SAVE_MAX_TOGGLE[] = "save_max_toggle";

// Unique customers with a way of their own to be unlocked; the follower's is the lowest such index.
inline constexpr int UNIQUE_CUSTOMER_MINIGAME = 9992001;
inline constexpr int UNIQUE_CUSTOMER_CATDAY = 9991001;
inline constexpr int UNIQUE_CUSTOMER_LAUNCH = 9991000;
inline constexpr int UNIQUE_CUSTOMER_INVITE = 8992001;
inline constexpr int UNIQUE_CUSTOMER_FOLLOWER = 7991001;
inline constexpr int UNIQUE_CUSTOMER_PIGGYBANK = 7991003;

/// Once, if the player allows it.
void Vibrate();
/// Stores the low-graphics option; it shows after a reload.
void SlowGraphic(bool isOn);
/// The language for a device's locale code; English for one that the game does not speak.
Config::Language LanguageOfLocale(std::string_view code);

std::string GetThousandCommaText(int data);
/// The next of a saved queue of different numbers, so that a restart repeats none.
int GetRandomSeed();
int PercentCalculation(int partvalue, float totalvalue);

}  // namespace ProjectUtility

namespace UtilityInGame {

/// Fills the placeholders of a quest's text.
std::string GetChangePromiseString(std::string_view input, int quest_object_idx, const BigInt& quest_object_value);

}  // namespace UtilityInGame
