#pragma once

#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "game/story/UIBasedVNLayer.h"
#include "game/story/VNStoryData.h"

class Image;

namespace Vantreole::VisualNovel {

/// One character on stage: its standing and the emotion beside its head, entering, leaving, shaking or fading.
class UIBasedCharacterSlot : public VtObject {
public:
    using kEFFECT = VNCharacterData::kEFFECT;
    using kPOS = VNCharacterData::kPOS;
    NAMED_ENUM(kCHARACTER_TYPE, Texture, RiggedModel, Skeletal);
    static constexpr float kDURATION = 1;
    static constexpr float kSHAKE_RANGE = 5;

    void Describe(Fields& fields) override;
    /// Finishes the effect of the part it showed before.
    virtual void ForceQuitProgress();
    virtual void UpdateUI(const VNCharacterData& data, bool isSpeek, kCHARACTER_TYPE characterType,
                          std::function<void()> endCallback);
    void DisposeObject() override;
    void Hide() override;

    virtual Vec2 GetStoryPos(kPOS) const { return {0, 0}; }
    virtual Vec2 GetBodyPos(int) const { return {0, 0}; }
    virtual Vec2 GetBodyScale(int, kEFFECT) const { return {1, 1}; }
    virtual Vec2 GetFacePos(int, int) const { return {0, 0}; }
    virtual Vec2 GetAccPos(int, kEFFECT) const { return {0, 0}; }
    virtual Vec2 GetEffectPos(int, kEFFECT) const { return {0, 0}; }
    virtual bool IsFrontAcc(int) const { return false; }
    virtual std::string BundleName() const { return "Character"; }
    virtual int GetBodyImageIndex(int characterID) const { return characterID; }
    virtual std::string GetBodyFileName(int characterIndex) const { return std::to_string(characterIndex); }
    virtual void UpdateRiggedModel(const VNCharacterData&, kEFFECT, bool) {}
    virtual void UpdateSkeletal(const VNCharacterData&, kEFFECT, bool) {}
    virtual void UpdateSpeekState(bool) {}
    virtual void UpdateAlpha(float alpha);
    virtual void UpdateBody(const std::string& bundleName, int characterIndex, kEFFECT effect) = 0;
    virtual void UpdateFace(const std::string& bundleName, int characterIndex, int faceIndex) = 0;

    bool IsProgress() const { return m_IsProgress; }
    bool IsRecycle = false;
    int Index = 0;

protected:
    void PlayEffect(kEFFECT effect);
    void UpdateDefaultEffect();
    Routine UpdateEffect(kEFFECT effect, EffectClock clock);
    float DesignWidth() const;

    Ref<Image> m_ImageOfBody;
    Ref<Image> m_ImageOfFace;
    Color kNON_SPEEK_COLOR{0.55f, 0.55f, 0.6f, 1};
    kCHARACTER_TYPE m_CharacterType = kCHARACTER_TYPE::Texture;
    bool m_IsProgress = false;
    bool m_HasData = false;
    VNCharacterData m_Data;
    RoutineHandle m_Routine;
};

/// The characters of a record. It is never busy: the standings' effects run on their own beside the rest.
class UIBasedCharacter : public UIBasedVNLayer {
public:
    void Describe(Fields& fields) override;
    void Initialization() override;
    virtual void UpdateUI(const std::vector<VNCharacterData>& data, const VNScriptData& scriptData,
                          EndCallback endCallback) = 0;
    void ForceQuitProgress(bool isSkip) override;
    void DisposeObject() override;
    void Hide() override;
    void DisposeCharacterSlot();
    int SlotCount() const { return static_cast<int>(m_List.size()); }

protected:
    /// A slot from the pool, made from the layout's template when the pool is empty.
    virtual UIBasedCharacterSlot* PopSlot() = 0;

    Ref<SceneObject> m_SlotTemplate;
    std::vector<Ref<UIBasedCharacterSlot>> m_List;
};

}  // namespace Vantreole::VisualNovel

/// A standing of the game: sprites "StoryStanding_{code}" and "StoryEmotion_{face}", placed by STANDING_POSITION.
class UIStoryStandingSlot : public Vantreole::VisualNovel::UIBasedCharacterSlot {
public:
    static constexpr Vec2 kROOT_DEFAULT_POSITION{24, -314.5f};
    static constexpr Vec2 kROOT_LEFT_POSITION{-170, -314.5f};
    static constexpr Vec2 kROOT_RIGHT_POSITION{251, -314.5f};
    static constexpr int kCROWDED_STANDINGS = 3;
    static constexpr float kCROWDED_SCALE = 0.68f;
    /// A slot's height, as its template has it.
    static constexpr float kSLOT_HEIGHT = 1120;
    /// On a crowded stage the side standings step outwards, so that the heads stand side by side.
    static constexpr Vec2 kCROWDED_DEFAULT_POSITION{0, -314.5f};
    static constexpr Vec2 kCROWDED_LEFT_POSITION{-285, -314.5f};
    static constexpr Vec2 kCROWDED_RIGHT_POSITION{285, -314.5f};
    /// The middle one of three carries its emotion over its head, on the side away from its neighbours' faces.
    static constexpr Vec2 kEMOTION_CROWDED_DEFAULT_POSITION{-130, 560};
    static constexpr Vec2 kEMOTION_CROWDED_DEFAULT_SCALE{0.79f, 0.79f};
    static constexpr Vec2 kEMOTION_DEFAULT_POSITION{-255, 410.5f};
    static constexpr Vec2 kEMOTION_LEFT_POSITION{218, 410.5f};
    static constexpr Vec2 kEMOTION_RIGHT_POSITION{-218, 410.5f};
    static constexpr Vec2 kEMOTION_BIG_HEAD_POSITION{-218, 410.5f};
    static constexpr Vec2 kEMOTION_BIG_STANDING_DEFAULT_POSITION{-255, 410.5f};
    static constexpr Vec2 kEMOTION_BIG_STANDING_LEFT_POSITION{-218, 410.5f};
    static constexpr Vec2 kEMOTION_BIG_STANDING_RIGHT_POSITION{218, 410.5f};
    static constexpr Vec2 kEMOTION_SMALL_STANDING_LEFT_POSITION{-218, 410.5f};
    static constexpr Vec2 kEMOTION_SMALL_STANDING_RIGHT_POSITION{218, 410.5f};
    static constexpr Vec2 kEMOTION_TWO_STANDING_LEFT_SCALE{0.79f, 0.79f};
    static constexpr Vec2 kEMOTION_TWO_STANDING_RIGHT_SCALE{-0.79f, 0.79f};

