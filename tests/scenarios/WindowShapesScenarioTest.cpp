#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/EnumNames.h"
#include "drive/Driver.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/customers/CarCustomer.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/CatKingPivotAlign.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameOrderUI.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

/// A stage from the plain player's saves, in a window of that size.
struct Case {
    int stage;
    int width;
    int height;
};

bool Apart(const Rect& a, const Rect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

/// Counts the times that its object is switched on or off in the scene.
class Switches : public Component {
public:
    int count = 0;

protected:
    void OnActivate() override { ++count; }
    void OnDeactivate() override { ++count; }
};
REGISTER_COMPONENT(Switches);

class WindowShapesScenarioTest : public GameTest {
protected:
    /// The offers that greet a returning player, closed as a player does.
    void CloseGreetingOffers() {
        for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers) {
            Play("tap PagePackage/closeBtn\nwait 1");
        }
    }

    /// The restaurant once the greeting offers are closed and the save's own tutorial, if one runs, is over (it is
    /// played elsewhere): the columns as they then stand.
    void SettlePastTheSavesTutorial() {
        Play("wait 3");
        CloseGreetingOffers();
        GameRoot::TutorialSystem().ClearActiveTutorial();
        Play("wait 3");
    }

    /// Every machine of the stage bought, with every slot open and at work: the floor as full as it comes.
    void FillTheKitchen() {
        InGameRestaurantStage& stage = *InGameRestaurant::Current()->CurInGameStage;
        for (int index = 0; InGameRestaurantSlotGroup* machine = stage.GetSlotGroup(index); ++index) {
            if (machine->OpenSlotCount == 0) {
                GameRoot::UserData().CurMode->Money = machine->InstallPrice();
                machine->Install();
            }
            while (machine->OpenSlotCount < std::min(machine->MaxSlot, machine->MaxSlotCount())) machine->AddSlot();
        }
        // The boxes arrive, and open.
        Play("wait 1");
        for (int index = 0; InGameRestaurantSlotGroup* machine = stage.GetSlotGroup(index); ++index) {
            machine->OpenAllBox();
        }
        Play("wait 3");
    }

    /// Where the bottom bar's three parts stand on the screen.
    static std::vector<Rect> BottomBar(const HUDTotal& hud) {
        std::vector<Rect> bars;
        for (const char* name : {"NextStageRoot", "BoostBtn", "UpgradeBtn"}) {
            const SceneObject* part = hud.Object().FindDescendant(name);
            EXPECT_NE(part, nullptr) << name;
            if (part) bars.push_back(Canvas::ScreenRect(*part));
        }
        return bars;
    }

    /// The HUD once its edges have slid in, or null.
    static const HUDTotal* SettledHud() {
        const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
        return hud && hud->IsAppear() ? hud : nullptr;
    }

    /// What a player taps and watches on the floor, by name, as drawn on the screen now: each slot of a machine bought,
    /// the board that offers the next machine to buy, each counter, open table and drive window, and a cat at each
    /// spot where one works (at each working machine too). The empty places of the machines not bought are not.
    static std::vector<std::pair<std::string, Rect>> FloorAsDrawn() {
        std::vector<std::pair<std::string, Rect>> floor;
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        const Camera* camera = Camera::Main();
        if (!restaurant || !restaurant->CurInGameStage || !camera) return floor;
        const auto onScreen = [camera](Rect world) {
            return Rect{camera->WorldToScreenPoint(world.min), camera->WorldToScreenPoint(world.max)};
        };
        const auto drawn = [&](const char* what, const SceneObject& object) {
            std::optional<Rect> area;
            for (const SpriteRenderer* renderer : object.GetAllInChildren<SpriteRenderer>()) {
                if (renderer->sprite) area = area ? area->Union(renderer->Bounds()) : renderer->Bounds();
            }
            if (area) floor.emplace_back(what, onScreen(*area));
        };
        const auto cat = [&](const SceneObject* spot) {
            if (!spot || !spot->IsActiveInHierarchy()) return;
            const Vec2 at = spot->Position();
            floor.emplace_back("a cat at work", onScreen({at + Vec2{-0.4f, 0.1f}, at + Vec2{0.4f, 1.1f}}));
        };
        const InGameRestaurantStage& stage = *restaurant->CurInGameStage;
        const InGameRestaurantSlotGroup* next = nullptr;
        for (const Ref<InGameRestaurantSlotGroup>& machine : stage.GetSlotList()) {
            const bool offered =
                machine && machine->OpenSlotCount == 0 && machine->LockObj.front()->IsActiveInHierarchy();
            if (offered && (!next || machine->SlotGroupIdx < next->SlotGroupIdx)) next = machine.Get();
        }
        if (next) drawn("the next machine's board", *next->LockObj.front());
        for (const Ref<InGameRestaurantSlotGroup>& machine : stage.GetSlotList()) {
            if (!machine || !machine->Object().IsActiveInHierarchy() || machine->OpenSlotCount == 0) continue;
            for (const Ref<InGameRestaurantSlot>& slot : machine->GetSlots()) {
                if (!slot || !slot->Object().IsActiveInHierarchy()) continue;
                drawn("a machine's slot", slot->Object());
                if (slot->isAvailable()) cat(slot->Trans.Get());
            }
        }
        for (const Ref<InGameRestaurantPassSection>& counter : stage.GetPassSectionList()) {
            if (!counter || !counter->Object().IsActiveInHierarchy()) continue;
            drawn("a counter", counter->Object());
            cat(counter->ChefTrans.Get());
            cat(counter->CashierTrans.Get());
        }
        for (const auto* desks : {&stage.GetDeskList(), &stage.GetSubDeskList()}) {
            for (const Ref<InGameRestaurantDesk>& desk : *desks) {
                if (desk && desk->Object().IsActiveInHierarchy() && desk->IsOpend()) drawn("a table", desk->Object());
            }
        }
        if (const InGameRestaurantFront* front = stage.GetFront()) {
            for (const SceneObject* window : front->Object().Children()) {
                const SpriteRenderer* drawing = window->Get<SpriteRenderer>();
                if (drawing && drawing->sprite) floor.emplace_back("a drive window", onScreen(drawing->Bounds()));
            }
            cat(front->StaffTrans.Get());
            cat(front->ReceiveStaffTrans.Get());
        }
        return floor;
    }

    /// Every button of the HUD lies inside the play area, and as large as on a phone of its height.
    static void ExpectTheHudInsideThePlayArea() {
        const Rect play{{0, 0}, Screen::Size()};
        const SceneObject& menu = GameRoot::UISystem().GetShownUI<HUDTotal>()->Object();
        for (const char* name : {"MenuBtn", "MoneyBtn", "NextStageBtn", "UpgradeBtn"}) {
            const SceneObject* button = menu.FindDescendant(name);
            ASSERT_NE(button, nullptr) << name;
            const Rect area = Canvas::ScreenRect(*button);
            EXPECT_TRUE(play.Contains(area.min) && play.Contains(area.max)) << name;
            EXPECT_GT(area.Size().y, Screen::Size().y * 0.03f) << name << " is too small to read";
        }
    }
};

