#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Signal.h"
#include "engine/scene/Routine.h"

/// A handle on work that the `Catalogue` does in later frames. Copies share it; an empty one counts as done.
class Operation {
public:
    enum class Status { None, Running, Succeeded, Failed };

    struct State {
        Status status = Status::Running;
        float progress = 0;
        std::string error;
        Owner owner;
        bool needsOwner = true;
        Signal<> done;
        /// Does one frame's work, and tells whether that was the last. It fails by throwing.
        std::function<bool(State&)> work;
    };

    /// A failure that is nobody's bug, and so is not logged as an error.
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Queues the work for the frames to come.
    static void Start(std::shared_ptr<State> state);
    static bool IsAnyRunning();
    /// The engine's frame step.
    static void AdvanceAll();

    Operation() = default;
    explicit Operation(std::shared_ptr<State> state) : state(std::move(state)) {}

    Status GetStatus() const { return state ? state->status : Status::None; }
    /// Neither empty nor released.
    bool IsValid() const { return GetStatus() != Status::None; }
    bool IsDone() const { return GetStatus() != Status::Running; }
    bool Succeeded() const { return GetStatus() == Status::Succeeded; }
    /// From 0 to 1.
    float Progress() const { return state ? state->progress : 0; }
    std::string Error() const { return state ? state->error : std::string(); }

    /// Adds a step for the end, good or bad. It never runs inside this call, even when the end has come.
    void OnDone(Callback<> step) const;
    /// Does all the work now. The completion steps still come in a later frame.
    void WaitForCompletion() const;
    /// Abandons what is left of the work with its completion steps, and makes every copy invalid.
    void Release() const;

protected:
    std::shared_ptr<State> state;
};

/// An operation with a result, which stays empty unless it succeeds. `co_await` gives that result.
template <class T>
class Handle : public Operation {
public:
    Handle() = default;
    Handle(std::shared_ptr<State> state, std::shared_ptr<T> result)
        : Operation(std::move(state)), result(std::move(result)) {}

    T Result() const { return result ? *result : T(); }
    T WaitForCompletion() const {
        Operation::WaitForCompletion();
        return Result();
    }

    /// Adds a step for a success, bound to the load's owner. It takes the result, or a `SceneObject&` for an instance.
    template <class Step>
    Handle Then(Step step) const {
        return WithOutcome(Status::Succeeded, [step, result = result]() mutable {
            if constexpr (std::is_invocable_v<Step&>) {
                step();
            } else if constexpr (requires { result->Get(); }) {
                if (*result) step(**result);
            } else {
                step(*result);
            }
        });
    }
    /// Adds a step for a failure, bound to the load's owner.
    Handle Otherwise(std::function<void()> step) const { return WithOutcome(Status::Failed, std::move(step)); }

    class Awaiter final : public Wait {
    public:
        explicit Awaiter(const Handle& handle) : handle(handle) {}
        bool IsOver() override { return handle.IsDone(); }
        bool await_ready() const { return handle.IsDone(); }
        T await_resume() const { return handle.Result(); }

    private:
        Handle handle;
    };
    Awaiter operator co_await() const { return Awaiter(*this); }

private:
    Handle WithOutcome(Status outcome, std::function<void()> step) const {
        // The queue holds the state for as long as a step can run, and the state must not hold itself.
        const auto stepIfSo = [outcome, step = std::move(step), ended = state.get()] {
            if (ended->status == outcome) step();
        };
        if (state) OnDone({state->owner, stepIfSo});
        return *this;
    }

    std::shared_ptr<T> result;
};
