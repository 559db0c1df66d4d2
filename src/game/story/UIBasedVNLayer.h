#pragma once

#include <functional>

#include "engine/scene/Routine.h"
#include "game/frame/VtLayer.h"

namespace Vantreole::VisualNovel {

/// Base of every story layer, and its contract with the player. The player hands a layer one part of a record with an
/// end callback; the layer shows it, runs its effect as a routine, and calls back when the part is done, which may
/// start the next layer's work before that call returns. While the effect runs the layer is busy, and a tap or the
/// skip button makes the player finish it at once.
class UIBasedVNLayer : public VtLayer {
public:
    using EndCallback = std::function<void()>;

    /// Story layers leave the back key alone, unless they take it while shown.
    void Initialization() override;
    /// Puts the part into its end state and calls back; called only while busy. `isSkip` tells the skip button from a
    /// tap.
    virtual void ForceQuitProgress(bool isSkip) = 0;
    /// Shown, and running an effect.
    virtual bool IsProgress() const;

    void UpdateEndCallback(EndCallback callback) { m_EndCallback = std::move(callback); }
    /// The first step runs inside this call.
    void ExecuteRoutine(Routine routine);
    /// Not busy any more; runs the end callback once.
    void ExecuteEndCallback();
    void StopVNRoutine();

protected:
    bool m_IsProgress = false;
    EndCallback m_EndCallback;
    RoutineHandle m_Routine;
};

/// The effect clock of story layers: seconds over the part's duration, which 0 makes the layer's default.
struct EffectClock {
    static constexpr float kDefaultDuration = 1;

    explicit EffectClock(float duration) : duration(duration == 0 ? kDefaultDuration : duration) {}
    /// Adds the frame's time, as each step does before it computes its value.
    void Tick(float seconds) { t += seconds; }
    float Progress() const;
    bool IsOver() const { return t >= duration; }

    float duration;
    float t = 0;
};

}  // namespace Vantreole::VisualNovel
