#pragma once

#include <string>

#include "game/data/ConfigEnums.h"

/// What tells apart the records of one key: a theme, a suitcase, a product id or a cross-promotion entry.
struct RecordArgument {
    RecordArgument() = default;
    RecordArgument(int number) : text(std::to_string(number)), isZero(number == 0) {}
    RecordArgument(std::string text) : text(std::move(text)), isZero(false) {}
    RecordArgument(const char* text) : RecordArgument(std::string(text)) {}
    RecordArgument(Config::E_INHOUSE_RESERVATION entry);

    std::string text;
    bool isZero = true;
};

/// The texts under which records lie in the save. Keys that take no argument ignore it.
namespace ProjectUtility {

std::string GetRecordValueText(Config::RecordKeys key, const RecordArgument& argument = {});
std::string GetRecordCountText(Config::RecordCountKeys key, const RecordArgument& argument = {});

}  // namespace ProjectUtility
