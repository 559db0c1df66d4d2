#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

class InGameRestaurantSlot;
class InGameUpgradeUI;
class SpriteRenderer;

namespace ProjectUtility {

/// The slots that a machine of that level has earned in the current mode, before the stage's own limit.
int GetOpendSlotCount(int level);

}  // namespace ProjectUtility

/// A machine: it makes one dish, on a short line of slots that open as its level rises.
class InGameRestaurantSlotGroup : public Component {
public:
    void Describe(Fields& fields) override;
    /// `x_pos` is its side of the screen, from -1 to 1.
    void Init(int group, int x_pos);

    int MaxSlotCount() const { return static_cast<int>(Slots.size()); }
    /// Null past the last.
    InGameRestaurantSlot* GetSlot(int idx) const;
    const std::vector<Ref<InGameRestaurantSlot>>& GetSlots() const { return Slots; }
    SpriteRenderer& GetIcon() const { return *Icon; }
    bool isOnUpgradeUI() const;

    // Opening
    /// Delivers the next slot in its box. The caller checks `MaxSlot`.
    void AddSlot();
    void OpenAllBox();
    /// Installs the machine for nothing.
    void Tutorial_OpenSlot();
    void OpenDailyAdventureSlot();
    /// Shows the board of a machine that is not installed, once the player could buy it.
    void SetOpenGuideStatus();

    // Taps
    /// Toggles the offer to buy the machine, or its upgrade panel.
    void ClickSlot();
    /// Points at the machine for a few seconds.
    void ShowArrowNavi();
    SceneObject& ArrowTrans() const { return NaviArrow ? *NaviArrow : Object(); }

    std::vector<Ref<SceneObject>> LockObj;
    Ref<SceneObject> UpgradeUItrans;
    Ref<SceneObject> UpgradeEffecttrans;
    Ref<InGameUpgradeUI> upgradeUI;
    /// The machine's number, from 1.
    int SlotGroupIdx = 0;
    int XPos = 0;
    int MaxSlot = 3;
    int OpenSlotCount = 0;

protected:
    void OnDeactivate() override { ResetSlotClickTween(); }

private:
    void OnChangeLevel(int level);
    void SetOpend();
    void LoadUpgradeUI();
    void Buy();
    void Install();
    void CreateOpenReddot();
    void CreateUpgradeReddot();
    void HideReddot();

    void OfferInstall();
    void ToggleUpgradeUI();
    void HideArrowNavi();
    std::string SlotClickTweenId() const;
    void PlayClickScaleTween(Ref<SceneObject> target);
    void ResetSlotClickTween();

    Ref<SpriteRenderer> Icon;
    std::vector<Ref<SceneObject>> UnlockObj;
    std::vector<Ref<InGameRestaurantSlot>> Slots;
    Ref<SceneObject> EnableOpenReddot;
    Ref<SceneObject> EnableUpgradeReddot;
    Ref<SceneObject> ClickTweenObj;
    Ref<SceneObject> NaviArrow;

    float ProductionTime = 0;
    bool upgradeUIRequested = false;
    Scope arrowTimer;
};
