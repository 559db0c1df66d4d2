#include <algorithm>
#include <utility>

#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

/// The daily adventure's button is a part of the left edge, with its ticket count inside.
constexpr std::string_view kDailyAdventurePart = "daily adventure";
constexpr std::string_view kDailyAdventureTicket = "obj_DailyAdventure_Ticket";

/// A part that lays out others without a size of its own stands for those; one that draws nothing, as the stage
/// quest's place while there is no quest, covers nothing.
/// `toScreen` is the column's: all that lies in one column is drawn by the same canvas.
void AddAreasOf(const SceneObject& part, const Affine& toScreen, std::vector<Rect>& areas) {
    if (!part.IsActiveInHierarchy() || !part.GetInChildren<Graphic>()) return;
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
    return TargetOf(FindPart(name).Get());
}

Vec2 HUDTotal::GetCostumePos() const {
    return TargetOf(ItemBtn.Get());
}

Vec2 HUDTotal::GetShopPos() const {
    return TargetOf(ShopBtn.Get());
}

Vec2 HUDTotal::GetNoAdsPos() const {
    return TargetOf(NoAdsAnchor.Get());
}

Vec2 HUDTotal::GetPackagePos() const {
    return TargetOf(Area_Package.Get());
}

Vec2 HUDTotal::GetAttPos() const {
    return GetPartPos("attendance");
}

Vec2 HUDTotal::GetOpenSlotAdPos() const {
    // Before its offer comes the panel takes no room: the column of ad offers stands for it.
    if (OpenSlotADObj && !OpenSlotADObj->IsActive()) return TargetOf(Area_Ads.Get());
    return TargetOf(OpenSlotADBtn.Get());
}

Vec2 HUDTotal::GetTreatPos() const {
    return TargetOf(TreatBtn.Get());
}

Vec2 HUDTotal::GetEventPos() const {
    return TargetOf(SeasonalBtn.Get());
}

Vec2 HUDTotal::GetOneTimeEventPos() const {
    return TargetOf(OneTimeEventBtn.Get());
}

Vec2 HUDTotal::GetEventMissionPos() const {
    return TargetOf(MissionBtn.Get());
}

Vec2 HUDTotal::GetInvitePos() const {
    return GetPartPos("invite");
}

Vec2 HUDTotal::GetFestivalPos() const {
    if (FestivalBtn) return TargetOf(FestivalBtn.Get());
    // The festival's part: its game's button.
    const Ref<SceneObject> part = FindPart("festival");
    const SceneObject* game = part ? part->FindDescendant("btn_1stMiniGame") : nullptr;
    return game ? TargetOf(game) : TargetOf(part.Get());
}

Vec2 HUDTotal::GetDailyAdventurePos() const {
    return TargetOf(FindPart(kDailyAdventurePart).Get());
}

Vec2 HUDTotal::GetDailyAdventureTicketPos() const {
    const Ref<SceneObject> button = FindPart(kDailyAdventurePart);
    SceneObject* ticket = button ? button->FindDescendant(kDailyAdventureTicket) : nullptr;
    return ticket ? TargetOf(ticket) : TargetOf(button.Get());
}

void HUDTotal::SideColumns(std::vector<const SceneObject*>& columns) const {
    columns.clear();
    for (const std::vector<Ref<SceneObject>>* side : {&LeftRoot, &RightRoot}) {
        for (const Ref<SceneObject>& column : *side) columns.push_back(column.Get());
    }
}

void HUDTotal::BarEdges(std::vector<const SceneObject*>& edges) const {
    edges.clear();
    for (const Ref<SceneObject>& edge : TopRoot) edges.push_back(edge.Get());
    // The stage quest's panel and the like stand just above the bottom edge.
    for (const SceneObject* edge : {BottomRoot.Get(), Area_Parts.Get()}) edges.push_back(edge);
}

std::vector<Rect> HUDTotal::SideButtonAreas() const {
    KeptAreas fresh;
    std::vector<const SceneObject*> columns;
    SideColumns(columns);
    return AreasOf(fresh, columns, Canvas::WorldToScreen(Object()));
}

std::vector<Rect> HUDTotal::BarAreas() const {
    // An edge spans the screen; its parts are what covers the restaurant.
    KeptAreas fresh;
    std::vector<const SceneObject*> edges;
    BarEdges(edges);
    return AreasOf(fresh, edges, Canvas::WorldToScreen(Object()));
}