TEST_F(WindowShapesScenarioTest, EveryShapeOfWindowPlaysInAPortraitAreaWithTheHudInsideIt) {
    struct Case {
        int width;
        int height;
    };
    // 16:9, 21:9, 4:3, 1:1, 9:16, 9:21 and 9:24.
    for (const Case c : {Case{1920, 1080}, Case{2560, 1080}, Case{1440, 1080}, Case{1080, 1080}, Case{720, 1280},
                         Case{540, 1260}, Case{540, 1440}}) {
        SCOPED_TRACE(fmt::format("{}x{}", c.width, c.height));
        options.width = c.width;
        options.height = c.height;
        driver.reset();
        Boot();
        const float aspect = Screen::Size().x / Screen::Size().y;
        EXPECT_LE(aspect, Screen::kWidestAspect + 0.002f);
        EXPECT_GE(aspect, Screen::kNarrowestAspect - 0.002f);
        ExpectTheHudInsideThePlayArea();
        // The taps of a player, at the points of the window, reach the game.
        Play(Shot(fmt::format("window-{}x{}", c.width, c.height)) +
             "\ntap HUDTotal/MenuBtn\nuntil PopupOption\nwait 0.5\nback\ngone PopupOption");
    }
}

TEST_F(WindowShapesScenarioTest, AWindowMadeWideAndTallAgainPlaysOnWithTheHudInPlace) {
    Boot();
    const Vec2 tall = Screen::Size();
    for (const Vec2 window : {Vec2{1920, 1080}, Vec2{720, 1280}, Vec2{1280, 480}, Vec2{720, 1800}, Vec2{720, 1280}}) {
        SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
        Screen::FitWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        driver->Wait(0.5);
        ExpectTheHudInsideThePlayArea();
        Play("tap HUDTotal/MenuBtn\nuntil PopupOption\nwait 0.5\nback\ngone PopupOption");
    }
    EXPECT_EQ(Screen::Size(), tall);
}

TEST_F(WindowShapesScenarioTest, OrderBubblesStandClearOfTheHudsSideButtons) {
    // 9:16 and 9:21, on stages with a lane whose cars queue to the screen's edges, from the plain player's saves.
    for (const Case c : {Case{10, 720, 1280}, Case{10, 540, 1260}, Case{14, 720, 1280}, Case{17, 720, 1280},
                         Case{17, 540, 1260}, Case{21, 540, 1260}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        // The offers that greet a returning player hide the HUD while they are open.
        Play("wait 3");
        CloseGreetingOffers();
        int bubbles = 0;
        for (int step = 0; step < 60 && !HasFailure(); ++step) {
            driver->Wait(0.5);
            const HUDTotal* hud = SettledHud();
            const InGameOrderUI* any = GameRoot::UISystem().GetFloatingUI<InGameOrderUI>();
            if (!hud || !any) continue;
            const std::vector<Rect> buttons = hud->SideButtonAreas();
            ASSERT_FALSE(buttons.empty());
            for (const InGameOrderUI* bubble : any->Object().Parent()->GetAllInChildren<InGameOrderUI>()) {
                const SceneObject* body = bubble->Object().FindDescendant("body");
                ASSERT_NE(body, nullptr);
                const Rect area = Canvas::ScreenRect(*body);
                ++bubbles;
                for (const Rect& button : buttons) {
                    ASSERT_TRUE(Apart(area, button)) << "a bubble at " << area.min.x << "," << area.min.y
                                                     << " under a button at " << button.min.x << "," << button.min.y;
                }
            }
        }
        EXPECT_GT(bubbles, 20);
        Play(Shot(fmt::format("bubbles-{}-{}x{}", c.stage, c.width, c.height)));
    }
}

/// At the opening view no side button stands over what a player taps or watches on the floor: on the narrow shapes
/// the buttons that the floor leaves no room for gather behind the column's "more" button.
TEST_F(WindowShapesScenarioTest, TheSideButtonsLeaveTheFloorClearAtTheOpeningViewOfTheBusiestStages) {
    // 9:16, 9:21, 3:4, and 16:9 about a 3:4 play area.
    for (const int stage : {17, 21, 5, 10, 15, 1}) {
        for (const Vec2 shape : {Vec2{540, 960}, Vec2{540, 1260}, Vec2{768, 1024}, Vec2{1920, 1080}}) {
            const int width = static_cast<int>(shape.x);
            const int height = static_cast<int>(shape.y);
            SCOPED_TRACE(fmt::format("stage {} at {}x{}", stage, width, height));
            if (stage == 1) {
                driver.reset();
                options.width = width;
                options.height = height;
                Boot();
                Play("gone LoadingBasic 8");
            } else {
                BootOnStage(stage, width, height);
            }
            SettlePastTheSavesTutorial();
            const HUDTotal* hud = SettledHud();
            ASSERT_NE(hud, nullptr);
            const std::vector<Rect> buttons = hud->SideButtonAreas();
            ASSERT_FALSE(buttons.empty());
            const auto floor = FloorAsDrawn();
            ASSERT_FALSE(floor.empty());
            for (const Rect& button : buttons) {
                for (const auto& [what, area] : floor) {
                    const Rect both = button.Intersection(area);
                    EXPECT_TRUE(Apart(button, area))
                        << "a side button at " << button.min.x << "," << button.min.y << " over " << what << " at "
                        << area.min.x << "," << area.min.y << " by " << both.Width() << "x" << both.Height() << " px";
                }
            }
            Play(Shot(fmt::format("floor-{}-{}x{}", stage, width, height)));
        }
    }
}

/// A machine's empty place, before it is bought, is floor that a side button may stand over: on the busiest stage's
/// first view the columns hold most of their buttons. The board of the next machine to buy is not: once it shows, the
/// column steps past it, and a tap there offers the machine.
TEST_F(WindowShapesScenarioTest, TheSideColumnsStandOverMachinesNotBoughtButLeaveTheNextOnesBoardClear) {
    struct Shape {
        int width;
        int height;
        /// Whether the second machine's board, at the floor's left edge, stands on the screen at the opening view.
        bool secondBoardInSight;
    };
    for (const Shape shape : {Shape{540, 960, true}, Shape{540, 1260, false}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        BootOnStage(21, shape.width, shape.height);
        SettlePastTheSavesTutorial();
        const HUDTotal* hud = SettledHud();
        ASSERT_NE(hud, nullptr);
        const SceneObject* column = hud->Object().FindDescendant("Area_SideBtnWrapper");
        ASSERT_NE(column, nullptr);
        const auto standing = std::ranges::count_if(column->Children(), [](const SceneObject* child) {
            return child->IsActive() && child->Name() != "LeftMoreBtn" && child->Name() != "LeftFold";
        });
        EXPECT_GE(standing, 4) << "the left column gathers what could stand over the empty places";
        const auto expectTheFloorClear = [&](const char* when) {
            for (const Rect& button : hud->SideButtonAreas()) {
                for (const auto& [what, area] : FloorAsDrawn()) {
                    EXPECT_TRUE(Apart(button, area))
                        << when << ": a side button at " << button.min.x << "," << button.min.y << " over " << what
                        << " at " << area.min.x << "," << area.min.y;
                }
            }
        };
        expectTheFloorClear("at the opening view");
        Play(Shot(fmt::format("opening-{}x{}", shape.width, shape.height)));

        // The player buys the first machine by its board; then the second's shows, at the left edge.
        InGameRestaurantStage& stage = *InGameRestaurant::Current()->CurInGameStage;
        for (const int machine : {0, 1}) {
            InGameRestaurantSlotGroup& group = *stage.GetSlotGroup(machine);
            GameRoot::UserData().CurMode->Money = group.InstallPrice();
            ASSERT_TRUE(driver->StepUntil([&group] { return group.LockObj.front()->IsActiveInHierarchy(); }, 30));
            // The first machine's box arrives and pops meanwhile.
            Play("wait 2.5");
            expectTheFloorClear(machine == 0 ? "with the first board" : "once the first machine is bought");
            if (machine == 1 && !shape.secondBoardInSight) break;
            const Vec2 board = Driver::ShotPoint(Camera::Main()->WorldToScreenPoint(group.LockObj.front()->Position()));
            Play(fmt::format("tap {} {}\nuntil InGameOpenSlot 2\nwait 0.5\ntap InGameOpenSlot/buy\nwait 1", board.x,
                             board.y));
            EXPECT_GT(group.OpenSlotCount, 0) << "machine " << machine + 1 << " bought by a tap on its board";
        }
        Play(Shot(fmt::format("bought-{}x{}", shape.width, shape.height)));
    }
}

/// The buttons gathered behind the "more" button stay out of sight and out of the way until it opens them beside it;
/// then each answers its tap. Its red dot tells of theirs, fly effects aimed at them land on it, and while a tutorial
/// runs the buttons that tutorials point at stand in the column.
TEST_F(WindowShapesScenarioTest, TheGatheredButtonsOpenBesideTheMoreButtonAndAnswerAsInTheColumn) {
    BootOnStage(21, 540, 960);
    SettlePastTheSavesTutorial();
    FillTheKitchen();
    const HUDTotal* hud = SettledHud();
    ASSERT_NE(hud, nullptr);
    const SceneObject* more = hud->Object().FindDescendant("LeftMoreBtn");
    ASSERT_TRUE(more && more->IsActiveInHierarchy());
    const std::vector<SceneObject*> gathered = hud->GatheredButtons(true);
    ASSERT_GT(gathered.size(), 1u);
    const auto wardrobe = std::ranges::find(gathered, std::string_view("ItemBtn"), &SceneObject::Name);
    ASSERT_NE(wardrobe, gathered.end()) << "the save's wardrobe is among the least used on a full column";
    for (const SceneObject* button : gathered) EXPECT_FALSE(button->IsActiveInHierarchy()) << button->Name();
    EXPECT_EQ(hud->GetCostumePos(), more->Position());
    // The wardrobe's red dot is lit in the save, and the "more" button's follows it while gathered.
    const SceneObject* moreDot = hud->Object().FindDescendant("LeftMoreDot");
    EXPECT_TRUE(moreDot->IsActiveInHierarchy());
    std::vector<SceneObject*> lit;
    for (const SceneObject* button : gathered) {
        for (Image* image : button->GetAllInChildren<Image>(Search::IncludeInactive)) {
            if (image->Object().IsActive() && image->Sprite().Name().ends_with("red_dot"))
                lit.push_back(&image->Object());
        }
    }
    ASSERT_FALSE(lit.empty());
    for (SceneObject* dot : lit) dot->SetActive(false);
    Play("wait 0.1");
    EXPECT_FALSE(moreDot->IsActiveInHierarchy()) << "no gathered button shows a red dot";
    for (SceneObject* dot : lit) dot->SetActive(true);
    Play("wait 0.1");
    EXPECT_TRUE(moreDot->IsActiveInHierarchy());

    Play("tap LeftMoreBtn\nwait 0.5");
    ASSERT_TRUE(hud->IsFoldOpen(true));
    const Rect play{{0, 0}, Screen::Size()};
    const Rect moreArea = Canvas::ScreenRect(*more);
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        if (!gathered[i]->IsActive()) continue;
        EXPECT_TRUE(gathered[i]->IsActiveInHierarchy()) << gathered[i]->Name();
        const Rect area = Canvas::ScreenRect(*gathered[i]);
        EXPECT_TRUE(play.Contains(area.min) && play.Contains(area.max)) << gathered[i]->Name() << " off the screen";
        EXPECT_TRUE(Apart(area, moreArea)) << gathered[i]->Name() << " over the more button";
        for (std::size_t j = i + 1; j < gathered.size(); ++j) {
            if (!gathered[j]->IsActive()) continue;
            EXPECT_TRUE(Apart(area, Canvas::ScreenRect(*gathered[j]))) << gathered[i]->Name();
        }
    }
    EXPECT_EQ(hud->GetCostumePos(), (*wardrobe)->Position());
    Play(Shot("fold-open-21-540x960"));
    Play("tap ItemBtn\nuntil PageCostume\nwait 1");
    EXPECT_FALSE(hud->IsFoldOpen(true)) << "folded away once one of them is tapped";
    Play("back\ngone PageCostume\nwait 2");

    // A tutorial finds the wardrobe in the column while it runs, and once it is over the wardrobe gathers again.
    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_StaffSkin);
    Play("wait 1");
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive());
    EXPECT_TRUE((*wardrobe)->IsActiveInHierarchy());
    EXPECT_EQ(std::ranges::count(hud->GatheredButtons(true), *wardrobe), 0);
    GameRoot::TutorialSystem().ClearActiveTutorial();
    Play("wait 1");
    EXPECT_EQ(std::ranges::count(hud->GatheredButtons(true), *wardrobe), 1);

    // A script names a gathered button as a player finds it: there behind "More", and reached by a tap on it first.
    ASSERT_FALSE(hud->IsFoldOpen(true));
    Play("until ItemBtn 0\ntap ItemBtn\nuntil PageCostume\nwait 1");
    EXPECT_FALSE(hud->IsFoldOpen(true));
}

