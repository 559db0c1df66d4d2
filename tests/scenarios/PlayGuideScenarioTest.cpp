#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/facilities/MachineUpgrades.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameGuides.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/PagePlayGuide.h"
#include "game/tutorial/TutorialFrame.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

/// More than a plain player needs for the first stage.
constexpr double kLongestFirstStage = 15 * 60;

/// Plays the first stages as a new player who taps only where the guide points.
class PlayGuideScenarioTest : public GameTest {
protected:
    PlayGuideScenarioTest() { withPlayGuide = true; }

    /// How a play of the first stage went.
    struct Played {
        bool ended = false;
        bool quit = false;
        /// The steps that the player stood on, in the order they came.
        std::vector<std::string_view> steps;
    };

    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
    static PagePlayGuide* Guide() { return GameRoot::UISystem().GetShownUI<PagePlayGuide>(); }
    static SceneObject* Part(const char* name) {
        PagePlayGuide* guide = Guide();
        SceneObject* found = guide ? guide->Object().FindDescendant(name) : nullptr;
        return found && found->IsActive() ? found : nullptr;
    }
    /// The hole that waits for a tap, once it has closed in on its target.
    static SceneObject* Hole() { return Part("touchLock") ? nullptr : Part("clickObj"); }
    /// The centre of a UI element or of a scene object with a box collider, in the driver's pixels from the top-left.
    static Vec2 Centre(SceneObject& target) {
        const Rect frame = TutorialFrame::ScreenFrame(target, 1).value_or(Rect{});
        const Vec2 centre = (frame.min + frame.max) * 0.5f;
        return {centre.x, static_cast<float>(Screen::Height()) - centre.y};
    }
    /// Whether the hole's centre lies on what `ident` names.
    static bool OnTarget(TutorialIdent ident) { return OnTarget(GameRoot::TutorialSystem().ResolveTarget(ident)); }
    /// The first machine's first slot.
    static SceneObject* FirstSlot() {
        const InGameRestaurantStage& stage = *InGameRestaurant::Current()->CurInGameStage;
        return &stage.GetSlotList().front()->GetSlots().front()->Object();
    }
    static bool OnTarget(SceneObject* target) {
        SceneObject* hole = Hole();
        if (!target || !hole) return false;
        const std::optional<Rect> frame = TutorialFrame::ScreenFrame(*target, 1);
        const Rect shown = Canvas::ScreenRect(*hole);
        return frame && TutorialFrame::Contains(*frame, (shown.min + shown.max) * 0.5f);
    }
    void TapAt(Vec2 point) { Play(fmt::format("tap {} {}\nwait 0.1", point.x, point.y)); }
    static void MaxAllMachines() {
        const int top = Morvasta::StageSet::GetData(Stage().StageIdx)->machine_max_lv;
        for (const auto& [machine, slot] : Stage().SlotState) slot->LevelProperty = top;
    }
    static bool AllMachinesAtTheTop() {
        const int top = Morvasta::StageSet::GetData(Stage().StageIdx)->machine_max_lv;
        return std::ranges::all_of(Stage().SlotState, [top](const auto& slot) { return slot.second->Level() >= top; });
    }

    /// Where the guide leaves the machine to the player: he opens its panel and holds its level-up button while the
    /// money lasts.
    void LevelUpTheMachine() {
        if (!GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>()) return TapAt(Centre(*FirstSlot()));
        SceneObject* levelUp = GameRoot::TutorialSystem().ResolveTarget(TutorialIdent::Machine_UpgradeBtn);
        const Ref<Pressable> button = levelUp ? levelUp->Get<Pressable>() : nullptr;
        if (!button || !button->AnswersTaps()) return (void)Play("wait 2");
        driver->HoldWhile(
            Centre(*levelUp), [&] { return button && button->Object().IsActiveInHierarchy() && button->AnswersTaps(); },
            10);
        Play("wait 0.3");
    }

