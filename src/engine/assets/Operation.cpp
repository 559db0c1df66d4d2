/*
 * Runs operations one step per frame from a queue kept per application. `AdvanceAll` calls each
 * one's work, queues it again while it is running, and otherwise raises its completion steps. They
 * are raised nowhere else, so they come from the frame step even after `WaitForCompletion`.
 */
#include "engine/assets/Operation.h"

#include <algorithm>

#include "core/AppScope.h"
#include "core/Log.h"

namespace {

using State = Operation::State;
using Status = Operation::Status;

struct Queue {
    // The steps may hold handles on their own operation.
    ~Queue() {
        for (const auto& state : operations) state->done.Clear();
    }

    std::vector<std::shared_ptr<State>> operations;
};

void End(State& state, Status outcome, std::string error = {}) {
    // Work that released its own operation leaves it released, whatever it returns.
    if (state.status != Status::Running) return;
    state.status = outcome;
    state.error = std::move(error);
    if (outcome == Status::Succeeded) state.progress = 1;
}

void DoWork(State& state) {
    if (state.needsOwner && !state.owner.IsAlive()) End(state, Status::Failed, "Its owner is gone");
    // Held here, so that work which waits for its own operation does not run inside itself.
    auto work = std::exchange(state.work, nullptr);
    if (state.status != Status::Running || !work) return;
    try {
        if (work(state)) return End(state, Status::Succeeded);
        state.work = std::move(work);
    } catch (const Operation::Failure& failure) {
        Log::Info(failure.what());
        End(state, Status::Failed, failure.what());
    } catch (const std::exception& error) {
        Log::Error(error.what());
        End(state, Status::Failed, error.what());
    }
}

}  // namespace

void Operation::Start(std::shared_ptr<State> state) {
    PerApp<Queue>().operations.push_back(std::move(state));
}

bool Operation::IsAnyRunning() {
    return !PerApp<Queue>().operations.empty();
}

void Operation::AdvanceAll() {
    // The list is taken out first, so whatever is started meanwhile waits for the next frame.
    for (const std::shared_ptr<State>& state : std::exchange(PerApp<Queue>().operations, {})) {
        DoWork(*state);
        if (state->status == Status::Running) {
            Start(state);
        } else {
            state->done.RaiseAndClear();
        }
    }
}

void Operation::OnDone(Callback<> step) const {
    if (!IsValid()) return;
    state->done.Add(std::move(step));
    // An ended operation goes back in the queue only so that the next `AdvanceAll` raises the
    // step; `DoWork` finds nothing left to do.
    if (IsDone()) Start(state);
}

void Operation::WaitForCompletion() const {
    for (const std::shared_ptr<State> held = state; held && held->work;) DoWork(*held);
}

void Operation::Release() const {
    // Clearing the steps may destroy the handle this was called on, so the state is held here.
    if (const std::shared_ptr<State> held = state) {
        held->status = Status::None;
        held->done.Clear();
    }
}
