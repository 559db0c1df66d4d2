#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInt.h"
#include "core/DateTime.h"
#include "core/Geometry.h"
#include "core/Lifetime.h"

class Component;
class SceneObject;

/// Small helpers that every screen uses: the notations for money, time and size, and guarded switches.
namespace Morvasta::MvUtility {

// Money, in letter units: a to z for 10^3 to 10^78, then aa to zz, Aa to Zz and AA to ZZ. Never rounded up.
/// With up to two decimals: 1,234,567 is "1.23b".
std::string CalculateMoneyToString(const BigInt& amount);
/// With up to one.
std::string CalculateMoneyToShortString(const BigInt& amount);

// Durations
/// The two largest units, without a second one that is exactly nothing: "1H", "1H 1M", "0M 59S".
std::string GetTimeStringFormattingShort(int seconds);
/// The two largest units: "1H 0M".
std::string GetTimeStringFormattingTwoDigit(int seconds);
/// Every unit from the largest down: "1H 1M 1S".
std::string GetTimeStringFormattingLong(int seconds);
/// The seconds part alone.
std::string GetTimeStringFormattingBoost(int seconds);

/// "4.8MB".
std::string FormatSize(std::int64_t bytes);

/// Switches an object, or a component's object, unless it is missing.
void SetActiveCheck(SceneObject* object, bool active);
void SetActiveCheck(const Component* component, bool active);
template <class T>
void SetActiveCheck(const Ref<T>& target, bool active) {
    SetActiveCheck(target.Get(), active);
}

/// Where a point of the world appears on a screen canvas, as a position for an object under that canvas.
Vec2 worldToUISpace(Vec2 worldPosition);
/// The same point in the own space of an object under a screen canvas.
Vec2 worldToLocalUISpace(const SceneObject& rect, Vec2 worldPosition);

/// `count` different numbers from `min` to `max`, both included, in the order drawn; fewer when they run out.
std::vector<int> GetRandListExceptDuplication(int min, int max, int count);
std::vector<int> GetRandListExceptDuplication(std::vector<int> candidates, int count);

/// Reads 3, 4, 6 or 8 hexadecimal digits, with or without a "#".
Color ConvertColorHexToRGB(std::string_view code, Color unreadable = Color::Clear());
/// The first bit is the lowest. More than 32 give 0.
int BitArrayToInt(const std::vector<bool>& bits);

/// A number made of the time of day and a random digit.
std::int64_t GetUUID();
DateTime ConvertFromUnixTimestamp(double seconds, bool local);
/// The whole seconds since 1970 of a time in the device's zone.
double ConvertToUnixTimestamp(DateTime time);

}  // namespace Morvasta::MvUtility

namespace MvUtility = Morvasta::MvUtility;