/// Opened, the gathered buttons stand in columns beside "More" in their order, a mini game under its event as in the
/// side column.
TEST_F(WindowShapesScenarioTest, TheFoldOutKeepsAMiniGameUnderItsEvent) {
    BootOnStage(17, 768, 1024);
    SettlePastTheSavesTutorial();
    FillTheKitchen();
    HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    const std::vector<SceneObject*> gathered = hud->GatheredButtons(false);
    const auto named = [&gathered](std::string_view name) {
        const auto found = std::ranges::find(gathered, name, &SceneObject::Name);
        return found == gathered.end() ? nullptr : *found;
    };
    const SceneObject* event = named("OneTimeEventButton");
    const SceneObject* game = named("MiniGameButton");
    ASSERT_TRUE(event && game) << "the save's event and its mini game are gathered on the right";
    hud->SetFoldOpen(false, true);
    Play("wait 0.5\n" + Shot("fold-open-17-768x1024"));
    const Rect above = Canvas::ScreenRect(*event);
    const Rect under = Canvas::ScreenRect(*game);
    EXPECT_NEAR(under.min.x, above.min.x, 1);
    EXPECT_LT(under.max.y, above.min.y) << "below it";
}

/// Each side's "More" shows, on the tab at its inner edge, the way that its buttons open. Opened, they stand in a tidy
/// grid beside it: in columns that differ by one button at most, each column's buttons on one upright line, and the
/// first, second... button of each column level at its top with those of the others, whatever their heights: a piggy
/// bank with its pill, the two package offers, a mini game under its event.
TEST_F(WindowShapesScenarioTest, TheGatheredButtonsOpenInATidyGridTheWayThatTheirMorePoints) {
    constexpr float kSlack = 1;
    int grids = 0;
    for (const Case c : {Case{10, 540, 960}, Case{21, 540, 960}, Case{17, 540, 960}, Case{21, 540, 1260}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        SettlePastTheSavesTutorial();
        if (c.stage != 10) FillTheKitchen();
        HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
        ASSERT_NE(hud, nullptr);
        for (const bool left : {true, false}) {
            SCOPED_TRACE(left ? "left" : "right");
            if (hud->GatheredButtons(left).empty()) continue;
            const SceneObject& more = *hud->Object().FindDescendant(left ? "LeftMoreBtn" : "RightMoreBtn");
            const SceneObject* tab = hud->Object().FindDescendant(left ? "LeftMoreArrow" : "RightMoreArrow");
            ASSERT_TRUE(tab && tab->IsActiveInHierarchy()) << "a closed More shows no way that it opens";
            const float towardsTheTab = Canvas::ScreenRect(*tab).Center().x - Canvas::ScreenRect(more).Center().x;
            hud->SetFoldOpen(left, true);
            const SceneObject& panel = *hud->Object().FindDescendant(left ? "LeftFold" : "RightFold");
            EXPECT_GT(towardsTheTab * (Canvas::ScreenRect(panel).Center().x - Canvas::ScreenRect(more).Center().x), 0)
                << "the buttons open away from the tab";
            EXPECT_FALSE(tab->IsActiveInHierarchy()) << "the tab stays while the buttons stand open";
            Play("wait 0.5\n" +
                 Shot(fmt::format("grid-{}-{}x{}-{}", c.stage, c.width, c.height, left ? "left" : "right")));
            // The columns, by the middles of their buttons, each from its top down.
            std::vector<std::vector<Rect>> columns;
            for (const SceneObject* button : hud->GatheredButtons(left)) {
                if (!button->IsActive()) continue;
                const Rect area = Canvas::ScreenRect(*button);
                const auto column = std::ranges::find_if(columns, [&area](const std::vector<Rect>& buttons) {
                    return std::abs(buttons.front().Center().x - area.Center().x) <= kSlack;
                });
                if (column == columns.end()) {
                    columns.push_back({area});
                } else {
                    column->push_back(area);
                }
            }
            std::size_t most = 0, least = columns.front().size();
            for (std::vector<Rect>& column : columns) {
                std::ranges::sort(column, std::greater{}, [](const Rect& area) { return area.max.y; });
                most = std::max(most, column.size());
                least = std::min(least, column.size());
            }
            EXPECT_LE(most - least, 1u) << "one column holds " << most << " buttons, another " << least;
            for (std::size_t line = 0; line < most; ++line) {
                for (const std::vector<Rect>& column : columns) {
                    if (line < column.size() && line < columns.front().size()) {
                        EXPECT_NEAR(column[line].max.y, columns.front()[line].max.y, kSlack)
                            << "button " << line + 1 << " of the column at " << column.front().Center().x
                            << " stands out of its line";
                    }
                }
            }
            // What hangs under a button, as an offer's countdown, stays clear of the one under it.
            for (const SceneObject* button : hud->GatheredButtons(left)) {
                for (const SceneObject* other : hud->GatheredButtons(left)) {
                    if (other == button || !button->IsActive() || !other->IsActive()) continue;
                    for (const Graphic* graphic : button->GetAllInChildren<Graphic>()) {
                        EXPECT_TRUE(Apart(Canvas::ScreenRect(graphic->Object()), Canvas::ScreenRect(*other)))
                            << graphic->Object().Name() << " of " << button->Name() << " over " << other->Name();
                    }
                }
            }
            grids += columns.size() > 1 ? 1 : 0;
            hud->SetFoldOpen(left, false);
            Play("wait 0.3");
        }
    }
    EXPECT_GE(grids, 3) << "the narrow shapes' full columns open in more than one column";
}

/// As the columns gather again, a button that keeps its place, in the column or behind "More", is never taken off the
/// HUD and put back: that would stop what it runs, as a seller cat's watch for its call.
TEST_F(WindowShapesScenarioTest, GatheringAgainMovesOnlyTheButtonsWhosePlaceChanges) {
    BootOnStage(21, 540, 960);
    SettlePastTheSavesTutorial();
    HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    const std::vector<SceneObject*> gathered = hud->GatheredButtons(true);
    ASSERT_GE(gathered.size(), 2u);
    SceneObject* column = hud->Object().FindDescendant("Area_SideBtnWrapper");
    ASSERT_NE(column, nullptr);
    std::vector<std::pair<const SceneObject*, const Switches*>> watched;
    const auto watch = [&watched](SceneObject* button) {
        if (!button->IsActive()) return;
        Switches& switches = button->Add<Switches>();
        switches.count = 0;
        watched.emplace_back(button, &switches);
    };
    for (SceneObject* button : column->Children()) {
        if (button->Name() != "LeftMoreBtn" && button->Name() != "LeftFold") watch(button);
    }
    for (SceneObject* button : gathered) watch(button);
    ASSERT_GT(watched.size(), gathered.size());
    // One of the gathered buttons goes and comes back; the others stay where they stand.
    SceneObject* leaving =
        *std::ranges::find_if(gathered, [](const SceneObject* button) { return button->IsActive(); });
    leaving->SetActive(false);
    Play("wait 0.5");
    leaving->SetActive(true);
    Play("wait 0.5");
    EXPECT_EQ(hud->GatheredButtons(true), gathered);
    for (const auto& [button, switches] : watched) {
        if (button == leaving) continue;
        EXPECT_EQ(switches->count, 0) << button->Name() << " was switched off and on";
    }
}

TEST_F(WindowShapesScenarioTest, TheSideButtonsOfALateStageStandApartAndAboveTheBottomBar) {
    // Late stages, where most features have a button, on the shapes with the least height for the side columns.
    for (const Case c : {Case{17, 720, 1280}, Case{21, 720, 1280}, Case{21, 1024, 768}, Case{21, 540, 1260}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        Play("wait 4");
        CloseGreetingOffers();
        const HUDTotal* hud = SettledHud();
        ASSERT_NE(hud, nullptr);
        const std::vector<Rect> buttons = hud->SideButtonAreas();
        ASSERT_GT(buttons.size(), 8u);
        const std::vector<Rect> bars = BottomBar(*hud);
        const Rect play{{0, 0}, Screen::Size()};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Rect& button = buttons[i];
            const std::string at = fmt::format("{},{}", button.min.x, button.min.y);
            EXPECT_TRUE(play.Contains(button.min) && play.Contains(button.max))
                << "a side button off the screen at " << at;
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_TRUE(Apart(button, buttons[j])) << "side buttons over each other at " << at;
            }
            for (const Rect& bar : bars) EXPECT_TRUE(Apart(button, bar)) << "a side button on the bottom bar at " << at;
        }
        Play(Shot(fmt::format("side-buttons-{}-{}x{}", c.stage, c.width, c.height)));
    }
}

