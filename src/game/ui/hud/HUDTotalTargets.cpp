#include <utility>

#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

/// The daily adventure's button is a part of the left edge, with its ticket count inside.
constexpr std::string_view kDailyAdventurePart = "daily adventure";
constexpr std::string_view kDailyAdventureTicket = "obj_DailyAdventure_Ticket";

Vec2 PositionOf(const Ref<SceneObject>& object) {
    return object ? object->Position() : Vec2{0, 0};
}

/// A part that lays out others without a size of its own stands for those.
/// `toScreen` is the column's: all that lies in one column is drawn by the same canvas.
void AddAreasOf(const SceneObject& part, const Affine& toScreen, std::vector<Rect>& areas) {
    if (!part.IsActiveInHierarchy()) return;
    const Rect area = toScreen.Apply(part.WorldRect());
    if (area.Size().x > 0 && area.Size().y > 0) {
        areas.push_back(area);
        return;
    }
    for (const SceneObject* child : part.Children()) AddAreasOf(*child, toScreen, areas);
}

}  // namespace

Vec2 HUDTotal::GetHUDWorldPos(Config::CurrencyID id) const {
    switch (id) {
        case Config::CurrencyID::Money:
        case Config::CurrencyID::EventQuestPoint: return MoneyIcon->Position();
        case Config::CurrencyID::Cash: return CashIcon->Position();
        default: return {0, 0};
    }
}

Vec2 HUDTotal::GetPartPos(std::string_view name) const {
    return PositionOf(FindPart(name));
}

Vec2 HUDTotal::GetCostumePos() const {
    return PositionOf(ItemBtn);
}

Vec2 HUDTotal::GetShopPos() const {
    return PositionOf(ShopBtn);
}

Vec2 HUDTotal::GetNoAdsPos() const {
    return PositionOf(NoAdsAnchor);
}

Vec2 HUDTotal::GetPackagePos() const {
    return PositionOf(Area_Package);
}

Vec2 HUDTotal::GetAttPos() const {
    return GetPartPos("attendance");
}

Vec2 HUDTotal::GetOpenSlotAdPos() const {
    // Before its offer comes the panel takes no room: the column of ad offers stands for it.
    if (OpenSlotADObj && !OpenSlotADObj->IsActive()) return PositionOf(Area_Ads);
    return PositionOf(OpenSlotADBtn);
}

Vec2 HUDTotal::GetTreatPos() const {
    return PositionOf(TreatBtn);
}

Vec2 HUDTotal::GetEventPos() const {
    return PositionOf(SeasonalBtn);
}

Vec2 HUDTotal::GetOneTimeEventPos() const {
    return PositionOf(OneTimeEventBtn);
}

Vec2 HUDTotal::GetEventMissionPos() const {
    return PositionOf(MissionBtn);
}

Vec2 HUDTotal::GetInvitePos() const {
    return GetPartPos("invite");
}

Vec2 HUDTotal::GetFestivalPos() const {
    if (FestivalBtn) return FestivalBtn->Position();
    // The festival's part: its game's button.
    const Ref<SceneObject> part = FindPart("festival");
    const SceneObject* game = part ? part->FindDescendant("btn_1stMiniGame") : nullptr;
    return game ? game->Position() : PositionOf(part);
}

Vec2 HUDTotal::GetDailyAdventurePos() const {
    return PositionOf(FindPart(kDailyAdventurePart));
}

Vec2 HUDTotal::GetDailyAdventureTicketPos() const {
    const Ref<SceneObject> button = FindPart(kDailyAdventurePart);
    SceneObject* ticket = button ? button->FindDescendant(kDailyAdventureTicket) : nullptr;
    return ticket ? ticket->Position() : PositionOf(button);
}

std::vector<Rect> HUDTotal::SideButtonAreas() const {
    std::vector<Rect> areas;
    if (!IsShown()) return areas;
    for (const std::vector<Ref<SceneObject>>* side : {&LeftRoot, &RightRoot}) {
        for (const Ref<SceneObject>& column : *side) {
            if (!column || !column->IsActiveInHierarchy()) continue;
            const Affine toScreen = Canvas::WorldToScreen(*column);
            for (const SceneObject* part : column->Children()) AddAreasOf(*part, toScreen, areas);
        }
    }
    return areas;
}

const std::vector<Rect>& HUDTotal::SideButtonAreasOfThisFrame() const {
    if (std::exchange(sideAreasFrame, Time::Frame()) != Time::Frame()) sideAreas = SideButtonAreas();
    return sideAreas;
}

std::vector<Rect> HUDTotal::BarAreas() const {
    std::vector<Rect> areas;
    if (!IsShown()) return areas;
    std::vector<const SceneObject*> edges;
    for (const Ref<SceneObject>& edge : TopRoot) edges.push_back(edge.Get());
    // The stage quest's panel and the like stand just above the bottom edge.
    for (const SceneObject* edge : {BottomRoot.Get(), Area_Parts.Get()}) edges.push_back(edge);
    for (const SceneObject* edge : edges) {
        if (!edge || !edge->IsActiveInHierarchy()) continue;
        // An edge spans the screen; its parts are what covers the restaurant.
        const Affine toScreen = Canvas::WorldToScreen(*edge);
        for (const SceneObject* part : edge->Children()) AddAreasOf(*part, toScreen, areas);
    }
    return areas;
}

const std::vector<Rect>& HUDTotal::BarAreasOfThisFrame() const {
    if (std::exchange(barAreasFrame, Time::Frame()) != Time::Frame()) barAreas = BarAreas();
    return barAreas;
}
