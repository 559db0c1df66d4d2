#pragma once

#include <string>
#include <string_view>

#include "core/EnumNames.h"
#include "core/Signal.h"
#include "game/frame/VtLayer.h"

class Animator;
class Label;

namespace Vantreole {

/// A text toast that goes back to its pool when its animation ends.
class UIToast : public VtLayer {
public:
    void Describe(Fields& fields) override;
    using VtLayer::Show;
    void Show(std::string_view text);
    /// A text of the framework's tables: the server's, or else the local one.
    void Show(int textCode, bool useBundleText);
    void EndCallback() { DisposeObject(); }
    void DisposeObject() override;

private:
    Ref<Label> m_Text;
};

/// Moves its object once by the letterbox's offset, and then takes itself off.
class FixedPosition : public VtObject {
public:
    NAMED_ENUM(kTYPE, None, Top, HalfTop, Bottom, HalfBottom, Left, Right);

    void Describe(Fields& fields) override;
    void UpdatePosition();
    void UpdatePosition(kTYPE type);
    void DisposeObject() override { Destroy(); }

    bool kAUTOMATIC_START = true;
    float m_StartDelay = 0;
    kTYPE m_Type = kTYPE::None;

protected:
    void OnCreate() override;
};

/// Scales its object once by the screen's ratio, and then takes itself off.
class FixedRatio : public VtObject {
public:
    void Describe(Fields& fields) override;
    void CalcRatio();
    void DisposeObject() override { Destroy(); }

    float m_StartDelay = 0;

protected:
    void OnCreate() override;
};

/// What the animation events of a framework object call.
class EndAnimation : public VtObject {
public:
    void Describe(Fields& fields) override;
    void PLAY_RANDOM_CLIP();
    /// The second state of the list.
    void PLAY_DEFAILT_CLIP();
    void END_ANIMATION() { m_Callback(); }
    void END_ANIMATION_INACTIVE() { SetActive(false); }
    void DisposeObject() override { m_Callback.Clear(); }

    Signal<> m_Callback;

protected:
    void OnCreate() override;

private:
    Ref<Animator> m_Animation;
};

}  // namespace Vantreole
