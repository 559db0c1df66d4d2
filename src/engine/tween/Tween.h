#pragma once

#include <memory>
#include <string>

#include "core/Lifetime.h"
#include "engine/tween/Ease.h"

class Curve;
class Timeline;

NAMED_ENUM(LoopType, Restart, Yoyo);

/// A handle on one tween or sequence made by `Tweens`. It starts by itself at the next tween step, reads its start
/// values as it begins, and ends silently with its owner. Every call on an empty or ended handle does nothing.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<Timeline> timeline) : timeline(std::move(timeline)) {}

    /// `OutQuad` unless set; a sequence runs evenly unless set.
    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    /// `count` is the number of passes: a yoyo of 2 goes there and back.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Runs whatever the time scale is.
    Tween SetUnscaled(bool unscaled = true) const;
    /// A name for `Tweens::Kill`.
    Tween SetId(std::string id) const;
    /// With false it outlives its completion, to be restarted.
    Tween SetAutoKill(bool autoKill) const;

    Tween OnStart(Callback<> step) const;
    Tween OnUpdate(Callback<> step) const;
    /// At the end of each pass.
    Tween OnStepComplete(Callback<> step) const;
    Tween OnComplete(Callback<> step) const;
    /// However it ends: killed, completed, or with its owner.
    Tween OnKill(Callback<> step) const;

    /// For sequences. A step belongs to the sequence from then on, so set it up before adding it.
    Tween Append(const Tween& step) const;
    /// Beside the step appended last.
    Tween Join(const Tween& step) const;
    Tween Insert(float atSeconds, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Callback<> step) const;
    Tween InsertCallback(float atSeconds, Callback<> step) const;

    Tween Play() const;
    Tween Pause() const;
    /// Back to the start values at once, then plays again, delay included.
    void Restart() const;
    /// Back to the start values at once, and paused.
    void Rewind() const;
    /// Jumps to the end, running the callbacks on the way. An endless one is left alone.
    void Complete() const;
    /// Ends it where it stands.
    void Kill() const;

    /// Not yet killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Of one pass, without the delay.
    float Duration() const;

private:
    template <class Change>
    Tween With(Change change) const;

    std::shared_ptr<Timeline> timeline;
};
