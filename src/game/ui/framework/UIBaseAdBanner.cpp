#include "game/ui/framework/UIBaseAdBanner.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/frame/GameRoot.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"

namespace Morvasta {
namespace {

/// The banner's height on the reference screen.
constexpr float kBannerRoom = 150;

}  // namespace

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

void AdBannerChecks::KeepRoom(const UIBase& page, bool showBanner, Body& body) {
    if (!body.object) {
        body.object = page.Object().FindDescendant("Body");
        if (!body.object) return;
        body.offsetMin = body.object->OffsetMin();
        body.offsetMax = body.object->OffsetMax();
        body.pivot = body.object->Pivot();
    }
    SceneObject& object = *body.object;
    object.SetLocalScale(1);
    object.SetPivot(body.pivot);
    object.SetOffsets(body.offsetMin, body.offsetMax);
    const bool room = showBanner && !GameRoot::ShopSystem().NoAds && IsTallEnough();
    if (!room) return;

    LayoutElement::RebuildNow(object);
    const Vec2 size = object.Size();
    const float height = size.y - kBannerRoom;
    const auto* column = object.Get<Column>();
    const float wanted = column ? column->PreferredHeight(size.x) : size.y;
    if (height <= 0) return;
    // Scaled about its top, the body keeps the middle of its width and its top where they were.
    const float scale = std::min(1.0f, height / std::max(wanted, 1.0f));
    const Vec2 grow = Vec2{size.x / scale, height / scale} - size;
    object.SetPivot({0.5f, 1});
    object.SetOffsets({body.offsetMin.x - grow.x / 2, body.offsetMin.y - grow.y},
                      {body.offsetMax.x + grow.x / 2, body.offsetMax.y});
    object.SetLocalScale(scale);
}

Signal<>& AdBannerChecks::Listener() {
    return GameRoot::UISystem().ads_banner_Listener;
}

}  // namespace Morvasta
