/*
 * Drives a slider, a percentage and a message from one fraction between 0 and 1. Counted steps are
 * turned into that fraction first, and a step total of 0 means fraction mode. Show has to come
 * before counted updates, because it resets both counters and sets the total.
 */
#include "game/ui/widgets/ProgressBarUI.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

REGISTER_COMPONENT(ProgressBarUI);

void ProgressBarUI::Describe(Fields& fields) {
    fields.OptionalLink("m_Slider", m_Slider);
    fields.OptionalLink("m_TextOfMessage", m_TextOfMessage);
    fields.OptionalLink("m_TextOfPercent", m_TextOfPercent);
}

void ProgressBarUI::Show(std::string_view message) {
    if (!HasParts()) return Log::Error(kINVALID_REFERENCE_ERROR);
    ResetProgress();
    Object().SetAsLastSibling();
    SetActive(true);
    UpdateMessage(message);
}

void ProgressBarUI::Show(std::string_view message, int maxProgressIndex) {
    Show(message);
    // Set after the plain Show, which resets the total to 0. A total below 1 leaves the bar
    // visible in fraction mode.
    if (maxProgressIndex < 1) return Log::Warning(kINVALID_MAX_PROGRESS_WARNING);
    m_MaxProgressIndex = maxProgressIndex;
}

void ProgressBarUI::Hide() {
    ResetProgress();
    SetActive(false);
}

void ProgressBarUI::UpdateMessage(std::string_view message) {
    if (m_TextOfMessage) m_TextOfMessage->SetText(message);
}

// The argument's type picks the mode: 1.0f fills the bar, while the int 1 is the first counted
// step.
void ProgressBarUI::UpdateProgress(float per) {
    ShowValue(per);
}

void ProgressBarUI::UpdateProgress(int curProgressIndex) {
    if (!IsCountProgress()) return;
    m_CurProgressIndex = std::clamp(curProgressIndex, 0, m_MaxProgressIndex);
    // Step 3 of 8 gives 0.375.
    ShowValue(static_cast<float>(m_CurProgressIndex) / static_cast<float>(m_MaxProgressIndex));
}

void ProgressBarUI::IncreaseProgress() {
    if (IsCountProgress()) UpdateProgress(m_CurProgressIndex + 1);
}

void ProgressBarUI::IncreaseProgress(std::string_view message) {
    UpdateMessage(message);
    IncreaseProgress();
}

bool ProgressBarUI::IsCountProgress() const {
    if (m_MaxProgressIndex > 0) return true;
    Log::Warning(kINVALID_COUNT_MODE_WARNING);
    return false;
}

void ProgressBarUI::ResetProgress() {
    m_CurProgressIndex = 0;
    m_MaxProgressIndex = 0;
    UpdateMessage("");
    ShowValue(0);
}

void ProgressBarUI::ShowValue(float per) {
    // The fraction is mapped onto the slider's own range: 0.5 on a slider from 10 to 30 sets 20.
    const float shown = std::clamp(per, 0.0f, 1.0f);
    m_Shown = shown;
    if (m_Slider)
        m_Slider->SetValueSilently(m_Slider->MinValue() + shown * (m_Slider->MaxValue() - m_Slider->MinValue()));
    // Rounded down, so 0.375 reads 37% and 100% appears only when the bar is full.
    if (m_TextOfPercent) m_TextOfPercent->SetText(Format("{0}%", static_cast<int>(std::floor(shown * 100))));
}
