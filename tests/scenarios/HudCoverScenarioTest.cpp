#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/Preferences.h"
#include "engine/animation/Animator.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIProbe.h"
#include "engine/ui/UIStack.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/customers/CarCustomer.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/Seller.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/restaurant/ui/InGameOrderUI.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/StageData.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ProgressBarUI.h"
#include "support/GameSeasonalTest.h"
#include "support/GameTest.h"
#include "support/ScreenAreas.h"

namespace {

/// The first badge's growth package, which its critic's visits bring.
constexpr int kGrowthPackage = 42;

/// A phone, a tall phone, a 3:4 tablet and a landscape desktop window.
constexpr Vec2 kShapes[] = {{540, 960}, {540, 1260}, {768, 1024}, {1920, 1080}};

std::string At(const Rect& area) {
    return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", area.min.x, area.min.y, area.Width(), area.Height());
}

std::string NameOf(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return parent ? fmt::format("{}/{}", parent->Name(), object.Name()) : object.Name();
}

/// What a player reads and taps on the floor, as drawn on the screen now: each slot of a machine bought, each counter.
std::vector<std::pair<std::string, Rect>> Floor() {
    std::vector<std::pair<std::string, Rect>> floor;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const Camera* camera = Camera::Main();
    if (!restaurant || !restaurant->CurInGameStage || !camera) return floor;
    const auto drawn = [&](const std::string& what, const SceneObject& object) {
        std::optional<Rect> area;
        for (const SpriteRenderer* renderer : object.GetAllInChildren<SpriteRenderer>()) {
            if (renderer->sprite) area = area ? area->Union(renderer->Bounds()) : renderer->Bounds();
        }
        if (area) floor.emplace_back(what, camera->WorldToScreen().Apply(*area));
    };
    const InGameRestaurantStage& stage = *restaurant->CurInGameStage;
    for (const Ref<InGameRestaurantSlotGroup>& machine : stage.GetSlotList()) {
        if (!machine || !machine->Object().IsActiveInHierarchy() || machine->OpenSlotCount == 0) continue;
        for (const Ref<InGameRestaurantSlot>& slot : machine->GetSlots()) {
            if (slot && slot->Object().IsActiveInHierarchy())
                drawn(fmt::format("machine {}'s slot", machine->SlotGroupIdx), slot->Object());
        }
    }
    for (const Ref<InGameRestaurantPassSection>& counter : stage.GetPassSectionList()) {
        if (counter && counter->Object().IsActiveInHierarchy()) drawn("a counter", counter->Object());
    }
    return floor;
}

/// The wandering seller as drawn on the screen now, and its badge over it; nothing while no seller stands there.
std::vector<std::pair<std::string, Rect>> SellerDrawn() {
    std::vector<std::pair<std::string, Rect>> drawn;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const Camera* camera = Camera::Main();
    if (!restaurant || !restaurant->curSeller || !camera) return drawn;
    const SceneObject& seller = restaurant->curSeller->Object();
    if (!seller.IsActiveInHierarchy()) return drawn;
    std::optional<Rect> body;
    for (const SpriteRenderer* renderer : seller.GetAllInChildren<SpriteRenderer>()) {
        if (renderer->sprite && renderer->IsRunning())
            body = body ? body->Union(renderer->Bounds()) : renderer->Bounds();
    }
    if (body) drawn.emplace_back("the seller", camera->WorldToScreen().Apply(*body));
    const InGameSellerUI* badge = GameRoot::UISystem().GetFloatingUI<InGameSellerUI>();
    if (!badge || !badge->Object().IsActiveInHierarchy()) return drawn;
    std::optional<Rect> shown;
    for (const Graphic* graphic : badge->Object().GetAllInChildren<Graphic>()) {
        if (!graphic->IsRunning()) continue;
        const Rect area = Canvas::ScreenRect(graphic->Object());
        shown = shown ? shown->Union(area) : area;
    }
    if (shown) drawn.emplace_back("the seller's badge", *shown);
    return drawn;
}

/// Each guest seated at a counter, its head too, as drawn on the screen now.
std::vector<Rect> SeatedGuests() {
    std::vector<Rect> guests;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const Camera* camera = Camera::Main();
    if (!restaurant || !restaurant->CurInGameStage || !camera) return guests;
    for (const Ref<InGameRestaurantDesk>& desk : restaurant->CurInGameStage->GetDeskList()) {
        for (int seat = 0; desk && seat < static_cast<int>(desk->CustomerTrans.size()); ++seat) {
            if (!desk->SeatedAt(seat)) continue;
            const Vec2 at = desk->CustomerTrans[seat]->Position();
            guests.push_back(Rect{camera->WorldToScreenPoint(at + Vec2{-0.4f, -0.25f}),
                                  camera->WorldToScreenPoint(at + Vec2{0.4f, 1.3f})});
        }
    }
    return guests;
}

/// Whether the surface draws something that a player sees.
bool Draws(const UIStack::Surface& surface) {
    const Graphic* graphic = surface.object->Get<Graphic>();
    return graphic && graphic->IsRunning() && surface.inherited.alpha * graphic->color.a > 0.05f &&
           !surface.VisibleRect().IsEmpty();
}

/// Where the wandering seller or its badge runs off the screen or lies under a part of the HUD: its bars, its controls
/// and its panels (`parts`), one line each.
std::vector<std::string> SellerProblems(const HUDTotal& hud, std::vector<std::pair<std::string, Rect>> parts) {
    std::vector<std::string> problems;
    const Rect screen{{0, 0}, Screen::Size()};
    for (const Rect& bar : hud.BarAreas()) parts.emplace_back("a part of a bar", bar);
    for (const auto& [what, area] : SellerDrawn()) {
        if (area.Intersection(screen) != area)
            problems.push_back(fmt::format("{} runs off the screen at {}", what, At(area)));
        for (const auto& [part, place] : parts) {
            if (Covers(place, area))
                problems.push_back(fmt::format("{} at {} covers {} at {}", part, At(place), what, At(area)));
        }
    }
    return problems;
}

/// The HUD's parts over the restaurant: each control that a tap reaches, and each panel of its own.
std::vector<std::pair<std::string, Rect>> HudParts(const HUDTotal& hud) {
    std::vector<std::pair<std::string, Rect>> parts;
    const SceneObject& menu = hud.Object();
    const UIStack stack;
    for (const UIStack::Surface& surface : stack.Surfaces()) {
        if (!surface.object->IsWithin(menu) || UIStack::PointerHandlers(*surface.object).empty()) continue;
        const Rect area = surface.VisibleRect();
        if (area.IsEmpty() || surface.inherited.alpha <= 0.05f) continue;
        parts.emplace_back(NameOf(*surface.object), area);
    }
    if (const SceneObject* over = menu.FindDescendant("Area_Parts")) {
        for (const SceneObject* part : over->Children()) {
            if (part->IsActiveInHierarchy()) parts.emplace_back(part->Name(), Canvas::ScreenRect(*part));
        }
    }
    return parts;
}

/// Everything on the screen that covers what it should not, or that a tap at its middle does not reach, one line
/// each: the HUD's controls and panels against the floor's slots and counters, the bubbles over the restaurant and
/// the banner against the HUD's controls, and each control and each tappable thing of the world against whatever
/// stands over its middle.
std::vector<std::string> CoverProblems() {
    std::vector<std::string> problems;
    LayoutElement::RebuildPending();
    const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
    if (!hud) return {"no HUD is shown"};
    const SceneObject& menu = hud->Object();
    const Rect screen{{0, 0}, Screen::Size()};
    const UIStack stack;
    const std::vector<UIStack::Surface>& surfaces = stack.Surfaces();

    // The HUD's controls, and its panels over the restaurant.
    struct Control {
        const SceneObject* object;
        Rect area;
        std::size_t layer;
    };
    std::vector<Control> controls;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        const UIStack::Surface& surface = surfaces[i];
        if (!surface.object->IsWithin(menu) || UIStack::PointerHandlers(*surface.object).empty()) continue;
        const Rect area = surface.VisibleRect();
        if (area.IsEmpty() || surface.inherited.alpha <= 0.05f) continue;
        controls.push_back({surface.object, area, i});
    }
    const std::vector<std::pair<std::string, Rect>> parts = HudParts(*hud);
    // The panels over the restaurant, piece by piece as they are drawn, with what stands out of a part's box, as the
    // event panel's tag does.
    std::vector<std::pair<std::string, Rect>> panels;
    if (const SceneObject* over = menu.FindDescendant("Area_Parts")) {
        for (const SceneObject* part : over->Children()) {
            if (!part->IsActiveInHierarchy()) continue;
            for (const SceneObject* piece : part->Children()) {
                if (piece->IsActiveInHierarchy()) panels.emplace_back(NameOf(*piece), Canvas::ScreenRect(*piece));
            }
        }
    }
    // The side columns' buttons stand clear of those panels.
    const SceneObject* columns[] = {menu.FindDescendant("Area_SideBtnWrapper"), menu.FindDescendant("Area_Right")};
    for (const Control& control : controls) {
        if (std::ranges::none_of(
                columns, [&](const SceneObject* column) { return column && control.object->IsWithin(*column); }))
            continue;
        for (const auto& [panel, area] : panels) {
            if (Covers(control.area, area)) {
                problems.push_back(fmt::format("{} at {} covers the panel {} at {}", NameOf(*control.object),
                                               At(control.area), panel, At(area)));
            }
        }
    }
    for (const auto& [what, area] : Floor()) {
        for (const auto& [part, place] : parts) {
            if (Covers(place, area)) {
                problems.push_back(fmt::format("{} at {} covers {} at {}", part, At(place), what, At(area)));
            }
        }
    }

