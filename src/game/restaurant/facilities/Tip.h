#pragma once

#include "core/BigInt.h"
#include "engine/scene/SceneObject.h"

class InGameItemValue;
class SpriteRenderer;

/// The coins that guests leave on a table or at the drive-through window. They pile up until the player taps them.
/// During the cat-day event, event piles also bring the event's goods.
class Tip : public Component {
public:
    void Describe(Fields& fields) override;

    /// A price of 0 sets the pile up, hidden.
    void AddPrice(const BigInt& Price, bool Critical, bool Unique);
    void SetEventTip();
    bool isActive() const { return TipValue > BigInt(0); }
    /// Pays the pile out.
    void OnClick();

    const BigInt& Value() const { return TipValue; }
    bool IsEvent() const { return isEvent; }
    int EventTipCount() const { return eventTipCnt; }

protected:
    void OnCreate() override;
    void OnDeactivate() override;

private:
    void CheckOneTimeEventGoods(bool price);
    void ShowPile(bool shown);

    Ref<SceneObject> ValueTrans;
    Ref<SceneObject> TipObj;
    Ref<SceneObject> CriticalTipObj;
    Ref<SceneObject> SpecialTipObj;
    Ref<SpriteRenderer> Shadow;
    Ref<SpriteRenderer> Icon;
    Ref<InGameItemValue> ValueUI;
    Ref<InGameItemValue> GetValueUI;

    BigInt TipValue{0};
    int eventTipCnt = 0;
    bool isCritical = false;
    bool isUnique = false;
    bool isEvent = false;
    /// What the label should show once it has arrived.
    bool valueShown = false;
};
