/*
 * Shows an update offer whose way out depends on the flag given to Init. A suggested update can be
 * closed, which hides the popup and calls the stored callback with true; a forced one saves and
 * ends the program after opening the store. Init needs the linked label and buttons, so it must
 * run after creation.
 */
#include "game/services/PopupUpdate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Links.h"
#include "game/services/MorvastaNative.h"
#include "game/services/PluginSystem.h"

REGISTER_COMPONENT(PopupUpdate);

namespace {

/// Above everything, the loading screen included.
constexpr int kSortingOrder = 30001;

}  // namespace

void PopupUpdate::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("updateBtn", updateBtn);
    fields.Link("rewardGemText", rewardGemText);
}

void PopupUpdate::OnCreate() {
    UIBase::OnCreate();
    // Start-up waits behind it: only its own buttons may let it go.
    DontCloseInteraction = true;
    updateBtn->onClick.Add(this, &PopupUpdate::OnClickUpdate);
    // Drops the handlers added earlier, so that OnClickClose alone decides whether the popup goes
    // and the callback runs.
    closeBtn->onClick.Clear();
    closeBtn->onClick.Add(this, &PopupUpdate::OnClickClose);
}

void PopupUpdate::Init(Callback<bool> action, bool isForceUpdate) {
    Action = std::move(action);
    IsForceUpdate = isForceUpdate;
    rewardGemText->SetText(std::to_string(Morvasta::Define::ValueOr("update_reward_gem", 0)));
    closeBtn->Object().SetActive(!isForceUpdate);
}

void PopupUpdate::CustomSortingOrder() {
    UIBase::CustomSortingOrder();
    if (Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(kSortingOrder);
}

void PopupUpdate::OnClickUpdate() {
    Links::Open(Links::googleStoreURL);
    // A suggested update leaves the popup open here, so the player can still close it and go on.
    if (!IsForceUpdate) return;
    GameRoot::UserData().Save(true);
    GameRoot::PluginSystem().OnPauseChanged(true);
    MorvastaNative::Exit();
}

void PopupUpdate::OnClickClose() {
    if (IsForceUpdate) return;
    Hide();
    const Callback<bool> action = std::exchange(Action, {});
    action(true);
}
