#pragma once

#include <type_traits>

/// The first record of a list of shared records whose member equals the key, or null:
///
///     FindRecord(user.MiniGameDatas, &MiniGameData::idx, game)
template <class List, class Record>
auto FindRecord(const List& records, int Record::*member, int key) -> std::decay_t<decltype(*records.begin())> {
    for (const auto& record : records) {
        if ((*record).*member == key) return record;
    }
    return nullptr;
}
