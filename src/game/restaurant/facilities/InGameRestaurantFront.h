#pragma once

#include <optional>

#include "core/BigInt.h"
#include "engine/scene/SceneObject.h"

class InGameItemValue;
class InGamePath;
class InGamePriceUp;
class Tip;

/// The drive-through windows: the lane of the cars, where they order and collect, where the cashier stands, and the
/// tip pile by the pickup window.
class InGameRestaurantFront : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();

    // The three legs of a car's way, which the stage finds on its grid
    void SetEnterPath(InGamePath& path);
    /// Hugs its points, so that a car crawls straight from one window to the other.
    void SetOrderPath(InGamePath& path);
    void SetExitPath(InGamePath& path);

    void ShowValueEffect(const BigInt& price);
    void AddTip(const BigInt& tipPrice, bool critical, bool isUnique);
    /// The normal pile when it holds a tip, never the event pile.
    Tip* GetActiveTip() const;
    /// Follows the cat-day event's tip flag: on, the event pile comes once.
    void SetTipEvent(bool on);

    Ref<SceneObject> ValueEffectTrans;
    Ref<SceneObject> OrderTrans;
    Ref<SceneObject> ReceiveTrans;
    Ref<SceneObject> StaffTrans;
    Ref<SceneObject> ReceiveStaffTrans;
    Ref<InGamePath> EnterPath;
    Ref<InGamePath> OrderPath;
    Ref<InGamePath> ExitPath;
    /// The pile, and the cat-day event's once it has come.
    Ref<Tip> TipPile;
    Ref<Tip> EventTipPile;

protected:
    void OnDestroy() override;

private:
    void LoadPile(bool event);

    Ref<InGameItemValue> itemValueUI;
    Ref<InGamePriceUp> priceUpUI;
    BigInt pendingTip{0};
    /// A payment that came before the value text.
    std::optional<BigInt> pendingValue;
    bool pendingCritical = false;
    bool pendingUnique = false;
    bool eventPileRequested = false;
};
