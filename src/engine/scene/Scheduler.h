#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"

/// Resumes the routines and fires the timers. Game code reaches it through `Component::StartRoutine` and `Timers`.
class Scheduler {
public:
    struct Timer {
        Callback<> step;
        double interval = 0;
        bool scaled = true;
        bool repeats = false;
        double due = 0;
        std::int64_t setInFrame = 0;
    };

    static Scheduler& Get();

    /// Runs the routine's first step now. It goes on for as long as `owner` lives.
    RoutineHandle Start(Owner owner, Routine routine);
    void Add(Timer timer);
    void AddToEndOfFrame(Callback<> step);

    void RunFrame();
    void RunEndOfFrame();
    /// Frees the routines that have ended or lost their owner.
    void Sweep();

    /// Routines and timers still waiting.
    int PendingCount() const;

private:
    static void Resume(RoutineState& state);
    void ResumeRoutines();
    void FireTimers();

    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<Timer> timers;
    std::vector<Callback<>> endOfFrameSteps;
};