    /// Plays the first stage by taps alone: in the guide's hole, on the upgrades popup's close once its upgrade is
    /// bought, and on the machine and its level-up while the guide leaves them to the player. Quits and starts again
    /// once, when the guide reaches the step `quitAt`.
    Played PlayTheFirstStage(std::string_view quitAt = {}) {
        Played played;
        for (const double end = driver->SecondsPlayed() + kLongestFirstStage; driver->SecondsPlayed() < end;) {
            PagePlayGuide* guide = Guide();
            if (!guide) {
                played.ended = true;
                break;
            }
            const std::string_view step = guide->CurrentStep();
            // Until the guide has found its stage it stands on no step.
            if (!step.empty() && (played.steps.empty() || played.steps.back() != step)) played.steps.push_back(step);
            if (!quitAt.empty() && step == quitAt && !played.quit) {
                played.quit = true;
                Restart();
                if (!driver->StepUntil([] { return Guide() != nullptr; })) break;
            } else if (SceneObject* hole = Hole()) {
                TapAt(Centre(*hole));
            } else if (GameRoot::UISystem().GetShownUI<PopupUpgrades>() &&
                       GameRoot::UserData().CurMode->UpdatedData.Contains(1)) {
                Play("tap PopupUpgrades/closeBtn\nwait 0.5");
            } else if (step == PagePlayGuide::kResumeStep && !AllMachinesAtTheTop()) {
                LevelUpTheMachine();
            } else {
                Play("wait 0.1");
            }
        }
        return played;
    }
};

TEST_F(PlayGuideScenarioTest, TheHoleSitsOnItsTargetOnTallAndWideScreens) {
    for (const int height : {960, 1280, 1680}) {
        SCOPED_TRACE(fmt::format("720 by {}", height));
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        options.height = height;
        Boot();
        ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
        EXPECT_TRUE(OnTarget(FirstSlot()));
        Play(Shot(fmt::format("guide_machine_{}", height)));
        TapAt(Centre(*Hole()));
        ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
        EXPECT_TRUE(OnTarget(TutorialIdent::Machine_UpgradeBtn));
        // The level-up button is wide: its hole keeps close to it rather than reach past the machine's panel.
        const Rect button =
            TutorialFrame::ScreenFrame(*GameRoot::TutorialSystem().ResolveTarget(TutorialIdent::Machine_UpgradeBtn), 1)
                .value_or(Rect{});
        EXPECT_LE(Canvas::ScreenRect(*Hole()).Size().x, button.Size().x * 1.25f);
        Play(Shot(fmt::format("guide_levelup_{}", height)));
        TapAt(Centre(*Hole()));
        ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
        EXPECT_TRUE(OnTarget(TutorialIdent::HUD_UpgradeBtn));
        Play(Shot(fmt::format("guide_upgrades_{}", height)));
        driver.reset();
    }
}

// The window changes shape while the first hole is up: the hole goes where the machine now is.
TEST_F(PlayGuideScenarioTest, TheHoleFollowsItsTargetWhenTheWindowChangesShape) {
    options.width = 540;
    options.height = 960;
    Boot();
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{540, 1260}, std::pair{540, 960}}) {
        SCOPED_TRACE(fmt::format("{} by {}", width, height));
        Screen::FitWindow(width, height);
        Play("wait 0.5\n" + Shot(fmt::format("guide_machine_resized_{}x{}", width, height)));
        SceneObject* hole = Hole();
        ASSERT_NE(hole, nullptr);
        const Rect slot = TutorialFrame::ScreenFrame(*FirstSlot(), 1).value_or(Rect{});
        const Rect shown = Canvas::ScreenRect(*hole);
        EXPECT_NEAR((shown.min.x + shown.max.x) * 0.5f, (slot.min.x + slot.max.x) * 0.5f, 2);
        EXPECT_NEAR((shown.min.y + shown.max.y) * 0.5f, (slot.min.y + slot.max.y) * 0.5f, 2);
    }
    // A tap on the machine where it now stands still opens its panel.
    TapAt(Centre(*FirstSlot()));
    EXPECT_TRUE(
        driver->StepUntil([] { return GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>() != nullptr; }));
}

TEST_F(PlayGuideScenarioTest, WhileTheFirstGuestsPayTheGuideLeavesTheStageInView) {
    Boot();
    Play("wait 3");
    ASSERT_NE(Guide(), nullptr);
    ASSERT_LT(GameRoot::UserData().CurMode->Money.Value(), MachineUpgrades::GetUpgradeData(1, 1)->UpgradePrice);
    // No dim, and no bubble that has nothing to say yet.
    for (const char* part : {"maskTrans", "toast", "speechRoot"}) EXPECT_EQ(Part(part), nullptr) << part;
}

