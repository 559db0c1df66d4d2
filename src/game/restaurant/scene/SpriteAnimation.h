#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "game/data/ConfigEnums.h"

class Animator;
class Image;
class SpriteRenderer;

/// Plays named frame-by-frame animations on a sprite renderer, or on a UI image.
///
/// In a template, `infos` lists the animations, each as a name, an optional `>next` for one that does not loop
/// (`!` alone for one that ends on its last frame), an optional `@Common` or `@Character` atlas, and its frames, each
/// a sprite with an optional `*seconds`:
///
///     <SpriteRenderer class="SpriteAnimation" infos="Idle: Cat_1 Cat_2*0.2; Hop>Idle: Cat_3 Cat_4" .../>
class SpriteAnimation : public Component {
public:
    struct AniSpriteInfo {
        float frameTime = 0.1f;
        /// When this frame ends, from the animation's start.
        float sectionTime = 0;
        Sprite sprite;
        Config::AtlasType type = Config::AtlasType::Stage;
    };
    struct AnimationInfo {
        std::string aniName = "idle";
        std::string nextAniName;
        bool loop = true;
        Config::AtlasType atlasType = Config::AtlasType::Stage;
        std::vector<AniSpriteInfo> list;
        float TotalPlayTime = 0;
    };

    void Describe(Fields& fields) override;

    /// From the first frame. A name that no animation has only restarts the clock of the one playing.
    void Play(std::string_view aniName);
    /// Advances by one frame's time; with `OnLoopComplete`, the run-through ends there instead of looping.
    void PlayFrame(float timeDelta, const Callback<>& OnLoopComplete = {});
    void SetUIMode(bool value, Image* img = nullptr);

    void SetForceAniName(std::string aniName);
    void SetFever(bool value);
    void ShowAni();
    std::string GetFirstAniName() const;
    std::string CurAniName() const;
    SpriteRenderer* GetSpriteRenderer() const { return srenderer.Get(); }
    float GetAniPlayTime(std::string_view aniName) const;
    /// Parks on the animation's first frame, without showing it.
    void StopFirstSprite(std::string_view aniName);
    /// Appends a frame of 0.1 s for each sprite.
    void SetSprite(std::string_view aniName, const std::vector<Sprite>& sprites);
    /// Half a second of real time later.
    void WaitOneFrame(Callback<> callback);

    bool IsPlaying() const { return isPlay; }
    const AnimationInfo* CurrentInfo() const { return curInfo < 0 ? nullptr : &infos[curInfo]; }
    const AniSpriteInfo* CurrentFrame() const;
    int FrameIndex() const { return playListSpriteIdx; }

    Ref<SceneObject> UINotiPosition;
    Ref<SpriteRenderer> srenderer;
    Ref<Image> uiImg;
    bool IsRandomPlayer = true;
    std::vector<AnimationInfo> infos;
    std::string OnAwakePlayAniName;
    bool UIMode = false;
    bool UINativeSize = true;
    /// Told of every frame change but an animation's first.
    Callback<const Sprite&> OnChangeSprite;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;

private:
    void Prepare();
    void Show(const AniSpriteInfo& frame, bool tell);
    int Find(std::string_view aniName) const;

    Ref<Animator> managerAni;
    /// Positions in `infos` and in the current animation's frames, or -1.
    int curInfo = -1;
    int frameOwner = -1;
    int curSpriteInfo = -1;
    int playListSpriteIdx = 0;
    float deltaTime = 0;
    bool isPlay = false;
};

bool ParseField(std::string_view text, SpriteAnimation::AnimationInfo& value);
