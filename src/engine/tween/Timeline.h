#pragma once

#include <vector>

#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"

/// What a `Tween` handle points at: one change over time, or a sequence of other timelines.
class Timeline {
public:
    /// Reads the start values, and gives the step that shows an eased share of the way.
    using Begin = std::function<Callback<float>()>;

    /// Without `begin` it is a sequence.
    Timeline(Owner owner, float duration, Begin begin);

    Owner owner;
    std::string id;
    Ease ease;
    float overshoot = kDefaultOvershoot;
    Curve curve;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool autoKill = true;
    Callback<> onStart, onUpdate, onStepComplete, onComplete, onKill;

    void Insert(double at, std::shared_ptr<Timeline> step);
    void Append(std::shared_ptr<Timeline> step);
    void Join(std::shared_ptr<Timeline> step) { Insert(lastAppendedAt, std::move(step)); }
    void AppendInterval(float seconds);

    void Advance(float seconds);
    void SetPaused(bool value);
    void Rewind();
    void Complete();
    void Kill();
    /// Lets go of the callbacks, which may hold handles on this very timeline, without running any.
    void Discard();

    bool IsActive() const { return !killed && owner.IsAlive(); }
    bool IsPlaying() const { return IsActive() && !paused && !complete; }
    bool IsComplete() const { return complete; }
    bool IsKilled() const { return killed; }
    bool IsStep() const { return isStep; }
    double Duration() const { return duration; }

private:
    struct Step {
        double at;
        std::shared_ptr<Timeline> timeline;
    };
    class Sweep;

    double Length() const;
    int PassAt(double time) const;
    bool RunsBackwards() const { return loopType == LoopType::Yoyo && pass % 2 == 1; }

    void SeekForward(double time, const Sweep& sweep);
    void SeekBack(double time);
    void ShowPass(double time, const Sweep* sweep);
    void ShowSteps(double time, const Sweep* sweep);
    void Finish();

    Begin begin;
    Callback<float> show;
    std::vector<Step> steps;  // by start time
    double duration;
    double lastAppendedAt = 0;

    double elapsed = 0;
    double stepsShownAt = 0;
    int pass = 0;
    unsigned interruptions = 0;
    bool isStep = false;
    bool started = false;
    bool paused = false;
    bool complete = false;
    bool killed = false;
};