/// With every machine bought, the floor under a narrow screen's columns leaves no gap that holds a button: all of a
/// side gathers behind "More", which stands in the column all the same, never on the bottom bar, and opens them inside
/// the screen, on a panel that holds all they draw, a sale's tag past a corner too.
TEST_F(WindowShapesScenarioTest, OnAFullFloorTheMoreButtonsAndWhatTheyOpenStayOffTheBottomBar) {
    for (const Case c : {Case{21, 540, 1260}, Case{21, 540, 960}, Case{17, 540, 1260}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        SettlePastTheSavesTutorial();
        FillTheKitchen();
        HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
        ASSERT_NE(hud, nullptr);
        const std::vector<Rect> bars = BottomBar(*hud);
        const Rect play{{0, 0}, Screen::Size()};
        const auto expectInPlace = [&](const SceneObject& button) {
            const Rect area = Canvas::ScreenRect(button);
            EXPECT_TRUE(play.Contains(area.min) && play.Contains(area.max)) << button.Name() << " off the screen";
            for (const Rect& bar : bars) EXPECT_TRUE(Apart(area, bar)) << button.Name() << " on the bottom bar";
        };
        for (const bool left : {true, false}) {
            const std::vector<SceneObject*> gathered = hud->GatheredButtons(left);
            if (gathered.empty()) continue;
            const SceneObject* more = hud->Object().FindDescendant(left ? "LeftMoreBtn" : "RightMoreBtn");
            ASSERT_TRUE(more && more->IsActiveInHierarchy());
            expectInPlace(*more);
            hud->SetFoldOpen(left, true);
            Play("wait 0.5\n" +
                 Shot(fmt::format("full-{}-{}x{}-{}", c.stage, c.width, c.height, left ? "left" : "right")));
            const Rect panel = Canvas::ScreenRect(*hud->Object().FindDescendant(left ? "LeftFold" : "RightFold"));
            for (const SceneObject* button : gathered) {
                if (!button->IsActive()) continue;
                expectInPlace(*button);
                for (const Graphic* graphic : button->GetAllInChildren<Graphic>()) {
                    const Rect area = Canvas::ScreenRect(graphic->Object());
                    EXPECT_TRUE(panel.Contains(area.min) && panel.Contains(area.max))
                        << graphic->Object().Name() << " of " << button->Name() << " stands out of the panel";
                }
            }
            hud->SetFoldOpen(left, false);
        }
    }
}

TEST_F(WindowShapesScenarioTest, TheDriveThroughsWindowsStandClearOfTheHudOnEveryShape) {
    // The first drive-through on every shape (a landscape window plays at 3:4, the widest shape, where the view is
    // shortest), and the stages of cars only on a phone, where the side columns stand beside the lane.
    for (const Case c : {Case{3, 1280, 720}, Case{3, 1024, 768}, Case{3, 720, 1280}, Case{3, 540, 1260},
                         Case{10, 720, 1280}, Case{10, 540, 1260}, Case{17, 720, 1280}, Case{17, 540, 1260}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        Play("wait 4");
        CloseGreetingOffers();
        const HUDTotal* hud = SettledHud();
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        const Camera* camera = Camera::Main();
        ASSERT_TRUE(hud && restaurant && restaurant->CurInGameStage && camera);
        const InGameRestaurantFront* front = restaurant->CurInGameStage->GetFront();
        ASSERT_NE(front, nullptr);
        std::vector<Rect> hudAreas = hud->BarAreas();
        const std::vector<Rect> buttons = hud->SideButtonAreas();
        hudAreas.insert(hudAreas.end(), buttons.begin(), buttons.end());
        const Rect play{{0, 0}, Screen::Size()};
        for (const SceneObject* spot : {front->OrderTrans.Get(), front->ReceiveTrans.Get()}) {
            ASSERT_NE(spot, nullptr);
            // A car stopped at a window, and the driver's head over it.
            const Vec2 at = spot->Position();
            const Rect car{camera->WorldToScreenPoint(at + Vec2{-0.8f, -0.35f}),
                           camera->WorldToScreenPoint(at + Vec2{0.8f, 1.2f})};
            EXPECT_TRUE(play.Contains(car.min) && play.Contains(car.max)) << "a car's spot off the screen";
            for (const Rect& area : hudAreas) {
                ASSERT_TRUE(Apart(car, area))
                    << "a car at " << at.x << "," << at.y << " under the HUD at " << area.min.x << "," << area.min.y;
            }
        }
        Play(Shot(fmt::format("drive-through-{}-{}x{}", c.stage, c.width, c.height)));
    }
}

TEST_F(WindowShapesScenarioTest, CarsDrivingInQueuingAndDrivingOutPassClearOfTheSideButtons) {
    // The stages of cars only on the plain player's saves: at 9:21 the side columns hold their buttons in one column
    // with room to spare; at 9:16 and 3:4 those pushed under the lane go on in the columns beside their foot.
    struct Lane {
        Case shape;
        bool left;
    };
    for (const Lane lane : {Lane{{10, 540, 1260}, true}, Lane{{17, 540, 1260}, true}, Lane{{10, 540, 960}, false},
                            Lane{{10, 540, 960}, true}, Lane{{17, 540, 960}, true}, Lane{{17, 540, 960}, false},
                            Lane{{17, 768, 1024}, true}, Lane{{17, 768, 1024}, false}, Lane{{5, 540, 960}, true},
                            Lane{{5, 768, 1024}, true}}) {
        const Case c = lane.shape;
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        Play("wait 3");
        CloseGreetingOffers();
        int passing = 0;
        for (int step = 0; step < 80 && !HasFailure(); ++step) {
            driver->Wait(0.5);
            const HUDTotal* hud = SettledHud();
            const InGameRestaurant* restaurant = InGameRestaurant::Current();
            const Camera* camera = Camera::Main();
            if (!hud || !restaurant || !camera || driver->IsShown("PagePackage")) continue;
            const float middle = Screen::Size().x / 2;
            for (const Ref<ICustomer>& customer : restaurant->activecustomer) {
                const auto* car = dynamic_cast<const CarCustomer*>(customer.Get());
                if (!car) continue;
                const Vec2 at = car->Object().Position();
                const Rect body{camera->WorldToScreenPoint(at + Vec2{-0.8f, -0.35f}),
                                camera->WorldToScreenPoint(at + Vec2{0.8f, 1.2f})};
                // A car at the side of the screen whose column is looked at, in sight.
                if ((body.Center().x < middle) != lane.left || body.max.x < 0 || body.min.x > Screen::Size().x)
                    continue;
                ++passing;
                for (const Rect& button : hud->SideButtonAreas()) {
                    ASSERT_TRUE(Apart(body, button))
                        << "a car at " << body.min.x << "," << body.min.y << " under a side button at " << button.min.x
                        << "," << button.min.y;
                }
            }
        }
        EXPECT_GT(passing, 20);
        // The cars of a save may wait at the windows for as long as that: none of the side's buttons may stand in
        // the lane's rows where they will drive in or out.
        const HUDTotal* hud = SettledHud();
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        ASSERT_TRUE(hud && restaurant && restaurant->CurInGameStage && restaurant->CurInGameStage->GetFront());
        const Vec2 stop = restaurant->CurInGameStage->GetFront()->OrderTrans->Position();
        const float low = Camera::Main()->WorldToScreenPoint(stop + Vec2{0, -0.35f}).y;
        const float high = Camera::Main()->WorldToScreenPoint(stop + Vec2{0, 1.2f}).y;
        // Nor over the cats at work at the windows, who stand by the left edge on stage 5.
        const InGameRestaurantFront& front = *restaurant->CurInGameStage->GetFront();
        std::vector<Rect> cats;
        for (const SceneObject* spot : {front.StaffTrans.Get(), front.ReceiveStaffTrans.Get()}) {
            ASSERT_NE(spot, nullptr);
            cats.push_back({Camera::Main()->WorldToScreenPoint(spot->Position() + Vec2{-0.4f, 0.1f}),
                            Camera::Main()->WorldToScreenPoint(spot->Position() + Vec2{0.4f, 1.1f})});
        }
        for (const Rect& button : hud->SideButtonAreas()) {
            if ((button.Center().x < Screen::Size().x / 2) != lane.left) continue;
            EXPECT_TRUE(button.max.y <= low || button.min.y >= high)
                << "a side button at " << button.min.x << "," << button.min.y << " in the lane's rows " << low << "-"
                << high;
            for (const Rect& cat : cats) {
                EXPECT_TRUE(Apart(button, cat)) << "a side button at " << button.min.x << "," << button.min.y
                                                << " over a cat at the window at " << cat.min.x << "," << cat.min.y;
            }
        }
        Play(Shot(fmt::format("lane-{}-{}x{}-{}", c.stage, c.width, c.height, lane.left ? "left" : "right")));
    }
}

TEST_F(WindowShapesScenarioTest, GuestsAtTheSeatsAlwaysOpenAndTheirBubblesStandClearOfTheHud) {
    // Counters of a cell a seat, as the restaurant opens on them, at 9:16 and 9:21.
    for (const Case c : {Case{4, 720, 1280}, Case{4, 540, 1260}, Case{6, 720, 1280}, Case{6, 540, 1260},
                         Case{8, 540, 1260}, Case{11, 720, 1280}, Case{11, 540, 1260}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        int seated = 0;
        for (int step = 0; step < 60 && !HasFailure(); ++step) {
            driver->Wait(0.5);
            const HUDTotal* hud = SettledHud();
            const InGameRestaurant* restaurant = InGameRestaurant::Current();
            const Camera* camera = Camera::Main();
            if (!hud || !restaurant || !restaurant->CurInGameStage || !camera) continue;
            const std::vector<Rect> buttons = hud->SideButtonAreas();
            const std::vector<Rect> bars = hud->BarAreas();
            ASSERT_FALSE(bars.empty());
            for (const Ref<InGameRestaurantDesk>& desk : restaurant->CurInGameStage->GetDeskList()) {
                for (int seat = 0; desk && seat < static_cast<int>(desk->CustomerTrans.size()); ++seat) {
                    const ICustomer* guest = desk->SeatedAt(seat);
                    using State = ICustomer::State;
                    const bool sits =
                        guest && (guest->IsState(State::WaitOrder) || guest->IsState(State::ProcessOrder) ||
                                  guest->IsState(State::Wait) || guest->IsState(State::WaitFood));
                    if (!sits) continue;
                    // A guest stands on its seat, a little under a cell wide, its bubble over its head.
                    const Vec2 at = desk->CustomerTrans[seat]->Position();
                    const Rect body{camera->WorldToScreenPoint(at + Vec2{-0.4f, -0.25f}),
                                    camera->WorldToScreenPoint(at + Vec2{0.4f, 2.2f})};
                    ++seated;
                    for (const Rect& button : buttons) {
                        ASSERT_TRUE(Apart(body, button)) << "a guest at " << at.x << " under a side button at "
                                                         << button.min.x << "," << button.min.y;
                    }
                    for (const Rect& bar : bars) {
                        ASSERT_TRUE(Apart(body, bar))
                            << "a guest at " << at.x << " under a bar at " << bar.min.x << "," << bar.min.y;
                    }
                }
            }
        }
        EXPECT_GT(seated, 20);
        Play(Shot(fmt::format("seats-{}-{}x{}", c.stage, c.width, c.height)));
    }
}

TEST_F(WindowShapesScenarioTest, BubblesOfGuestsPannedUpToTheTopBarSlideDownFromUnderIt) {
    BootOnStage(6, 720, 1280);
    Play("wait 6");
    // The counter's guests, their heads still below the top bar, their bubbles where the bar would cover them.
    driver->Drag({360, 700}, {360, 470});
    int bubbles = 0;
    for (int step = 0; step < 20 && !HasFailure(); ++step) {
        driver->Wait(0.5);
        const HUDTotal* hud = SettledHud();
        const InGameOrderUI* any = GameRoot::UISystem().GetFloatingUI<InGameOrderUI>();
        if (!hud || !any || step < 4) continue;
        const std::vector<Rect> bars = hud->BarAreas();
        for (const InGameOrderUI* bubble : any->Object().Parent()->GetAllInChildren<InGameOrderUI>()) {
            const SceneObject* body = bubble->Object().FindDescendant("body");
            ASSERT_NE(body, nullptr);
            if (!body->IsActiveInHierarchy()) continue;
            const Rect area = Canvas::ScreenRect(*body);
            ++bubbles;
            for (const Rect& bar : bars) {
                ASSERT_TRUE(Apart(area, bar)) << "a bubble at " << area.min.x << "," << area.min.y << " under a bar at "
                                              << bar.min.x << "," << bar.min.y;
            }
        }
    }
    EXPECT_GT(bubbles, 10);
    Play(Shot("bubbles-under-the-top-bar"));
}

/// The bubbles read the HUD's areas as kept from frame to frame: whatever changes in a column, they are what a fresh
/// measure finds on the next frame, and their revision moves exactly when they differ from the frame before's.
/// What the HUD tells the restaurant to keep clear of, its bars and its side buttons, is what it draws there: the
/// place of a stage quest while there is none covers nothing, so the opening view need not keep the machines off it.
TEST_F(WindowShapesScenarioTest, TheHudKeepsClearOnlyWhatItDraws) {
    for (const Case c : {Case{10, 768, 1024}, Case{15, 540, 960}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        SettlePastTheSavesTutorial();
        const HUDTotal* hud = SettledHud();
        ASSERT_NE(hud, nullptr);
        std::vector<Rect> drawn;
        for (const Graphic* graphic : hud->Object().GetAllInChildren<Graphic>()) {
            const Rect area = Canvas::ScreenRect(graphic->Object());
            if (area.Width() > 0 && area.Height() > 0) drawn.push_back(area);
        }
        for (const std::vector<Rect>& kept : {hud->BarAreas(), hud->SideButtonAreas()}) {
            for (const Rect& area : kept) {
                EXPECT_TRUE(std::ranges::any_of(drawn, [&area](const Rect& shown) { return !Apart(area, shown); }))
                    << "nothing drawn in " << area.min.x << "," << area.min.y << "-" << area.max.x << "," << area.max.y;
            }
        }
    }
}

TEST_F(WindowShapesScenarioTest, TheKeptAreasOfTheHudFollowEveryChangeInItsColumns) {
    BootOnStage(11, 540, 1260);
    driver->Wait(3);
    const HUDTotal* hud = SettledHud();
    ASSERT_NE(hud, nullptr);
    std::vector<Rect> lastSide = hud->SideButtonAreasOfThisFrame();
    std::vector<Rect> lastBars = hud->BarAreasOfThisFrame();
    std::uint64_t lastRevision = hud->AreasRevisionOfThisFrame();
    const auto expectKeptAsFresh = [&](const char* after) {
        driver->Step();
        EXPECT_EQ(hud->SideButtonAreasOfThisFrame(), hud->SideButtonAreas()) << after;
        EXPECT_EQ(hud->BarAreasOfThisFrame(), hud->BarAreas()) << after;
        const bool same = hud->SideButtonAreasOfThisFrame() == lastSide && hud->BarAreasOfThisFrame() == lastBars;
        EXPECT_EQ(hud->AreasRevisionOfThisFrame() == lastRevision, same) << after;
        lastSide = hud->SideButtonAreasOfThisFrame();
        lastBars = hud->BarAreasOfThisFrame();
        lastRevision = hud->AreasRevisionOfThisFrame();
    };
    expectKeptAsFresh("settled");
    expectKeptAsFresh("settled, a frame later");
    // The side button that the first area is of.
    const std::vector<Rect> before = hud->SideButtonAreas();
    ASSERT_FALSE(before.empty());
    std::function<SceneObject*(SceneObject&)> partAt = [&](SceneObject& object) -> SceneObject* {
        if (object.IsActiveInHierarchy() && Canvas::ScreenRect(object) == before.front()) return &object;
        for (SceneObject* child : object.Children()) {
            if (SceneObject* found = partAt(*child)) return found;
        }
        return nullptr;
    };
    SceneObject* part = partAt(hud->Object());
    ASSERT_NE(part, nullptr);
    part->SetLocalScale(1.5f);
    const std::uint64_t unchanged = hud->AreasRevisionOfThisFrame();
    expectKeptAsFresh("a part grown");
    EXPECT_NE(hud->SideButtonAreasOfThisFrame(), before);
    EXPECT_NE(hud->AreasRevisionOfThisFrame(), unchanged);
    part->SetLocalAngle(12);
    expectKeptAsFresh("a part turned");
    part->SetActive(false);
    expectKeptAsFresh("a part switched off");
    part->SetActive(true);
    part->SetLocalScale(1);
    part->SetLocalAngle(0);
    expectKeptAsFresh("a part as it was");
    EXPECT_EQ(hud->SideButtonAreasOfThisFrame(), before);
    if (SceneObject* upgrades = hud->Object().FindDescendant("UpgradeBtn")) {
        upgrades->SetLocalScale(1.5f);
        expectKeptAsFresh("a part of the bottom bar grown");
    }
}

/// The HUD's captions shrink to fit their buttons, but not below the size that a phone's screen still reads; what is
/// longer takes a second line. Late stages show the most buttons, the narrow shapes give them the least room.
TEST_F(WindowShapesScenarioTest, TheHudsCaptionsKeepToTheLeastSizeInEveryLanguage) {
    for (const Config::Language language : {Config::Language::en, Config::Language::es, Config::Language::ja}) {
        for (const Case c : {Case{17, 720, 1280}, Case{21, 540, 1260}}) {
            SCOPED_TRACE(
                fmt::format("stage {} at {}x{} in {}", c.stage, c.width, c.height, static_cast<int>(language)));
            BootOnStage(c.stage, c.width, c.height);
            GameRoot::UserData().Language = language;
            GameRoot::UserData().Save(true);
            Restart();
            Play("wait 4");
            CloseGreetingOffers();
            Play("wait 2");
            const HUDTotal* hud = SettledHud();
            ASSERT_NE(hud, nullptr);
            int captions = 0;
            for (const Label* label : hud->Object().GetAllInChildren<Label>()) {
                if (!label->Object().IsActiveInHierarchy() || label->Text().empty()) continue;
                const TextBlock& block = label->Block();
                const auto fitted = TextLayout::Fit(block.Text(), block.Style(), label->Object().Size());
                const float shown = fitted->scale * TextLayout::kShapingSize;
                ++captions;
                EXPECT_GE(shown + 0.5f, std::min(label->FontSize(), Label::kLeastFontSize))
                    << "\"" << label->Text() << "\" is shown at " << shown << " of " << label->FontSize();
            }
            EXPECT_GT(captions, 15);
            Play(Shot(fmt::format("captions-{}-{}x{}-{}", c.stage, c.width, c.height, static_cast<int>(language))));
        }
    }
}

/// Each button of the HUD keeps its caption on one line across its foot, under its icon, and at the least size or more,
/// in every language. The last stage shows the most buttons at once; those that it hides are measured all the same.
TEST_F(WindowShapesScenarioTest, EveryHudButtonsCaptionStandsOnOneLineUnderItsIconInEveryLanguage) {
    // A caption on one line stands over no more than this share of its icon's foot.
    constexpr float kOverTheIcon = 0.15f;
    // How an icon button lays out its icon: the caption below it is the label beside it.
    const auto iconOf = [](const Label& caption) -> const SceneObject* {
        const SceneObject* button = caption.Object().Parent();
        if (!button) return nullptr;
        for (const SceneObject* child : button->Children()) {
            if (child->Get<Image>() && child->AnchorMin() == Vec2{0.18f, 0.23f} &&
                child->AnchorMax() == Vec2{0.82f, 0.86f})
                return child;
        }
        return nullptr;
    };
    for (const Case c : {Case{21, 540, 960}, Case{21, 540, 1260}}) {
        BootOnStage(c.stage, c.width, c.height);
        SettlePastTheSavesTutorial();
        const HUDTotal* hud = SettledHud();
        ASSERT_NE(hud, nullptr);
        for (const Config::Language language : EnumValues<Config::Language>()) {
            SCOPED_TRACE(fmt::format("{}x{} in {}", c.width, c.height, EnumName(language)));
            GameRoot::UserData().Language = language;
            Config::UpdateFallbackOrder(language);
            GameRoot::UISystem().RefreshTexts();
            Play("wait 0.5");
            LayoutElement::RebuildPending();
            std::set<std::string> buttons;
            for (const Label* caption : hud->Object().GetAllInChildren<Label>(Search::IncludeInactive)) {
                const SceneObject* icon = iconOf(*caption);
                if (!icon || caption->Text().empty()) continue;
                const std::string& button = caption->Object().Parent()->Name();
                buttons.insert(button);
                const std::string seen = fmt::format("\"{}\" on {}", caption->Text(), button);
                const TextBlock& block = caption->Block();
                const Vec2 box = caption->Object().Size();
                const auto fitted = TextLayout::Fit(block.Text(), block.Style(), box);
                EXPECT_EQ(fitted->lineStarts.size(), 1u) << seen << " takes more than one line";
                EXPECT_GE(fitted->scale * TextLayout::kShapingSize + 0.5f,
                          std::min(caption->FontSize(), Label::kLeastFontSize))
                    << seen << " is shown at " << fitted->scale * TextLayout::kShapingSize;
                // The caption stands at the foot of its label, as high as its letters take.
                const Rect own = caption->Object().LocalRect();
                const Vec2 top =
                    caption->Object().LocalToWorld().Apply(Vec2{own.Center().x, own.min.y + block.FittedSize(box).y});
                const Rect iconArea = icon->WorldRect();
                EXPECT_LE(top.y - iconArea.min.y, kOverTheIcon * iconArea.Height()) << seen << " covers its icon";
            }
            for (const char* seen : {"AbilityItemBtn", "SuitcaseBtn", "UpgradeBtn", "LeftMoreBtn", "TreatBtn"})
                EXPECT_TRUE(buttons.contains(seen)) << seen;
            // The offer buttons show one package of the main shop at a time: each caption that they may show, on
            // theirs.
            constexpr int kMainShop = 1;
            const SceneObject* offer = hud->Object().FindDescendant("PackageName");
            ASSERT_TRUE(offer && offer->Get<Label>());
            const Label& caption = *offer->Get<Label>();
            constexpr int kShownOnTheHud[] = {2, 3, 4};
            for (const Morvasta::ShopPackageData& package : Morvasta::ShopPackage::DataList()) {
                const bool shown = std::ranges::find(kShownOnTheHud, package.show_type) != std::end(kShownOnTheHud);
                if (package.shop_type != kMainShop || !shown) continue;
                const std::string text =
                    LocalizeExtention::GetString(package.hud_name.empty() ? package.name : package.hud_name);
                const auto fitted = TextLayout::Fit(text, caption.Block().Style(), caption.Object().Size());
                EXPECT_EQ(fitted->lineStarts.size(), 1u) << "\"" << text << "\" of package " << package.idx;
                EXPECT_GE(fitted->scale * TextLayout::kShapingSize + 0.5f,
                          std::min(caption.FontSize(), Label::kLeastFontSize))
                    << "\"" << text << "\" of package " << package.idx;
            }
        }
    }
}

/// The views are framed for a 9:16 phone: a taller screen opens as wide, so that it shows the stand and its sign, and
/// a later stage's floor, from side to side.
TEST_F(WindowShapesScenarioTest, AScreenNarrowerThanAPhonesOpensAsWideAsAPhone) {
    for (const Vec2 window : {Vec2{540, 960}, Vec2{540, 1260}}) {
        SCOPED_TRACE(fmt::format("the first stand at {}x{}", window.x, window.y));
        options.width = static_cast<int>(window.x);
        options.height = static_cast<int>(window.y);
        driver.reset();
        Boot();
        // The close view that its guide opens.
        InGameRestaurantStage& stage = *InGameRestaurant::Current()->CurInGameStage;
        stage.FocusAbilityTutorialCamera();
        Play("wait 2");
        const Camera& camera = *Camera::Main();
        std::optional<Rect> sign;
        for (const SpriteRenderer* renderer : stage.Object().GetAllInChildren<SpriteRenderer>()) {
            if (!renderer->sprite || !renderer->sprite.Name().starts_with("Sign_")) continue;
            for (const SpriteRenderer* part : renderer->Object().Parent()->GetAllInChildren<SpriteRenderer>()) {
                const Rect drawn{camera.WorldToScreenPoint(part->Bounds().min),
                                 camera.WorldToScreenPoint(part->Bounds().max)};
                sign = sign ? sign->Union(drawn) : drawn;
            }
        }
        ASSERT_TRUE(sign);
        EXPECT_GE(sign->min.x, 0) << "the sign is cut by the screen's left edge";
        EXPECT_LE(sign->max.x, Screen::Size().x);
        Play(Shot(fmt::format("first-stand-{}x{}", window.x, window.y)));
    }
    for (const int later : {6, 11}) {
        SCOPED_TRACE(fmt::format("stage {} at 540x1260", later));
        BootOnStage(later, 540, 1260);
        Play("wait 4");
        CloseGreetingOffers();
        Play("wait 2");
        for (const auto& [what, area] : FloorAsDrawn()) {
            EXPECT_TRUE(area.min.x >= -1 && area.max.x <= Screen::Size().x + 1)
                << what << " is cut by the screen's side, from " << area.min.x << " to " << area.max.x;
        }
        Play(Shot(fmt::format("stage-{}-540x1260", later)));
    }
}

/// How the king stands in the view now: nothing when he is left out; else how far his head's top lies over the lowest
/// edge of the top bars, and how far his dais reaches down from the screen's top, in pixels.
std::optional<Vec2> KingAgainstTheTopBars(const HUDTotal& hud) {
    const CatKingPivotAlign* king = InGameRestaurant::Current()->CurInGameStage->GetCatKingPivotAlign();
    const std::optional<Vec2> him = king ? king->TryGetKingWorld() : std::nullopt;
    if (!him) return std::nullopt;
    // How far down from the screen's top the bars of its upper half reach, in pixels (the screen's y is up).
    const float height = Screen::Size().y;
    float bars = 0;
    for (const Rect& bar : hud.BarAreas()) {
        if (bar.Center().y > height / 2) bars = std::max(bars, height - bar.min.y);
    }
    EXPECT_GT(bars, 0);
    const Camera& camera = *Camera::Main();
    return Vec2{camera.WorldToScreenPoint({0, him->y}).y - (height - bars),
                height - camera.WorldToScreenPoint({0, him->x}).y};
}

/// A view that opens with the king's stage cut off at its top by not much more than the HUD's top bars cover would
/// show the king's face behind them: it rises to show the king whole below them. One that opens lower leaves him
/// wholly out of sight, his dais included. A 3:4 screen is too short for some stages to do either with the machines
/// clear of the HUD: there he stays away, and comes back when the window is made tall again.
TEST_F(WindowShapesScenarioTest, TheKingIsSeenWholeBelowTheTopBarsOrNotAtAll) {
    // The tall shapes of the king's stages, and the widest; where the view may not rise without pushing a machine's
    // slot under the HUD's buttons (15 at both tall shapes, 17 at 9:21), it goes down to hide him. At 9:16 on 10 and
    // 17 and at 3:4 on 17 the view opens too low to rise. At 9:16 on 4 it may neither rise, for the stage quest's bar
    // over the slots, nor go down far enough: it widens as far as the ground goes. At 3:4 on 4 and 15 he is cut or
    // under the bars on any view that keeps the slots clear.
    for (const Case c : {Case{6, 540, 1260}, Case{10, 540, 1260}, Case{15, 540, 1260}, Case{17, 540, 1260},
                         Case{10, 720, 1280}, Case{15, 720, 1280}, Case{17, 720, 1280}, Case{10, 1024, 768},
                         Case{10, 540, 960}, Case{17, 540, 960}, Case{17, 768, 1024}, Case{4, 540, 960},
                         Case{4, 768, 1024}, Case{15, 768, 1024}, Case{8, 540, 960}, Case{5, 540, 1260}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        BootOnStage(c.stage, c.width, c.height);
        Play("wait 4");
        CloseGreetingOffers();
        const HUDTotal* hud = SettledHud();
        InGameRestaurant* restaurant = InGameRestaurant::Current();
        ASSERT_TRUE(hud && restaurant && restaurant->CurInGameStage && Camera::Main());
        Play(Shot(fmt::format("king-{}-{}x{}", c.stage, c.width, c.height)));
        const std::optional<Vec2> king = KingAgainstTheTopBars(*hud);
        if (!king) {
            EXPECT_GT(Screen::Size().x / Screen::Size().y, 0.7f) << "the king is left out of a tall screen";
            continue;
        }
        EXPECT_TRUE(king->x <= 1 || king->y <= 1)
            << "the king's head is " << king->x << " px over the top bars' edge and " << king->y << " px of him shows";
    }
    // Made 9:21, 3:4 and 9:16 again, each window opens the view of that shape: the floor from side to side at 9:21,
    // stage 4's king left out at 3:4 only, and back at 9:16 the view that it opened with (stage 5's is framed on its
    // drive windows, left of the middle).
    for (const int stage : {4, 5}) {
        BootOnStage(stage, 540, 960);
        Play("wait 4");
        CloseGreetingOffers();
        const Camera& camera = *Camera::Main();
        const Vec2 opened = camera.Object().Position();
        const float openedSize = camera.orthographicSize;
        for (const Vec2 window : {Vec2{540, 1260}, Vec2{1280, 720}, Vec2{540, 960}}) {
            SCOPED_TRACE(fmt::format("stage {} made {}x{}", stage, window.x, window.y));
            Screen::FitWindow(static_cast<int>(window.x), static_cast<int>(window.y));
            Play("wait 2");
            const HUDTotal* settled = SettledHud();
            ASSERT_NE(settled, nullptr);
            const std::optional<Vec2> king = KingAgainstTheTopBars(*settled);
            if (stage == 4) {
                EXPECT_EQ(king.has_value(), window.y != 720);
            }
            for (const auto& [what, area] : FloorAsDrawn()) {
                EXPECT_TRUE(area.min.x >= -1 && area.max.x <= Screen::Size().x + 1) << what << " is cut by a side";
            }
            if (king) {
                EXPECT_TRUE(king->x <= 1 || king->y <= 1) << "his head is " << king->x << " px over the top bars' edge";
            }
            Play(Shot(fmt::format("king-{}-made-{}x{}", stage, window.x, window.y)));
        }
        EXPECT_NEAR(camera.Object().Position().x, opened.x, 0.05f);
        EXPECT_NEAR(camera.Object().Position().y, opened.y, 0.05f);
        EXPECT_NEAR(camera.orthographicSize, openedSize, 0.05f);
    }
}

}  // namespace
