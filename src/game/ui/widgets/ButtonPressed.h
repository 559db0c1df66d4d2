#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/ui/Button.h"

/// A button that repeats while it is held: slowly at first, and quickly after a few repeats. A short tap presses it
/// once. While it is off nothing runs, and a hold ends.
class ButtonPressed : public Pressable {
public:
    void Describe(Fields& fields) override;

    /// Plays the animator's "Normal" or "Disabled" when the state changes.
    void SetInteractable(bool value);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    /// Ends a hold: no more repeats until the next press.
    void OnCancel() { isHeld = false; }

    /// Once for each press and each repeat.
    Signal<> OnPressed;

    float click_interval = 0.5f;
    float click_interval_fast = 0.03f;
    int fastPressCnt = 10;
    std::string sound = "btn";

protected:
    void OnFrame() override;
    void OnDeactivate() override;

private:
    void Press();

    bool isHeld = false;
    float heldFor = 0;
    int repeats = 0;
};