TEST_F(PlayGuideScenarioTest, TappingOnlyWhereTheGuidePointsClearsTheFirstStage) {
    Boot();
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    EXPECT_TRUE(OnTarget(FirstSlot()));
    // The first step says what to do, as the later ones do.
    EXPECT_NE(Part("toast"), nullptr);
    Play(Shot("guide_machine"));

    // A tap outside the hole does nothing: the machine's panel stays shut and the hole stays.
    TapAt({40, 1240});
    EXPECT_EQ(GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>(), nullptr);
    ASSERT_NE(Hole(), nullptr);

    // The machine, then its level-up.
    TapAt(Centre(*Hole()));
    EXPECT_NE(GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>(), nullptr);
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    EXPECT_TRUE(OnTarget(TutorialIdent::Machine_UpgradeBtn));
    Play(Shot("guide_levelup"));
    TapAt(Centre(*Hole()));
    EXPECT_EQ(Stage().FindSlot(1)->Level(), 2);

    // The upgrades button, with the machine's panel put away, and the first upgrade, which brings a new cat in a box.
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    EXPECT_TRUE(OnTarget(TutorialIdent::HUD_UpgradeBtn));
    EXPECT_EQ(GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>(), nullptr);
    TapAt(Centre(*Hole()));
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::UISystem().GetShownUI<PopupUpgrades>() != nullptr; }));
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    Play(Shot("guide_upgrade"));
    const int cashiers = Stage().FindStaff(1)->StaffCount;
    TapAt(Centre(*Hole()));
    EXPECT_TRUE(GameRoot::UserData().CurMode->UpdatedData.Contains(1));
    EXPECT_EQ(Stage().FindStaff(1)->StaffCount, cashiers + 1);

    // The popup is the player's to close; then the guide points at the new cat, and a tap opens its box.
    Play("tap PopupUpgrades/closeBtn");
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    EXPECT_TRUE(OnTarget(TutorialIdent::Stage1_FirstStaff));
    Play(Shot("guide_new_cat"));
    auto* cat = GameRoot::TutorialSystem().ResolveTarget(TutorialIdent::Stage1_FirstStaff)->Get<IStaff>();
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->isClosed());
    TapAt(Centre(*Hole()));
    EXPECT_TRUE(driver->StepUntil([cat = Ref<IStaff>(cat)] { return cat && !cat->isClosed(); }));

    // The machine to its top level by the player's own taps, and on to the next stage.
    const Played played = PlayTheFirstStage();
    EXPECT_TRUE(played.ended);
    EXPECT_TRUE(AllMachinesAtTheTop());
    EXPECT_TRUE(driver->IsShown("PageRenovate"));
    Play(Shot("guide_next"));
}

TEST_F(PlayGuideScenarioTest, TheToastFadesInAndTheServesLeaveTheScreenToThePlayer) {
    Boot();
    const auto toastAlpha = [] {
        SceneObject* toast = Part("toast");
        const auto* group = toast ? toast->Get<CanvasGroup>() : nullptr;
        return group ? group->alpha : -1.f;
    };
    const auto toastOn = [](std::string_view step) {
        return [step] { return Guide() && Guide()->CurrentStep() == step && Part("toast"); };
    };
    // The machine's toast comes in faded, and is whole a moment later.
    ASSERT_TRUE(driver->StepUntil(toastOn("tap-machine")));
    EXPECT_GE(toastAlpha(), 0.f);
    EXPECT_LT(toastAlpha(), 0.9f);
    Play("wait 0.5");
    EXPECT_FLOAT_EQ(toastAlpha(), 1.f);
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    TapAt(Centre(*Hole()));
    ASSERT_TRUE(driver->StepUntil(toastOn("level-up")));
    EXPECT_LT(toastAlpha(), 0.9f);
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    TapAt(Centre(*Hole()));

    // While the cat serves its first dishes, a tap goes to the restaurant, not to the guide's next step.
    ASSERT_EQ(Guide()->CurrentStep(), "serve-dishes");
    IStaff* own = InGameRestaurant::Current()->GetMainStaff();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(Part("maskBtn"), nullptr);
    TapAt({360, 1100});
    EXPECT_EQ(Guide()->CurrentStep(), "serve-dishes");
    EXPECT_LE(own->ServeCount.Value(), 2);
    // The third serve moves it on.
    ASSERT_TRUE(driver->StepUntil([own = Ref<IStaff>(own)] { return !own || own->ServeCount.Value() > 2; }, 60));
    EXPECT_TRUE(driver->StepUntil([] { return Guide() && Guide()->CurrentStep() == "tap-upgrades"; }));
}

