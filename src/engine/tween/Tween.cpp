/*
 * Implements the handle as a thin layer over a shared Timeline. Setters and controls go through
 * With, which skips empty or ended timelines and returns a handle on the same one, so calls can be
 * chained. The queries read the timeline directly, so completion and duration can still be read
 * after it has ended.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Timeline.h"

namespace {

// Wraps a callback as a step of no length that completes as soon as the sequence reaches it. It
// takes the callback's own owner, so it is skipped once that owner is gone, and it runs again in
// each forward pass.
std::shared_ptr<Timeline> CallStep(Callback<> step) {
    auto timeline = std::make_shared<Timeline>(step.BoundTo(), 0, nullptr);
    timeline->onComplete = std::move(step);
    return timeline;
}

}  // namespace

// Works on a copy of the handle, because a callback on the way may overwrite or destroy this one.
template <class Change>
Tween Tween::With(Change change) const {
    Tween self = *this;
    if (self.IsActive()) change(*self.timeline);
    return self;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    return With([&](Timeline& t) {
        t.ease = ease;
        t.overshoot = overshoot;
        // A curve takes precedence over an ease, so an old one has to go for the new ease to show.
        t.curve = {};
    });
}

Tween Tween::SetEase(Curve curve) const {
    // Leaves the ease in place, which applies again if the curve is empty.
    return With([&](Timeline& t) { t.curve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    // Insert reads a step's length only once, so a delay set after that does not make the sequence
    // longer.
    return With([&](Timeline& t) { t.delay = seconds; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return With([&](Timeline& t) {
        // Any negative count is endless, not just `kForever`.
        t.loops = count;
        t.loopType = type;
    });
}

Tween Tween::SetUnscaled(bool unscaled) const {
    return With([&](Timeline& t) { t.unscaled = unscaled; });
}

Tween Tween::SetId(std::string id) const {
    return With([&](Timeline& t) { t.id = std::move(id); });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return With([&](Timeline& t) { t.autoKill = autoKill; });
}

Tween Tween::OnStart(Callback<> step) const {
    return With([&](Timeline& t) { t.onStart = std::move(step); });
}

Tween Tween::OnUpdate(Callback<> step) const {
    return With([&](Timeline& t) { t.onUpdate = std::move(step); });
}

Tween Tween::OnStepComplete(Callback<> step) const {
    return With([&](Timeline& t) { t.onStepComplete = std::move(step); });
}

Tween Tween::OnComplete(Callback<> step) const {
    return With([&](Timeline& t) { t.onComplete = std::move(step); });
}

Tween Tween::OnKill(Callback<> step) const {
    return With([&](Timeline& t) { t.onKill = std::move(step); });
}

Tween Tween::Append(const Tween& step) const {
    return With([&](Timeline& t) { t.Append(step.timeline); });
}

Tween Tween::Join(const Tween& step) const {
    return With([&](Timeline& t) { t.Join(step.timeline); });
}

Tween Tween::Insert(float atSeconds, const Tween& step) const {
    // An empty handle, or a step that already belongs to a sequence, is ignored.
    return With([&](Timeline& t) { t.Insert(atSeconds, step.timeline); });
}

Tween Tween::AppendInterval(float seconds) const {
    return With([&](Timeline& t) { t.AppendInterval(seconds); });
}

Tween Tween::AppendCallback(Callback<> step) const {
    return With([&](Timeline& t) { t.Append(CallStep(std::move(step))); });
}

Tween Tween::InsertCallback(float atSeconds, Callback<> step) const {
    return With([&](Timeline& t) { t.Insert(atSeconds, CallStep(std::move(step))); });
}

Tween Tween::Play() const {
    // Does not revive a completed timeline, which needs Restart or Rewind first.
    return With([](Timeline& t) { t.SetPaused(false); });
}

Tween Tween::Pause() const {
    return With([](Timeline& t) { t.SetPaused(true); });
}

void Tween::Restart() const {
    With([](Timeline& t) {
        // Rewind leaves the timeline paused, so the pause must be lifted after it. Called from a
        // callback, that pause also ends the move under way, which would otherwise carry on from
        // the old time.
        t.Rewind();
        t.SetPaused(false);
    });
}

void Tween::Rewind() const {
    With([](Timeline& t) { t.Rewind(); });
}

void Tween::Complete() const {
    // Works on a paused timeline too, and leaves it paused.
    With([](Timeline& t) { t.Complete(); });
}

void Tween::Kill() const {
    With([](Timeline& t) { t.Kill(); });
}

bool Tween::IsActive() const {
    return timeline && timeline->IsActive();
}

bool Tween::IsPlaying() const {
    return timeline && timeline->IsPlaying();
}

bool Tween::IsComplete() const {
    // Stays true after the automatic kill on completion, but is false for a tween killed halfway.
    return timeline && timeline->IsComplete();
}

float Tween::Duration() const {
    // For a sequence this grows as steps are added.
    return timeline ? static_cast<float>(timeline->Duration()) : 0;
}
