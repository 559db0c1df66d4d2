#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

/// The readable name of a C++ type, for messages.
std::string TypeName(const std::type_info& type);

/// Logs an exception that reached the boundary of a callback.
void ReportEscapedError(const std::exception& error);

/// The net under every callback: a bug in one is logged, and the game goes on.
template <class Step>
void Guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        ReportEscapedError(error);
    }
}

/// Base of everything that a `Ref` can point to and that can own callbacks. A copy has a life of its own.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }

protected:
    ~Tracked() { EndLife(); }

    /// Kills every reference to this object and drops its callbacks, ahead of the destructor.
    void EndLife() { *alive = false; }
    /// Ends the life that references and callbacks knew, and goes on as a new object that none of them knows.
    void BeginNewLife() {
        EndLife();
        alive = std::make_shared<bool>(true);
    }

private:
    friend class Owner;
    friend class Scope;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// An owner that can be ended and used again: a set of subscriptions, timers and loads that go together.
class Scope final : public Tracked {
public:
    /// Drops everything bound so far. Safe inside one of those very callbacks.
    void Clear() { BeginNewLife(); }
};

/// Watches the life of a `Tracked` object or a `Scope`. Pass `this`, or the scope, where one is asked for.
class Owner {
public:
    Owner() = default;
    Owner(const Tracked* object) : alive(object ? object->alive : nullptr) {}
    Owner(const Tracked& object) : alive(object.alive) {}

    bool IsAlive() const { return alive && *alive; }
    bool operator==(const Owner&) const = default;

private:
    std::shared_ptr<bool> alive;
};

[[noreturn]] void ThrowDeadRef(const std::type_info& type);

/// A weak reference to a `Tracked` object. Test it where it can be empty; `->` on a dead one throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object(object), life(object) {}
    Ref(T& object) : Ref(&object) {}
    template <class Derived>
    requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>) Ref(const Ref<Derived>& other)
        : Ref(other.Get()) {}

    /// The object, or null once it is gone.
    T* Get() const { return life.IsAlive() ? object : nullptr; }
    explicit operator bool() const { return life.IsAlive(); }
    operator Owner() const { return life; }

    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!life.IsAlive()) ThrowDeadRef(typeid(Ref));
        return object;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* object = nullptr;
    Owner life;
};

/// A step to call later, made as `{owner, lambda}` or `{this, &Class::Method}`; it does nothing once the owner is gone.
/// The step may leave out all the arguments, and may replace or destroy the callback that is running it.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Step>
    requires(!std::is_member_pointer_v<Step>) Callback(Owner owner, Step step)
        : state(std::make_shared<State>(std::move(owner), Adapt(std::move(step)))) {}

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Callback(T* owner, Method method)
        : Callback(Owner(owner), [owner, method]([[maybe_unused]] Args... args) {
              if constexpr (std::is_invocable_v<Method, T*, Args...>) {
                  (owner->*method)(std::forward<Args>(args)...);
              } else {
                  (owner->*method)();
              }
          }) {}

    /// Whether a call would run anything.
    explicit operator bool() const { return state && state->owner.IsAlive(); }

    void operator()(Args... args) const {
        if (!*this) return;
        const std::shared_ptr<State> running = state;
        try {
            running->step(std::forward<Args>(args)...);
        } catch (const std::exception& error) {
            ReportEscapedError(error);
        }
    }

    /// Empties this callback and then calls what it held, so the step is free to store a new one here.
    void CallOnce(Args... args) { std::exchange(*this, nullptr)(std::forward<Args>(args)...); }

    Owner BoundTo() const { return state ? state->owner : Owner(); }

private:
    using Function = std::function<void(Args...)>;
    struct State {
        State(Owner owner, Function step) : owner(std::move(owner)), step(std::move(step)) {}
        Owner owner;
        Function step;
    };

    template <class Step>
    static Function Adapt(Step step) {
        if constexpr (std::is_invocable_v<Step&, Args...>) {
            return step;
        } else {
            return [step = std::move(step)](Args...) mutable { step(); };
        }
    }

    std::shared_ptr<State> state;
};