TEST_F(PlayGuideScenarioTest, QuittingAtAnyStepStillLeadsToTheEndOfTheFirstStage) {
    // The steps that a player stands on, as a play by taps alone goes through them.
    std::vector<std::string_view> standing;
    {
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        Boot();
        const Played played = PlayTheFirstStage();
        ASSERT_TRUE(played.ended);
        standing = played.steps;
        SCOPED_TRACE(fmt::format("stood on {}", fmt::join(standing, " ")));
        // Every step is stood on but those that pass at once: the marker's making, the toast's end, the popup's
        // opening, the level-up hint and the HUD's change.
        for (const std::string_view step : PagePlayGuide::FirstStageStepNames()) {
            const bool atOnce = step == "slot-marker" || step == "level-up-done" || step == "afford-upgrade" ||
                                step == "show-slot-goal" || step == "hide-slot-goal";
            EXPECT_EQ(std::ranges::count(standing, step), atOnce ? 0 : 1) << "step " << step;
        }
        driver.reset();
    }
    for (const std::string_view step : standing) {
        SCOPED_TRACE(fmt::format("quit at step {}", step));
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        Boot();
        const Played played = PlayTheFirstStage(step);
        EXPECT_TRUE(played.quit);
        EXPECT_TRUE(played.ended) << fmt::format("stood on {}", fmt::join(played.steps, " "));
        // A guide that starts again on a finished stage ends at once, and the player renovates where it pointed.
        if (!driver->IsShown("PageRenovate") && AllMachinesAtTheTop()) Play("tap HUDTotal/NextStageBtn\nwait 1");
        EXPECT_TRUE(driver->IsShown("PageRenovate"));
        Play(Shot(fmt::format("guide_quit_{}", step)));
        driver.reset();
    }
}

TEST_F(PlayGuideScenarioTest, AGuideThatResumesLeavesTheRestaurantToThePlayer) {
    // Back after the first level-up, by a new start or by a reload of the game: the guide waits for the machines'
    // top levels and must not cover the screen meanwhile.
    for (const bool byReload : {false, true}) {
        SCOPED_TRACE(byReload ? "reloaded" : "restarted");
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        Boot();
        // The machine, then its level-up.
        for (int tap = 0; tap < 2; ++tap) {
            ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
            TapAt(Centre(*Hole()));
        }
        ASSERT_GE(Stage().FindSlot(1)->Level(), 2);
        if (byReload) {
            ProjectUtility::ReLoadGame(true, false);
        } else {
            Restart();
        }
        ASSERT_TRUE(driver->StepUntil([] { return Guide() != nullptr && GameRoot::InGameSystem().CurInGame; }));
        Play("wait 2\n" + Shot("guide_resumed"));
        ASSERT_NE(Guide(), nullptr);
        EXPECT_EQ(Guide()->CurrentStep(), PagePlayGuide::kResumeStep);
        Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades");
        EXPECT_NE(Guide(), nullptr);
        driver.reset();
    }
}

