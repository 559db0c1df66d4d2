/*
 * Keeps entries in insertion order and raises a signal after each change is made, so handlers see
 * the map as it now is. A new key raises `added`, a known one `replaced`, and `countChanged` comes
 * last where the size changed.
 */
#pragma once

#include <tsl/ordered_map.h>

#include "core/Signal.h"

/// A dictionary in insertion order that announces its changes. A copy takes the entries alone.
template <class Key, class Value>
class ReactiveMap {
public:
    ReactiveMap() = default;
    ReactiveMap(const ReactiveMap&) = default;
    ReactiveMap& operator=(const ReactiveMap& other) {
        // Copied before `Clear`, so assigning a map to itself keeps its entries.
        const auto next = other.entries;
        Clear();
        for (const auto& [key, value] : next) Set(key, value);
        return *this;
    }

    mutable Signal<const Key&, const Value&> added;
    mutable Signal<const Key&, const Value&> replaced;
    mutable Signal<const Key&, const Value&> removed;
    mutable Signal<> reset;
    /// Follows `added`, `removed`, and a `reset` that had something to clear.
    mutable Signal<int> countChanged;

    int Count() const { return static_cast<int>(entries.size()); }
    bool Contains(const Key& key) const { return entries.count(key) != 0; }
    /// The value under a key, or null.
    const Value* Find(const Key& key) const {
        const auto found = entries.find(key);
        return found == entries.end() ? nullptr : &found->second;
    }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    void Set(Key key, Value value) {
        // A known key keeps its place in the order. Key and value are stored as copies, and the
        // parameters stay valid for handlers that change the map.
        if (!entries.insert_or_assign(key, value).second) {
            replaced(key, value);
            return;
        }
        added(key, value);
        countChanged(Count());
    }
    // The key is taken by value because a reference into the erased entry would dangle before
    // `removed` is raised.
    bool Remove(Key key) {
        const Value* found = Find(key);
        if (!found) return false;
        // `found` points into the entry, so the value is saved before the erase.
        const Value value = *found;
        entries.erase(key);
        removed(key, value);
        countChanged(Count());
        return true;
    }
    void Clear() {
        const bool hadEntries = !entries.empty();
        entries.clear();
        // Raised for an empty map too, unlike `countChanged`.
        reset();
        if (hadEntries) countChanged(Count());
    }

private:
    tsl::ordered_map<Key, Value> entries;
};
