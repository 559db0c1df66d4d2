#pragma once

#include <string_view>

#include "engine/scene/Component.h"

class Label;
class Slider;

/// A bar with a percentage and a message line, driven by a fraction or by counted steps. The loading screens share
/// the root's one for downloads and for the hold before they fade.
class ProgressBarUI : public Component {
public:
    static constexpr std::string_view kINVALID_REFERENCE_ERROR =
        "ProgressBarUI requires Slider, message Text, and percent Text references.";
    static constexpr std::string_view kINVALID_MAX_PROGRESS_WARNING =
        "ProgressBarUI requires maxProgressIndex greater than zero.";
    static constexpr std::string_view kINVALID_COUNT_MODE_WARNING = "ProgressBarUI is not using count progress.";

    void Describe(Fields& fields) override;

    /// From 0, in front of its siblings; in fraction mode.
    void Show(std::string_view message);
    /// In count mode, with that many steps.
    void Show(std::string_view message, int maxProgressIndex);
    void Hide();

    void UpdateMessage(std::string_view message);
    void UpdateProgress(float per);
    void UpdateProgress(int curProgressIndex);
    void IncreaseProgress();
    void IncreaseProgress(std::string_view message);
    bool IsCountProgress() const;
    /// The fraction that the bar shows, from 0 to 1.
    float Shown() const { return m_Shown; }

private:
    bool HasParts() const { return m_Slider && m_TextOfMessage && m_TextOfPercent; }
    void ResetProgress();
    void ShowValue(float per);

    Ref<Slider> m_Slider;
    Ref<Label> m_TextOfMessage;
    Ref<Label> m_TextOfPercent;
    int m_CurProgressIndex = 0;
    int m_MaxProgressIndex = 0;
    float m_Shown = 0;
};
