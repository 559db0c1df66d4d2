#pragma once

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "kits/AdsKit.h"

/// The ad shown when the player comes back to the game. It keeps one loaded ad, good for four hours.
class MvAdmobProp : public Tracked {
public:
    void InitAdmob();
    void LoadAppOpenAd();
    /// Shows the held ad when it is still good, and otherwise loads the next one.
    void ShowAppOpenAd();
    bool IsAdAvailable() const;

    bool isShowing = false;
    bool isInit = false;
    bool isFirstLoad = false;

private:
    void OnAdEvent(const AdsKit::Event& event);

    bool holdsAd = false;
    DateTime _expireTime;
};
