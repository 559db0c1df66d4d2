#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIProbe.h"
#include "game/data/ConfigSprites.h"
#include "game/frame/GameRoot.h"
#include "game/guests/SellerSystem.h"
#include "game/guests/ui/PopupSeller.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

constexpr const char* kMoreIcon = "HUD_Icon_More";
constexpr const char* kMoreOpenIcon = "HUD_Icon_MoreOpen";
constexpr std::string_view kRedDot = "red_dot";
/// The room between the "more" button and its fold-out, and around the buttons inside it.
constexpr float kFoldGap = 24;
/// How much further than the column's gap a button may stand from the one that it stands under, as sums round.
constexpr float kPartedSlack = 1;

/// The buttons of the side columns, by the names of their roots, from the least used to the most: the first gather
/// behind the "more" button first. One that is not named here is taken for less used than all of them.
constexpr std::string_view kGatheringOrder[] = {
    // The offers, the money box and the lasting rewards
    "NoAdsArea", "Area_Package", "Area_Ads", "SaleButton", "hudPiggyBank", "BadgeButtons", "RecommendBtn",
    "AttendanceBtn", "DailyAdventureButton",
    // The features of every day
    "HudSellerCat", "HudHelperTimer", "hudStagePassBtn", "ItemBtn", "SuitcaseBtn", "ShopBtn",
    // What runs for a while only, and the treats
    "FestivalButtons", "RapidCatButton", "SeasonalButton", "OneTimeEventButton", "TreatBtn", "AbilityItemBtn",
    "AbilityItemDisableBtn"};

/// A button that stands under another and goes where it goes: the one-time event's mini game under its event, the
/// running treats under their button.
constexpr std::pair<std::string_view, std::string_view> kFollowers[] = {{"MiniGameButton", "OneTimeEventButton"},
                                                                        {"Treats", "TreatBtn"}};

bool Follows(const SceneObject& part, const SceneObject& leader) {
    return std::ranges::any_of(
        kFollowers, [&](const auto& pair) { return part.Name() == pair.first && leader.Name() == pair.second; });
}

int GatheringRank(const SceneObject& member) {
    const auto* named = std::ranges::find(kGatheringOrder, member.Name());
    return named == std::end(kGatheringOrder) ? -1 : static_cast<int>(named - std::begin(kGatheringOrder));
}

/// Whether a button at `part` stands apart from the one at `leader` that it belongs under: in another column, or
/// further down than the column's gap.
bool Parted(const Rect& part, const Rect& leader, float gap) {
    return std::abs(part.min.x - leader.min.x) > kPartedSlack || part.max.y + gap + kPartedSlack < leader.min.y;
}

/// A fold-out stands its buttons in at most this many columns, its shelves.
constexpr std::size_t kMostShelves = 4;

/// The height of the fold-out's grid of buttons with its columns beginning at `starts`: each line as tall as the
/// tallest button on it, `kFoldGap` apart.
float GridHeight(const std::vector<float>& heights, const std::vector<std::size_t>& starts) {
    std::vector<float> lines;
    for (std::size_t shelf = 0; shelf < starts.size(); ++shelf) {
        const std::size_t end = shelf + 1 < starts.size() ? starts[shelf + 1] : heights.size();
        for (std::size_t i = starts[shelf]; i < end; ++i) {
            const std::size_t line = i - starts[shelf];
            if (line == lines.size()) lines.push_back(0);
            lines[line] = std::max(lines[line], heights[i]);
        }
    }
    float height = 0;
    for (const float line : lines) height += line;
    return lines.empty() ? 0 : height + kFoldGap * static_cast<float>(lines.size() - 1);
}

/// How many buttons each column of a fold-out holds, with its columns beginning at `starts` among `count` buttons.
std::vector<std::size_t> ShelfLengths(const std::vector<std::size_t>& starts, std::size_t count) {
    std::vector<std::size_t> lengths;
    for (std::size_t shelf = 0; shelf < starts.size(); ++shelf)
        lengths.push_back((shelf + 1 < starts.size() ? starts[shelf + 1] : count) - starts[shelf]);
    return lengths;
}

