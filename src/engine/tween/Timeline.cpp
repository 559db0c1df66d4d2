/*
 * Moves one change, or a sequence of nested timelines, to a point in time. Advance and Complete
 * set `elapsed` and call SeekForward, which gets through the delay, the finished passes and the
 * current one; ShowPass eases the time and ShowSteps hands it to the steps, each in its own local
 * time. Moving forward runs callbacks, while SeekBack only restores values. One Sweep, made by the
 * outermost timeline, goes down through all levels, so a callback can stop the whole move.
 */
#include "engine/tween/Timeline.h"

#include <algorithm>

namespace {

constexpr double kEndless = 1e9;
constexpr double kBeforeStart = -1;
// Frame times do not add up exactly, and half a second must not take a frame longer for that.
constexpr double kTolerance = 1e-6;

}  // namespace

// One forward move of an outermost timeline. It is over as soon as a callback pauses, rewinds or ends that timeline.
class Timeline::Sweep {
public:
    // Raising the count also ends an earlier sweep of the same root, as when a callback calls
    // Complete during Advance.
    explicit Sweep(Timeline& root) : root(root), mark(++root.interruptions) {}
    bool IsOver() const { return root.interruptions != mark || !root.IsActive(); }

private:
    const Timeline& root;
    unsigned mark;
};

Timeline::Timeline(Owner owner, float duration, Begin begin)
    : owner(std::move(owner)),
      ease(begin ? Ease::Unset : Ease::Linear),
      begin(std::move(begin)),
      duration(std::max(duration, 0.0f)) {}

void Timeline::Insert(double at, std::shared_ptr<Timeline> step) {
    // A timeline belongs to one sequence at most, and never to itself.
    if (!step || step->isStep || step.get() == this) return;
    step->isStep = true;
    duration = std::max(duration, at + step->Length());
    // Steps with equal start times keep the order in which they were added.
    steps.insert(std::ranges::upper_bound(steps, at, {}, &Step::at), {at, std::move(step)});
}

void Timeline::Append(std::shared_ptr<Timeline> step) {
    // Set before the step makes `duration` longer: after steps of 1 and 0.5 seconds it is 1, so a
    // Join starts beside the second.
    lastAppendedAt = duration;
    Join(std::move(step));
}

void Timeline::AppendInterval(float seconds) {
    lastAppendedAt = duration;
    duration += std::max(seconds, 0.0f);
}

void Timeline::Advance(float seconds) {
    if (!IsPlaying() || seconds <= 0) return;
    elapsed += seconds;
    SeekForward(elapsed, Sweep(*this));
}

void Timeline::SetPaused(bool value) {
    paused = value;
    if (paused) ++interruptions;
}

void Timeline::Rewind() {
    SetPaused(true);
    elapsed = 0;
    SeekBack(kBeforeStart);
}

void Timeline::Complete() {
    if (Length() >= kEndless) return;
    elapsed = Length();
    SeekForward(elapsed, Sweep(*this));
}

void Timeline::Kill() {
    // Marked first, so that an `onKill` which kills this timeline again returns here.
    if (std::exchange(killed, true)) return;
    for (const Step& step : std::exchange(steps, {})) step.timeline->Kill();
    onKill();
    Discard();
}

void Timeline::Discard() {
    killed = true;
    for (const Step& step : std::exchange(steps, {})) step.timeline->Discard();
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    show = nullptr;
    begin = nullptr;
}

double Timeline::Length() const {
    // Delay 0.5, duration 2 and 3 loops give 6.5. A loop count of 0 counts as one pass, and
    // without a duration even endless loops end at once.
    return delay + (loops < 0 && duration > 0 ? kEndless : duration * std::max(loops, 1));
}

int Timeline::PassAt(double time) const {
    if (duration <= 0 || time <= delay) return 0;
    const int reached = static_cast<int>((time - delay) / duration);
    // The cap keeps the very end in the last pass: with duration 2 and 3 loops, time 6 reaches 3
    // but gives pass 2.
    return loops < 0 ? reached : std::min(reached, std::max(loops, 1) - 1);
}

void Timeline::SeekForward(double time, const Sweep& sweep) {
    if (!IsActive() || complete || time + kTolerance < delay) return;
    const auto isOver = [&] { return sweep.IsOver() || !IsActive(); };

    if (!std::exchange(started, true)) {
        onStart();
        if (isOver()) return;
    }
    // Runs once, after the delay, so a rewound timeline keeps the start values it read the first
    // time.
    if (begin) show = std::exchange(begin, nullptr)();

    while (pass < PassAt(time)) {
        // A long frame still shows the end of each pass it skips, so no step or callback of that
        // pass is missed.
        ShowPass(duration, &sweep);
        if (isOver()) return;
        ++pass;
        // A pass that runs forwards needs its steps back at their start; a backward one takes them
        // from their end.
        if (!RunsBackwards()) ShowSteps(kBeforeStart, nullptr);
        onStepComplete();
        if (isOver()) return;
    }

    const bool atEnd = time + kTolerance >= Length();
    ShowPass(atEnd ? duration : time - delay - pass * duration, &sweep);
    if (!isOver()) onUpdate();
    if (atEnd && !isOver()) Finish();
}

// Going back shows the values on the way and runs no callbacks.
void Timeline::SeekBack(double time) {
    // A step whose end still lies before `time` is left complete.
    if (!IsActive() || !started || time + kTolerance >= Length()) return;
    complete = false;
    pass = PassAt(time);
    if (time >= delay) {
        ShowPass(time - delay - pass * duration, nullptr);
        return;
    }
    started = false;
    show(0);
    ShowSteps(kBeforeStart, nullptr);
}

void Timeline::ShowPass(double time, const Sweep* sweep) {
    if (RunsBackwards()) time = duration - time;
    if (show || ease != Ease::Linear || !curve.IsEmpty()) {
        const float share = duration > 0 ? static_cast<float>(time / duration) : 1;
        const float eased = curve.IsEmpty() ? Evaluate(ease, share, overshoot) : curve.Evaluate(share);
        show(eased);
        // An ease that overshoots also carries a sequence's time past its duration, or below 0,
        // where the next call clamps it.
        time = eased * duration;
    }
    ShowSteps(std::max(time, 0.0), sweep);
}

// By index and on a copy of each step, since a callback may add steps or kill the sequence.
void Timeline::ShowSteps(double time, const Sweep* sweep) {
    if (time < std::exchange(stepsShownAt, time) || !sweep) {
        // Last step first, so where two steps change the same value, the start value of the
        // earlier one is what remains.
        for (size_t i = steps.size(); i-- > 0 && i < steps.size();) {
            const Step step = steps[i];
            step.timeline->SeekBack(time - step.at);
        }
        return;
    }
    for (size_t i = 0; i < steps.size() && steps[i].at <= time + kTolerance && !sweep->IsOver(); ++i) {
        const Step step = steps[i];
        step.timeline->SeekForward(time - step.at, *sweep);
    }
}

// Either callback may restart the timeline, which then is no longer complete.
void Timeline::Finish() {
    complete = true;
    onStepComplete();
    if (complete) onComplete();
    // A step stays alive, because its sequence may loop or rewind over it.
    if (complete && autoKill && !isStep) Kill();
}