    // A control is whole on the screen, and what a tap at its middle reaches; nothing drawn stands over its middle.
    const Rect banner = GameRoot::PluginSystem().ADProp.GetBannerLayout();
    for (const Control& control : controls) {
        const std::string name = NameOf(*control.object);
        const Rect whole = Canvas::ScreenRect(*control.object);
        if (whole.Intersection(Screen::WindowArea()) != whole) {
            problems.push_back(name + " runs off the screen at " + At(whole));
        }
        if (Covers(banner, control.area)) problems.push_back("the banner covers " + name + " at " + At(control.area));
        const Vec2 middle = control.area.Center();
        const SceneObject* reached = UIStack::PressTarget(stack.Topmost(middle));
        if (reached != control.object && !(reached && reached->IsWithin(*control.object))) {
            problems.push_back(fmt::format("a tap at the middle of {} reaches {}", name,
                                           reached ? NameOf(*reached) : std::string("nothing")));
        }
        for (std::size_t above = control.layer + 1; above < surfaces.size(); ++above) {
            const UIStack::Surface& surface = surfaces[above];
            if (surface.object->IsWithin(*control.object) || control.object->IsWithin(*surface.object)) continue;
            if (Draws(surface) && surface.VisibleRect().Contains(middle)) {
                problems.push_back(fmt::format("{} is drawn over the middle of {}", NameOf(*surface.object), name));
                break;
            }
        }
    }

    for (std::string& problem : SellerProblems(*hud, parts)) problems.push_back(std::move(problem));

    // A tappable thing of the world is reached where it is drawn, never under a control.
    const Camera* camera = Camera::Main();
    for (const BoxCollider* collider : camera ? BoxCollider::All() : std::vector<BoxCollider*>{}) {
        if (!collider->Object().IsActiveInHierarchy()) continue;
        // A guest's or a car's box goes by with it, under the bars too, as it drives along the lane; what stands
        // still is another matter.
        if (collider->Object().GetInParents<ICustomer>()) continue;
        // What draws nothing is no thing that a player sees to tap.
        const auto sprites = collider->Object().GetAllInChildren<SpriteRenderer>();
        if (std::ranges::none_of(sprites,
                                 [](const SpriteRenderer* drawing) { return static_cast<bool>(drawing->sprite); }))
            continue;
        const Rect box = camera->WorldToScreen().Apply(collider->WorldBox());
        const Vec2 middle = box.Center();
        if (!screen.Contains(middle)) continue;
        for (const Control& control : controls) {
            if (control.area.Contains(middle)) {
                problems.push_back(fmt::format("{} of the world at {} is under {}", NameOf(collider->Object()), At(box),
                                               NameOf(*control.object)));
            }
        }
    }
    return problems;
}

/// The captions that more than one button of the side columns shows, their folds open, one line each: each names one
/// thing, but for the two "More" and what counts down. Two buttons that stand one over the other read as one.
std::vector<std::string> CaptionsShownTwice() {
    HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
    if (!hud) return {};
    for (const bool left : {true, false}) hud->SetFoldOpen(left, true);
    LayoutElement::RebuildPending();
    const std::string more = LocalizeExtention::GetString("str_hud_more");
    std::map<std::string, std::vector<Rect>> shown;
    for (const char* side : {"Area_SideBtnWrapper", "Area_Right"}) {
        const SceneObject* column = hud->Object().FindDescendant(side);
        for (const Label* label : column ? column->GetAllInChildren<Label>() : std::vector<Label*>{}) {
            const std::string& text = label->Text();
            if (text.empty() || text == more ||
                std::ranges::any_of(text, [](unsigned char c) { return std::isdigit(c) != 0; }))
                continue;
            std::vector<Rect>& places = shown[text];
            const Rect place = Canvas::ScreenRect(label->Object());
            if (std::ranges::none_of(places, [&](const Rect& other) { return Covers(other, place); }))
                places.push_back(place);
        }
    }
    for (const bool left : {true, false}) hud->SetFoldOpen(left, false);
    std::vector<std::string> twice;
    for (const auto& [text, places] : shown) {
        if (places.size() > 1)
            twice.push_back(fmt::format("\"{}\" names {} buttons of the side columns", text, places.size()));
    }
    return twice;
}

