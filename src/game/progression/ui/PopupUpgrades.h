#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    /// Keeps an introduction's step until the popup has closed, once for each name in a showing. False when the
    /// popup is not showing, and nothing is kept.
    bool AfterClose(std::string_view name, std::function<void()> step);

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideBefore() override;
    void RebuildList();
    void ApplyAblity(bool isQuick, int order, int gem);
    void OnHideAfter() override;
    void RefreshQuick();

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
    /// From the start of a showing to the end of its closing.
    bool showing = false;
    /// The introductions that wait for the popup to close, in the order they were found due.
    struct Waiting {
        std::string name;
        std::function<void()> step;
    };
    std::vector<Waiting> waiting;
};