/// Where each column of a fold-out begins among its buttons, kept in their order and each follower in the column of the
/// one that it stands under: as few columns as hold their grid within `room` (at most `kMostShelves`), as even as
/// they can be, for they read as a grid then, the grid as low as can be and the columns left short last. Where no
/// grid fits, the lowest.
std::vector<std::size_t> ShelfStarts(const std::vector<SceneObject*>& buttons, const std::vector<float>& heights,
                                     float room) {
    const std::size_t count = buttons.size();
    if (count == 0) return {};
    const auto begins = [&buttons](std::size_t at) { return at == 0 || !Follows(*buttons[at], *buttons[at - 1]); };
    struct Looks {
        std::size_t spread;
        float height;
        std::vector<std::size_t> lengths;
    };
    const auto looks = [&](const std::vector<std::size_t>& starts) {
        std::vector<std::size_t> lengths = ShelfLengths(starts, count);
        const auto [least, most] = std::ranges::minmax(lengths);
        // The fuller first: the lengths compare the other way round.
        for (std::size_t& length : lengths) length = count - length;
        return Looks{most - least, GridHeight(heights, starts), std::move(lengths)};
    };
    const auto tidier = [](const Looks& a, const Looks& b) {
        return std::tie(a.spread, a.height, a.lengths) < std::tie(b.spread, b.height, b.lengths);
    };
    const auto lower = [](const Looks& a, const Looks& b) {
        return std::tie(a.height, a.spread, a.lengths) < std::tie(b.height, b.spread, b.lengths);
    };
    std::vector<std::size_t> lowest{0};
    for (std::size_t shelves = 1; shelves <= std::min(kMostShelves, count); ++shelves) {
        std::optional<std::pair<std::vector<std::size_t>, Looks>> fitting, low;
        std::vector<std::size_t> starts{0};
        // Every way of cutting the buttons into that many columns in their order: a handful on a few columns.
        const auto cut = [&](const auto& self, std::size_t from) -> void {
            if (starts.size() == shelves) {
                Looks seen = looks(starts);
                if (!low || lower(seen, low->second)) low.emplace(starts, seen);
                if (seen.height <= room && (!fitting || tidier(seen, fitting->second)))
                    fitting.emplace(starts, std::move(seen));
                return;
            }
            for (std::size_t at = from + 1; at + (shelves - starts.size()) <= count; ++at) {
                if (!begins(at)) continue;
                starts.push_back(at);
                self(self, at);
                starts.pop_back();
            }
        };
        cut(cut, 0);
        if (fitting) return fitting->first;
        if (low) lowest = low->first;
    }
    return lowest;
}

/// The tutorials that point at a side button, by what the button is registered as.
struct PointedBy {
    TutorialIdent ident;
    std::initializer_list<const char*> keys;
};
const PointedBy kTutorialsOfButtons[] = {
    {TutorialIdent::HUD_AbilityBtn,
     {TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_GemRatio, TutorialSystem::Tuto_UniqueCustomer,
      TutorialSystem::Tuto_UniqueCustomerUpgrade}},
    {TutorialIdent::HUD_CostumeBtn, {TutorialSystem::Tuto_Costume, TutorialSystem::Tuto_StaffSkin}},
    {TutorialIdent::Hud_Suitcase, {TutorialSystem::Tuto_Costume}},
    {TutorialIdent::TreatBtn, {TutorialSystem::Tuto_HitMenu, TutorialSystem::Tuto_Treat, TutorialSystem::Tuto_Token}},
    {TutorialIdent::ChapterPass_PassBtn, {TutorialSystem::Tuto_ChapterPass}},
    {TutorialIdent::DailyAdventureBtn, {TutorialSystem::Tuto_DailyAdventure}},
    {TutorialIdent::HudBadgeBtn, {TutorialSystem::Tuto_Badge}},
    {TutorialIdent::HUD_HelperBtn, {TutorialSystem::Tuto_Helper}},
    {TutorialIdent::HudFestivalBtn, {TutorialSystem::Tuto_Minigame_StepByStep}},
    {TutorialIdent::HUD_EventBtn, {TutorialSystem::Tuto_EventEnter, TutorialSystem::Tuto_EventQuest}},
    {TutorialIdent::HUD_MissionBtn, {TutorialSystem::Tuto_Event}},
    {TutorialIdent::AdSupplyBtn, {TutorialSystem::Tuto_GemRatio}},
};

