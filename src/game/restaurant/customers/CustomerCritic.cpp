// The invited critic's stay once it has been served: the spotlight falls on it, a tap brings its verdict, and it
// leaves when the verdict closes.

#include "engine/assets/Catalogue.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/data/SoundPlayer.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/restaurant/customers/Customer.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

constexpr const char* kTapTag = "Staff";

PanAndZoom* RestaurantCamera() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    return restaurant ? restaurant->IngameCamera() : nullptr;
}

}  // namespace

// Arms the tap at once but shows the spotlight only when its load is done. Both hang on
// `criticWatch`, which `EndCriticVisit` clears at the end of the stay.
void Customer::StartCriticFarewell() {
    auto& box = Object().GetOrAdd<BoxCollider>();
    box.offset = {0, 0.5f};
    box.size = {1, 1.2f};
    box.SetEnabled(true);
    auto& relay = Object().GetOrAdd<ClickCallback>();
    relay.SetEnabled(true);
    relay.targetTagName = kTapTag;
    // `GetOrAdd` may hand back the relay of an earlier farewell, so its handlers go first;
    // otherwise one tap would call `OnCriticTapped` twice.
    relay.OnCallback.Clear();
    relay.OnCallback.Add(criticWatch, [this](Vec2) { OnCriticTapped(); });
    Catalogue::Instantiate(criticWatch, "CriticMask", GameRoot::UISystem().UIRootT.Get())
        .Then([this](SceneObject& overlay) {
            mask = overlay;
            if (PanAndZoom* camera = RestaurantCamera()) camera->ignoreUI = false;
            if (auto* toast = GameRoot::UISystem().GetUI<PopupToastCritic>()) toast->SetTriggerHide();
        });
}

void Customer::OnCriticTapped() {
    // The mask doubles as the guard. A tap before the overlay has loaded does nothing, and neither
    // does a second one, as the first sets the mask to null, so the verdict opens once.
    if (!mask) return;
    ReleaseCriticMask();
    SoundPlayer::BgmSwitch(false);
    GameRoot::UISystem().OpenUI<PopupCriticDirection>(
        {GameRoot::Lifetime(), [](PopupCriticDirection& popup) { popup.Init(); }},
        {criticWatch, [this] { EndCriticVisit(); }});
}

// Runs when the verdict closes and undoes what the farewell set up: tap handler, collider and
// watch first, then the seat, the camera and the HUD.
void Customer::EndCriticVisit() {
    if (auto* relay = Object().Get<ClickCallback>()) {
        relay->OnCallback.Clear();
        relay->SetEnabled(false);
    }
    if (auto* box = Object().Get<BoxCollider>()) box->SetEnabled(false);
    criticWatch.Clear();
    state = State::Out;
    LeaveSeat();
    // A rider is not replaced, because its group keeps it and brings it back on the next trip.
    if (!Group) Replace();
    if (PanAndZoom* camera = RestaurantCamera()) {
        camera->FocusOut();
        // Back to the middle of the restaurant, at the height it was.
        if (Camera* view = camera->Cam()) view->Object().SetPosition({0, view->Object().Position().y});
        camera->SetAllowMove(true);
    }
    // The HUD and the machines' floating buttons, put away for the visit, come back.
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (HUDTotal* hud = ui.GetUI<HUDTotal>()) hud->ScreenAction(true);
    ui.SetFloatingUITargetActive<InGameOpenSlot>(true);
    ui.SetFloatingUITargetActive<InGameUpgradeUI>(true);
}

void Customer::ReleaseCriticMask() {
    // The overlay was made under the UI root, not under the guest, so it would outlive the guest
    // if it were not destroyed here.
    if (mask) mask->Destroy();
    mask = nullptr;
}

void Customer::OnDestroy() {
    ReleaseCriticMask();
    ICustomer::OnDestroy();
}
