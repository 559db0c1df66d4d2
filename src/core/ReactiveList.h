#pragma once

#include <vector>

#include "core/Signal.h"

/// A list that announces what joins and leaves it. A copy takes the items alone.
template <class T>
class ReactiveList {
public:
    ReactiveList() = default;
    ReactiveList(const ReactiveList&) = default;
    ReactiveList& operator=(const ReactiveList& other) {
        const std::vector<T> next = other.items;
        Clear();
        for (const T& item : next) Add(item);
        return *this;
    }

    mutable Signal<const T&> added;
    mutable Signal<const T&> removed;
    mutable Signal<> reset;
    /// Follows `added`, `removed`, and a `reset` that had something to clear.
    mutable Signal<int> countChanged;

    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    bool Contains(const T& item) const { return std::ranges::find(items, item) != items.end(); }
    const T& operator[](int index) const { return items.at(index); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    const std::vector<T>& Items() const { return items; }

    void Add(T item) { Insert(Count(), std::move(item)); }
    void Insert(int index, T item) {
        items.insert(items.begin() + std::clamp(index, 0, Count()), item);
        added(item);
        countChanged(Count());
    }
    void RemoveAt(int index) {
        const T item = std::move(items.at(index));
        items.erase(items.begin() + index);
        removed(item);
        countChanged(Count());
    }
    /// Removes the first equal item, and tells whether there was one.
    bool Remove(const T& item) {
        const auto found = std::ranges::find(items, item);
        if (found == items.end()) return false;
        RemoveAt(static_cast<int>(found - items.begin()));
        return true;
    }
    void Clear() {
        const bool hadItems = !items.empty();
        items.clear();
        reset();
        if (hadItems) countChanged(Count());
    }

private:
    std::vector<T> items;
};