/// Whether the tutorial that runs now points at the button: such a button stays in its column, where the tutorial
/// finds it. The others stand as they do without a tutorial, so that the columns look the same from visit to visit
/// whatever tutorial a visit opens with; one still to come holds its button once it starts.
bool PointedAt(const SceneObject& button) {
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    const auto mayRun = [&tutorials](const char* key) {
        return tutorials.RunningKey() == key || tutorials.ActiveKey() == key;
    };
    for (const TutorialRegister* registered : button.GetAllInChildren<TutorialRegister>(Search::IncludeInactive)) {
        for (const PointedBy& pointed : kTutorialsOfButtons) {
            if (pointed.ident == registered->index && std::ranges::any_of(pointed.keys, mayRun)) return true;
        }
    }
    return false;
}

/// Whether the red dot shows while the button that holds it does.
bool ShowsWithin(const Image& dot, const SceneObject& button) {
    for (const SceneObject* object = &dot.Object(); object && object != &button; object = object->Parent()) {
        if (!object->IsActive()) return false;
    }
    return true;
}

/// How far what a button draws hangs under its foot, in its own units.
float HangingUnder(const SceneObject& button) {
    const Rect own = button.WorldRect();
    if (own.Height() <= 0 || button.Size().y <= 0) return 0;
    float lowest = own.min.y;
    for (const Graphic* graphic : button.GetAllInChildren<Graphic>()) {
        const Rect drawn = graphic->Object().WorldRect();
        if (drawn.Width() > 0 && drawn.Height() > 0) lowest = std::min(lowest, drawn.min.y);
    }
    return (own.min.y - lowest) * button.Size().y / own.Height();
}

/// The button's place in the column's space, as laid out.
Rect PlaceIn(const SceneObject& item) {
    const Rect own = item.LocalRect();
    return {own.min + item.LocalPosition(), own.max + item.LocalPosition()};
}

}  // namespace

void HUDTotal::RecordFolds() {
    const auto record = [](Fold& fold, const std::vector<Ref<SceneObject>>& side, const Ref<Button>& more,
                           const Ref<Image>& icon, const Ref<SceneObject>& dot, const Ref<SceneObject>& arrow,
                           const Ref<SceneObject>& panel, float onward) {
        fold.column = side.empty() ? Ref<SceneObject>{} : side.front();
        fold.more = more;
        fold.moreIcon = icon;
        fold.moreDot = dot;
        fold.moreArrow = arrow;
        fold.panel = panel;
        fold.padding = panel->Get<Row>()->Padding();
        fold.onward = onward;
        if (!fold.column) return;
        for (SceneObject* child : fold.column->Children()) {
            if (child != &more->Object() && child != panel.Get()) fold.members.emplace_back(child);
        }
    };
    record(folds[0], LeftRoot, LeftMoreBtn, LeftMoreIcon, LeftMoreDot, LeftMoreArrow, LeftFold, 1);
    record(folds[1], RightRoot, RightMoreBtn, RightMoreIcon, RightMoreDot, RightMoreArrow, RightFold, -1);
    for (Fold& fold : folds) {
        fold.more->onClick.Add(this, [this, &fold] { ToggleFold(fold); });
    }
    UIProbe::AddFolds(this, [this] { return ClosedFolds(); });
}

std::vector<UIProbe::Fold> HUDTotal::ClosedFolds() const {
    std::vector<UIProbe::Fold> closed;
    for (const Fold& fold : folds) {
        SceneObject* more = fold.more ? &fold.more->Object() : nullptr;
        if (fold.panel && !fold.open && more && more->IsActiveInHierarchy()) closed.push_back({fold.panel.Get(), more});
    }
    return closed;
}

