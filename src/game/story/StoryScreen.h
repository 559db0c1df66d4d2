#pragma once

#include "game/story/UIBasedVNLayer.h"
#include "game/story/VNStoryData.h"

class Camera;
class Image;

namespace Vantreole::VisualNovel {

/// A full-screen effect over the story: a picture or colour overlay, a white flash, a camera shake or particles.
class UIBasedScreen : public UIBasedVNLayer {
public:
    using kEFFECT = VNScreenData::kEFFECT;
    /// A shake of this duration lasts until the layer is hidden.
    static constexpr int kLIMITED = -1;
    static constexpr int kLIMITED_TIME = -1000000000;
    static constexpr char kCAMERA_TAG[] = "MainCamera";
    static constexpr float kDURATION = 1;
    static constexpr float kSHAKE_RANGE = 5;

    void Describe(Fields& fields) override;
    virtual void UpdateUI(const VNScreenData& data, EndCallback endCallback);
    void ForceQuitProgress(bool isSkip) override;
    void DisposeObject() override;
    void Hide() override;

    /// The camera found by its tag, or else the main one.
    Camera* MainCamera();

protected:
    /// Effects of the game's own; the framework only calls back.
    virtual void CostumeEffect() { ExecuteEndCallback(); }
    virtual void UpdateTexture() {}
    Routine UpdateShaking(EffectClock clock, bool limited);
    Routine UpdateFlash(EffectClock clock);
    /// The camera goes back to where it rested before the shake.
    void RestoreCamera();

    Ref<Image> m_Image;
    Ref<Camera> m_Camera;
    VNScreenData m_Data;

private:
    Ref<Camera> m_ShakenCamera;
    Vec2 m_CameraRest{0, 0};
};

}  // namespace Vantreole::VisualNovel

/// The game's screen layer: the overlays "WHITE", "RED" and "VIGNETTING", tints, and flower and lightning particles.
class UIStoryScreen : public Vantreole::VisualNovel::UIBasedScreen {
public:
    void Describe(Fields& fields) override;
    void Initialization() override;
    void Hide() override;
    void DisposeObject() override;
    void UpdateUI(const Vantreole::VisualNovel::VNScreenData& data, EndCallback endCallback) override;

    void ClearFx();
    void SetParticleActive(kEFFECT effect);
    static bool IsParticleEffect(kEFFECT effect) { return effect == kEFFECT::Flower || effect == kEFFECT::Lightning; }

protected:
    void CostumeEffect() override;
    void UpdateTexture() override;

private:
    Ref<SceneObject> m_Flower;
    Ref<SceneObject> m_Lightning;
    kEFFECT m_PlayingEffect = kEFFECT::None;
};

/// The bars around the story view, shown with every record.
class UIStoryLetterBox : public Vantreole::VisualNovel::UIBasedVNLayer {
public:
    void DisposeObject() override {}
    void ForceQuitProgress(bool) override {}
};
