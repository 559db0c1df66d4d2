#pragma once

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Label;

/// Sells the automatic treats: once bought, the unified treat is used by itself whenever it is ready. The treat
/// popup holds it, hidden.
class AutoTreatPurchase : public Component {
public:
    void Describe(Fields& fields) override;

    /// Runs after a purchase, when set.
    Callback<> buyAction;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnClickPurchase();

    Ref<Button> infoBtn;
    Ref<Button> purchaseBtn;
    Ref<SceneObject> gemObj;
    Ref<Label> gemText;
    Ref<Label> priceText;
};

/// What the automatic treats do.
class PopupTreatAutoInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupTreatAutoInfo"};
};
