/*
 * Draws the full-screen effect a story record asks for: UpdateUI keeps the record, prepares the
 * overlay image through UpdateTexture, then starts a flash or shake routine or hands over to
 * CostumeEffect. A flash reports its end once it has faded, while shakes, tints and particles
 * report theirs at once, so the story runs on beneath them. The shake state, m_ShakenCamera with
 * m_CameraRest, is shared by overlapping shakes, so Hide and DisposeObject put the camera back
 * before anything else stops the routines. UIStoryScreen supplies the sprites, tints and particle
 * objects.
 */
#include "game/story/StoryScreen.h"

#include "core/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/story/StoryAssets.h"
#include "game/frame/UtilManager.h"

REGISTER_COMPONENT(UIStoryScreen);
REGISTER_COMPONENT(UIStoryLetterBox);

namespace Vantreole::VisualNovel {

void UIBasedScreen::Describe(Fields& fields) {
    UIBasedVNLayer::Describe(fields);
    fields.Link("m_Image", m_Image);
}

Camera* UIBasedScreen::MainCamera() {
    if (!m_Camera) m_Camera = UtilManager::FindObject<Camera>(kCAMERA_TAG);
    if (!m_Camera) m_Camera = Camera::Main();
    return m_Camera.Get();
}

void UIBasedScreen::UpdateUI(const VNScreenData& data, EndCallback endCallback) {
    m_Data = data;
    UpdateEndCallback(std::move(endCallback));
    // A record with neither picture nor effect clears the layer, which also ends a shake without a
    // time limit.
    if (m_Data.FILE_NAME.empty() && m_Data.EFFECT == kEFFECT::None) {
        Hide();
        ExecuteEndCallback();
        return;
    }
    Show();
    m_IsProgress = true;
    UpdateTexture();
    if (m_Data.EFFECT == kEFFECT::Flash) {
        ExecuteRoutine(UpdateFlash(EffectClock(m_Data.DURATION)));
    } else if (m_Data.EFFECT == kEFFECT::Shaking) {
        EffectClock clock(m_Data.DURATION);
        // True for the shake without an end: its routine then ignores the clock and runs until it
        // is stopped or the camera is restored.
        const bool limited = m_Data.DURATION == kLIMITED;
        if (limited) clock.t = kLIMITED_TIME;
        ExecuteRoutine(UpdateShaking(clock, limited));
    } else {
        CostumeEffect();
    }
}

Routine UIBasedScreen::UpdateShaking(EffectClock clock, bool limited) {
    ExecuteEndCallback();
    // A shake that an earlier part started goes on beside this one; the camera rests where it stood before both.
    Camera* camera = MainCamera();
    if (!camera) co_return;
    // The rest position is taken only when no shake holds this camera. Read in mid-shake, a camera
    // resting at (0, 0) might stand at (3, -2), and that offset would stay for good.
    if (!m_ShakenCamera || m_ShakenCamera != camera) {
        m_ShakenCamera = camera;
        m_CameraRest = camera->Object().LocalPosition();
    }
    while (true) {
        clock.Tick(Time::Delta());
        if (!limited && clock.IsOver()) break;
        // A cleared reference means RestoreCamera has run; moving the camera now would undo it.
        if (!m_ShakenCamera) co_return;
        // Each offset starts from the rest position, not from the last frame's, so the camera
        // cannot drift away.
        m_ShakenCamera->Object().SetLocalPosition(m_CameraRest + Vec2(Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE),
                                                                      Random::Range(-kSHAKE_RANGE, kSHAKE_RANGE)));
        co_await NextFrame();
    }
    RestoreCamera();
}

void UIBasedScreen::RestoreCamera() {
    if (m_ShakenCamera) m_ShakenCamera->Object().SetLocalPosition(m_CameraRest);
    m_ShakenCamera = nullptr;
}

Routine UIBasedScreen::UpdateFlash(EffectClock clock) {
    m_Image->color = Color{1, 1, 1, 0};
    // The alpha climbs from 0 to 1 in the first half and falls back in the second: with a duration
    // of 1, t = 0.25 gives 0.5 on the way up, and again on the way down after t restarts at 0. A
    // zero duration leaves the loop in its first pass, without a white frame.
    const float half = clock.duration / 2;
    float t = 0;
    bool falling = false;
    while (true) {
        t += Time::Delta();
        if (!falling && t >= half) {
            t = 0;
            falling = true;
        }
        if (falling && t >= half) break;
        const float rise = half > 0 ? std::clamp(t / half, 0.0f, 1.0f) : 1.0f;
        m_Image->color = Color{1, 1, 1, falling ? 1 - rise : rise};
        co_await NextFrame();
    }
    m_Image->color = Color{1, 1, 1, 0};
    ExecuteEndCallback();
}

