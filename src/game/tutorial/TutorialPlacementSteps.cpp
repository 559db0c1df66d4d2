/*
 * Steps that point at objects, place talk and toasts beside them, or move and switch them. Most
 * look their target up when they start, act on it once and call Done in the same call; the zoom,
 * the lifted target, the talk and the waiting gesture stay open and finish later from a routine or
 * from OnFrame. Where a step cannot do without its target, it ends early so that the map's queue
 * goes on. Positions are converted between the restaurant's world, the screen and the canvas, so
 * each calculation depends on which space its target lives in.
 */
#include "game/tutorial/TutorialPlacementSteps.h"

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/tutorial/TutorialFrame.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"

REGISTER_COMPONENT(TutorialEntityEventClickWait);
REGISTER_COMPONENT(TutorialEntityFocusZoom);
REGISTER_COMPONENT(TutorialEntityEventFocusZoom);
REGISTER_COMPONENT(TutorialEnityForceFrontUI);
REGISTER_COMPONENT(TutorialEntityConversationPosition);
REGISTER_COMPONENT(TutorialEntitySetMessage);
REGISTER_COMPONENT(TutorialEntityWorldPosition);
REGISTER_COMPONENT(TutorialEntityPositionSetTarget);
REGISTER_COMPONENT(TutorialEntityMovePosition);
REGISTER_COMPONENT(TutorialEntityObjActive);
REGISTER_COMPONENT(TutorialEntityAni);
REGISTER_COMPONENT(TutorialEntityLockFree);

