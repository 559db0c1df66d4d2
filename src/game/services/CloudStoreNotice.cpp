/*
 * Shows one popup about a lost store once both the loss is known and loading is complete. A loss
 * after loading tells at once, and an earlier one waits in the shared state for ShowAfterLoad.
 */
#include "game/services/CloudStoreNotice.h"

#include "core/AppScope.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/PopupMessage.h"
#include "kits/CloudKit.h"
#include "kits/Kits.h"

namespace {

struct State {
    bool watching = false;
    bool lost = false;
    bool told = false;
};

void Tell() {
    State& state = PerApp<State>();
    // The loss is tested first, so a call without one does not use up the single telling.
    if (!state.lost || std::exchange(state.told, true)) return;
    const auto fill = [](PopupMessage& popup) {
        popup.Show(LocalizeExtention::GetString("str_popup_notice"),
                   LocalizeExtention::GetString("str_cloud_store_lost"));
    };
    GameRoot::UISystem().OpenUI<PopupMessage>({GameRoot::Lifetime(), fill});
}

void OnLost() {
    PerApp<State>().lost = true;
    if (GameRoot::LoadComplete()) Tell();
}

}  // namespace

void CloudStoreNotice::Watch() {
    // A second call adds no second listener.
    if (std::exchange(PerApp<State>().watching, true)) return;
    Kits::Get().cloud->storeLost.Add(GameRoot::Lifetime(), OnLost);
}

void CloudStoreNotice::ShowAfterLoad() {
    Tell();
}