/// A stage of a street and a lane, as a player has grown it: from the save of the stage before it where none of its
/// own is kept, with every machine's slots open, its counters bought and its guests and cars added.
struct StreetAndLane {
    int stage;
    int savedBefore;
    int guests;
    int cars;
    int counters;
};
constexpr StreetAndLane kStreetsAndLanes[] = {{7, 6, 3, 3, 2}, {12, 11, 3, 3, 1}, {19, 17, 3, 3, 1}, {21, 0, 0, 0, 0}};

class HudCoverScenarioTest : public GameTest {
protected:
    /// The stage of a street and a lane, grown as `grown` says, opened at `shape` and settled.
    void OpenOnTheStreetAndLane(const StreetAndLane& grown, Vec2 shape) {
        const int width = static_cast<int>(shape.x);
        const int height = static_cast<int>(shape.y);
        if (grown.savedBefore == 0) {
            BootOnStage(grown.stage, width, height);
        } else {
            BootGrownFrom(grown.savedBefore, grown.stage, width, height, [&](StageData& stage) {
                stage.SetGuest(grown.guests);
                stage.SetCar(grown.cars);
                stage.SetSubDesk(grown.counters);
            });
        }
        Settle();
    }

    /// The HUD half a second on, as the tests that watch the restaurant move sample it.
    const HUDTotal* HudHalfASecondOn() {
        Play("wait 0.5");
        return GameRoot::UISystem().GetShownUI<HUDTotal>();
    }

    /// Stage `stage`, from the save of stage `savedBefore`, with every machine's slots open and then `grow` done.
    void BootGrownFrom(int savedBefore, int stage, int width, int height,
                       const std::function<void(StageData&)>& grow = {}) {
        BootOnStage(savedBefore, width, height);
        UserDataSystem& user = GameRoot::UserData();
        StageData& data = user.mainData->StageData;
        ASSERT_TRUE(data.ResetToStart(stage));
        for (const auto& [machine, slots] : data.SlotState) slots->SlotCountProperty = 3;
        if (grow) grow(data);
        user.Save(true);
        Restart();
        Play("gone LoadingBasic 10\nwait 1");
    }

    /// The restaurant once the greeting offers are closed and the save's own tutorial, if one runs, is over.
    void Settle() {
        Play("wait 3");
        for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers) {
            Play("tap PagePackage/closeBtn\nwait 1");
        }
        GameRoot::TutorialSystem().ClearActiveTutorial();
        GameRoot::UISystem().ClosePopupAll();
        Play("wait 3");
    }
};

/// On the stages of the main road, at every shape of window, the HUD leaves the machines' slots and the counters clear,
/// no part of it, no bubble and no banner stands over a control of another, and a tap at the middle of each reaches it.
TEST_F(HudCoverScenarioTest, NothingCoversTheFloorOrTheHudsControlsAndEachTapReachesWhatItAims_at) {
    // The shapes at which the seller and its badge were seen, stage by stage.
    std::map<int, int> sellerSeen;
    for (const int stage : {4, 10, 15, 17, 21}) {
        for (const Vec2 shape : kShapes) {
            const int width = static_cast<int>(shape.x);
            const int height = static_cast<int>(shape.y);
            SCOPED_TRACE(fmt::format("stage {} at {}x{}", stage, width, height));
            BootOnStage(stage, width, height);
            Settle();
            Play(Shot(fmt::format("stage{}-{}x{}", stage, width, height)));
            if (SellerDrawn().size() == 2) ++sellerSeen[stage];
            for (const std::string& problem : CoverProblems()) ADD_FAILURE() << problem;
            // Each side's "More" opened: a tap at the middle of each of its buttons reaches that button, not a bubble
            // or another part. The fold-out itself stands over the restaurant while it is open, as a popup does.
            for (const bool left : {true, false}) {
                HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
                if (!hud || hud->GatheredButtons(left).empty()) continue;
                hud->SetFoldOpen(left, true);
                Play("wait 0.5\n" +
                     Shot(fmt::format("stage{}-{}x{}-{}", stage, width, height, left ? "left" : "right")));
                const UIStack stack;
                for (const SceneObject* button : hud->GatheredButtons(left)) {
                    for (const UIStack::Surface& surface : stack.Surfaces()) {
                        const SceneObject& control = *surface.object;
                        if (!control.IsWithin(*button) || UIStack::PointerHandlers(control).empty()) continue;
                        const Rect area = surface.VisibleRect();
                        if (area.IsEmpty() || surface.inherited.alpha <= 0.05f) continue;
                        const SceneObject* reached = UIStack::PressTarget(stack.Topmost(area.Center()));
                        EXPECT_TRUE(reached && (reached == &control || reached->IsWithin(control) ||
                                                control.Parent() == reached->Parent()))
                            << (left ? "left" : "right") << " \"More\" open: a tap at the middle of " << NameOf(control)
                            << " reaches " << (reached ? NameOf(*reached) : std::string("nothing"));
                    }
                }
                hud->SetFoldOpen(left, false);
            }
        }
    }
    // The seller stands at the top corner of the drive-through, where a narrow view leaves it at the side and a short
    // one under the top bar.
    EXPECT_EQ(sellerSeen[17], static_cast<int>(std::size(kShapes)))
        << "the seller and its badge show on stage 17 at every shape";
}

/// On every other stage of the main road where the wandering seller stands, grown from the save before it, at every
/// shape of window, the opening view shows the seller and its badge whole, clear of the HUD's bars and controls.
TEST_F(HudCoverScenarioTest, TheSellerStandsWholeAndClearOfTheHudOnEveryStageItVisits) {
    // The stage, and the save that it grows from; the seller comes to stage 12 with its sixth upgrade.
    constexpr std::pair<int, int> kSellerStages[] = {{12, 11}, {13, 11}, {14, 11}, {16, 15},
                                                     {18, 17}, {19, 17}, {20, 17}};
    for (const auto& [stage, savedBefore] : kSellerStages) {
        for (const Vec2 shape : kShapes) {
            const int width = static_cast<int>(shape.x);
            const int height = static_cast<int>(shape.y);
            SCOPED_TRACE(fmt::format("stage {} at {}x{}", stage, width, height));
            BootGrownFrom(savedBefore, stage, width, height, [&](StageData&) {
                for (int order = 1; order <= 6; ++order) GameRoot::UserData().mainData->UpdatedData.Add(order);
            });
            Settle();
            Play(Shot(fmt::format("seller-stage{}-{}x{}", stage, width, height)));
            EXPECT_EQ(SellerDrawn().size(), 2u) << "the seller and its badge show";
            LayoutElement::RebuildPending();
            const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
            ASSERT_TRUE(hud);
            for (const std::string& problem : SellerProblems(*hud, HudParts(*hud))) ADD_FAILURE() << problem;
        }
    }
}