TEST_F(PlayGuideScenarioTest, TheSlotHintGoesWithItsGuideWhenTheGameReloads) {
    const auto hints = [this] {
        const std::string screen = Play("screen");
        int count = 0;
        for (auto at = screen.find("A few more levels"); at != std::string::npos;
             at = screen.find("A few more", at + 1))
            ++count;
        return count;
    };
    Boot();
    // The guide's holes, and the upgrades popup's close once its upgrade is bought, until the hint comes.
    for (int move = 0; hints() == 0 && move < 600; ++move) {
        if (SceneObject* hole = Hole()) {
            TapAt(Centre(*hole));
        } else if (GameRoot::UISystem().GetShownUI<PopupUpgrades>() &&
                   GameRoot::UserData().CurMode->UpdatedData.Contains(1)) {
            Play("tap PopupUpgrades/closeBtn\nwait 0.5");
        } else {
            Play("wait 0.2");
        }
    }
    ASSERT_EQ(hints(), 1);
    // The goal's tag and its hint hang in front of the counter, below the machine and the cats behind it.
    Play("wait 1");
    const PagePlayGuide* guide = Guide();
    ASSERT_TRUE(guide && guide->SlotGoal() && guide->SlotGoalHint());
    const std::optional<Rect> machine = TutorialFrame::ScreenFrame(*FirstSlot(), 1);
    ASSERT_TRUE(machine);
    for (SceneObject* part : {guide->SlotGoal()->Object().FindDescendant("frame"), guide->SlotGoalHint()}) {
        ASSERT_NE(part, nullptr);
        const std::optional<Rect> shown = TutorialFrame::ScreenFrame(*part, 1);
        ASSERT_TRUE(shown);
        EXPECT_LE(shown->max.y, machine->min.y) << part->Name() << " reaches up over the machine";
    }
    ProjectUtility::ReLoadGame(true, false);
    Play("until PagePlayGuide 20\nwait 2");
    EXPECT_EQ(hints(), 0);
}

// Where the guide starts on the first stage, and what it reports: from the top for a new player, at the top levels
// once the first machine has gone up, and not at all when every machine is at its top level.
TEST_F(PlayGuideScenarioTest, TheFirstStagesGuideStartsWhereItsMachinesStandAndReportsWhere) {
    struct Case {
        const char* name;
        int firstLevel;
        bool allAtTheTop;
        std::string_view step;
        int idx;
    };
    const std::vector<std::string_view> names = PagePlayGuide::FirstStageStepNames();
    for (const Case& c : {Case{"new", 1, false, names[1], 0}, Case{"levelled", 2, false, PagePlayGuide::kResumeStep, 1},
                          Case{"finished", 2, true, "", 2}}) {
        SCOPED_TRACE(c.name);
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        Boot();
        const auto openings = [] {
            std::vector<int> idx;
            for (const Json& line : Journal::Read("analytics")) {
                if (line["event"].AsString() == "m_stage_opening") idx.push_back(line["values"]["idx"].AsInt());
            }
            return idx;
        };
        ASSERT_TRUE(driver->StepUntil([&] { return !openings().empty(); }));
        if (c.firstLevel > 1) {
            const std::size_t before = openings().size();
            if (c.allAtTheTop) MaxAllMachines();
            Stage().FindSlot(1)->LevelProperty = std::max(Stage().FindSlot(1)->Level(), c.firstLevel);
            GameRoot::UserData().Save(true);
            Restart();
            ASSERT_TRUE(driver->StepUntil([&] { return openings().size() > before; }));
        }
        EXPECT_EQ(openings().back(), c.idx);
        Play("wait 0.5");
        if (c.step.empty()) {
            EXPECT_EQ(Guide(), nullptr);
        } else {
            ASSERT_NE(Guide(), nullptr);
            EXPECT_EQ(Guide()->CurrentStep(), c.step);
        }
        driver.reset();
    }
}

TEST_F(PlayGuideScenarioTest, TheSecondStageNudgesTowardsTheNextStageOnceItsMachinesAreAtTheTop) {
    Boot();
    MaxAllMachines();
    Stage().StageIdx = 2;
    GameRoot::UserData().Save(true);
    Restart();
    ASSERT_TRUE(driver->StepUntil([] { return Guide() != nullptr; }));
    EXPECT_TRUE(driver->StepUntil([] { return Guide() == nullptr; }));
    EXPECT_GE(Stage().FindSlot(1)->SlotCount(), 1);
    SceneObject* arrow = GameRoot::UISystem().GetUI<HUDTotal>()->Object().FindDescendant("obj_ClearArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->IsActive());
    MaxAllMachines();
    Play("wait 0.5\n" + Shot("guide_stage2"));
    EXPECT_TRUE(arrow->IsActive());
}

}  // namespace
