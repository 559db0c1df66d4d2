#pragma once

#include "core/BigInt.h"
#include "game/restaurant/ui/InGameFloatingUI.h"

class Button;
class Image;
class Label;
class Sprite;

/// The offer over a machine that is not installed yet: its dish, and a button with the price.
class InGameOpenSlot : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/OpenSlot"};
    static constexpr auto kDepth = Config::FloatingUIDepth::AddMachine;

    void Describe(Fields& fields) override;

    void SetImage(const ::Sprite& spr);
    /// The dish of machine `slotGroup`.
    void SetText(int slotGroup);
    /// Free at 0 or less; the button is on while the money covers the price.
    void SetPrice(const BigInt& value);
    void SetCallback(Callback<> callback) { btnAction = std::move(callback); }
    /// The side of the screen of its machine: the arrow still points at it, and the panel then keeps to the screen.
    void SetDir(int dir);
    /// Runs the action once, and closes.
    void OnClickBtn();

    Callback<> btnAction;

protected:
    void OnCreate() override;

private:
    void SubscribeMoney();

    Ref<Image> img;
    Ref<Label> menuName;
    Ref<Label> OpenPrice;
    Ref<Button> OpenBtn;
    Ref<SceneObject> UIRectTrans;
    Ref<SceneObject> ArrowRectTrans;
    BigInt Price;
    Scope moneyWatch;
};
