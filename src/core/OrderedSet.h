#pragma once

#include <tsl/ordered_set.h>

#include <functional>
#include <memory>
#include <vector>

/// A set that is walked in insertion order.
template <class Key>
using OrderedSet = tsl::ordered_set<Key, std::hash<Key>, std::equal_to<Key>, std::allocator<Key>, std::vector<Key>>;