/// What the ground and its fill past the sides draw across the world's row at `y`, from left to right, joined.
std::vector<std::pair<float, float>> GroundAcross(float y) {
    std::vector<std::pair<float, float>> spans;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant || !restaurant->CurInGameStage) return spans;
    for (const SpriteRenderer* drawing : restaurant->CurInGameStage->Object().GetAllInChildren<SpriteRenderer>()) {
        if (!drawing->sprite || !drawing->tiled || !drawing->IsRunning()) continue;
        if (drawing->SortingLayerName() != "Ground" && drawing->Object().Name() != "GroundFill") continue;
        const Rect area = drawing->Bounds();
        if (area.min.y <= y && area.max.y >= y) spans.emplace_back(area.min.x, area.max.x);
    }
    std::ranges::sort(spans);
    std::vector<std::pair<float, float>> joined;
    for (const auto& span : spans) {
        if (!joined.empty() && span.first <= joined.back().second + 0.01f) {
            joined.back().second = std::max(joined.back().second, span.second);
        } else {
            joined.push_back(span);
        }
    }
    return joined;
}

/// On the stage of a street and a lane, at every shape, the cars along the lane at the bottom, the guests at the
/// counters along the street at the top and their orders' bubbles stand clear of the HUD's bars as the restaurant
/// opens. A 3:4 screen is too short for that as wide as the ground goes: its view reaches past the ground's sides, and
/// the ground's fill is drawn there from edge to edge.
TEST_F(HudCoverScenarioTest, TheCarsOnTheLaneAndTheGuestsAtTheCountersStandClearOfTheBars) {
    for (const StreetAndLane& stage : kStreetsAndLanes)
        for (const Vec2 shape : kShapes) {
            SCOPED_TRACE(fmt::format("stage {} at {}x{}", stage.stage, shape.x, shape.y));
            OpenOnTheStreetAndLane(stage, shape);
            int cars = 0;
            int guests = 0;
            int bubbles = 0;
            int under = 0;
            for (int step = 0; step < 30 && under == 0; ++step) {
                const HUDTotal* hud = HudHalfASecondOn();
                const InGameRestaurant* restaurant = InGameRestaurant::Current();
                const Camera* camera = Camera::Main();
                ASSERT_TRUE(hud && restaurant && restaurant->CurInGameStage && camera);
                const std::vector<Rect> bars = hud->BarAreas();
                const auto clear = [&](const std::string& what, const Rect& area) {
                    for (const Rect& bar : bars) {
                        if (!Covers(bar, area)) continue;
                        ++under;
                        ADD_FAILURE() << what << " at " << At(area) << " under a bar at " << At(bar);
                    }
                };
                const auto body = [camera](Vec2 at, Vec2 low, Vec2 high) {
                    return Rect{camera->WorldToScreenPoint(at + low), camera->WorldToScreenPoint(at + high)};
                };
                // A car and its driver's head, a guest and its head.
                for (const Ref<ICustomer>& customer : restaurant->activecustomer) {
                    if (!dynamic_cast<const CarCustomer*>(customer.Get())) continue;
                    const Rect car = body(customer->Object().Position(), {-0.8f, -0.35f}, {0.8f, 1.2f});
                    if (car.max.x < 0 || car.min.x > Screen::Size().x) continue;
                    ++cars;
                    clear("a car", car);
                }
                for (const Rect& guest : SeatedGuests()) {
                    ++guests;
                    clear("a guest at a counter", guest);
                }
                const InGameOrderUI* any = GameRoot::UISystem().GetFloatingUI<InGameOrderUI>();
                for (const InGameOrderUI* bubble :
                     any ? any->Object().Parent()->GetAllInChildren<InGameOrderUI>() : std::vector<InGameOrderUI*>{}) {
                    const SceneObject* shown = bubble->Object().FindDescendant("body");
                    if (!shown || !shown->IsActiveInHierarchy()) continue;
                    ++bubbles;
                    clear("an order's bubble", Canvas::ScreenRect(*shown));
                }
            }
            Play(Shot(fmt::format("queues-{}-{}x{}", stage.stage, shape.x, shape.y)));
            // From side to side the view takes in every slot of the machines bought, and every counter: one at the
            // ground's very edge, past which the view reaches no further, may touch the screen's by its outline.
            constexpr float kEdgeSlack = 4;
            for (const auto& [what, area] : Floor()) {
                EXPECT_TRUE(area.min.x >= -kEdgeSlack && area.max.x <= Screen::Size().x + kEdgeSlack)
                    << what << " at " << At(area) << " runs off the screen's side";
            }
            if (under > 0) continue;
            EXPECT_GT(cars, 10);
            EXPECT_GT(guests, 20);
            EXPECT_GT(bubbles, 20);
            // Across the whole view, from the lane to the street, the ground or its fill is drawn.
            const Camera* camera = Camera::Main();
            ASSERT_NE(camera, nullptr);
            const Vec2 low = camera->ScreenToWorldPoint({0, 0});
            const Vec2 high = camera->ScreenToWorldPoint(Screen::Size());
            for (const float y : {-7.0f, 0.0f, 8.0f}) {
                const std::vector<std::pair<float, float>> drawn = GroundAcross(y);
                EXPECT_TRUE(drawn.size() == 1 && drawn.front().first <= low.x && drawn.front().second >= high.x)
                    << "the view from " << low.x << " to " << high.x << " at " << y << " shows no ground past "
                    << (drawn.empty() ? 0 : drawn.front().first) << " to " << (drawn.empty() ? 0 : drawn.back().second);
            }
        }
}

/// The order bubbles of the cars as drawn on the screen now, settled after popping up: each with the car it belongs to
/// (its place in the list of the restaurant's guests, where it stands in the world and what it covers on the screen)
/// and the line of the order it shows.
struct CarBubble {
    int car;
    Vec2 carAt;
    Rect carDrawn;
    int line;
    Rect area;
};
std::vector<CarBubble> CarBubblesShown() {
    std::vector<CarBubble> shown;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const InGameOrderUI* any = GameRoot::UISystem().GetFloatingUI<InGameOrderUI>();
    const Camera* camera = Camera::Main();
    if (!restaurant || !any || !camera) return shown;
    const std::vector<Ref<ICustomer>>& customers = restaurant->activecustomer;
    for (const InGameOrderUI* bubble : any->Object().Parent()->GetAllInChildren<InGameOrderUI>()) {
        const Animator* popping = bubble->Object().Get<Animator>();
        if (!bubble->Object().IsActiveInHierarchy() || bubble->IsHiding() || !bubble->Followed() ||
            (popping && !popping->IsInState("Idle")))
            continue;
        const CarCustomer* car = bubble->Followed()->GetInParents<CarCustomer>();
        if (!car) continue;
        std::optional<Rect> area;
        for (const Graphic* graphic : bubble->Object().GetAllInChildren<Graphic>()) {
            if (!graphic->IsRunning()) continue;
            const Rect part = Canvas::ScreenRect(graphic->Object());
            area = area ? area->Union(part) : part;
        }
        const auto owner = std::ranges::find_if(customers, [car](const Ref<ICustomer>& c) { return c.Get() == car; });
        const auto line = std::ranges::find_if(car->OrderFoodList, [bubble](const ICustomer::OrderInfo& entry) {
            return entry.MenuIdx == bubble->ItemSlotIdx;
        });
        const Vec2 at = car->Object().Position();
        const Rect drawn{camera->WorldToScreenPoint(at + Vec2{-0.8f, -0.35f}),
                         camera->WorldToScreenPoint(at + Vec2{0.8f, 1.2f})};
        if (area) {
            shown.push_back({static_cast<int>(owner - customers.begin()), at, drawn,
                             static_cast<int>(line - car->OrderFoodList.begin()), *area});
        }
    }
    return shown;
}

