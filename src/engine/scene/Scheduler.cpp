/*
 * Drives coroutines and timed callbacks from two calls a frame. RunFrame resumes the routines
 * whose wait is over and then fires the timers that are due; RunEndOfFrame resumes the routines
 * waiting for the end of the frame, runs the queued steps and drops what has ended. A coroutine
 * that suspends, however deeply nested, records itself and its wait in the RoutineState of its
 * outermost routine, which is where the scheduler looks for what to resume.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "core/AppScope.h"
#include "engine/Time.h"
#include "engine/scene/Timers.h"

/// A started routine, and what its innermost coroutine is waiting for.
struct RoutineState {
    bool IsRunning() const { return !stopped && owner.IsAlive(); }

    Routine routine;
    Owner owner;
    // Differs from `routine` while a nested routine is being awaited: this one is resumed, but
    // only the outer one being done ends the whole.
    Routine::Handle innermost;
    /// Null while it waits for the end of the frame.
    Wait* wait = nullptr;
    std::int64_t suspendedInFrame = 0;
    bool stopped = false;
};

namespace {

void Suspend(Routine::Handle routine, Wait* wait) {
    RoutineState& state = *routine.promise().state;
    state.innermost = routine;
    state.wait = wait;
    state.suspendedInFrame = Time::Frame();
}

double NowFor(const Scheduler::Timer& timer) {
    return timer.scaled ? Time::Scaled() : Time::Unscaled();
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::ReturnToCaller::await_suspend(Handle finished) noexcept {
    const Handle caller = finished.promise().caller;
    // Handing back the caller's handle resumes it at once, in the same Resume call. The outermost
    // routine has no caller, so the no-op coroutine returns control to the scheduler.
    return caller ? std::coroutine_handle<>(caller) : std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    handle.promise().caller = caller;
    // The nested routine shares the caller's state, so that a wait inside it is recorded where the
    // scheduler looks.
    handle.promise().state = caller.promise().state;
    return handle;
}

void Routine::await_resume() const {
    // Passes a nested routine's error on to the one awaiting it. Scheduler::Resume calls this too,
    // to bring out the error of the outermost one.
    if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

bool RoutineHandle::IsRunning() const {
    const auto locked = state.lock();
    return locked && locked->IsRunning();
}

void RoutineHandle::Stop() const {
    // Only sets a mark: the coroutine is not resumed again, and its variables live on until Sweep.
    if (const auto locked = state.lock()) locked->stopped = true;
}

void Wait::await_suspend(Routine::Handle routine) {
    Suspend(routine, this);
}

void EndOfFrame::await_suspend(Routine::Handle routine) const {
    Suspend(routine, nullptr);
}

// The time runs from construction, not from the moment it is awaited.
Seconds::Seconds(double seconds) : end(Time::Scaled() + seconds) {}

bool Seconds::IsOver() {
    return Time::Scaled() >= end;
}

UnscaledSeconds::UnscaledSeconds(double seconds) : end(Time::Unscaled() + seconds) {}

bool UnscaledSeconds::IsOver() {
    return Time::Unscaled() >= end;
}

Scheduler& Scheduler::Get() {
    return PerApp<Scheduler>();
}

RoutineHandle Scheduler::Start(Owner owner, Routine routine) {
    if (!routine.handle) return {};
    const auto state = std::make_shared<RoutineState>();
    state->owner = std::move(owner);
    state->innermost = routine.handle;
    // Has to be set before the first Resume, because Suspend reads it from the promise.
    routine.handle.promise().state = state.get();
    state->routine = std::move(routine);
    Resume(*state);
    // A routine that ended in its first step is never queued.
    if (state->IsRunning()) routines.push_back(state);
    return RoutineHandle(state);
}

void Scheduler::Add(Timer timer) {
    timer.due = NowFor(timer) + timer.interval;
    timer.setInFrame = Time::Frame();
    timers.push_back(std::move(timer));
}

void Scheduler::AddToEndOfFrame(Callback<> step) {
    endOfFrameSteps.push_back(std::move(step));
}

void Scheduler::RunFrame() {
    ResumeRoutines();
    FireTimers();
}

void Scheduler::RunEndOfFrame() {
    // The count is taken first, so routines started by these steps are not visited in this pass,
    // even if they too wait for the end of the frame.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        RoutineState& state = *routines[i];
        if (state.IsRunning() && !state.wait) Resume(state);
    }
    // The list is emptied before any step runs, so a step queued by another one waits for the next
    // end of frame.
    for (const Callback<>& step : std::exchange(endOfFrameSteps, {})) step();
    Sweep();
}

void Scheduler::Sweep() {
    // The destructors of a routine's variables may start routines, so the list is settled before any runs.
    std::vector<std::shared_ptr<RoutineState>> ended;
    std::erase_if(routines, [&ended](const auto& state) {
        if (state->IsRunning()) return false;
        ended.push_back(state);
        return true;
    });
}

int Scheduler::PendingCount() const {
    return static_cast<int>(routines.size() + timers.size());
}

void Scheduler::Resume(RoutineState& state) {
    state.innermost.resume();
    if (!state.routine.handle.done()) return;
    state.stopped = true;
    Guarded([&state] { state.routine.await_resume(); });
}

void Scheduler::ResumeRoutines() {
    const std::int64_t frame = Time::Frame();
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        RoutineState& state = *routines[i];
        // A routine that suspended in this frame waits for a later one, even if its wait is
        // already over, as with Seconds(0).
        if (!state.IsRunning() || !state.wait || state.suspendedInFrame == frame) continue;
        try {
            if (state.wait->IsOver()) Resume(state);
        } catch (const std::exception& error) {
            state.stopped = true;
            ReportEscapedError(error);
        }
    }
}

void Scheduler::FireTimers() {
    const std::int64_t frame = Time::Frame();
    for (std::size_t i = 0, count = timers.size(); i < count; ++i) {
        Timer& timer = timers[i];
        const double now = NowFor(timer);
        if (timer.setInFrame == frame || now < timer.due) continue;
        // Fires at most once a frame and does not make up for missed turns. With an interval of 1
        // and due at 10, firing at 10.25 sets 11; firing at 13.5 sets 13.5, so it fires once more
        // in the next frame and not three times.
        timer.due = std::max(timer.due + timer.interval, now);
        // The step is held in a local because it may add timers, and growing the vector would
        // leave `timer` dangling. A one-shot timer is left with an empty step, which marks it for
        // removal below.
        const Callback<> step = timer.repeats ? timer.step : std::exchange(timer.step, nullptr);
        step();
    }
    std::erase_if(timers, [](const Timer& timer) { return !timer.step; });
}

namespace Timers {

void After(double seconds, Callback<> step) {
    Scheduler::Get().Add({.step = std::move(step), .interval = seconds});
}

void AfterUnscaled(double seconds, Callback<> step) {
    Scheduler::Get().Add({.step = std::move(step), .interval = seconds, .scaled = false});
}

void Every(double seconds, Callback<> step) {
    Scheduler::Get().Add({.step = std::move(step), .interval = seconds, .repeats = true});
}

void EveryUnscaled(double seconds, Callback<> step) {
    Scheduler::Get().Add({.step = std::move(step), .interval = seconds, .scaled = false, .repeats = true});
}

void NextFrame(Callback<> step) {
    // An interval of 0 is due at once, but FireTimers passes over timers set in the current frame.
    AfterUnscaled(0, std::move(step));
}

void EndOfFrame(Callback<> step) {
    Scheduler::Get().AddToEndOfFrame(std::move(step));
}

Callback<> OncePerFrame(Callback<> step) {
    // Shared by both callbacks below. It is cleared before the step runs, so a call made from
    // within the step queues another run for the next end of frame.
    const auto queued = std::make_shared<bool>(false);
    const Callback<> run(step.BoundTo(), [step, queued] {
        *queued = false;
        step();
    });
    return {step.BoundTo(), [run, queued] {
                if (!std::exchange(*queued, true)) EndOfFrame(run);
            }};
}

}  // namespace Timers
