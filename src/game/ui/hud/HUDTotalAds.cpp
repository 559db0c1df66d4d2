#include <cmath>

#include "core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/ads/AdButtons.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UIBaseAdBanner.h"
#include "game/ui/hud/HUDTotal.h"
#include "kits/Kits.h"

namespace {

/// How far the top edge moves down to clear the banner, when the ads kit does not say how tall it is.
constexpr float kBannerRoom = 100;
/// A change of the bottom banner's room smaller than this, in the HUD's units, leaves the HUD where it stands.
constexpr float kBannerRoomSlack = 0.5f;

float BannerRoom() {
    const float height = Kits::Get().ads ? Kits::Get().ads->BannerHeight() : 0;
    return height > 0 ? height : kBannerRoom;
}

bool AnyMachineOpen() {
    for (const auto& [machine, slot] : GameRoot::UserData().mainData->StageData.SlotState) {
        if (slot && slot->SlotCount() > 0) return true;
    }
    return false;
}

}  // namespace

void HUDTotal::SubscribeNoAdsLiteTicket() {
    if (!GameRoot::LoadComplete()) return;
    const bool lite = GameRoot::ShopSystem().NoAdsLite;
    obj_BoostNoAdsLite->SetActive(lite);
    noAdsLite_Disposables.Clear();
    if (!lite) return hudNoAdsLiteTimeComponent->Object().SetActive(false);
    const int stock = Morvasta::Define::Value("noads_lite_skip_count");
    const auto show = [this, stock](int count) {
        obj_BoostNoAdsLite->SetActive(count > 0);
        hudNoAdsLiteTimeComponent->Object().SetActive(count < 1);
        text_BoostNoAdsLite->SetText(Format("{0}/{1}", count, stock));
    };
    // The badge follows the tickets for as long as it shows, also before the packages open.
    GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->CountProperty.Subscribe(noAdsLite_Disposables, show);
}

void HUDTotal::ActiveBanner(bool isShow) {
    PluginSystem& plugins = GameRoot::PluginSystem();
    // No-ads owners get no banner, and so no room for one.
    if (isShow && !GameRoot::ShopSystem().NoAds) {
        if (plugins.ADProp.IsShowBanner()) return;
        plugins.ShowBanner(MvMaxProp::BannerPosition::TopCenter);
        PlaceTopEdge(-BannerRoom());
        return;
    }
    PlaceTopEdge(0);
    if (Morvasta::Define::ValueOr("ads_banner_show_stage_clear", 0) > 0 && !GameRoot::ShopSystem().NoAds) {
        if (GameRoot::CurGameType() == GameType::Main && AnyMachineOpen()) plugins.HideBanner(false);
        return;
    }
    plugins.HideBanner(false);
}

bool HUDTotal::FollowBottomBanner() {
    if (!safeRoot || !safeRoot->Parent()) return false;
    // The banner's foot on the screen, which one at the bottom of the screen shares.
    const Rect banner = GameRoot::PluginSystem().ADProp.GetBannerLayout();
    const float room = Morvasta::AdBannerChecks::BottomBannerRoom(*safeRoot->Parent());
    const bool atBottom = room > 0;
    if (std::abs(room - bottomBannerRoom) < kBannerRoomSlack) return false;
    const Vec2 min = safeRoot->OffsetMin();
    safeRoot->SetOffsets({min.x, min.y - bottomBannerRoom + room}, safeRoot->OffsetMax());
    // The restaurant's view rises with the HUD, so that what the HUD's foot left clear stays clear.
    const InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get();
    PanAndZoom* view = mode ? mode->IngameCamera() : nullptr;
    const Camera* camera = view ? view->Cam() : nullptr;
    if (camera && camera->PixelSize().y > 0) {
        const float pixels = (atBottom ? banner.Height() : 0) - bottomBannerPixels;
        const float world = pixels * 2 * camera->orthographicSize / camera->PixelSize().y;
        view->MoveRestingPosition(view->RestingPosition() - Vec2{0, world});
    }
    bottomBannerRoom = room;
    bottomBannerPixels = atBottom ? banner.Height() : 0;
    LayoutElement::RebuildNow(*safeRoot);
    return true;
}

void HUDTotal::PlaceTopEdge(float y) {
    for (Edge& edge : edges) {
        if (std::ranges::find(TopRoot, edge.group) == TopRoot.end()) continue;
        edge.origin = y;
        // A top edge that has slid away comes back to its new place.
        if (appear && !sliding) edge.group->SetAnchoredPosition({0, y});
    }
}