namespace {

/// How far above its target the toast of an event click stands.
constexpr float kToastAboveTarget = 140;
/// The dim behind a lifted target, and what is left of it once the target is done with.
constexpr float kFrontDimAlpha = 150.0f / 255;
constexpr float kFrontDimDoneAlpha = 1.0f / 255;

// The fallback counts only for the ident None. A real ident that finds nothing gives null even
// when a fallback is linked, and callers that pass an empty fallback get null for None.
SceneObject* Resolve(TutorialIdent id, int targetIdx, const Ref<SceneObject>& fallback) {
    if (id == TutorialIdent::None) return fallback.Get();
    return GameRoot::TutorialSystem().ResolveTarget(id, targetIdx);
}

/// Where a point of the restaurant shows, in parts of the screen's width and height.
std::optional<Vec2> RestaurantViewport(Vec2 world) {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const Camera* camera = restaurant ? restaurant->MainCamera() : nullptr;
    if (!camera) return std::nullopt;
    // Dividing by the screen size makes the result independent of resolution: x = 270 on a screen
    // 1080 wide becomes 0.25.
    return camera->WorldToScreenPoint(world) /
           Vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

// Pointing

void TutorialEntityEventClickWait::Describe(Fields& fields) {
    TutorialEntityClickWait::Describe(fields);
    fields.OptionalLink("toastRect", toastRect);
    fields.Link("toast", toast);
    fields.OptionalLink("upTail", upTail);
    fields.OptionalLink("downTail", downTail);
}

void TutorialEntityEventClickWait::StartEntity() {
    TutorialEntityClickWait::StartEntity();
    // The base step may already have completed in its own StartEntity, and a screen rectangle is
    // taken only for a target on a canvas. In these cases the toast is not placed, and the base
    // step carries on as it is.
    if (Complete || !target || !target->GetInParents<Canvas>() || !toast->Parent()) return;
    // The toast stands above the target with its tail pointing down at it.
    const Rect frame = Canvas::ScreenRect(*target);
    const Vec2 top = Canvas::ScreenToLocal(*toast->Parent(), {(frame.min.x + frame.max.x) / 2, frame.max.y});
    // The negative pivot lies below the toast's lower edge and leaves a gap that grows with its
    // height. With the target's top at 200 the pivot goes to 340, and a toast 200 high has its
    // lower edge at 350.
    toast->SetPivot({0.5f, -0.05f});
    toast->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Only the target's height is used; x stays 0, so the toast keeps to the middle of its parent.
    toast->SetAnchoredPosition({0, top.y + kToastAboveTarget});
    toast->SetActive(true);
    if (upTail) upTail->SetActive(false);
    if (downTail) downTail->SetActive(true);
}

void TutorialEntityFocusZoom::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Link("maskTrans", maskTrans);
    fields.Value("ident", id);
    fields.Value("targetIdx", targetIdx);
    fields.Value("zoomOutSize", zoomOutSize);
    fields.Value("zoomInSize", zoomInSize);
    fields.Value("zoomEaseType", zoomEaseType);
    fields.Value("zoomedTime", zoomedTime);
}

void TutorialEntityFocusZoom::StartEntity() {
    TutorialEntity::StartEntity();
    // The mask stays off until Apply has a place for the hole, so a target without one never shows
    // a mask in the wrong spot.
    maskTrans->SetActive(false);
    target = Resolve(id, targetIdx, {});
    if (!target) return Done();
    target->SetActive(true);
    // What has no place on the screen gets no hole, and the step still takes its time.
    const bool fits = TutorialFrame::Viewport(*target, zoomOutSize).has_value();
    if (fits) Apply(zoomOutSize);
    StartRoutine(Zoom(fits));
}

// The target's place is read again on every call, so the hole follows a target that moves during
// the zoom. If the target disappears, the mask keeps its last fit.
void TutorialEntityFocusZoom::Apply(float zoom) {
    const std::optional<Rect> viewport = target ? TutorialFrame::Viewport(*target, zoom) : std::nullopt;
    if (!viewport) return;
    maskTrans->SetActive(true);
    TutorialFrame::Fit(*maskTrans, *viewport);
}

Routine TutorialEntityFocusZoom::Zoom(bool fits) {
    for (float elapsed = 0; elapsed < kZoomSeconds; elapsed += Time::Delta()) {
        // The eased share runs from the outer size to the inner one: from 3 to 1, a share of 0.5
        // gives 3 + (1 - 3) * 0.5 = 2.
        if (fits) Apply(zoomOutSize + (zoomInSize - zoomOutSize) * Evaluate(zoomEaseType, elapsed / kZoomSeconds));
        co_await NextFrame();
    }
    // The loop ends before it draws the full share, so the exact final size is set here.
    if (fits) Apply(zoomInSize);
    if (zoomedTime > 0) co_await Seconds(zoomedTime);
    Done();
}

void TutorialEnityForceFrontUI::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Link("dim", dim);
    fields.Value("ident", id);
    fields.Value("targetIdx", targetIdx);
    fields.OptionalLink("target", target);
}

void TutorialEnityForceFrontUI::StartEntity() {
    TutorialEntity::StartEntity();
    dim->color = {0, 0, 0, kFrontDimAlpha};
    SceneObject* lifted = Resolve(id, targetIdx, target);
    if (!lifted) return GiveUp("its target is not there");
    // The checker must sit on the lifted object itself, as its children are not searched. Both
    // ways of giving up come before originParent is set, so PutBack then has nothing to undo.
    checker = lifted->Get<TutorialFinishChecker>();
    if (!checker) return GiveUp("its target has no finish checker");
    target = lifted;
    originParent = lifted->Parent();
    // The target becomes a child of the step so that it belongs to the step's own screen, and
    // KeepWorld stops it from jumping as its parent changes.
    lifted->SetParent(&Object(), Placement::KeepWorld);
}

void TutorialEnityForceFrontUI::OnFrame() {
    if (Complete || !checker || !checker->IsFinish()) return;
    // The target has to be back before Done, because the map destroys a completed step together
    // with its children.
    PutBack();
    dim->color.a = kFrontDimDoneAlpha;
    Done();
}

// The parent test makes a second call harmless: after OnFrame has put the target back, the call
// from OnDestroy does nothing. It also leaves alone a target that has since been moved elsewhere.
void TutorialEnityForceFrontUI::PutBack() {
    if (target && originParent && target->Parent() == &Object()) {
        target->SetParent(originParent.Get(), Placement::KeepWorld);
    }
}

