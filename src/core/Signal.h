#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Lifetime.h"

/// Names one handler of a signal, for removing it alone.
enum class HandlerId : std::uint64_t { None };

/// An event with any number of handlers, each dropped with its owner. Handlers may add and remove handlers, raise the
/// signal again or destroy it. A copy starts with no handlers.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    template <class OwnerType, class Step>
    HandlerId Add(const OwnerType& owner, Step step) {
        return Add(Callback<Args...>(owner, std::move(step)));
    }
    HandlerId Add(Callback<Args...> callback) {
        RemoveIf([](const Handler& handler) { return !handler.callback; });
        const auto id = static_cast<HandlerId>(++lastId);
        if (callback) handlers.push_back(std::make_shared<Handler>(Handler{id, std::move(callback)}));
        return id;
    }

    /// Makes this the only handler.
    void Set(Callback<Args...> callback) {
        Clear();
        Add(std::move(callback));
    }

    void Remove(HandlerId id) {
        RemoveIf([id](const Handler& handler) { return handler.id == id; });
    }
    void Remove(const Owner& owner) {
        RemoveIf([&owner](const Handler& handler) { return handler.callback.BoundTo() == owner; });
    }
    void Clear() {
        RemoveIf([](const Handler&) { return true; });
    }

    /// Calls the handlers that were there when it was raised, in the order they were added, less those removed since.
    void operator()(Args... args) const {
        if (handlers.empty()) return;
        const auto snapshot = handlers;
        for (const auto& handler : snapshot) handler->callback(args...);
    }

    /// Takes all handlers off and calls them, so that those added meanwhile wait for the next time.
    void RaiseAndClear(Args... args) {
        for (const auto& handler : std::exchange(handlers, {})) handler->callback(args...);
    }

    void Swap(Signal& other) {
        handlers.swap(other.handlers);
        lastId = other.lastId = std::max(lastId, other.lastId);
    }

    /// The handlers whose owners are alive.
    int Count() const {
        return static_cast<int>(std::ranges::count_if(handlers, [](const auto& h) { return bool(h->callback); }));
    }

private:
    struct Handler {
        HandlerId id;
        Callback<Args...> callback;
    };

    template <class Test>
    void RemoveIf(Test test) {
        std::erase_if(handlers, [&test](const std::shared_ptr<Handler>& handler) {
            if (!test(*handler)) return false;
            handler->callback = nullptr;
            return true;
        });
    }

    std::vector<std::shared_ptr<Handler>> handlers;
    std::uint64_t lastId = 0;
};
