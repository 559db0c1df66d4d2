#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Animator;
class Button;
class Image;
class ItemUpgrades;
class Label;
class ScrollView;
class Slider;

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
    /// Buys an order of the current stage; after a quick buy, which the quick cell has made, shows it.
    void OnClickUpgrade(int order, bool isQuick, int gem);
    /// From the start of a showing to the end of its closing.
    bool IsShowing() const { return showing; }
    /// Takes down the notice of a bank just filled, and its arrow.
    void HideFullNoti();

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideBefore() override;
    void RebuildList();
    void ApplyAblity(bool isQuick, int order);
    void OnHideAfter() override;
    void RefreshQuick();
    /// The piggy bank's gauge; with `ani` it rises by one upgrade's gems, as they land.
    void UpdatePiggyCash(bool ani);
    void PlayPiggyLoop();
    void OnClickPiggy();
    /// Puts the purchasable mark where the gauge reaches the bank's purchase minimum.
    void PlacePurchaseMark();

    Ref<ScrollView> Scroll;
    Ref<SceneObject> list;
    Ref<SceneObject> EmptyObj;
    Ref<SceneObject> quickSlot;
    Ref<Label> moneyText;
    Ref<Label> gemText;
    Ref<Button> gemPlusBtn;
    Ref<SceneObject> obj_Discount;
    Ref<Label> text_Discount;
    Ref<SceneObject> obj_DisIcon_Solo;
    // The piggy bank, while the shop is open
    Ref<SceneObject> PiggyRoot;
    Ref<Button> PiggyBtn;
    Ref<SceneObject> Obj_BFPiggy;
    Ref<Label> PiggyCashText;
    Ref<Label> PiggyDesc;
    Ref<Label> PiggyEarnText;
    Ref<SceneObject> PiggyEarnObj;
    Ref<SceneObject> PiggyFullObj;
    Ref<Animator> PiggySpine;
    Ref<Slider> PiggyProgress;
    Ref<Image> PiggyProgressFill;
    Ref<SceneObject> PiggyProgressEnablePurchaseObj;
    Ref<SceneObject> ArrowObj;
    Ref<Animator> FullNoti;
    std::vector<Ref<SceneObject>> EnablePurchaseObjs;
    std::vector<Ref<SceneObject>> FullObjs;
    std::vector<Ref<SceneObject>> NotFullObjs;
    /// The amount the gauge shows, which catches up with the saved one as the gems fly in.
    int PiggyCashCount = 0;

    std::vector<Ref<ItemUpgrades>> cells;
    Ref<ItemUpgrades> quickUpgrades;
    Scope disposables;  // one showing's subscriptions
    /// From the start of a showing to the end of its closing.
    bool showing = false;
};
