#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

/// The one object made for each key, handed out again for as long as anything holds it. What nobody holds any more
/// is forgotten, and made anew when it is asked for again.
template <class Key, class Value, class Hash = std::hash<Key>>
class SharedWhileHeld {
public:
    /// The object held for `key`, or the one that `make` gives, which is then kept for it.
    template <class Make>
    std::shared_ptr<const Value> Get(const Key& key, Make&& make) {
        if (const auto found = held.find(key); found != held.end()) {
            if (std::shared_ptr<const Value> kept = found->second.lock()) return kept;
        }
        // Made before it is kept, so that the making may ask for others.
        std::shared_ptr<const Value> made = std::forward<Make>(make)();
        held.insert_or_assign(key, made);
        if (held.size() >= sweepAt) Sweep();
        return made;
    }

private:
    static constexpr std::size_t kFirstSweep = 64;

    /// Forgets the keys of what has been let go, once as many have been added as were held at the last sweep.
    void Sweep() {
        std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
        sweepAt = std::max(kFirstSweep, 2 * held.size());
    }

    std::unordered_map<Key, std::weak_ptr<const Value>, Hash> held;
    std::size_t sweepAt = kFirstSweep;
};