std::vector<bool> HUDTotal::ShownMembers(const Fold& fold) {
    std::vector<bool> shown;
    for (const Ref<SceneObject>& member : fold.members) shown.push_back(member && member->IsActive());
    return shown;
}

bool HUDTotal::AsGathered(const Fold& fold) {
    if (fold.shown.size() != fold.members.size()) return false;
    for (std::size_t i = 0; i < fold.members.size(); ++i) {
        const Ref<SceneObject>& member = fold.members[i];
        if (fold.shown[i] != (member && member->IsActive())) return false;
    }
    std::size_t place = 0;
    for (const SceneObject* child : fold.column->Children()) {
        if (!child->IsActive() || child == fold.panel.Get()) continue;
        if (place == fold.places.size() || fold.places[place] != PlaceIn(*child)) return false;
        ++place;
    }
    return place == fold.places.size();
}

std::vector<Ref<SceneObject>> HUDTotal::GatheringOrder(const Fold& fold) {
    std::vector<Ref<SceneObject>> order;
    for (const Ref<SceneObject>& member : fold.members) {
        const bool follower =
            member && std::ranges::any_of(kFollowers, [&](const auto& pair) { return member->Name() == pair.first; });
        if (member && !follower) order.push_back(member);
    }
    // Of two alike, the lower in the column goes first.
    std::ranges::reverse(order);
    std::ranges::stable_sort(order, {}, [](const Ref<SceneObject>& member) { return GatheringRank(*member); });
    return order;
}

std::vector<Rect> HUDTotal::PlacesInColumn(const Fold& fold) {
    std::vector<Rect> places;
    for (const SceneObject* child : fold.column->Children()) {
        if (child->IsActive() && child != fold.panel.Get()) places.push_back(PlaceIn(*child));
    }
    return places;
}