    void DisposeObject() override;
    Vec2 GetStoryPos(kPOS pos) const override;
    Vec2 GetBodyPos(int characterID) const override;
    std::string BundleName() const override { return "StoryStanding"; }
    int GetBodyImageIndex(int characterID) const override;
    void UpdateSpeekState(bool isSpeek) override;
    void UpdateAlpha(float alpha) override;
    void UpdateBody(const std::string& bundleName, int characterIndex, kEFFECT effect) override;
    void UpdateFace(const std::string& bundleName, int characterIndex, int faceIndex) override;
    /// With others on stage, side standings carry their emotion on the outer side, smaller.
    void UpdateEmotionPosition(int standingCount);
    /// Whether the cast of a record crowds the stage: all three places taken, or two with one of them in the middle.
    static bool Crowded(const std::vector<Vantreole::VisualNovel::VNCharacterData>& cast);
    /// Smaller, and the side ones further out, on a crowded stage.
    void FitCrowd(bool crowded);
    /// How far a crowded standing steps down. Smaller about its middle, it would end above the text box on a screen
    /// taller than the reference one, where the box lies further below the middle: there it steps down by as much
    /// as it shrank, at most.
    float CrowdedStepDown() const;
    /// Once the screen has changed shape: a standing at rest takes its place anew, since a crowded stage steps its
    /// standings down by the screen's height.
    void StandInPlace();

    Image& BodyImage() const;
    Image& FaceImage() const;

private:
    std::string m_BodyName;
    std::string m_FaceName;
    bool m_Crowded = false;
};

/// The game's character layer: it keeps each character in its slot from record to record.
class UIStoryStanding : public Vantreole::VisualNovel::UIBasedCharacter {
public:
    void UpdateUI(const std::vector<Vantreole::VisualNovel::VNCharacterData>& data,
                  const Vantreole::VisualNovel::VNScriptData& scriptData, EndCallback endCallback) override;
    UIStoryStandingSlot* SlotAt(int index) const;

protected:
    Vantreole::VisualNovel::UIBasedCharacterSlot* PopSlot() override;
    void OnResize() override;
};

class Animator;
class CanvasGroup;
struct AnimatorStateInfo;

/// Helps lay out a standing by hand: it knows the body picture it sits on. It does nothing while a story plays.
class UIStandingPositionBodyAutoFill : public Component {
public:
    Image* TargetImage();
    SceneObject& Rect() const { return Object(); }

private:
    Ref<Image> m_TargetImage;
};

/// A standing object beside the layer, with a sorting order of at least 10. Its animation hooks are empty.
class StandingBase : public Vantreole::VtObject {
public:
    static constexpr int kSORT_ORDER = 10;

    virtual void Initialization(int heroIndex, int sortingOrder);
    using VtObject::Initialization;
    virtual void PlayBaseAnimation(int) {}
    virtual void PlayBaseAnimation(const std::string&, int) {}
    void DisposeObject() override {}

    int HeroIndex = 0;
    int SortingOrder = 0;
};

/// A standing drawn by an animated rig: its body plays on track 0, its face on track 1, each played again when it
/// ends. Animator layers stand for the tracks, and states for the animations.
class SkeletalStanding : public StandingBase {
public:
    static constexpr int kIDLE_FACE_INDEX = -1;
    static constexpr int kFACE_TRACK_INDEX = 1;

    void Describe(Fields& fields) override;
    void Initialization(int heroIndex, int sortingOrder) override;
    using StandingBase::Initialization;
    void PlayBaseAnimation(int value) override;
    /// Nothing while that animation plays on the track; a name the rig lacks falls back to the name without "_R",
    /// then to "0".
    void PlayBaseAnimation(const std::string& name, int track) override;
    void PlayFaceAnimation(int face);
    void SetOrder(int order);
    Color GetColor() const;
    void SetColor(Color color);
    void Hide() override;
    void DisposeObject() override;

    int FaceIndex = kIDLE_FACE_INDEX;
    std::string m_DefaultAnimationName = "0";

private:
    void OnAnimationComplete(const AnimatorStateInfo& state);

    Ref<Animator> m_Skeleton;
    Ref<CanvasGroup> m_Tint;
    Ref<SceneObject> m_TransOfRoot;
    std::string m_Playing[2];
};
