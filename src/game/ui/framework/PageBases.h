#pragma once

#include "game/ui/framework/UIBase.h"

namespace Morvasta {

/// A page that covers the whole screen: while it stands the restaurant behind it is not drawn.
class FullScreenUI : public UIBase {
public:
    void Hide() override;

protected:
    void OnShowAfter() override;
};

/// A UI that, while it is shown, slides chosen parts of the HUD in or out and raises a HUD top bar, and puts them back
/// as it found them when it hides.
class HUDAniBase : public UIBase {
public:
    void Describe(Fields& fields) override;
    void Show() override;
    void Hide() override;

    HUDType anitype = HUDType::All;
    HUDType toptype = HUDType::All;
    bool showUIAni = false;

private:
    bool originAniEnalbe = true;
    bool originTopEnalbe = false;
};

/// A dim that sorts itself into the restaurant's own canvas layer.
class PageEventDim : public UIBase {
public:
    static constexpr UIPathAttribute kPath{"UI/Page/PageEventDim", false, true};

protected:
    void OnActivate() override;
};

}  // namespace Morvasta
