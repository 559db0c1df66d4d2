/*
 * Finds the critic in the current restaurant at start and dims the screen but for a window over
 * it. Each frame then places the window anew, first along a timed zoom and afterwards at the final
 * scale, and so keeps the tap area in step with what is seen. A press followed by a release inside
 * that area puts the mask out and hands the tap to the critic.
 */
#include "game/guests/ui/CriticMask.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/tutorial/TutorialFrame.h"

REGISTER_COMPONENT(CriticMask);

namespace {

constexpr float kZoomSeconds = 0.6f;

// Fast at first, then settling: at t = 0.5 it gives 0.9375, so a zoom from 3 to 1.6 already stands
// at about 1.69.
float OutQuart(float t) {
    return 1 - std::pow(1 - t, 4.0f);
}

}  // namespace

void CriticMask::Describe(Fields& fields) {
    fields.Link("maskTrans", maskTrans);
    fields.Link("clickobj", clickobj);
    fields.Link("blocker", blocker);
    fields.Value("zoomOutSize", zoomOutSize);
    fields.Value("zoomInSize", zoomInSize);
}

void CriticMask::OnStart() {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    ICustomer* critic = restaurant ? restaurant->GetCriticCustomer() : nullptr;
    if (!critic) {
        maskTrans->SetActive(false);
        clickobj->SetActive(false);
        blocker->SetActive(false);
        return;
    }
    target = critic->Object();
    target->SetActive(true);
    if (!target->Get<BoxCollider>()) return;
    zooming = true;
    zoomTime = 0;
    Place(zoomOutSize);
}

// When either rectangle can't be had, the last placement and tap area stay as they were.
void CriticMask::Place(float zoom) {
    if (!target) return;
    const std::optional<Rect> frame = TutorialFrame::ScreenFrame(*target, zoom);
    const std::optional<Rect> viewport = TutorialFrame::Viewport(*target, zoom);
    if (!frame || !viewport) return;
    TutorialFrame::Fit(*maskTrans, *viewport);
    TutorialFrame::Fit(*clickobj, *viewport);
    TutorialFrame::PlacePaw(*clickobj, *viewport);
    maskTrans->SetActive(true);
    clickobj->SetActive(true);
    ClickAble = *frame;
}

// Placing comes before the tap check because Place turns the mask on again; the other way round it
// would undo Click's hiding.
void CriticMask::OnFrame() {
    if (!target || !maskTrans->IsActive()) return;
    if (zooming) {
        zoomTime += Time::UnscaledDelta();
        const float t = std::min(zoomTime / kZoomSeconds, 1.0f);
        Place(zoomOutSize + (zoomInSize - zoomOutSize) * OutQuart(t));
        if (t >= 1) zooming = false;
    } else {
        // The window stays on the critic should the camera still be settling.
        Place(zoomInSize);
    }
    const Input& input = Input::Get();
    // A release counts only after a press seen here, so a finger already down when the mask came
    // up does not tap the critic.
    if (input.PointerPressed()) isClicked = true;
    if (isClicked && input.PointerReleased() && TutorialFrame::Contains(ClickAble, input.PointerPosition())) Click();
}

void CriticMask::Click() {
    maskTrans->SetActive(false);
    clickobj->SetActive(false);
    if (!target) return;
    if (auto* relay = target->Get<ClickCallback>()) relay->TutorialClick();
}
