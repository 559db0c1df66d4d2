/*
 * Lets a UI change what lies around it while it is shown. A full-screen page switches off the
 * restaurant's camera and holds the billboards, a HUD-animating UI slides HUD parts and raises a
 * top bar, and the event dim moves its canvas into the restaurant's layer. They hook into the
 * show, hide and activate steps of UIBase, so each override has to keep calling the base.
 */
#include "game/ui/framework/PageBases.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Canvas.h"
#include "game/ads/Billboards.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(Morvasta::FullScreenUI);
REGISTER_COMPONENT(Morvasta::HUDAniBase);
REGISTER_COMPONENT(Morvasta::PageEventDim);

namespace Morvasta {
namespace {

constexpr std::string_view kFirstTutorial = "1";

void SetSceneDrawn(bool drawn) {
    const InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get();
    if (!mode) return;
    if (Camera* camera = mode->MainCamera()) camera->SetEnabled(drawn);
}

/// The billboards behind a full-screen page hold still, when they show ads at all.
void HoldBillboards(bool held) {
    if (MvAnzuController::UseAnzuAd()) Kits::Get().ads->PauseBillboards(held);
}

bool InFirstTutorial() {
    return GameRoot::TutorialSystem().IsActive(std::string(kFirstTutorial), true);
}

}  // namespace

// With an animator this runs on entering Idle, after the opening clip, so the restaurant stays
// visible behind the page while it opens.
void FullScreenUI::OnShowAfter() {
    UIBase::OnShowAfter();
    SetSceneDrawn(false);
    HoldBillboards(true);
}

void FullScreenUI::Hide() {
    // The camera goes back on before the base call, since that starts the closing clip and the
    // restaurant has to be there behind it.
    SetSceneDrawn(true);
    HoldBillboards(false);
    UIBase::Hide();
}

void HUDAniBase::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Value("ani-type", anitype);
    fields.Value("top-type", toptype);
    fields.Value("show-ui-ani", showUIAni);
}

void HUDAniBase::Show() {
    // Read before the base call. Without this test a repeated Show would save the HUD state that
    // this UI itself had set as the one to go back to.
    const bool wasShown = IsShown();
    UIBase::Show();
    if (wasShown || InFirstTutorial()) return;
    UISystem& ui = GameRoot::UISystem();
    if (ui.GetOpenPopupCount() < 1) {
        ui.ScreenAction(showUIAni, anitype);
        ui.ScreenTopOn(true, toptype);
        return;
    }
    originAniEnalbe = ui.IsScreenAction(anitype);
    originTopEnalbe = ui.IsScreenTopOn(anitype);
    // With showUIAni false and a found state of true, the parts are switched to false here and
    // Hide switches them back to true. A found state of false is left alone both times.
    if (originAniEnalbe != showUIAni) ui.ScreenAction(showUIAni, anitype);
    if (!originTopEnalbe) ui.ScreenTopOn(true, toptype);
}

void HUDAniBase::Hide() {
    UIBase::Hide();
    UISystem& ui = GameRoot::UISystem();
    if (InFirstTutorial() || ui.GetOpenPopupCount() < 1) return;
    if (originAniEnalbe != showUIAni) ui.ScreenAction(originAniEnalbe, anitype);
    if (!originTopEnalbe) ui.ScreenTopOn(false, toptype);
}

void PageEventDim::OnActivate() {
    UIBase::OnActivate();
    // The UI system sorts it as a page in this same frame; it goes under the restaurant's own canvas after that.
    Timers::EndOfFrame({WhileActive(), [this] {
                            Canvas* canvas = GetCanvas();
                            if (!canvas) return;
                            canvas->SetOverrideSorting(true);
                            canvas->SetSortingLayerName("InGame");
                            canvas->SetSortingOrder(0);
                        }});
}

}  // namespace Morvasta