void HUDTotal::GatherFold(Fold& fold) {
    Column* column = fold.column ? fold.column->Get<Column>() : nullptr;
    if (!column) return;
    SceneObject& holder = *fold.column;
    SceneObject& more = fold.more->Object();
    fold.shown = ShownMembers(fold);
    const std::vector<Ref<SceneObject>>& members = fold.members;
    const std::size_t count = members.size();
    const auto indexOf = [&members](const Ref<SceneObject>& member) {
        return static_cast<std::size_t>(std::ranges::find(members, member) - members.begin());
    };
    // Which of the buttons gather, worked out on the column's layout before any of them moves.
    std::vector<bool> gathered(count, false);
    const auto anyGathered = [&gathered] { return std::ranges::find(gathered, true) != gathered.end(); };
    // What the column would lay out: the buttons shown and left in it, in their order, then the "more" button.
    const auto inColumn = [&] {
        std::vector<SceneObject*> items;
        for (std::size_t i = 0; i < count; ++i) {
            if (members[i] && members[i]->IsActive() && !gathered[i]) items.push_back(members[i].Get());
        }
        if (anyGathered()) items.push_back(&more);
        return items;
    };
    // A button that a row kept clear parts from the one that it stands under does not fit either.
    const auto parted = [&](const std::vector<SceneObject*>& items) {
        const std::vector<Rect> places = column->Places(items);
        for (std::size_t part = 0; part < places.size(); ++part) {
            for (std::size_t leader = 0; leader < places.size(); ++leader) {
                if (Follows(*items[part], *items[leader]) && Parted(places[part], places[leader], column->Gap().y)) {
                    return true;
                }
            }
        }
        return false;
    };
    const auto fits = [&] {
        const std::vector<SceneObject*> items = inColumn();
        return column->FittingItems(items) >= items.size() && !parted(items);
    };
    // A button goes with the one that it stands under.
    const auto gather = [&](std::size_t leader) {
        for (std::size_t i = 0; i < count; ++i) {
            if (i == leader || (members[i] && !gathered[i] && Follows(*members[i], *members[leader])))
                gathered[i] = true;
        }
    };
    // A seller cat that has new goods to call for stays where the player sees it call.
    const bool sellerCalls = GameRoot::SellerSystem().isHudAlarm.Value();
    const auto held = [&](const SceneObject& member) {
        return (fold.tutorial && PointedAt(member)) || (sellerCalls && member.Get<HudSellerCat>());
    };
    // One that shows nothing takes no room, and goes on following what it shows in the column.
    const auto takesRoom = [&](SceneObject& member) {
        const std::vector<Rect> alone = column->Places({&member});
        return !alone.empty() && alone.front().Height() > 0;
    };
    // The least used go first, until what is left fits with the "more" button at its foot.
    for (const Ref<SceneObject>& member : GatheringOrder(fold)) {
        if (fits()) break;
        const std::size_t i = indexOf(member);
        if (member->IsActive() && !gathered[i] && !held(*member) && takesRoom(*member)) gather(i);
    }
    // Where not even the "more" button stands clear, it takes the lowest place that stands clear of all but what lies
    // lowest under the column, rather than pass its foot onto the bottom bar.
    if (!fits() && inColumn() == std::vector<SceneObject*>{&more}) {
        std::vector<Vec2> rows = fold.kept;
        while (!rows.empty() && !fits()) {
            rows.erase(rows.begin());
            column->SetKeepClearRows(rows);
        }
    }
    // Where those that a tutorial may point at do not fit even so, they go on in more columns, clear of the lane.
    if (fold.tutorial && !fits()) {
        const bool left = fold.onward > 0;
        column->SetWrap(fold.lane ? (left ? "bottom-right" : "bottom-left") : (left ? "top-right" : "top-left"));
        if (fold.lane) {
            column->SetKeepClearRows({*fold.lane}, FootLimits(holder, *column, fold.laneSlots, fold.onward));
        } else {
            column->SetKeepClearRows({});
        }
        // A button that the columns part from the one that it stands under goes with it all the same.
        for (const Ref<SceneObject>& member : GatheringOrder(fold)) {
            if (!parted(inColumn())) break;
            const std::size_t i = indexOf(member);
            const bool leads = !gathered[i] && std::ranges::any_of(members, [&](const Ref<SceneObject>& part) {
                return part && !gathered[indexOf(part)] && Follows(*part, *member);
            });
            if (leads) gather(i);
        }
    }
    // Only what changes place moves: a button taken off the HUD and put back stops what it was doing, as a seller
    // cat's call. The hidden ones wait in the column.
    std::vector<SceneObject*> away;
    int next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* member = members[i].Get();
        if (!member) continue;
        if (gathered[i] && member->IsActive()) {
            away.push_back(member);
            continue;
        }
        if (member->Parent() != &holder) member->SetParent(&holder);
        if (member->SiblingIndex() != next) member->SetSiblingIndex(next);
        ++next;
    }
    if (more.SiblingIndex() != next) more.SetSiblingIndex(next);
    more.SetActive(!away.empty());
    if (away.empty()) fold.open = false;
    // The fold-out stands in as few columns as the room over the "more" button's foot holds, or under its top where
    // the column has more room below.
    const std::vector<SceneObject*> items = inColumn();
    const Rect place = away.empty() ? Rect{} : column->Places(items).back();
    const float above = holder.LocalRect().max.y - place.min.y;
    const float below = place.max.y - holder.LocalRect().min.y;
    fold.downward = below > above;
    std::vector<float> heights;
    for (SceneObject* button : away) heights.push_back(column->Places({button}).front().Height());
    fold.shelfStarts = ShelfStarts(away, heights, std::max(above, below) - 2 * kFoldGap);
    SceneObject& grid = fold.panel->Child(0);
    for (std::size_t i = 0; i < away.size(); ++i) {
        if (away[i]->Parent() != &grid) away[i]->SetParent(&grid);
        if (away[i]->SiblingIndex() != static_cast<int>(i)) away[i]->SetSiblingIndex(static_cast<int>(i));
    }
    fold.gatheredDots.clear();
    for (SceneObject* button : away) {
        for (Image* image : button->GetAllInChildren<Image>(Search::IncludeInactive)) {
            if (image->Sprite().Name().ends_with(kRedDot)) fold.gatheredDots.emplace_back(image, button);
        }
    }
    LayOutFold(fold);
    LayoutElement::RebuildNow(holder);
    fold.places = PlacesInColumn(fold);
}

