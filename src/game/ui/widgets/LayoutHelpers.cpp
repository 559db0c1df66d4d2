/*
 * Carries a held element under the finger, scrolls tiled backgrounds and switches touches off
 * below an object, in three components that share no state. A press sets a delayed call going;
 * moves count only once that call has fired, and a release cancels it. The tile offset is worked
 * out afresh each frame from the game clock. The touch switch remembers what it turned off in two
 * lists, which the undo reads and then empties.
 */
#include "game/ui/widgets/LayoutHelpers.h"

#include "core/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"

REGISTER_COMPONENT(DraggableUI);
REGISTER_COMPONENT(TileComponent);
REGISTER_COMPONENT(Disable2DRaycast);

namespace {

/// How long a finger rests on an element before it picks it up, in real seconds.
constexpr float kHoldToDrag = 0.3f;

}  // namespace

void DraggableUI::OnPointerDown(const PointerEvent&) {
    // A call still waiting from an earlier press is killed first, so that one hold starts one
    // drag.
    pendingStart.Kill();
    isDown = true;
    timeTouchStarted = Time::Real();
    // Unscaled, so that the hold takes the same 0.3 seconds while game time is slowed or stopped.
    pendingStart = Tweens::DelayedCall(kHoldToDrag, {this, &DraggableUI::StartDragging}).SetUnscaled();
}

void DraggableUI::StartDragging() {
    if (!isDown) return;
    // The element goes to where the finger is now, since the finger may have moved during the
    // hold.
    MoveUnder(Input::Get().PointerPosition());
    IsDraggingStart = true;
    ProjectUtility::Vibrate();
}

void DraggableUI::OnDrag(const PointerEvent& event) {
    if (IsDraggingStart) MoveUnder(event.position);
}

void DraggableUI::OnDragEnd(const PointerEvent&) {
    IsDraggingStart = false;
}

void DraggableUI::OnPointerUp(const PointerEvent&) {
    IsDraggingStart = false;
    isDown = false;
    pendingStart.Kill();
}

void DraggableUI::MoveUnder(Vec2 screenPoint) {
    const SceneObject& canvas = GameRoot::GetMainCanvasTR();
    Object().SetAnchoredPosition(Canvas::ScreenToLocal(canvas, screenPoint));
}

void TileComponent::Describe(Fields& fields) {
    fields.Value("moveSpeed", moveSpeed);
    fields.Value("direction", direction);
}

void TileComponent::OnStart() {
    targetImg = Object().Get<Image>();
    mat = targetImg;
    if (mat) mat->tileOffset = {0, 0};
}

void TileComponent::OnFrame() {
    if (!targetImg) return;
    // A mask draws the image itself here, so the offset goes on the image whatever draws it.
    if (mat.Get() != targetImg.Get()) mat = targetImg;
    // The offset follows from the clock and is not added up frame by frame, so a hitch causes no
    // drift. At 20 seconds and a speed of 0.1, t is 2 and LeftTop_To_RightBottom gives {-2, 2}.
    const float t = static_cast<float>(Time::Scaled()) * moveSpeed;
    switch (direction) {
        case moveDir::LeftTop_To_RightBottom: mat->tileOffset = {-t, t}; break;
        case moveDir::RightTop_To_LeftBottom: mat->tileOffset = {t, t}; break;
        case moveDir::LeftBottom_To_RightTop: mat->tileOffset = {-t, -t}; break;
        case moveDir::RightBottom_To_LeftlTop: mat->tileOffset = {t, -t}; break;
    }
}

void Disable2DRaycast::Describe(Fields& fields) {
    fields.Method("SetRaycastDisable", [this] { SetRaycastDisable(); });
    fields.Method("UndoRaycast", [this] { UndoRaycast(); });
    fields.Method("RemoveComponent", [this] { RemoveComponent(); });
}

void Disable2DRaycast::OnStart() {
    Destroy();
}

bool Disable2DRaycast::Takes(const Image& image) const {
    const SceneObject& object = image.Object();
    // An image that is already off is not taken, so the undo does not switch on what the layout
    // had off.
    if (!image.blocks) return false;
    if (object.Name() == Object().Name() || object.Name() == "Dim" || object.Name() == "Popup") return false;
    if (object.Get<Button>()) return false;
    const SceneObject* parent = object.Parent();
    if (!parent) return true;
    // A control's own picture takes its touches; a picture beside it only decorates.
    const Button* button = parent->Get<Button>();
    const ScrollView* scroll = parent->Get<ScrollView>();
    if (!button && !scroll) return true;
    // With no Image on the Button's own object, this child is what receives the touches, so it is
    // left alone.
    if (button && parent->Get<Image>()) return true;
    return scroll && parent->Get<Image>();
}

// The lists are emptied first and describe the latest run alone, so an undo belongs before the
// next run.
void Disable2DRaycast::SetRaycastDisable() {
    list_FindImg.clear();
    list_FindText.clear();
    for (Image* image : Object().GetAllInChildren<Image>(Search::IncludeInactive)) {
        if (!Takes(*image)) continue;
        image->blocks = false;
        list_FindImg.emplace_back(image);
    }
    for (Label* label : Object().GetAllInChildren<Label>(Search::IncludeInactive)) {
        if (!label->blocks) continue;
        label->blocks = false;
        list_FindText.emplace_back(label);
    }
    const bool any = !list_FindImg.empty() || !list_FindText.empty();
    Log::Info(any ? "Raycast targets switched off" : "No raycast target to switch off");
}

void Disable2DRaycast::UndoRaycast() {
    for (const Ref<Image>& image : list_FindImg) {
        // An image destroyed since the run leaves an empty reference, which is passed over.
        if (image) image->blocks = true;
    }
    for (const Ref<Label>& label : list_FindText) {
        if (label) label->blocks = true;
    }
    list_FindImg.clear();
    list_FindText.clear();
    Log::Info("Raycast targets switched back on");
}

void Disable2DRaycast::RemoveComponent() {
    Log::Info("Component removed");
}
