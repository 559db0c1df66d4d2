#include "game/ui/framework/UIBaseAdBanner.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/frame/GameRoot.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"

namespace Morvasta {
namespace {

/// The banner's height on the reference screen.
constexpr float kBannerRoom = 150;

/// The lowest edge, in world units, of what is shown inside `object`; a scroll view's content counts as the view.
float LowestEdge(const SceneObject& object) {
    float lowest = object.WorldRect().min.y;
    for (const SceneObject* child : object.Children()) {
        if (!child->IsActive()) continue;
        lowest = std::min(lowest, child->Get<ScrollView>() ? child->WorldRect().min.y : LowestEdge(*child));
    }
    return lowest;
}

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
    if (height <= 0) return;
    // The body ends above the banner; what it asks for, or what it holds that then runs out of its foot, says how
    // much it must shrink.
    object.SetOffsets(body.offsetMin + Vec2{0, kBannerRoom}, body.offsetMax);
    LayoutElement::RebuildNow(object);
    const auto* column = object.Get<Column>();
    const Rect box = object.WorldRect();
    const float overflow = box.Height() > 0 ? (box.min.y - LowestEdge(object)) * height / box.Height() : 0;
    const float wanted = std::max(column ? column->PreferredHeight(size.x) : 0.0f, height + overflow);
    // Scaled about its top, the body keeps the middle of its width and its top where they were.
    const float scale = std::min(1.0f, height / std::max(wanted, 1.0f));
    const Vec2 grow = Vec2{size.x / scale, height / scale} - size;
    object.SetPivot({0.5f, 1});
    object.SetOffsets({body.offsetMin.x - grow.x / 2, body.offsetMin.y - grow.y},
                      {body.offsetMax.x + grow.x / 2, body.offsetMax.y});
    object.SetLocalScale(scale);
}

float AdBannerChecks::BottomBannerRoom(const SceneObject& holder) {
    const Rect banner = GameRoot::PluginSystem().ADProp.GetBannerLayout();
    if (banner.IsEmpty() || banner.Center().y >= Screen::Size().y / 2) return 0;
    return Canvas::ScreenToLocal(holder, {0, banner.max.y}).y - Canvas::ScreenToLocal(holder, {0, banner.min.y}).y;
}

Signal<>& AdBannerChecks::Listener() {
    return GameRoot::UISystem().ads_banner_Listener;
}

}  // namespace Morvasta
