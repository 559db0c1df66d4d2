#pragma once

#include "game/ui/framework/UIBase.h"

class Label;

/// Offers a newer build of the game at start-up, with the gems that updating earns. A forced update has no way
/// past it: its button opens the store and ends the game.
class PopupUpdate : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupUpdate"};

    void Describe(Fields& fields) override;

    /// `action` hears true once the player may go on: when a suggested update is put off.
    void Init(Callback<bool> action, bool isForceUpdate);
    void CustomSortingOrder() override;

private:
    void OnCreate() override;
    void OnClickUpdate();
    void OnClickClose();

    Ref<Button> updateBtn;
    Ref<Label> rewardGemText;
    Callback<bool> Action;
    bool IsForceUpdate = false;
};