/// While the lane is full, with a car at the order window and others queued on to the pickup window, a player reads
/// every car's order: none of its bubbles stands over another, its own car's or a neighbour's, or under the HUD's bars,
/// and each goes along over its car as the queue moves on.
TEST_F(HudCoverScenarioTest, TheCarsOrdersInAFullLaneStandApartAndClearOfTheBars) {
    // The drive-through's lane under the top bar, from its own save, and a lane along the bottom of a street.
    constexpr StreetAndLane kLanes[] = {{10, 0, 0, 0, 0}, {12, 11, 3, 3, 1}};
    constexpr float kDrivenOn = 0.1f;
    for (const StreetAndLane& lane : kLanes) {
        for (const Vec2 shape : {Vec2{540, 960}, Vec2{768, 1024}}) {
            SCOPED_TRACE(fmt::format("stage {} at {}x{}", lane.stage, shape.x, shape.y));
            OpenOnTheStreetAndLane(lane, shape);
            int full = 0;
            int moved = 0;
            int problems = 0;
            std::map<int, Vec2> before;
            for (int step = 0; step < 120 && problems < 6; ++step) {
                const HUDTotal* hud = HudHalfASecondOn();
                ASSERT_NE(hud, nullptr);
                const std::vector<CarBubble> bubbles = CarBubblesShown();
                // Where each car showing its order stands.
                std::map<int, Vec2> now;
                for (const CarBubble& bubble : bubbles) now[bubble.car] = bubble.carAt;
                if (now.size() >= 2) ++full;
                for (const auto& [car, at] : now) {
                    if (before.contains(car) && Distance(before[car], at) > kDrivenOn) ++moved;
                }
                before = now;
                const auto name = [](const CarBubble& bubble) {
                    return fmt::format("car {}'s line {} at {}", bubble.car, bubble.line + 1, At(bubble.area));
                };
                for (std::size_t i = 0; i < bubbles.size(); ++i) {
                    const Rect& car = bubbles[i].carDrawn;
                    const Vec2 middle = bubbles[i].area.Center();
                    if (middle.x < car.min.x || middle.x > car.max.x || middle.y < car.Center().y) {
                        ++problems;
                        ADD_FAILURE() << name(bubbles[i]) << " is not over its car at " << At(car);
                    }
                    for (const Rect& bar : hud->BarAreas()) {
                        if (!Covers(bar, bubbles[i].area)) continue;
                        ++problems;
                        ADD_FAILURE() << name(bubbles[i]) << " is under a bar at " << At(bar);
                    }
                    for (std::size_t j = i + 1; j < bubbles.size(); ++j) {
                        if (!Covers(bubbles[i].area, bubbles[j].area)) continue;
                        ++problems;
                        ADD_FAILURE() << name(bubbles[i]) << " and " << name(bubbles[j]) << " overlap";
                    }
                }
            }
            Play(Shot(fmt::format("lane-{}-{}x{}", lane.stage, shape.x, shape.y)));
            EXPECT_GT(full, 20) << "samples with two cars or more showing their orders";
            EXPECT_GT(moved, 0) << "samples with a car that had driven on, its order showing";
        }
    }
}

/// The stage of a street and a lane opens wider than the camera's own size, past the ground's sides at 3:4, and so
/// does stage 4 at 9:16, widened about its foot to take in the king: a notch of the wheel out from there widens the
/// view further, as far as it may go, and never brings it in.
TEST_F(HudCoverScenarioTest, TheWheelZoomsOutFromTheWideOpeningOfTheStreetAndTheLane) {
    struct Case {
        int stage;
        Vec2 shape;
    };
    for (const Case c : {Case{21, {540, 960}}, Case{21, {768, 1024}}, Case{4, {540, 960}}}) {
        const Vec2 shape = c.shape;
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, shape.x, shape.y));
        BootOnStage(c.stage, static_cast<int>(shape.x), static_cast<int>(shape.y));
        Settle();
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        const float opened = camera->orthographicSize;
        Play(Shot(fmt::format("wheel-{}-{}x{}-opened", c.stage, shape.x, shape.y)));
        Input& input = Input::Get();
        input.FeedPointerMove(Input::kMouse, Screen::Size() * 0.5f);
        Play("wait 0.1");
        input.FeedWheel({0, -1});
        Play("wait 0.1\n" + Shot(fmt::format("wheel-{}-{}x{}-out", c.stage, shape.x, shape.y)));
        EXPECT_GE(camera->orthographicSize, opened - 0.01f) << "the wheel out brought the view in";
    }
}

/// What each side column shows in it and gathers behind its "More", by name.
std::vector<std::string> SideColumns() {
    std::vector<std::string> columns;
    const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
    for (const bool left : {true, false}) {
        std::string gathered = left ? "left:" : "right:";
        for (const SceneObject* button : hud ? hud->GatheredButtons(left) : std::vector<SceneObject*>{}) {
            gathered += " " + button->Name();
        }
        columns.push_back(gathered);
    }
    return columns;
}

/// A tutorial that runs keeps in its column only the button that it points at: the rest of the side columns stand as
/// they do without one, so that the HUD looks the same from visit to visit, and as it was once the tutorial is over.
TEST_F(HudCoverScenarioTest, ATutorialHoldsInItsColumnOnlyWhatItPointsAt) {
    BootOnStage(17, 540, 960);
    Settle();
    const std::vector<std::string> plain = SideColumns();
    const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    SceneObject* pass = hud->Object().FindDescendant("hudStagePassBtn");
    ASSERT_TRUE(pass && std::ranges::count(hud->GatheredButtons(false), pass) == 1) << "the pass waits behind More";
    // The attendance's talk points at no side button.
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    std::erase(GameRoot::UserData().Tutorial, std::string(TutorialSystem::Tuto_Att));
    tutorials.StartTutorial(TutorialSystem::Tuto_Att);
    Play("wait 1\n" + Shot("attendance_talk"));
    ASSERT_TRUE(tutorials.IsActive());
    EXPECT_EQ(SideColumns(), plain);
    tutorials.ClearActiveTutorial();
    Play("wait 1");
    EXPECT_EQ(SideColumns(), plain);
    // The chapter pass's own tutorial finds its button in the column, and leaves it behind More as it ends.
    std::erase(GameRoot::UserData().Tutorial, std::string(TutorialSystem::Tuto_ChapterPass));
    tutorials.StartTutorial(TutorialSystem::Tuto_ChapterPass);
    Play("wait 1\n" + Shot("chapter_pass_tutorial"));
    ASSERT_TRUE(tutorials.IsActive());
    EXPECT_EQ(std::ranges::count(hud->GatheredButtons(false), pass), 0);
    EXPECT_EQ(SideColumns().front(), plain.front()) << "the left column stands as it was";
    tutorials.ClearActiveTutorial();
    Play("wait 1");
    EXPECT_EQ(SideColumns(), plain);
}

