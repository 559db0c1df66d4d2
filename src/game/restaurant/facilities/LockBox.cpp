/*
 * Builds and plays the parcel that hides a slot, desk or cat until it is opened. Load instantiates
 * it, fills in missing links, reskins it and hands it over hidden; the receiver then calls Show
 * and later Open. Open starts the animation and leaves a routine to hide the box when it ends.
 * FadeInOpenedParts works apart from the box, on the parts revealed.
 */
#include "game/restaurant/facilities/LockBox.h"

#include "core/Text.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/frame/GameRoot.h"

REGISTER_COMPONENT(LockBox);

namespace {

constexpr std::string_view kOpenState = "Open";
constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr float kFadeInSeconds = 1;

std::string WithoutCloneSuffix(std::string name) {
    // Instantiated sprites may carry this suffix, which the atlas lookup must not see:
    // "Lid(Clone)" becomes "Lid".
    if (const auto at = name.find(kCloneSuffix); at != std::string::npos) name.erase(at, kCloneSuffix.size());
    return name;
}

}  // namespace

void LockBox::Load(Owner owner, SceneObject& parent, Callback<LockBox&> ready, const Atlas& atlas,
                   std::string address) {
    Catalogue::Instantiate(owner, std::move(address), &parent).Then([ready, atlas](SceneObject& made) {
        made.SetName(std::string(kAddress));
        LockBox& box = made.GetOrAdd<LockBox>();
        // Links already set on the box are kept; the lookups only fill the gaps.
        if (!box.BoxAni) box.BoxAni = made.Get<Animator>();
        if (!box.BoxArrow) box.BoxArrow = made.FindDescendant("Arrow");
        box.Reskin(atlas);
        made.SetActive(false);
        ready(box);
    });
}

void LockBox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.OptionalLink("BoxAni", BoxAni);
    fields.OptionalLink("BoxArrow", BoxArrow);
}

void LockBox::Reskin(const Atlas& atlas) {
    for (SpriteRenderer* renderer : Object().GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (!renderer->sprite.Name().empty()) renderer->sprite = atlas(WithoutCloneSuffix(renderer->sprite.Name()));
    }
}

void LockBox::SetArrow(bool shown) {
    if (BoxArrow) BoxArrow->SetActive(shown);
}

void LockBox::Show() {
    Object().SetActive(true);
}

void LockBox::Hide() {
    Object().SetActive(false);
}

void LockBox::Open() {
    if (BoxAni) BoxAni->Play(kOpenState, 0);
    SetArrow(false);
    // The routine runs on GameRoot and holds only a Ref, so it tests the box again after each wait
    // in case it has been destroyed.
    GameRoot::StartRoutine(HideWhenOpened(this));
}

bool LockBox::IsOpening() const {
    return BoxAni && BoxAni->IsInState(kOpenState, 0);
}

Routine LockBox::HideWhenOpened(Ref<LockBox> box) {
    // Play may not show in the animator's state until the frame has been processed. Without this
    // wait IsOpening could be false at once and the box would vanish unopened.
    co_await EndOfFrame();
    while (box && box->IsOpening()) co_await NextFrame();
    if (box) box->Hide();
}

void FadeInOpenedParts(const std::vector<Ref<SceneObject>>& parts) {
    for (const Ref<SceneObject>& part : parts) {
        if (!part) continue;
        if (SpriteRenderer* renderer = part->Get<SpriteRenderer>()) {
            // Alpha goes to 0 before activation, so the part does not flash at full strength
            // first.
            renderer->color.a = 0;
            part->SetActive(true);
            Tweens::Fade(*part, 1, kFadeInSeconds);
        } else {
            part->SetActive(true);
        }
    }
}