const std::vector<Rect>& HUDTotal::AreasOf(KeptAreas& kept, const std::vector<const SceneObject*>& holders,
                                           const Affine& toScreen) const {
    // All of the HUD is drawn by canvases of one kind, in the world or on the screen.
    std::vector<const SceneObject*>& shown = kept.shown;
    shown.clear();
    if (IsShown()) {
        for (const SceneObject* holder : holders) {
            if (holder && holder->IsActiveInHierarchy()) shown.push_back(holder);
        }
    }
    const auto unchanged = [&toScreen](const SceneObject* holder, const KeptAreas::Holder& before) {
        return holder == before.object && holder->SubtreeRevision() == before.revision &&
               holder->LocalToWorld() == before.world && toScreen == before.toScreen;
    };
    kept.changed = false;
    if (std::ranges::equal(shown, kept.holders, unchanged)) return kept.areas;
    // Mostly the same holders in the same places with the same parts, of which one has moved within: those parts
    // are measured again where they are kept.
    if (RemeasureInPlace(kept, shown, toScreen)) return kept.areas;

    std::vector<KeptAreas::Holder> now;
    now.reserve(shown.size());
    for (const SceneObject* object : shown) {
        KeptAreas::Holder& holder = now.emplace_back(
            KeptAreas::Holder{object, object->SubtreeRevision(), object->LocalToWorld(), toScreen, {}});
        auto before = std::ranges::find(kept.holders, object, &KeptAreas::Holder::object);
        const bool samePlace =
            before != kept.holders.end() && before->world == holder.world && before->toScreen == toScreen;
        if (samePlace && before->revision == holder.revision) {
            holder.parts = std::move(before->parts);
            continue;
        }
        // Only the parts that have changed are measured again.
        holder.parts.reserve(object->Children().size());
        for (const SceneObject* part : object->Children()) {
            KeptAreas::Part& measured = holder.parts.emplace_back(KeptAreas::Part{part, part->SubtreeRevision(), {}});
            if (samePlace) {
                const auto old = std::ranges::find(before->parts, part, &KeptAreas::Part::object);
                if (old != before->parts.end() && old->revision == measured.revision) {
                    measured.areas = std::move(old->areas);
                    continue;
                }
            }
            AddAreasOf(*part, toScreen, measured.areas);
        }
    }
    kept.holders = std::move(now);
    kept.measuring.swap(kept.areas);
    kept.GatherAreas();
    kept.changed = kept.areas != kept.measuring;
    return kept.areas;
}

bool HUDTotal::RemeasureInPlace(KeptAreas& kept, const std::vector<const SceneObject*>& shown, const Affine& toScreen) {
    const auto samePlace = [&toScreen](const SceneObject* object, const KeptAreas::Holder& holder) {
        return object == holder.object && object->LocalToWorld() == holder.world && toScreen == holder.toScreen &&
               std::ranges::equal(object->Children(), holder.parts, {}, {}, &KeptAreas::Part::object);
    };
    if (!std::ranges::equal(shown, kept.holders, samePlace)) return false;
    // A part may change below and still cover what it covered, as one that plays an animation inside its frame.
    kept.changed = false;
    for (KeptAreas::Holder& holder : kept.holders) {
        holder.revision = holder.object->SubtreeRevision();
        for (KeptAreas::Part& part : holder.parts) {
            if (const std::uint64_t revision = part.object->SubtreeRevision(); revision != part.revision) {
                part.revision = revision;
                kept.measuring.clear();
                AddAreasOf(*part.object, toScreen, kept.measuring);
                if (kept.measuring != part.areas) {
                    part.areas.swap(kept.measuring);
                    kept.changed = true;
                }
            }
        }
    }
    if (kept.changed) kept.GatherAreas();
    return true;
}

void HUDTotal::KeptAreas::GatherAreas() {
    areas.clear();
    for (const Holder& holder : holders) {
        for (const Part& part : holder.parts) areas.insert(areas.end(), part.areas.begin(), part.areas.end());
    }
}

const std::vector<Rect>& HUDTotal::SideButtonAreasOfThisFrame() const {
    RefreshAreasOfThisFrame();
    return sideAreas.areas;
}

const std::vector<Rect>& HUDTotal::BarAreasOfThisFrame() const {
    RefreshAreasOfThisFrame();
    return barAreas.areas;
}

std::uint64_t HUDTotal::AreasRevisionOfThisFrame() const {
    RefreshAreasOfThisFrame();
    return areasRevision;
}

void HUDTotal::RefreshAreasOfThisFrame() const {
    AreasSource& source = areasSource;
    if (std::exchange(source.frame, Time::Frame()) == Time::Frame()) return;
    const Affine toScreen = Canvas::WorldToScreen(Object());
    const std::uint64_t revision = Object().SubtreeRevision();
    const bool shown = IsShown() && Object().IsActiveInHierarchy();
    if (source.holdersWithin && source.revision == revision && source.shown == shown &&
        source.world == Object().LocalToWorld() && source.toScreen == toScreen) {
        return;
    }
    source.revision = revision;
    source.shown = shown;
    source.world = Object().LocalToWorld();
    source.toScreen = toScreen;
    // A column or an edge that has been moved out of the HUD changes unseen by its revision.
    const auto within = [this](const SceneObject* holder) { return !holder || holder->IsWithin(Object()); };
    const auto refresh = [&](KeptAreas& kept, void (HUDTotal::*holdersOf)(std::vector<const SceneObject*>&) const) {
        (this->*holdersOf)(holdersOfLook);
        AreasOf(kept, holdersOfLook, toScreen);
        return std::pair(kept.changed, std::ranges::all_of(holdersOfLook, within));
    };
    const auto [sideChanged, sideWithin] = refresh(sideAreas, &HUDTotal::SideColumns);
    const auto [barsChanged, barsWithin] = refresh(barAreas, &HUDTotal::BarEdges);
    source.holdersWithin = sideWithin && barsWithin;
    if (sideChanged || barsChanged) ++areasRevision;
}