void HUDTotal::LayOutFold(Fold& fold) {
    SceneObject& panel = *fold.panel;
    panel.SetActive(fold.open);
    fold.moreIcon->SetSprite(Config::GetHUDImage(fold.open ? kMoreOpenIcon : kMoreIcon));
    fold.moreArrow->SetActive(!fold.open);
    if (!fold.open) return;
    LayoutElement::RebuildNow(*fold.column);
    PlaceInGrid(fold);
    // Level with the "more" button's foot, or its top, beside it towards the middle of the screen.
    const Rect place = PlaceIn(fold.more->Object());
    const float x = fold.onward > 0 ? place.max.x + kFoldGap : place.min.x - kFoldGap;
    const float level = fold.downward ? 1.0f : 0.0f;
    panel.SetPivot({fold.onward > 0 ? 0.0f : 1.0f, level});
    panel.SetLocalPosition({x, fold.downward ? place.max.y : place.min.y});
    HoldWhatTheButtonsDraw(fold);
}

void HUDTotal::PlaceInGrid(Fold& fold) {
    SceneObject& grid = fold.panel->Child(0);
    std::vector<SceneObject*> buttons;
    for (SceneObject* child : grid.Children()) {
        // Nothing lays out the grid's buttons but this: each takes the size that it asks for.
        LayoutElement::RebuildNow(*child);
        buttons.push_back(child);
    }
    // A button gone since they were gathered leaves the shelves that began past the last one.
    std::vector<std::size_t> starts = fold.shelfStarts;
    std::erase_if(starts, [&buttons](std::size_t at) { return at >= buttons.size(); });
    const std::vector<std::size_t> lengths = ShelfLengths(starts, buttons.size());
    // Every column as wide as the widest button, every line as tall as its tallest one with what hangs under it, as
    // an offer's countdown.
    float width = 0;
    std::vector<float> lines;
    for (std::size_t shelf = 0, i = 0; shelf < lengths.size(); ++shelf) {
        for (std::size_t line = 0; line < lengths[shelf]; ++line, ++i) {
            if (!buttons[i]->IsActive()) continue;
            const Vec2 size = buttons[i]->Size();
            width = std::max(width, size.x);
            if (line >= lines.size()) lines.resize(line + 1, 0);
            lines[line] = std::max(lines[line], size.y + HangingUnder(*buttons[i]));
        }
    }
    std::vector<float> tops{0};
    for (const float line : lines) tops.push_back(tops.back() + line + kFoldGap);
    const auto across = static_cast<float>(lengths.size());
    grid.SetSize({std::max(0.0f, across * width + (across - 1) * kFoldGap), std::max(0.0f, tops.back() - kFoldGap)});
    // Each button at the top of its place, in the middle of its column.
    const Rect area = grid.LocalRect();
    for (std::size_t shelf = 0, i = 0; shelf < lengths.size(); ++shelf) {
        for (std::size_t line = 0; line < lengths[shelf]; ++line, ++i) {
            SceneObject& button = *buttons[i];
            const Vec2 size = button.Size();
            const Vec2 topLeft{area.min.x + static_cast<float>(shelf) * (width + kFoldGap) + (width - size.x) / 2,
                               area.max.y - tops[line]};
            button.SetLocalPosition(topLeft + size * (button.Pivot() - Vec2{0, 1}));
        }
    }
}

