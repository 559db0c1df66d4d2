#pragma once

#include "game/story/UIBasedVNLayer.h"
#include "game/story/VNStoryData.h"

class Image;

namespace Vantreole::VisualNovel {

/// The picture behind a scene, with a fade, a shake or a sepia tint. It stays from record to record: only a part
/// with a file name replaces it.
class UIBasedBackground : public UIBasedVNLayer {
public:
    using kEFFECT = VNBackgroundData::kEFFECT;
    static constexpr float kDURATION = 1;
    static constexpr float kSHAKE_RANGE = 5;

    void Describe(Fields& fields) override;
    virtual void UpdateUI(const VNBackgroundData& data, EndCallback endCallback);
    void ForceQuitProgress(bool isSkip) override;
    void DisposeObject() override;

    Color m_DefaultColor{1, 1, 1, 1};

protected:
    /// The framework's own pictures are not shipped: the game's layer finds its own.
    virtual void UpdateTexture() {}
    Routine UpdateFadeIn(EffectClock clock);
    Routine UpdateFadeOut(EffectClock clock);
    Routine UpdateShaking(EffectClock clock);

    Ref<Image> m_Image;
    VNBackgroundData m_Data;
};

}  // namespace Vantreole::VisualNovel

/// The game's background layer: its pictures and a backing panel that darkens for fades.
class UIStoryBG : public Vantreole::VisualNovel::UIBasedBackground {
public:
    void Describe(Fields& fields) override;
    void UpdateUI(const Vantreole::VisualNovel::VNBackgroundData& data, EndCallback endCallback) override;
    void ForceQuitProgress(bool isSkip) override;

    Color m_DefaultBackgroundColor{1, 1, 1, 1};

protected:
    void UpdateTexture() override;

private:
    Ref<Image> m_BackgroundImage;
};
