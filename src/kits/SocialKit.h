#pragma once

#include "core/Lifetime.h"

/// A social network's kit, which only counts sessions.
class SocialKit {
public:
    virtual ~SocialKit() = default;

    /// `onGameShown` is told false while the kit covers the game, and true afterwards.
    virtual void Init(Callback<> onInitialized, Callback<bool> onGameShown) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
};