void TutorialEnityForceFrontUI::OnDestroy() {
    // A map that is skipped or dropped must not take the lifted target down with it.
    PutBack();
    TutorialEntity::OnDestroy();
}

// Talk and placement

void TutorialEntityConversationPosition::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("positionId", positionId);
    fields.Value("IsAutoNext", isAutoNext);
    fields.Value("Padding", Padding);
    fields.OptionalLink("balloon", balloon);
    fields.Value("balloonDir", balloonDir);
    // Some keys differ from their members: bTextAni fills ani, conversationTime fills duration and
    // TextKey fills descKey. Templates are read by the key, so renaming a member must not change
    // it.
    fields.Value("bTextAni", ani);
    fields.Value("bXFix", bXFix);
    fields.Value("conversationTime", duration);
    fields.OptionalLink("title", title);
    fields.Link("context", context);
    fields.Value("TitleKey", titleKey);
    fields.Value("TextKey", descKey);
}

void TutorialEntityConversationPosition::StartEntity() {
    TutorialEntityConversation::StartEntity();
    if (!balloon) return;
    balloon->SetDir(balloonDir);
    balloon->Object().SetLocalPosition({0, 0});
    // Hidden until it stands beside its target, once the target has been laid out.
    balloon->Object().SetActive(false);
    StartRoutine(PlaceBalloon());
}

Routine TutorialEntityConversationPosition::PlaceBalloon() {
    co_await EndOfFrame();
    SceneObject& shown = balloon->Object();
    SceneObject* at = GameRoot::TutorialSystem().ResolveTarget(positionId);
    // A dynamic target stands in the restaurant's world, so its position is converted to the UI
    // and Padding is not applied. Other targets must lie on a canvas and are placed in the main
    // canvas's own coordinates.
    if (at && TutorialSystem::IsDynamaicTarget(positionId)) {
        if (Object().Parent() && Object().Parent()->Get<Canvas>()) {
            shown.SetPosition(Morvasta::MvUtility::worldToUISpace(at->Position()));
        }
    } else if (at && at->GetInParents<Canvas>()) {
        const SceneObject& canvas = GameRoot::GetMainCanvasTR();
        Vec2 local = canvas.ToLocal(at->Position());
        // bXFix keeps the balloon's own x, but Padding is still added to both axes. A target at
        // (300, -200) with a balloon at x = 0 and a padding of (0, 80) gives (0, -120).
        if (bXFix) local.x = canvas.ToLocal(shown.Position()).x;
        shown.SetPosition(canvas.ToWorld(local + Padding));
    }
    // The balloon is shown even when no target was found; it then stays at the local origin that
    // StartEntity gave it.
    shown.SetActive(true);
}

void TutorialEntityConversationPosition::OnFrame() {
    if (!waiting || Complete) return;
    // In auto mode isNext alone ends the step and taps are ignored. Otherwise it takes a release
    // while isNext is set, so an early tap cannot close a text that has not been shown in full.
    if (isAutoNext) {
        if (isNext) Finish();
        return;
    }
    if (!Input::Get().PointerReleased()) return;
    if (isNext) return Finish();
    // The first tap shows the whole text, typed or not, and arms the step.
    ShowAll();
}

void TutorialEntityConversationPosition::Finish() {
    isNext = false;
    // Done switches off only what is in activeList, so the balloon is hidden separately.
    if (balloon) balloon->Object().SetActive(false);
    Done();
}

// x is in the restaurant's world units, not in canvas units. The outer limit is tested first
// because -2.5 is below both limits: it gives downTailLeft2, -1.2 gives downTailLeft1, and exactly
// 0.9 still gives the middle tail.
TutorialEntitySetMessage::Tail TutorialEntitySetMessage::TailFor(float x) {
    // The toast stays in the middle; the tail leans towards a target off to one side.
    if (x < -1.9f) return Tail::downTailLeft2;
    if (x < -0.9f) return Tail::downTailLeft1;
    if (x > 1.9f) return Tail::downTailRight2;
    if (x > 0.9f) return Tail::downTailRight1;
    return Tail::downTail;
}