/// In a window wider than the play area, the side columns and their fold-outs stand in its margins, clear of the
/// restaurant, and a tap at the middle of each button reaches it; in a window with no margins they stay over it.
TEST_F(HudCoverScenarioTest, InAWideWindowTheSideColumnsStandInTheMarginsBesideThePlayArea) {
    struct Case {
        Vec2 window;
        bool margins;
    };
    for (const Case& shape :
         {Case{{1280, 720}, true}, Case{{1920, 1080}, true}, Case{{540, 960}, false}, Case{{768, 1024}, false}}) {
        const int width = static_cast<int>(shape.window.x);
        const int height = static_cast<int>(shape.window.y);
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        BootOnStage(17, width, height);
        Settle();
        HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
        ASSERT_TRUE(hud);
        const Rect play{{0, 0}, Screen::Size()};
        const Rect window = Screen::WindowArea();
        // Each button of a side, the ones behind its "More" with their fold-out open.
        const auto check = [&](const char* side, bool left, const std::string& when) {
            const SceneObject* column = hud->Object().FindDescendant(side);
            ASSERT_TRUE(column);
            LayoutElement::RebuildPending();
            const UIStack stack;
            int buttons = 0;
            for (const UIStack::Surface& surface : stack.Surfaces()) {
                const SceneObject& control = *surface.object;
                if (!control.IsWithin(*column) || UIStack::PointerHandlers(control).empty()) continue;
                const Rect area = surface.VisibleRect();
                if (area.IsEmpty() || surface.inherited.alpha <= 0.05f) continue;
                ++buttons;
                const Rect whole = Canvas::ScreenRect(control);
                const std::string name = NameOf(control) + when;
                if (shape.margins) {
                    EXPECT_TRUE(left ? whole.max.x <= play.min.x : whole.min.x >= play.max.x)
                        << name << " at " << At(whole) << " is not beside the play area " << At(play);
                    EXPECT_EQ(whole.Intersection(window), whole) << name << " runs off the window at " << At(whole);
                } else {
                    EXPECT_EQ(whole.Intersection(play), whole) << name << " leaves the play area at " << At(whole);
                }
                const SceneObject* reached = UIStack::PressTarget(stack.Topmost(area.Center()));
                EXPECT_TRUE(reached && (reached == &control || reached->IsWithin(control)))
                    << "a tap at the middle of " << name << " reaches "
                    << (reached ? NameOf(*reached) : std::string("nothing"));
            }
            EXPECT_GT(buttons, 0) << side << when;
        };
        check("Area_SideBtnWrapper", true, "");
        check("Area_Right", false, "");
        Play(Shot(fmt::format("margins-{}x{}", width, height)));
        for (const bool left : {true, false}) {
            if (hud->GatheredButtons(left).empty()) continue;
            hud->SetFoldOpen(left, true);
            Play("wait 0.5\n" + Shot(fmt::format("margins-{}x{}-{}", width, height, left ? "left" : "right")));
            check(left ? "Area_SideBtnWrapper" : "Area_Right", left, " (\"More\" open)");
            hud->SetFoldOpen(left, false);
        }
        if (!shape.margins) continue;
        // A popup's dim covers the margins too: a tap on a button there reaches the dim, not the button.
        Play("tap HUDTotal/MenuBtn\nuntil PopupOption\nwait 0.5\n" +
             Shot(fmt::format("margins-{}x{}-popup", width, height)));
        const SceneObject* collection = hud->Object().FindDescendant("AbilityItemBtn");
        ASSERT_TRUE(collection);
        const SceneObject* reached = UIStack::PressTarget(UIStack().Topmost(Canvas::ScreenRect(*collection).Center()));
        EXPECT_FALSE(reached && reached->IsWithin(hud->Object()))
            << "under the popup, a tap on the margin's " << collection->Name() << " reaches " << NameOf(*reached);
        Play("back\ngone PopupOption");
        // A real tap there opens its page, which hides them behind the ground around the play area.
        const Vec2 middle = Screen::ToSurface(Canvas::ScreenRect(*collection).Center());
        const auto pixel = [&] { return SceneDrawing::Screenshot().At(middle); };
        const Color shown = pixel();
        Play("tap HUDTotal/AbilityItemBtn\nwait 2\n" + Shot(fmt::format("margins-{}x{}-page", width, height)));
        const Color hidden = pixel();
        EXPECT_GT(std::abs(shown.r - hidden.r) + std::abs(shown.g - hidden.g) + std::abs(shown.b - hidden.b), 0.1f)
            << "a page covers the play area, and " << collection->Name() << " still shows beside it";
        Play("back\nwait 2");
    }
}

/// With a badge package on offer beside the badges, the package's button and the badges' read apart.
TEST_F(HudCoverScenarioTest, ABadgePackagesButtonReadsApartFromTheBadges) {
    BootOnStage(17, 540, 960);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Badge);
    GameRoot::UserData().badgeData.activeGrowthPackage.insert(kGrowthPackage);
    GameRoot::UserData().Save(true);
    // Two days on, the limited offers that would take the package's place have run out.
    Restart(2 * 24 * 3600);
    Settle();
    Play(Shot("badge_package"));
    const std::string package = LocalizeExtention::GetString("str_hud_package_badge");
    ASSERT_FALSE(Names::Find(package).empty() && Names::FindFolded(package).empty()) << "the package is on the HUD";
    for (const std::string& twice : CaptionsShownTwice()) ADD_FAILURE() << twice;
}

/// The hint that tells what the money's letters mean, once, as the money first passes a thousand, stands where the
/// player reads the money and lies over nothing of the restaurant that they watch or tap: no machine, counter or
/// guest at a counter, and no control of the HUD.
TEST_F(HudCoverScenarioTest, TheMoneysLettersHintLiesOverNothingThePlayerWatchesOrTaps) {
    for (const auto& [stage, shape] : {std::pair{21, Vec2{540, 960}}, std::pair{21, Vec2{768, 1024}},
                                       std::pair{17, Vec2{540, 960}}, std::pair{15, Vec2{540, 1260}}}) {
        const std::string name = fmt::format("letters_{}_{}x{}", stage, shape.x, shape.y);
        SCOPED_TRACE(name);
        BootOnStage(stage, static_cast<int>(shape.x), static_cast<int>(shape.y));
        for (int key = 1; key <= 33; ++key) GameRoot::TutorialSystem().TutoClear(std::to_string(key));
        Settle();
        GameRoot::UISystem().ClosePopupAll();
        Preferences::DeleteKey("VriskMoneyLettersTold");
        GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Money),
                                       BigInt(5000));
        Play("until PopupToastSmall 5\nwait 0.6\n" + Shot(name));
        const std::vector<SceneObject*> windows = Names::Find("PopupToastSmall/Window");
        ASSERT_FALSE(windows.empty());
        const Rect hint = Canvas::ScreenRect(*windows.front());
        std::vector<std::pair<std::string, Rect>> watched = Floor();
        for (const Rect& guest : SeatedGuests()) watched.emplace_back("a guest at a counter", guest);
        const SceneObject& toast = *Names::Find("PopupToastSmall").front();
        for (const UIProbe::Tappable& control : UIProbe::Tappables()) {
            if (!control.object->IsWithin(toast))
                watched.emplace_back(NameOf(*control.object), Canvas::ScreenRect(*control.object));
        }
        for (const auto& [what, area] : watched) EXPECT_FALSE(Covers(hint, area)) << "the hint lies over " << what;
        Play("gone PopupToastSmall 10");
    }
}

