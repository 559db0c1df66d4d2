#include "game/ui/framework/UIBaseAdBanner.h"

#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"

namespace Morvasta {
bool AdBannerChecks::IsTallEnough() {
    const Vec2 canvas = GameRoot::GetMainCanvasTR().Size();
    return canvas.y * Canvas::kReferenceSize.x >= canvas.x * Canvas::kReferenceSize.y;
}

void AdBannerChecks::Check(const UIBase& page, MvMaxProp::BannerPosition position) {
    const Canvas* canvas = page.GetCanvas();
    if (canvas && GameRoot::UISystem().IsActiveTargetPopup(canvas->SortingOrder())) return Hide();
    // On a screen too short, the page leaves the banner as it was.
    if (IsTallEnough()) GameRoot::PluginSystem().ShowBanner(position);
}

void AdBannerChecks::Hide() {
    GameRoot::PluginSystem().HideBanner(false);
}

Signal<>& AdBannerChecks::Listener() {
    return GameRoot::UISystem().ads_banner_Listener;
}

}  // namespace Morvasta
