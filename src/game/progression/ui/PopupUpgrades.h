#pragma once

#include <vector>

#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIBase.h"

class ItemUpgrades;
class Label;
class ScrollView;

/// The stage upgrades of the current stage that are not bought yet, each with its price, and the next one offered
/// for gems. Opened from the HUD's upgrade button and the stage quest.
class PopupUpgrades : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupUpgrades"};

    void Describe(Fields& fields) override;

    /// The buy button of the listed cell that shows an order, or null.
    SceneObject* GetItem(int order) const;
    int GetItemCount() const { return static_cast<int>(cells.size()); }
    /// Redraws every price and the discount marks.
    void UpdateItems();
    /// Buys an order of the current stage; the quick cell has already taken `gem` gems.
    void OnClickUpgrade(int order, bool isQuick, int gem);

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideBefore() override;
    void RebuildList();
    void ApplyAblity(bool isQuick, int order, int gem);
    void RefreshQuick();
    void CheckContentByUpgrade();
    /// Whether a content still waits for its opening order on the main or the current mode's stage: on its own stage,
    /// or from there on.
    static bool IsOpeningOrderDue(Config::ContentsOpenType content, bool main, bool orLater);
    static bool IsOpeningOrderBought(Config::ContentsOpenType content, bool main);

    Ref<ScrollView> Scroll;
    Ref<SceneObject> list;
    Ref<SceneObject> EmptyObj;
    Ref<SceneObject> quickSlot;
    Ref<Label> moneyText;
    Ref<Label> gemText;
    Ref<SceneObject> obj_Discount;
    Ref<Label> text_Discount;
    Ref<SceneObject> obj_DisIcon_Solo;

    std::vector<Ref<ItemUpgrades>> cells;
    Ref<ItemUpgrades> quickUpgrades;
    Scope disposables;  // one showing's subscriptions
    /// The tutorials that wait for the popup to close.
    Scope tutorialHooks;
    /// The review prompt's opening order was not bought when the popup opened; then, that it was bought since.
    bool reviewWatched = false;
    bool reviewDue = false;
    /// The second cross-promotion waits for its opening order.
    bool reservationWatched = false;
};