void TutorialEntitySetMessage::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("ident", id);
    fields.Value("targetIdx", targetIdx);
    fields.Link("toast", toast);
    fields.OptionalLink("toastTitle", toastTitle);
    fields.OptionalLink("toastDesc", toastDesc);
    fields.Value("titleKey", titleKey);
    fields.Value("descKey", descKey);
    fields.OptionalLink("upTail", upTail);
    fields.Links("tails", tails);
    fields.Value("CheckReactPosition", CheckReactPosition);
}

void TutorialEntitySetMessage::StartEntity() {
    TutorialEntity::StartEntity();
    if (toastTitle) toastTitle->SetText(Morvasta::LocalizeExtention::GetString(titleKey));
    if (toastDesc) toastDesc->SetText(Morvasta::LocalizeExtention::GetString(descKey));
    SceneObject* at = Resolve(id, targetIdx, {});
    if (!at) return GiveUp("its target is not there");
    const Vec2 world = at->Position();
    const std::optional<Vec2> viewport = RestaurantViewport(world);
    if (!viewport) return GiveUp("the restaurant's camera is not there");
    const Vec2 canvas = GameRoot::GetMainCanvasTR().Size();
    // The canvas is measured from its middle here: on a canvas 1080 wide, a share of 0.25 becomes
    // 270 - 540 = -270, and 0.5 becomes 0.
    float x = viewport->x * canvas.x - canvas.x / 2;
    if (CheckReactPosition) {
        if (upTail) upTail->SetActive(false);
        for (const Ref<SceneObject>& tail : tails) {
            if (tail) tail->SetActive(false);
        }
        // The tails must be linked in the order of the Tail enum; a place that is empty or not
        // linked shows no tail at all.
        const auto index = static_cast<std::size_t>(TailFor(world.x));
        if (index < tails.size() && tails[index]) tails[index]->SetActive(true);
        x = 0;
    }
    toast->SetAnchoredPosition({x, viewport->y * canvas.y - canvas.y / 2});
    // The step does not wait for a tap. Done hides what is in activeList, so a toast that is to
    // stay on screen must not be listed there.
    Done();
}

void TutorialEntityWorldPosition::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("ident", id);
}

void TutorialEntityWorldPosition::StartEntity() {
    TutorialEntity::StartEntity();
    const TutorialRegister* reg = GameRoot::TutorialSystem().GetRegister(id);
    SceneObject* at = reg ? reg->Target.Get() : nullptr;
    SceneObject* moved = activeList.empty() ? nullptr : activeList.front().Get();
    if (at && moved && Object().Parent() && Object().Parent()->Get<Canvas>()) {
        moved->SetPosition(Morvasta::MvUtility::worldToUISpace(at->Position()));
    }
    Done();
}

void TutorialEntityPositionSetTarget::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("tutorialIdent", tutorialIdent);
    fields.Link("target", target);
}

void TutorialEntityPositionSetTarget::StartEntity() {
    TutorialEntity::StartEntity();
    const TutorialRegister* reg = GameRoot::TutorialSystem().GetRegister(tutorialIdent);
    const SceneObject* from = reg ? reg->Target.Get() : nullptr;
    if (!from) return GiveUp("its target is not there");
    // Both values are relative to the parent and the anchors, so the target covers the same area
    // only if its parent, anchors and pivot match those of the source.
    target->SetSizeDelta(from->SizeDelta());
    target->SetAnchoredPosition(from->AnchoredPosition());
    Done();
}

void TutorialEntityMovePosition::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Link("obj", obj);
    fields.Value("start", start);
    fields.Value("end", end);
    fields.Value("maskRect", maskRect);
    fields.OptionalLink("touchLock", touchLock);
    fields.Value("waitAction", waitAction);
    fields.Value("loop", loop);
    fields.Value("duration", duration);
    fields.Value("replayDelay", replayDelay);
    fields.Value("loopType", loopType);
    fields.Value("limitMaskRange", limitMaskRange);
}

