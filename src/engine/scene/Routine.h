#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>

#include "core/Lifetime.h"

struct RoutineState;

/// Work that spans frames, written as a coroutine and started with `Component::StartRoutine`. A routine waits with
/// `co_await` on one of the waits below or on another routine. Its parameters are values, and it is never a capturing
/// lambda: both would dangle at the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle finished) noexcept;
            void await_resume() noexcept {}
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        RoutineState* state = nullptr;
        Handle caller;
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool await_ready() const { return !handle; }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const;

private:
    friend class Scheduler;
    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

/// Names a started routine, to stop it or to wait for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait.
    void Stop() const;

private:
    std::weak_ptr<RoutineState> state;
};

/// Base of whatever a routine can wait on. It is asked once a frame, from the next frame on, whether the wait is over.
class Wait {
public:
    virtual bool IsOver() { return true; }

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const {}

protected:
    ~Wait() = default;
};

struct NextFrame final : Wait {};

/// Resumes after this frame is drawn.
struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const {}
};

/// Waits on the scaled clock.
class Seconds final : public Wait {
public:
    explicit Seconds(double seconds);
    bool IsOver() override;

private:
    double end;
};

/// Waits whatever the time scale is.
class UnscaledSeconds final : public Wait {
public:
    explicit UnscaledSeconds(double seconds);
    bool IsOver() override;

private:
    double end;
};

/// Waits until a condition holds, and not at all when it already does.
template <class Condition>
class Until final : public Wait {
    // g++ 12 copies a closure inside `co_await` bit by bit. The routine's own variables outlive the wait anyway.
    static_assert(std::is_trivially_destructible_v<Condition>, "capture by reference in a wait");

public:
    explicit Until(Condition condition) : condition(condition) {}
    bool IsOver() override { return condition(); }
    bool await_ready() { return condition(); }

private:
    Condition condition;
};

/// Turns a callback into something to wait on: pass `done.Setter()` to the call, then `co_await done`.
class Completion final : public Wait, private Tracked {
public:
    template <class... Args>
    Callback<Args...> Setter() {
        return {Owner(this), [this] { done = true; }};
    }
    bool IsOver() override { return done; }
    bool await_ready() const { return done; }

private:
    bool done = false;
};
