/*
 * Small components for a facility's looks: particles, the launch animation, greying, a snapshot
 * laid over the facility, product pictures and the money text. They mostly act when called.
 * OutlineObject also depends on order: its picture exists only after OnStart, so calls before then
 * just record the state that OnStart applies.
 */
#include "game/restaurant/scene/FacilityEffects.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Label.h"
#include "game/data/Materials.h"
#include "game/frame/GameRoot.h"

REGISTER_COMPONENT(PlayParticles);
REGISTER_COMPONENT(LaunchingPad);
REGISTER_COMPONENT(OutlineObject);
REGISTER_COMPONENT(FacilityEndClawTrans);
REGISTER_COMPONENT(ReceiveAniEvent_Facility);
REGISTER_COMPONENT(TextEffect_StoreMoney);

namespace {

constexpr char kGreyFacility[] = "GrayScaleFacility";
constexpr char kPointEffect[] = "Component_GetPointEffect";

// A missing material counts as grey, so a disabled facility still looks disabled without it.
bool GreyMaterial() {
    const Material* grey = Materials::GetMaterial(kGreyFacility);
    return !grey || grey->grey;
}

}  // namespace

void PlayParticles::Describe(Fields& fields) {
    fields.Links("particles", particles);
    fields.Method("Play", [this] { Play(); });
}

void PlayParticles::Play() {
    for (const Ref<ParticleEmitter>& emitter : particles) {
        if (emitter) emitter->Play();
    }
}

void LaunchingPad::Describe(Fields& fields) {
    fields.OptionalLink("addSlotBtnTrans", addSlotBtnTrans);
    fields.OptionalLink("ani", ani);
    fields.Value("delayTime", delayTime);
    fields.Value("floor", floor);
    fields.Value("slotIdx", slotIdx);
    fields.Links("targetSRs", targetSRs);
}

void LaunchingPad::OnCreate() {
    Object().SetActive(false);
    // The first renderer speaks for all: SetEnable(true) gives its original value to every one in
    // the list.
    if (!targetSRs.empty() && targetSRs.front()) originGrey = targetSRs.front()->grey;
}

void LaunchingPad::Shot(Callback<> moveCallback) {
    MoveCallback = std::move(moveCallback);
    if (ani) {
        const auto states = ani->StateNames();
        if (!states.empty()) ani->PlayFromStart(states.front());
    }
    // The callback waits for delayTime, not for the animation's end, so it also comes when there
    // is no animator.
    Timers::After(delayTime, {this, [this] { MoveCallback.CallOnce(); }});
}

void LaunchingPad::SetEnable(bool value) {
    const bool grey = value ? originGrey : GreyMaterial();
    for (const Ref<SpriteRenderer>& renderer : targetSRs) {
        if (renderer) renderer->grey = grey;
    }
}

void OutlineObject::Describe(Fields& fields) {
    fields.Link("sRenderer", sRenderer);
    fields.Link("target", target);
    fields.Value("snapCamSize", snapCamSize);
}

void OutlineObject::OnCreate() {
    defaultGrey = sRenderer->grey;
}

void OutlineObject::OnStart() {
    const Ref<SnapshotCamera> snapshots = GameRoot::SnapshotCam();
    if (!snapshots || !target) return;
    snapshots->SetCameraSize(snapCamSize);
    Object().SetPosition(target->Position());
    sRenderer->sprite = snapshots->TakeObjectSnapshot(*target, kSnapshotPixels, kSnapshotPixels, target->WorldScale());
    // The picture covers what the snapshot camera saw, so that it lies exactly over the facility.
    const float cells = 2 * snapCamSize;
    // snapCamSize is half the side of the view: 3 covers 6 cells, so the picture's kSnapshotPixels
    // are scaled to span 6 * kPixelsPerCell.
    sRenderer->Object().SetLocalScale(cells * kPixelsPerCell / kSnapshotPixels);
    create = true;
    sRenderer->Object().SetActive(!enable);
}

void OutlineObject::Enable(bool value) {
    sRenderer->grey = value ? defaultGrey : GreyMaterial();
    // The target is only ever switched on here; disabling leaves it as it is and shows the
    // picture.
    if (value && target) target->SetActive(true);
    enable = value;
    sRenderer->Object().SetActive(!value && create);
}

void OutlineObject::SwitchOn(bool value) {
    // Ignored while enabled, so that the picture can't come up over a working facility.
    if (!enable) sRenderer->Object().SetActive(value && create);
}

void OutlineObject::OnDestroy() {
    // Only a sprite that came from a snapshot is let go; without one, the renderer keeps what it
    // had.
    if (create && sRenderer) sRenderer->sprite = {};
}

void FacilityEndClawTrans::Describe(Fields& fields) {
    fields.Link("toy_end", toy_end);
    fields.Link("toy_bunch", toy_bunch);
    fields.OptionalLink("ClawUITrans", ClawUITrans);
    fields.OptionalLink("effect", effect);
}

void FacilityEndClawTrans::SetProductImg(const Sprite& endImg, const Sprite& bunchImg) {
    // Both renderers must be linked by now, as neither is tested.
    toy_end->sprite = endImg;
    toy_bunch->sprite = bunchImg;
}

void FacilityEndClawTrans::PlayEffect() {
    if (effect) effect->Play();
}

void ReceiveAniEvent_Facility::Describe(Fields& fields) {
    // The event is reached by the name OnChange although it raises OnEvent, so the text must keep
    // matching whatever calls it.
    fields.Method("OnChange", [this] { OnEvent(); });
}

void TextEffect_StoreMoney::Describe(Fields& fields) {
    fields.OptionalLink("ani", ani);
    fields.Link("originMoney", originMoney);
    fields.Link("addMoney", addMoney);
}

void TextEffect_StoreMoney::Set(std::string_view origin, std::string_view additive) {
    // Both texts are set before the animation restarts, so a call during an earlier run starts
    // over with the new amounts.
    originMoney->SetText(origin);
    addMoney->SetText(additive);
    if (ani) ani->PlayFromStart(kPointEffect);
}
