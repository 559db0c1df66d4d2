#pragma once

#include "core/Signal.h"

/// A value that tells its subscribers of every change, at once and in order. A copy takes the value alone.
template <class T>
class Reactive {
public:
    Reactive() = default;
    Reactive(T value) : value(std::move(value)) {}
    Reactive(const Reactive& other) : value(other.value) {}

    const T& Value() const { return value; }
    operator const T&() const { return value; }

    void Set(T next) {
        if (!(next == value)) SetAndNotify(std::move(next));
    }
    /// Tells the subscribers even when the value is the same.
    void SetAndNotify(T next) {
        value = next;
        changed(next);
    }
    Reactive& operator=(T next) {
        Set(std::move(next));
        return *this;
    }
    Reactive& operator=(const Reactive& other) { return *this = other.value; }
    Reactive& operator+=(const T& amount) { return *this = T(value + amount); }
    Reactive& operator-=(const T& amount) { return *this = T(value - amount); }

    /// Delivers the present value now, and then each new one.
    template <class OwnerType, class Step>
    HandlerId Subscribe(const OwnerType& owner, Step step) const {
        return Subscribe(Callback<const T&>(owner, std::move(step)));
    }
    HandlerId Subscribe(Callback<const T&> callback) const {
        const HandlerId id = changed.Add(callback);
        callback(T(value));
        return id;
    }

    /// Delivers each new value, but not the present one.
    template <class OwnerType, class Step>
    HandlerId OnChange(const OwnerType& owner, Step step) const {
        return changed.Add(owner, std::move(step));
    }

    /// Delivers each change as (previous, current).
    template <class Step>
    HandlerId OnChangeFrom(Owner owner, Step step) const {
        return changed.Add(owner, [step, previous = value](const T& current) mutable {
            step(std::exchange(previous, current), current);
        });
    }

    void Unsubscribe(HandlerId id) const { changed.Remove(id); }
    int SubscriberCount() const { return changed.Count(); }

private:
    T value{};
    mutable Signal<const T&> changed;
};
