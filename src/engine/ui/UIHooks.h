#pragma once

#include <functional>
#include <string>

#include "core/Signal.h"

/// What the game lends to the widgets.
struct UIHooks {
    static UIHooks& Get();

    /// The text for a label's key. Until it is set, keys show as they are. Call `Label::RefreshAll` when its answers
    /// change.
    std::function<std::string(const std::string& key)> translate;
    /// Raised with a button's `sound` when the player clicks it.
    Signal<const std::string&> onClickSound;
};
