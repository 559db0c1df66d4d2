/*
 * Small components for framework objects: a pooled text toast, two one-shot corrections for the
 * screen's shape, and a relay for animation events. The corrections start from OnCreate, at once
 * or after a delay, apply the GameManager's figures to their object and then remove themselves
 * through DisposeObject. The toast and the relay are driven by clips instead, which call by name
 * the methods registered in Describe.
 */
#include "game/ui/studio/StudioPieces.h"

#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/story/TextManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/frame/UtilManager.h"

REGISTER_COMPONENT(Vantreole::UIToast);
REGISTER_COMPONENT(Vantreole::FixedPosition);
REGISTER_COMPONENT(Vantreole::FixedRatio);
REGISTER_COMPONENT(Vantreole::EndAnimation);

namespace Vantreole {
namespace {

Routine AfterSeconds(float seconds, Callback<> step) {
    co_await Seconds(seconds);
    step();
}

}  // namespace

void UIToast::Describe(Fields& fields) {
    VtLayer::Describe(fields);
    fields.Link("m_Text", m_Text);
    // The toast's clip must raise this event: it leads to DisposeObject, which pushes the toast
    // back to its pool.
    fields.Method("EndCallback", [this] { EndCallback(); });
}

void UIToast::Show(std::string_view text) {
    VtLayer::Show();
    m_Text->SetText(text);
}

void UIToast::Show(int textCode, bool useBundleText) {
    const TextManager& texts = *TextManager::Instance();
    Show(useBundleText ? texts.GetBundleText(textCode) : texts.GetLocalText(textCode));
}

void UIToast::DisposeObject() {
    PoolManager::Instance()->Push<UIToast>(this);
}

void FixedPosition::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.Value("automatic", kAUTOMATIC_START);
    fields.Value("delay", m_StartDelay);
    fields.Value("type", m_Type);
}

void FixedPosition::OnCreate() {
    // With the automatic start off, the component waits, unmoved, until a caller runs
    // UpdatePosition.
    if (!kAUTOMATIC_START) return;
    if (m_StartDelay != 0) {
        StartRoutine(AfterSeconds(m_StartDelay, {this, [this] { UpdatePosition(); }}));
    } else {
        UpdatePosition();
    }
}

void FixedPosition::UpdatePosition(kTYPE type) {
    m_Type = type;
    UpdatePosition();
}

void FixedPosition::UpdatePosition() {
    const Vec2 fix = GameManager::Instance()->FixPixel;
    Vec2 shift{0, 0};
    // The whole vector is added, both axes at once, so Top and Right share a case. With a FixPixel
    // of (0, 40), HalfTop moves the object by +20 and Bottom by -40. None moves nothing, but the
    // component still goes.
    switch (m_Type) {
        case kTYPE::Top:
        case kTYPE::Right: shift = fix; break;
        case kTYPE::HalfTop: shift = fix * 0.5f; break;
        case kTYPE::Bottom:
        case kTYPE::Left: shift = -fix; break;
        case kTYPE::HalfBottom: shift = -fix * 0.5f; break;
        case kTYPE::None: break;
    }
    // The shift adds to the present position, so a second run would move the object twice;
    // disposing right after prevents that.
    Object().SetLocalPosition(Object().LocalPosition() + shift);
    DisposeObject();
}

void FixedRatio::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.Value("delay", m_StartDelay);
}

void FixedRatio::OnCreate() {
    if (m_StartDelay != 0) {
        StartRoutine(AfterSeconds(m_StartDelay, {this, [this] { CalcRatio(); }}));
    } else {
        CalcRatio();
    }
}

void FixedRatio::CalcRatio() {
    const Vec2 ratio = GameManager::Instance()->Ratio;
    const bool portrait = Screen::Height() >= Screen::Width();
    // This replaces the local scale rather than multiplying it. A square screen counts as portrait
    // and takes ratio.y.
    Object().SetLocalScale(portrait ? ratio.y : ratio.x);
    DisposeObject();
}

void EndAnimation::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.OptionalLink("m_Animation", m_Animation);
    fields.Method("PLAY_RANDOM_CLIP", [this] { PLAY_RANDOM_CLIP(); });
    fields.Method("PLAY_DEFAILT_CLIP", [this] { PLAY_DEFAILT_CLIP(); });
    fields.Method("END_ANIMATION", [this] { END_ANIMATION(); });
    fields.Method("END_ANIMATION_INACTIVE", [this] { END_ANIMATION_INACTIVE(); });
}

void EndAnimation::OnCreate() {
    // A linked animator wins over the object's own. Both may be missing, hence the checks before
    // playing.
    if (!m_Animation) m_Animation = Object().Get<Animator>();
}

void EndAnimation::PLAY_RANDOM_CLIP() {
    if (m_Animation) UtilManager::PlayRandomAnimation(*m_Animation);
}

void EndAnimation::PLAY_DEFAILT_CLIP() {
    if (m_Animation) UtilManager::PlayAnimation(*m_Animation, 1);
}

}  // namespace Vantreole
