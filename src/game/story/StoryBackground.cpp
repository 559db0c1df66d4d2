/*
 * Draws the story's background picture and plays its effect: a fade, a shake or a sepia tint.
 * `UpdateUI` stores the record and the end callback, sets the texture, then starts the effect; the
 * end callback lets the story go on. `UIStoryBG` supplies the sprite and colours a second panel to
 * suit the effect.
 */
#include "game/story/StoryBackground.h"

#include "core/Random.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/story/StoryAssets.h"

REGISTER_COMPONENT(UIStoryBG);

namespace Vantreole::VisualNovel {
namespace {

constexpr Color kSepia = Color::Hex(0x703C16);
constexpr Color kBlack{0, 0, 0, 1};

}  // namespace

void UIBasedBackground::Describe(Fields& fields) {
    UIBasedVNLayer::Describe(fields);
    fields.Link("m_Image", m_Image);
    fields.Value("default-color", m_DefaultColor);
}

void UIBasedBackground::UpdateUI(const VNBackgroundData& data, EndCallback endCallback) {
    m_Data = data;
    UpdateEndCallback(std::move(endCallback));
    // A record without a picture leaves the current one in place and ends at once, so the story
    // does not wait.
    if (m_Data.FILE_NAME.empty()) {
        ExecuteEndCallback();
        return;
    }
    Show();
    m_IsProgress = true;
    // Undoes any offset left by an earlier shake.
    Object().SetLocalPosition({0, 0});
    UpdateTexture();
    const EffectClock clock(m_Data.DURATION);
    switch (m_Data.EFFECT) {
        case kEFFECT::FadeIn: ExecuteRoutine(UpdateFadeIn(clock)); break;
        case kEFFECT::FadeOut: ExecuteRoutine(UpdateFadeOut(clock)); break;
        case kEFFECT::Shaking: ExecuteRoutine(UpdateShaking(clock)); break;
        case kEFFECT::Sepia:
            // Tinted after `UpdateTexture`, which in `UIStoryBG` sets the colour to white and
            // would wipe the sepia out.
            m_Image->color = kSepia;
            ExecuteEndCallback();
            break;
        default: ExecuteEndCallback(); break;
    }
}

// Raises the alpha from 0 with the clock. The loop leaves before drawing the last step, so full
// alpha is set explicitly afterwards.
Routine UIBasedBackground::UpdateFadeIn(EffectClock clock) {
    m_Image->color = m_Image->color.WithAlpha(0);
    while (true) {
        clock.Tick(Time::Delta());
        if (clock.IsOver()) break;
        m_Image->color = m_Image->color.WithAlpha(clock.Progress());
        co_await NextFrame();
    }
    m_Image->color = m_Image->color.WithAlpha(1);
    ExecuteEndCallback();
}

Routine UIBasedBackground::UpdateFadeOut(EffectClock clock) {
    while (true) {
        clock.Tick(Time::Delta());
        if (clock.IsOver()) break;
        // Runs the other way: at a quarter of the time the alpha is 0.75.
        m_Image->color = m_Image->color.WithAlpha(1 - clock.Progress());
        co_await NextFrame();
    }
    m_Image->color = m_Image->color.WithAlpha(0);
    ExecuteEndCallback();
}

Routine UIBasedBackground::UpdateShaking(EffectClock clock) {
    // The rest of the record shows while the picture shakes.
    ExecuteEndCallback();
    while (true) {
        clock.Tick(Time::Delta());
        if (clock.IsOver()) break;
        Object().SetLocalPosition(
            {Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE), Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE)});
        co_await NextFrame();
    }
    Object().SetLocalPosition({0, 0});
}

// Stops the running effect and jumps to an end state: a fade-in gets its texture set again, a
// fade-out becomes opaque black, and other effects take the default colour. The end callback comes
// last, once the picture is settled.
void UIBasedBackground::ForceQuitProgress(bool) {
    StopVNRoutine();
    m_Image->color = m_DefaultColor;
    if (m_Data.EFFECT == kEFFECT::FadeIn) UpdateTexture();
    if (m_Data.EFFECT == kEFFECT::FadeOut) m_Image->color = kBlack;
    ExecuteEndCallback();
}

// Drops the end callback without running it, so a disposed layer no longer moves the story on.
void UIBasedBackground::DisposeObject() {
    m_Data = {};
    StopVNRoutine();
    m_IsProgress = false;
    m_EndCallback = nullptr;
    Object().SetLocalPosition({0, 0});
}

}  // namespace Vantreole::VisualNovel

using namespace Vantreole::VisualNovel;

void UIStoryBG::Describe(Fields& fields) {
    UIBasedBackground::Describe(fields);
    fields.Link("m_BackgroundImage", m_BackgroundImage);
    fields.Value("panel-color", m_DefaultBackgroundColor);
}

void UIStoryBG::UpdateUI(const VNBackgroundData& data, EndCallback endCallback) {
    // The panel is set after the end callback, which may already have run the rest of the record.
    const Ref<UIStoryBG> self = this;
    // Worked out before the base call, so nothing the end callback does can alter the choice.
    const bool fades = data.EFFECT == kEFFECT::FadeIn || data.EFFECT == kEFFECT::FadeOut;
    UIBasedBackground::UpdateUI(data, std::move(endCallback));
    if (self) m_BackgroundImage->color = fades ? Color{0, 0, 0, 1} : m_DefaultBackgroundColor;
}

void UIStoryBG::UpdateTexture() {
    const Sprite sprite = Config::LoadStoryBGSprite(m_Data.FILE_NAME);
    m_Image->SetSprite(sprite);
    // Without a sprite the tint stays as it was.
    if (sprite) m_Image->color = Color{1, 1, 1, 1};
}

void UIStoryBG::ForceQuitProgress(bool isSkip) {
    UIBasedBackground::ForceQuitProgress(isSkip);
    m_BackgroundImage->color = m_DefaultBackgroundColor;
}
