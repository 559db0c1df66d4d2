#pragma once

#include <utility>
#include <vector>

#include "drive/Driver.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/shop/ui/PopupPurchaseDone.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"

/// The purchase popup as a test fills it: opened by its class, and read as the (type, index) of each slot it shows.
/// Counts are the slots' own business (`ItemArticle`); which contents fill which slot is the popup's.
namespace PurchaseDoneView {

using Contents = std::vector<std::pair<int, int>>;

/// Opens the popup and waits for it; empty when it did not come.
inline Ref<PopupPurchaseDone> Open(Driver& driver) {
    Ref<PopupPurchaseDone> popup;
    GameRoot::UISystem().OpenUI<PopupPurchaseDone>(
        {GameRoot::Lifetime(), [&popup](PopupPurchaseDone& made) { popup = made; }});
    if (!driver.StepUntil([&popup] { return bool(popup); }, 5)) return {};
    return popup;
}

inline Contents Shown(PopupPurchaseDone& popup) {
    Contents contents;
    for (ItemArticle* slot : popup.Object().GetAllInChildren<ItemArticle>(Search::IncludeInactive)) {
        if (slot->Object().IsActive()) contents.emplace_back(slot->Type, slot->Idx);
    }
    return contents;
}

}  // namespace PurchaseDoneView
