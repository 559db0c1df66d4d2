#pragma once

#include <vector>

#include "engine/ui/Button.h"

class ToggleGroup;

/// A button that is on or off. Below a `ToggleGroup`, turning it on turns the others off.
class Toggle : public Button {
public:
    void Describe(Fields& fields) override;

    bool IsOn() const { return on; }
    void SetOn(bool value) { Set(value, true); }
    /// Raises no event, here or on the rest of the group.
    void SetOnSilently(bool value) { Set(value, false); }

    Signal<bool> onValueChanged;

protected:
    void OnCreate() override { ShowValue(); }
    void Clicked() override;

private:
    void Set(bool value, bool notify);
    void ShowValue();

    bool on = false;
    std::vector<Ref<SceneObject>> whenOn;
    std::vector<Ref<SceneObject>> whenOff;
};

/// Keeps at most one of the toggles below it on.
class ToggleGroup : public Component {
public:
    void Describe(Fields& fields) override;

    /// In tree order, inactive ones included.
    std::vector<Toggle*> Toggles() const;
    /// The index of the one that is on, or -1.
    int Selected() const;
    void Select(int index) { Toggles().at(index)->SetOn(true); }
    void SelectSilently(int index) { Toggles().at(index)->SetOnSilently(true); }

    /// Raised with the index of a toggle that has been turned on.
    Signal<int> onSelected;
    /// Lets a tap turn off the one that is on.
    bool allowNone = false;
};
