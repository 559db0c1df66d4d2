#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"

/// A `dynamic_cast` of a component, for lookups made all over the scene on every frame. A cast walks the classes of
/// the component comparing their names; this one casts once per class of component, and then moves the pointer as
/// that cast did, since every object of one class holds its bases at the same places. Main thread only.
template <class T>
T* ComponentAs(Component& component) {
    struct Known {
        const std::type_info* type = nullptr;
        /// Null when the class is not a `T`.
        std::optional<std::ptrdiff_t> offset;
    };
    // The classes seen recently, by their address, in front of all that were ever seen.
    constexpr std::size_t kRecent = 64;
    static std::array<Known, kRecent> recent;
    static std::unordered_map<const std::type_info*, std::optional<std::ptrdiff_t>> seen;

    const std::type_info* type = &typeid(component);
    auto* start = reinterpret_cast<std::byte*>(&component);
    Known& slot = recent[(reinterpret_cast<std::uintptr_t>(type) / alignof(std::type_info)) % kRecent];
    if (slot.type != type) {
        const auto [place, added] = seen.try_emplace(type);
        if (added) {
            if (T* cast = dynamic_cast<T*>(&component)) place->second = reinterpret_cast<std::byte*>(cast) - start;
        }
        slot = {type, place->second};
    }
    return slot.offset ? reinterpret_cast<T*>(start + *slot.offset) : nullptr;
}
