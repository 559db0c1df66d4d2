/*
 * Switches a button between on and off, shows one of two sets of objects for it and keeps a group
 * to one choice. A click or a call ends in `Toggle::Set`, which redraws, turns off the group's
 * other toggles and then raises the signals. The group stores no list; it searches the tree below
 * it on each call.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace

void Toggle::Describe(Fields& fields) {
    Button::Describe(fields);
    fields.Value("on", on);
    fields.Links("whenOn", whenOn);
    fields.Links("whenOff", whenOff);
}

void Toggle::Clicked() {
    const auto* group = Object().GetInParents<ToggleGroup>();
    // In a group without `allowNone`, a click on the toggle that is on leaves it on.
    if (!on || !group || group->allowNone) SetOn(!on);
    Button::Clicked();
}

void Toggle::Set(bool value, bool notify) {
    if (std::exchange(on, value) == value) return;
    ShowValue();

    auto* group = value ? Object().GetInParents<ToggleGroup>() : nullptr;
    if (group) {
        for (Toggle* other : group->Toggles()) {
            if (other != this) other->Set(false, notify);
        }
    }
    if (!notify) return;
    onValueChanged(value);
    // `on` is read again, as a handler of `onValueChanged` may have turned it off.
    if (group && on) group->onSelected(group->Selected());
}

void Toggle::ShowValue() {
    SetAllActive(whenOn, on);
    SetAllActive(whenOff, !on);
}

void ToggleGroup::Describe(Fields& fields) {
    fields.Value("allow-none", allowNone);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    auto toggles = Object().GetAllInChildren<Toggle>(Search::IncludeInactive);
    // Toggles with a nearer group of their own belong to that one.
    std::erase_if(toggles,
                  [this](const Toggle* toggle) { return toggle->Object().GetInParents<ToggleGroup>() != this; });
    return toggles;
}

int ToggleGroup::Selected() const {
    const auto toggles = Toggles();
    const auto found = std::ranges::find_if(toggles, &Toggle::IsOn);
    return found == toggles.end() ? -1 : static_cast<int>(found - toggles.begin());
}
