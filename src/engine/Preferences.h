#pragma once

#include <string>
#include <string_view>

/// A few small values kept in the data folder, apart from the save. Every change is written beside the caller, which
/// never waits for the disk unless the change before is still on its way; the app's end waits for the last, and so
/// does `Finish`. A damaged file starts empty, and a value of another type reads as the fallback.
namespace Preferences {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Waits until every change is on the disk.
void Finish();

}  // namespace Preferences
