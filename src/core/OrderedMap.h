#pragma once

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// A dictionary that is walked in insertion order. A walk gives constant pairs: change a value through `map[key]`,
/// `FindValue` or `iterator.value()`. Adding or erasing invalidates references to values.
template <class Key, class Value, class Hash = std::hash<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, std::equal_to<Key>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

/// The value under a key of any kind of map, or null.
template <class Map>
auto* FindValue(Map& map, const typename Map::key_type& key) {
    return map.find(key) == map.end() ? nullptr : &map.at(key);
}

/// A copy of the value under a key of any kind of map, or the fallback.
template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}
