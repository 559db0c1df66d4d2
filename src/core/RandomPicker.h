#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "core/Numbers.h"
#include "core/Random.h"

/// Draws one of its items at random, each with a chance in proportion to its weight.
template <class T>
class RandomPicker {
public:
    int ITEMCOUNT() const { return static_cast<int>(items.size() - freeSlots.size()); }
    float TOTAL() {
        Calculate();
        return total;
    }

    /// An item that is there already keeps its weight, and one without weight is not stored.
    void Add(const T& item, float weight) {
        if (Find(item) != items.end()) return;
        isCalculated = true;
        if (!(weight > 0)) return;
        if (freeSlots.empty()) {
            items.push_back(Entry{item, weight});
        } else {
            items[freeSlots.back()] = Entry{item, weight};
            freeSlots.pop_back();
        }
    }

    void Remove(const T& item) {
        const auto slot = Find(item);
        if (slot == items.end()) return;
        slot->reset();
        freeSlots.push_back(slot - items.begin());
        isCalculated = true;
    }

    void Calculate() {
        if (!std::exchange(isCalculated, false)) return;
        total = 0;
        for (const auto& entry : items) total += entry ? entry->weight : 0;
    }

    /// An empty picker gives `T{}`.
    T GetRandomPick() { return GetRandomPick(Random::Value() * TOTAL()); }

    /// The item at a position on the line of all weights; a boundary belongs to the earlier one.
    T GetRandomPick(float position) {
        position = Clamp(position, 0, TOTAL());
        float reached = 0;
        for (const auto& entry : items) {
            if (!entry) continue;
            reached += entry->weight;
            if (position <= reached) return entry->item;
        }
        return T{};
    }

private:
    struct Entry {
        T item;
        float weight;
    };

    auto Find(const T& item) {
        return std::ranges::find_if(items, [&](const auto& entry) { return entry && entry->item == item; });
    }

    /// A new item takes the slot that was freed last.
    std::vector<std::optional<Entry>> items;
    std::vector<std::size_t> freeSlots;
    /// Set while `total` waits to be added up again.
    bool isCalculated = false;
    float total = 0;
};