/// The texts of a side's open fold-out that something else is drawn over: a badge of the button under it, a bubble
/// of the restaurant.
std::vector<std::string> FoldTextsDrawnOver(const HUDTotal& hud, bool left) {
    std::vector<std::string> problems;
    // A popup or a toast that opens over the HUD stands over its fold-outs too, as it should.
    std::vector<const SceneObject*> popups;
    for (const std::string& ui : Names::OpenUIs()) {
        if (ui == "HUDTotal") continue;
        for (const SceneObject* shown : Names::Find(ui)) popups.push_back(shown);
    }
    const UIStack stack;
    const std::vector<UIStack::Surface>& surfaces = stack.Surfaces();
    for (const SceneObject* button : hud.GatheredButtons(left)) {
        for (std::size_t layer = 0; layer < surfaces.size(); ++layer) {
            const Label* label = surfaces[layer].object->Get<Label>();
            if (!label || label->Text().empty() || !label->Object().IsWithin(*button) || !Draws(surfaces[layer]))
                continue;
            // Letters whose foot or top a badge's edge meets read as cut as much as those it lies over.
            constexpr float kClear = 4;
            const Rect letters = InkOf(*label);
            const Rect ink{letters.min - Vec2{0, kClear}, letters.max + Vec2{0, kClear}};
            for (std::size_t above = layer + 1; above < surfaces.size(); ++above) {
                const SceneObject& over = *surfaces[above].object;
                if (over.IsWithin(*button) || !Draws(surfaces[above]) ||
                    std::ranges::any_of(popups, [&over](const SceneObject* popup) { return over.IsWithin(*popup); }))
                    continue;
                if (Covers(surfaces[above].VisibleRect(), ink)) {
                    problems.push_back(fmt::format("{} is drawn over \"{}\"", NameOf(over), label->Text()));
                    break;
                }
            }
        }
    }
    return problems;
}

/// With a side's "More" open, each text of its buttons reads whole: the next button's badge, standing out over its
/// top, is clear of the caption over it, and no bubble of the restaurant is drawn over one.
TEST_F(HudCoverScenarioTest, AFoldOutsTextsReadWholeUnderTheBadgesOfTheButtonsBelow) {
    for (const auto& [stage, shape] :
         {std::pair{17, Vec2{540, 960}}, std::pair{17, Vec2{540, 1260}}, std::pair{17, Vec2{768, 1024}},
          std::pair{21, Vec2{540, 960}}, std::pair{15, Vec2{540, 960}}, std::pair{10, Vec2{540, 960}},
          std::pair{21, Vec2{768, 1024}}}) {
        BootOnStage(stage, static_cast<int>(shape.x), static_cast<int>(shape.y));
        for (int key = 1; key <= 33; ++key) GameRoot::TutorialSystem().TutoClear(std::to_string(key));
        Settle();
        // The merge game's notice comes a moment after the offers; the rewards' flights land.
        GameRoot::UISystem().ClosePopupAll();
        Play("wait 4");
        HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
        ASSERT_NE(hud, nullptr);
        for (const Config::Language language : {Config::Language::en, Config::Language::ja}) {
            GameRoot::UserData().Language = language;
            Config::UpdateFallbackOrder(language);
            GameRoot::UISystem().RefreshTexts();
            for (const bool left : {true, false}) {
                if (hud->GatheredButtons(left).empty()) continue;
                const std::string name = fmt::format("{}_open_{}_{}x{}_{}", left ? "left" : "right", stage, shape.x,
                                                     shape.y, EnumName(language));
                SCOPED_TRACE(name);
                hud->SetFoldOpen(left, true);
                Play("wait 0.5\n" + Shot(name));
                EXPECT_EQ(FoldTextsDrawnOver(*hud, left), std::vector<std::string>{});
                hud->SetFoldOpen(left, false);
            }
        }
    }
}

/// A returning player's tasks stand in a panel over the restaurant, low on the screen: a side's "More" opened over it
/// shows each of its buttons whole, and a tap at the middle of each reaches it.
TEST_F(HudCoverScenarioTest, AFoldOutOpensOverTheReturningPlayersPanel) {
    BootOnStage(17, 540, 960);
    Settle();
    for (int key = 1; key <= 33; ++key) GameRoot::TutorialSystem().TutoClear(std::to_string(key));
    GameRoot::UserData().Save(true);
    Restart(8 * 86400);
    Settle();
    if (driver->IsShown("PopupReturnReward")) Play("tap PopupReturnReward/okBtn\ngone PopupReturnReward");
    Settle();
    HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(Names::Find("HudReturnUser/panel").empty()) << "the returning player's panel shows";
    for (const bool left : {true, false}) {
        if (hud->GatheredButtons(left).empty()) continue;
        hud->SetFoldOpen(left, true);
        Play("wait 0.5\n" + Shot(left ? "left_open" : "right_open"));
        const UIStack stack;
        int reachable = 0;
        const std::vector<UIStack::Surface>& surfaces = stack.Surfaces();
        for (const SceneObject* button : hud->GatheredButtons(left)) {
            for (std::size_t layer = 0; layer < surfaces.size(); ++layer) {
                const UIStack::Surface& surface = surfaces[layer];
                const SceneObject& control = *surface.object;
                if (!control.IsWithin(*button) || UIStack::PointerHandlers(control).empty()) continue;
                const Rect whole = surface.VisibleRect();
                if (whole.IsEmpty() || surface.inherited.alpha <= 0.05f) continue;
                ++reachable;
                const SceneObject* reached = UIStack::PressTarget(stack.Topmost(whole.Center()));
                EXPECT_TRUE(reached && (reached == &control || reached->IsWithin(control) ||
                                        control.Parent() == reached->Parent()))
                    << (left ? "left" : "right") << " \"More\" open: a tap at the middle of " << NameOf(control)
                    << " reaches " << (reached ? NameOf(*reached) : std::string("nothing"));
                for (std::size_t above = layer + 1; above < surfaces.size(); ++above) {
                    const SceneObject& over = *surfaces[above].object;
                    if (over.IsWithin(control) || control.IsWithin(over)) continue;
                    if (Draws(surfaces[above]) && surfaces[above].VisibleRect().Contains(whole.Center())) {
                        ADD_FAILURE() << NameOf(over) << " is drawn over the middle of " << NameOf(control);
                        break;
                    }
                }
            }
        }
        EXPECT_GT(reachable, 0);
        hud->SetFoldOpen(left, false);
    }
}