void UIBasedScreen::ForceQuitProgress(bool) {
    if (m_Data.EFFECT == kEFFECT::Flash) m_Image->Object().SetActive(false);
    StopVNRoutine();
    ExecuteEndCallback();
}

void UIBasedScreen::Hide() {
    // Hiding stops every routine, the shake among them, so the camera is put back here.
    RestoreCamera();
    UIBasedVNLayer::Hide();
}

void UIBasedScreen::DisposeObject() {
    // The camera goes back first, while m_ShakenCamera still refers to it. The end callback is
    // dropped below without being called.
    RestoreCamera();
    m_Camera = nullptr;
    m_Image->SetSprite({});
    StopVNRoutine();
    StopAllRoutines();
    m_IsProgress = false;
    m_EndCallback = nullptr;
}

}  // namespace Vantreole::VisualNovel

using namespace Vantreole::VisualNovel;

void UIStoryScreen::Describe(Fields& fields) {
    UIBasedScreen::Describe(fields);
    fields.Link("m_Flower", m_Flower);
    fields.Link("m_Lightning", m_Lightning);
}

void UIStoryScreen::Initialization() {
    UIBasedScreen::Initialization();
    ClearFx();
}

void UIStoryScreen::Hide() {
    ClearFx();
    UIBasedScreen::Hide();
}

void UIStoryScreen::DisposeObject() {
    ClearFx();
    UIBasedScreen::DisposeObject();
}

void UIStoryScreen::ClearFx() {
    m_Flower->SetActive(false);
    m_Lightning->SetActive(false);
    m_PlayingEffect = kEFFECT::None;
}

void UIStoryScreen::SetParticleActive(kEFFECT effect) {
    m_Flower->SetActive(effect == kEFFECT::Flower);
    m_Lightning->SetActive(effect == kEFFECT::Lightning);
}

void UIStoryScreen::UpdateUI(const VNScreenData& data, EndCallback endCallback) {
    // Flashes and shakes never reach CostumeEffect, so particles left from an earlier record are
    // switched off here.
    if (!IsParticleEffect(data.EFFECT)) ClearFx();
    UIBasedScreen::UpdateUI(data, std::move(endCallback));
}

void UIStoryScreen::UpdateTexture() {
    struct Overlay {
        const char* sprite;
        Color color;
    };
    Overlay overlay{"WHITE", {1, 1, 1, 1}};
    if (!m_Data.FILE_NAME.empty()) {
        // A null sprite stands for the record's own file, which takes precedence over the effect's
        // overlay and keeps the untinted white colour.
        overlay.sprite = nullptr;
    } else {
        switch (m_Data.EFFECT) {
            case kEFFECT::Shaking:
            case kEFFECT::Flower:
            case kEFFECT::Lightning: m_Image->Object().SetActive(false); return;
            case kEFFECT::Sepia: overlay.color = Color::Hex(0x703C16, 128.0f / 255); break;
            case kEFFECT::Black: overlay.color = Color{0, 0, 0, 0.5f}; break;
            case kEFFECT::Red: overlay.sprite = "RED"; break;
            case kEFFECT::Vignetting: overlay.sprite = "VIGNETTING"; break;
            default: break;
        }
    }
    m_Image->SetSprite(Config::LoadStoryScreenSprite(overlay.sprite ? overlay.sprite : m_Data.FILE_NAME));
    m_Image->color = overlay.color;
    m_Image->Object().SetActive(true);
}

void UIStoryScreen::CostumeEffect() {
    if (!IsParticleEffect(m_Data.EFFECT)) {
        ClearFx();
    } else {
        m_Image->Object().SetActive(false);
        // Consecutive records with the same effect leave its particles running; a change from
        // flower to lightning swaps the two objects.
        if (m_PlayingEffect != m_Data.EFFECT) {
            SetParticleActive(m_Data.EFFECT);
            m_PlayingEffect = m_Data.EFFECT;
        }
    }
    UIBasedScreen::CostumeEffect();
}
