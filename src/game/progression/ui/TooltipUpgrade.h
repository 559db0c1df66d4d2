#pragma once

#include "core/BigInt.h"
#include "engine/scene/Component.h"

class ItemUpgrades;

/// On the first stages, the HUD offers the next stage upgrade directly, once the money reaches it.
class TooltipUpgrade : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    /// Every machine is at the top: nothing more to offer here.
    void FinishSlotLevel();
    void SetHideTuto(bool isHide);
    void OnClickUpgrade(int order, bool isQuick, int gem);

    int targetOrder = -1;
    BigInt Price;
    int close_stage = 3;
    bool isTutoHide = false;

private:
    void OnCreate() override;
    void OnActivate() override;
    /// A HUD that is taken away, as by a reload, watches nothing more: the mode it priced in may be gone.
    void OnDeactivate() override;
    void Fill();
    void Hide();
    void PlaceBesideTheQuest();
    void ApplyAblity(int order);

    Ref<SceneObject> panel;
    Ref<SceneObject> itemSlot;
    Ref<SceneObject> Reddot;
    Ref<ItemUpgrades> UpgradeItem;
    Scope disposables;
    bool heldHidden = false;
};
