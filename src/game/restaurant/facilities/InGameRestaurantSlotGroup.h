#pragma once

#include <string>
#include <vector>
#include "game/ui/reddot/GameNotificationSystem.h"

#include "core/BigInt.h"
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
    /// What installing it costs.
    BigInt InstallPrice() const;
    /// The size of its floating panels on this stage.
    static float PanelScale();

    // Opening
    /// Delivers the next slot in its box. The caller checks `MaxSlot`.
    void AddSlot();
    void OpenAllBox();
    /// Buys the machine, when the money is there: the install button's action.
    void Install();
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
    void OnDestroy() override { ResetSlotClickTween(); }

private:
    void OnChangeLevel(int level);
    /// Shows the lock or the machine; tells whether the upgrade panel began to load.
    bool SetOpend();
    bool LoadUpgradeUI();
    bool CanBeOffered() const;
    void Installed();
    void RefreshStageGuides() const;
    void CreateOpenReddot();
    void CreateUpgradeReddot();
    /// Only for a level that went up, not for the one that a machine has when it is set out.
    void PlayLevelUpEffect() const;
    void BindReddot(NotificationCategory category, const Ref<SceneObject>& dot);
    void HideReddot();

    void OfferInstall();
    void ToggleUpgradeUI();
    void HideArrowNavi();
    std::string ArrowNaviTweenId() const;
    std::string SlotClickTweenId() const;
    void PlayClickScaleTween(Ref<SceneObject> target);
    static void ResetClickScale(Ref<SceneObject> target);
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
};
