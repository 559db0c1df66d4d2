/*
 * Keeps what every story layer shares: the handle of its running effect, the busy flag and an end
 * callback that fires once.
 */
#include "game/story/UIBasedVNLayer.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Vantreole::VisualNovel {

void UIBasedVNLayer::Initialization() {
    VtLayer::Initialization();
    IsTopCheckable = false;
}

bool UIBasedVNLayer::IsProgress() const {
    return Object().IsActiveInHierarchy() && m_IsProgress;
}

void UIBasedVNLayer::ExecuteRoutine(Routine routine) {
    m_Routine = StartRoutine(std::move(routine));
}

void UIBasedVNLayer::ExecuteEndCallback() {
    m_Routine = {};
    m_IsProgress = false;
    // The callback leaves its slot and the busy flag drops before it runs, because it may give
    // this same layer new work.
    if (EndCallback callback = std::exchange(m_EndCallback, nullptr)) callback();
}

void UIBasedVNLayer::StopVNRoutine() {
    m_Routine.Stop();
    m_Routine = {};
}

float EffectClock::Progress() const {
    return std::clamp(t / duration, 0.0f, 1.0f);
}

}  // namespace Vantreole::VisualNovel