void HUDTotal::HoldWhatTheButtonsDraw(Fold& fold) {
    SceneObject& panel = *fold.panel;
    Row& shelves = *panel.Get<Row>();
    shelves.SetPadding(fold.padding);
    LayoutElement::RebuildNow(panel);
    // A badge that stands out past its button's corner, as a sale's tag, stays inside the panel with room to spare.
    std::optional<Rect> drawn;
    for (const SceneObject* shelf : panel.Children()) {
        for (const Graphic* graphic : shelf->GetAllInChildren<Graphic>()) {
            const Rect area = Canvas::ScreenRect(graphic->Object());
            if (area.Width() > 0 && area.Height() > 0) drawn = drawn ? drawn->Union(area) : area;
        }
    }
    const Rect frame = Canvas::ScreenRect(panel);
    if (!drawn || panel.Size().x <= 0) return;
    const float pixels = frame.Width() / panel.Size().x;
    const float spare = kFoldGap / 2 * pixels;
    const auto beyond = [pixels](float by) { return std::max(0.0f, by) / pixels; };
    Padding padding = fold.padding;
    padding.left += beyond(frame.min.x + spare - drawn->min.x);
    padding.right += beyond(drawn->max.x - (frame.max.x - spare));
    padding.bottom += beyond(frame.min.y + spare - drawn->min.y);
    padding.top += beyond(drawn->max.y - (frame.max.y - spare));
    shelves.SetPadding(padding);
    LayoutElement::RebuildNow(panel);
}

void HUDTotal::ToggleFold(Fold& fold) {
    fold.open = !fold.open;
    LayOutFold(fold);
}

std::string HUDTotal::RunningTutorial() {
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    return tutorials.RunningKey() + ' ' + tutorials.ActiveKey();
}

void HUDTotal::WatchFolds() {
    const bool tutorial = GameRoot::TutorialSystem().IsActive();
    const std::string running = RunningTutorial();
    const std::size_t seen = GameRoot::UserData().Tutorial.size();
    const bool sellerCalls = GameRoot::SellerSystem().isHudAlarm.Value();
    bool changed = false;
    for (Fold& fold : folds) {
        if (!fold.column) continue;
        changed = changed || fold.tutorial != tutorial || fold.tutorialRunning != running ||
                  fold.tutorialsSeen != seen || fold.sellerCalls != sellerCalls || !AsGathered(fold);
    }
    if (changed) PlaceSideColumns();
    const Input& input = Input::Get();
    for (Fold& fold : folds) {
        if (!fold.column) continue;
        const bool dot = std::ranges::any_of(fold.gatheredDots, [](const auto& held) {
            return held.first && held.second && ShowsWithin(*held.first, *held.second);
        });
        if (fold.moreDot->IsActive() != dot) fold.moreDot->SetActive(dot);
        // A tap anywhere but on the "more" button folds the buttons away again, once it has done what it does.
        if (fold.open && input.PointerReleased() &&
            !Canvas::ScreenRect(fold.more->Object()).Contains(input.PointerPosition())) {
            fold.open = false;
            LayOutFold(fold);
        }
    }
}

std::vector<SceneObject*> HUDTotal::GatheredButtons(bool left) const {
    const Fold& fold = folds[left ? 0 : 1];
    std::vector<SceneObject*> gathered;
    for (const Ref<SceneObject>& member : fold.members) {
        if (member && fold.panel && member->IsWithin(*fold.panel)) gathered.push_back(member.Get());
    }
    return gathered;
}

bool HUDTotal::IsFoldOpen(bool left) const {
    return folds[left ? 0 : 1].open;
}

void HUDTotal::SetFoldOpen(bool left, bool open) {
    Fold& fold = folds[left ? 0 : 1];
    if (fold.open == open || (open && GatheredButtons(left).empty())) return;
    ToggleFold(fold);
}

Vec2 HUDTotal::TargetOf(const SceneObject* object) const {
    if (!object) return {0, 0};
    for (const Fold& fold : folds) {
        if (fold.panel && !fold.open && object->IsWithin(*fold.panel)) return fold.more->Object().Position();
    }
    return object->Position();
}
