#pragma once

#include <memory>
#include <type_traits>

#include "core/Lifetime.h"
#include "engine/scene/Timers.h"

/// How long the player is kept waiting for an outside service.
constexpr double kServiceTimeoutSeconds = 20;

/// A callback that passes its first call on to `done`. When none comes in time, `done` gets `fallback` instead.
template <class... Args>
Callback<Args...> WithTimeout(Callback<Args...> done, std::remove_cvref_t<Args>... fallback) {
    const auto waiting = std::make_shared<Scope>();
    const Callback<Args...> once(*waiting, [waiting, done](Args... args) {
        waiting->Clear();
        done(args...);
    });
    Timers::AfterUnscaled(kServiceTimeoutSeconds, {*waiting, [once, fallback...] { once(fallback...); }});
    return once;
}