/// An event stage, looked at window shape by window shape.
class EventStageCoverTest : public SeasonalGameTest {
protected:
    using SeasonalGameTest::SeasonalGameTest;

    /// The event stage in a window of `shape`, once the popups are put away and the season pass page, if it comes up,
    /// is closed; its screenshot is taken.
    void ShowTheEventStageAt(Vec2 shape) {
        Screen::FitWindow(static_cast<int>(shape.x), static_cast<int>(shape.y));
        GameRoot::UISystem().ClosePopupAll();
        Play("wait 3");
        if (driver->IsShown("PageSeasonPass")) Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass\nwait 2");
        Play(Shot(fmt::format("event-{}x{}", shape.x, shape.y)));
    }
};

class HudCoverEventScenarioTest : public EventStageCoverTest {};

/// On an event stage, whose right column holds the event's buttons beside its tag and mission panel, and under a banner
/// at the bottom of the screen, likewise.
TEST_F(HudCoverEventScenarioTest, NothingCoversTheEventStagesFloorOrItsHudsControls) {
    EnterFromTheMap("enter");
    CloseStageOpen();
    BuyMachine(0);
    Play("wait 3");
    Stage().GetSlotGroup(0)->OpenAllBox();
    // The first mission is done with the first machine, and its pass comes to say so.
    for (int looks = 0; looks < 5; ++looks) {
        Play("wait 2");
        if (driver->IsShown("PageSeasonPass")) Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass");
    }
    // The banner that the event's entry shows along the bottom of the screen: the HUD stands over it.
    GameRoot::PluginSystem().ShowBanner(MvMaxProp::BannerPosition::BottomCenter);
    for (const Vec2 shape : kShapes) {
        SCOPED_TRACE(fmt::format("the event stage at {}x{}", shape.x, shape.y));
        ShowTheEventStageAt(shape);
        ASSERT_FALSE(GameRoot::PluginSystem().ADProp.GetBannerLayout().IsEmpty()) << "the banner shows";
        for (const std::string& problem : CoverProblems()) ADD_FAILURE() << problem;
    }
}

/// The unified treat's helicopter slides in beside the right column: it and its countdown stand clear of the column's
/// buttons, whose captions it would cut.
TEST_F(HudCoverScenarioTest, TheTreatsHelicopterStandsBesideTheRightColumn) {
    for (const Vec2 shape : {Vec2{540, 960}, Vec2{768, 1024}}) {
        SCOPED_TRACE(fmt::format("stage 14 at {}x{}", shape.x, shape.y));
        BootOnStage(14, static_cast<int>(shape.x), static_cast<int>(shape.y));
        Settle();
        GameRoot::TreatSystem().SetDirectAppearanceUnifiedTreat();
        Play("wait 1\n" + Shot(fmt::format("helicopter-{}x{}", shape.x, shape.y)));
        const SceneObject* helicopter =
            Names::Find("unifiedTreatObj").empty() ? nullptr : Names::Find("unifiedTreatObj").front();
        ASSERT_TRUE(helicopter && helicopter->IsActiveInHierarchy()) << "the helicopter shows";
        const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
        ASSERT_NE(hud, nullptr);
        const SceneObject* column = hud->Object().FindDescendant("Area_Right");
        ASSERT_NE(column, nullptr);
        for (const Graphic* drawn : helicopter->GetAllInChildren<Graphic>()) {
            if (!drawn->IsRunning()) continue;
            const Rect area = Canvas::ScreenRect(drawn->Object());
            for (const Rect& button : hud->SideButtonAreas()) {
                if (!Canvas::ScreenRect(*column).Contains(button.Center())) continue;
                EXPECT_FALSE(Covers(area, button)) << NameOf(drawn->Object()) << " at " << At(area)
                                                   << " over a button of the right column at " << At(button);
            }
        }
    }
}

/// A player far enough on for the one-time event, on the first morning of a season: the event stage's right column
/// holds the treats, the one-time event and its mini game, the helper cats and "More".
class HudCoverCrowdedEventScenarioTest : public EventStageCoverTest {
protected:
    HudCoverCrowdedEventScenarioTest() : EventStageCoverTest(DateTime{2026, 3, 9, 10, 30}, kCrowdedStage) {}

    static constexpr int kCrowdedStage = 14;
};

/// The right column runs down beside the event's tag and its mission panel, which reach across the screen above the
/// bottom buttons: its buttons end above them, and what does not fit goes behind "More".
TEST_F(HudCoverCrowdedEventScenarioTest, TheRightColumnEndsAboveTheEventsTagAndMissionPanel) {
    EnterFromTheMap("enter");
    CloseStageOpen();
    // The one-time event tells of itself as the stage opens.
    if (driver->StepUntil([this] { return driver->IsShown("PopupOneTimeEventInfo"); }, 3)) {
        GameRoot::UISystem().ClosePopupAll();
        Play("gone PopupOneTimeEventInfo");
    }
    BuyMachine(0, "lock");
    Play("wait 3");
    Stage().GetSlotGroup(0)->OpenAllBox();
    for (int looks = 0; looks < 5; ++looks) {
        Play("wait 2");
        if (driver->IsShown("PageSeasonPass")) Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass");
    }
    for (const Vec2 shape : {Vec2{540, 960}, Vec2{768, 1024}}) {
        SCOPED_TRACE(fmt::format("the event stage at {}x{}", shape.x, shape.y));
        ShowTheEventStageAt(shape);
        ASSERT_TRUE(driver->IsShown("HUDTotal/OneTimeEventButton")) << "the one-time event's button is in the column";
        for (const std::string& problem : CoverProblems()) ADD_FAILURE() << problem;
    }
}

/// A player who left the game on the event stage comes back to it: the start-up bar goes with the event's loading
/// screen, and stands over nothing of the stage.
TEST_F(HudCoverEventScenarioTest, AReturnToTheEventStageLeavesNoStartUpBarOverIt) {
    EnterFromTheMap("enter");
    CloseStageOpen();
    Restart();
    ASSERT_EQ(GameRoot::CurGameType(), GameType::Event) << "the game opens on the event stage again";
    int barsOverTheStage = 0;
    driver->EachFrame([&barsOverTheStage] {
        const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
        if (bar && bar->Object().IsActiveInHierarchy() && !GameRoot::IsLoading()) ++barsOverTheStage;
    });
    Play("gone LoadingEventEnter 15\nwait 5\n" + Shot("back-on-the-event-stage"));
    driver->EachFrame({});
    EXPECT_EQ(barsOverTheStage, 0) << "frames with the start-up bar over the event stage";
}

}  // namespace