void TutorialEntityMovePosition::StartEntity() {
    TutorialEntity::StartEntity();
    // Only the start has to be registered. Without an end the hand simply stands at the start.
    if (!GameRoot::TutorialSystem().GetRegister(start)) return GiveUp("the gesture's start is not there");
    deltaTime = 0;
    isEndAction = false;
    PlayMove();
    if (!waitAction) return Done();
    waiting = true;
}

// playingTween means that the hand is on show, even when it stands still and no tween runs. A
// running tween repeats until StopMove kills it through kTweenId.
void TutorialEntityMovePosition::PlayMove() {
    const TutorialRegister* from = GameRoot::TutorialSystem().GetRegister(start);
    const TutorialRegister* to = GameRoot::TutorialSystem().GetRegister(end);
    if (!from || !from->Target) return;
    playingTween = true;
    obj->SetPosition(from->Target->Position());
    obj->SetActive(true);
    if (loop && to && to->Target) {
        Tweens::Move(obj, to->Target->Position(), duration).SetLoops(-1, loopType).SetId(kTweenId);
    }
}

void TutorialEntityMovePosition::StopMove() {
    playingTween = false;
    Tweens::Kill(kTweenId);
    obj->SetActive(false);
}

bool TutorialEntityMovePosition::InMaskArea(Vec2 point) const {
    const TutorialRegister* reg = GameRoot::TutorialSystem().GetRegister(maskRect);
    SceneObject* area = reg ? reg->Target.Get() : nullptr;
    // An area that is missing or not on a canvas contains no point, so with limitMaskRange on the
    // touch lock then covers everything.
    if (!area || !area->GetInParents<Canvas>()) return false;
    return TutorialFrame::Contains(Canvas::ScreenRect(*area), point);
}

void TutorialEntityMovePosition::OnFrame() {
    if (!waiting || Complete) return;
    const Input& input = Input::Get();
    // The delay counts only while the hand is hidden. With a replayDelay of 3, a press hides the
    // hand and it returns about 3 seconds later; further presses in between do not restart the
    // count.
    if (!playingTween) {
        deltaTime += Time::Delta();
        if (deltaTime >= replayDelay) {
            PlayMove();
            deltaTime = 0;
        }
    }
    if (input.PointerPressed() && playingTween) StopMove();
    if (limitMaskRange && touchLock) touchLock->SetActive(!InMaskArea(input.PointerPosition()));
    // This is checked last, so a hand brought back earlier in the same frame is hidden again
    // before the step completes.
    if (isEndAction) {
        StopMove();
        waiting = false;
        Done();
    }
}

void TutorialEntityObjActive::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("ident", id);
    fields.Value("targetIdx", targetIdx);
    // "active" is every object's own switch in a template.
    fields.Value("targetActive", active);
    fields.OptionalLink("target", target);
}

void TutorialEntityObjActive::StartEntity() {
    TutorialEntity::StartEntity();
    SceneObject* shown = Resolve(id, targetIdx, target);
    if (!shown) return GiveUp("its target is not there");
    // The switch outlasts the step, as Done does not restore the object's earlier state.
    if (shown->IsActive() != active) shown->SetActive(active);
    Done();
}

void TutorialEntityAni::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("ident", id);
    fields.Value("targetIdx", targetIdx);
    fields.Value("aniName", aniName);
    fields.OptionalLink("target", target);
}

void TutorialEntityAni::StartEntity() {
    TutorialEntity::StartEntity();
    SceneObject* played = Resolve(id, targetIdx, target);
    if (!played) return GiveUp("its target is not there");
    // The step starts the state without waiting for it to play through, and a target without an
    // animator is passed over without an error.
    if (auto* animator = played->Get<Animator>()) animator->Play(aniName);
    Done();
}

void TutorialEntityLockFree::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("on", on);
    fields.Link("Lock", Lock);
}

void TutorialEntityLockFree::StartEntity() {
    TutorialEntity::StartEntity();
    // The lock keeps this state after the step, so a step that turns it on needs a later one that
    // turns it off.
    Lock->SetActive(on);
    Done();
}
