/*
 * Drives the whole game for tests by handing script lines to a driver and stepping it until a
 * condition holds. Boot builds a new driver through Start, while Restart reuses the one there is;
 * both end in WaitUntilLoaded, which answers a new player's questions and waits for the HUD to
 * settle. The helpers that play need that driver to exist, and they share the game's global state
 * under GameRoot with it. Tutorial helpers work out a tap point from scene objects and put it into
 * a script line, so their taps run through Play as a test's own lines do.
 */
#include "support/GameTest.h"

#include <sstream>

#include <fmt/format.h>

#include "core/BuildInfo.h"
#include "core/Files.h"
#include "drive/Names.h"
#include "drive/Script.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIProbe.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

void GameTest::Start() {
    // Works on a copy, so `options` stays as the test set it and a second start does not add the
    // setting twice.
    Driver::Options started = options;
    if (!withPlayGuide) started.app.settings.push_back("tutorial.play-guide=false");
    // A driver still held is destroyed before the new one is built, so this fixture never has two
    // games on the data folder.
    driver.emplace(started);
    driver->Start();
}

void GameTest::Boot() {
    Start();
    WaitUntilLoaded();
}

void GameTest::BootOnStage(int stage, int width, int height) {
    const Files::Path save =
        Files::Path(BuildInfo::SourceDir()) / fmt::format("tests/fuzz/corpus/save/stage-{}.dat", stage);
    // The game before saves as it ends, so its save is replaced after.
    driver.reset();
    // A failed copy leaves only this function, with no driver made, so a caller must not go on
    // playing after a fatal failure.
    ASSERT_TRUE(Files::Copy(save, data / "Master.dat"));
    // The size stays in `options`, so a later Boot in the same test uses it too.
    options.width = width;
    options.height = height;
    Boot();
}

void GameTest::Restart(double secondsClosed) {
    // Throws when no game has been started yet.
    driver.value().Restart(secondsClosed);
    WaitUntilLoaded();
}

std::string GameTest::Play(std::string_view lines) {
    std::istringstream input{std::string(lines)};
    std::ostringstream output;
    // The script gets the running test's error watch, whose problems are reported as failures when
    // the test ends.
    Script{driver.value(), TestErrors(), output}.Run(input);
    return output.str();
}

std::string GameTest::Shot(std::string_view name) {
    // Only builds the line; TestShot also notes the path, so a failed test can print it if the
    // file exists.
    return "shot " + TestShot(name).string();
}

void GameTest::RunHudStep(std::string_view status) {
    SceneObject& step = Templates::InstantiateText(
        fmt::format(R"(<TutorialEntityHUDAniController hudstatus="{}" active="false"/>)", status));
    step.Get<TutorialEntityHUDAniController>()->StartEntity();
    // No frame is stepped in between: the step has to complete within StartEntity itself.
    EXPECT_TRUE(step.Get<TutorialEntityHUDAniController>()->Complete) << status;
    step.Destroy();
}

SceneObject* GameTest::ActiveTutorialStep() {
    for (SceneObject* root : Scene::Get().Roots()) {
        for (TutorialEntity* step : root->GetAllInChildren<TutorialEntity>()) {
            if (!step->Complete) return &step->Object();
        }
    }
    // With no step open, TapThroughTutorial takes this null as a round to wait through.
    return nullptr;
}

GameTest::TutorialTaps GameTest::TapThroughTutorial(std::string_view name) {
    TutorialTaps taps;
    // The bound ends a tutorial that is stuck. Nothing is reported then, so a caller that needs
    // the end must check for it.
    for (int round = 0; round < 200 && GameRoot::TutorialSystem().IsActive(); ++round) {
        SceneObject* step = ActiveTutorialStep();
        SceneObject* paw = step ? step->FindDescendant("clickobj", Search::ActiveOnly) : nullptr;
        // The middle of the hole, where its target is; the paw points from beside it.
        SceneObject* hole = step ? step->FindDescendant("maskTrans", Search::ActiveOnly) : nullptr;
        // The paw decides whether to tap and the hole decides where; with no active hole the paw's
        // own middle is used.
        if (paw && paw->IsActive()) {
            const Vec2 point = Driver::ShotPoint(Canvas::ScreenRect(hole ? *hole : *paw).Center());
            // The count goes up after it is used: for the name "shop" the first picture is
            // shop_hole0, and `holes` is then 1.
            Play(fmt::format("wait 0.6\n{}\ntap {} {}", Shot(fmt::format("{}_hole{}", name, taps.holes++)), point.x,
                             point.y));
        } else if (step && step->Get<TutorialEntityConversation>()) {
            Play(fmt::format("wait 1.5\n{}\ntap 360 300", Shot(fmt::format("{}_talk{}", name, taps.talks++))));
        }
        // Rounds that find nothing to tap would otherwise use up the bound with no time passing;
        // 200 of them now wait 60 seconds.
        Play("wait 0.3");
    }
    return taps;
}

void GameTest::TapTutorialHole() {
    Play("until TutorialMap/clickobj 5");
    // The map must hold maskTrans by the time clickobj shows, as front() needs a match.
    const Vec2 point = Driver::ShotPoint(Canvas::ScreenRect(*Names::Find("TutorialMap/maskTrans").front()).Center());
    Play(fmt::format("tap {} {}", point.x, point.y));
}

void GameTest::ReadTutorialTalk() {
    Play("until TutorialMap/TutorialEntityConversation 5");
    // The first tap shows the whole text, the next reads on.
    for (int tap = 0; tap < 4 && driver->IsShown("TutorialMap/TutorialEntityConversation"); ++tap) {
        // The last wait gives the talk time to close before the loop looks again, as a tap too
        // many would land on what lies behind.
        Play("wait 0.4\ntap 360 640\nwait 0.2");
    }
}

// Boots twice: the first game gives a live state to change and save, the second enters the stage
// with it.
void GameTest::BootOnStageWithUpgrades(int stage, int ordersBought) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = stage;
    // Counts from 1 and includes the end: 3 adds orders 1, 2 and 3, and 0 adds none.
    for (int order = 1; order <= ordersBought; ++order) user.mainData->UpdatedData.Add(order);
    for (int key = 1; key <= 33; ++key) GameRoot::TutorialSystem().TutoClear(std::to_string(key));
    // Must come before the restart, which boots again from the data folder.
    user.Save(true);
    Restart();
    Play("gone LoadingBasic 10\nwait 1");
    ClosePackageOffer();
}

void GameTest::ClosePackageOffer() {
    // Once packages are open the offer has to come, as the `until` line ends the test without it;
    // before that this does nothing.
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, true)) {
        Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
    }
}

void GameTest::OpenFoldOf(std::string_view name) {
    for (const Names::Folded& folded : Names::FindFolded(name)) {
        const std::optional<Vec2> opener = UIProbe::TapPoint(*folded.opener);
        // An opener that no tap reaches is passed over; only the first one that can be tapped is
        // opened.
        if (!opener) continue;
        driver->Tap(Driver::ShotPoint(*opener));
        Play("wait 0.3");
        return;
    }
}

void GameTest::CloseOffersBeforeGreeting(int looks) {
    const auto greeted = [this] {
        return driver->IsShown("PopupStageOpen") && !driver->IsShown("AdStandIn") && !driver->IsShown("PagePackage");
    };
    // Closing an offer counts as a look too. With nothing to close, 60 looks wait 30 seconds, and
    // running out of looks is not reported.
    for (int look = 0; look < looks && !greeted(); ++look) {
        // One offer is closed in each look, then the screen is read again, since closing one may
        // uncover the other.
        if (driver->IsShown("AdStandIn")) {
            Play("tap AdStandIn/closeBtn\ngone AdStandIn");
        } else if (driver->IsShown("PagePackage")) {
            Play("tap PagePackage/closeBtn\ngone PagePackage");
        } else {
            Play("wait 0.5");
        }
    }
}

void GameTest::WaitUntilLoaded() {
    if (!driver->StepUntil(GameRoot::LoadComplete)) {
        throw DriverError("the game did not finish loading; on the screen:\n" + driver->DescribeScreen());
    }
    // A new player names the boss before the first stage opens.
    const auto asked = [this] { return driver->IsShown("PopupInputNickname"); };
    const auto open = [] { return InGameRestaurant::Current() && InGameRestaurant::Current()->isLoad; };
    // Either state ends the wait, so asked() is checked again to tell them apart. A player who
    // already has a name skips the whole block.
    if (driver->StepUntil([&] { return asked() || open(); }, 10) && asked()) {
        Play(
            "wait 0.5\ntap inputField\ntype Tester\ntap newConfirmBtn\nuntil checkConfirmBtn\nwait 0.5\n"
            "tap checkConfirmBtn");
        // Then the prologue, which the tests leave as a player may.
        if (driver->StepUntil([this] { return driver->IsShown("UIStoryScript"); }, 10)) {
            Play("wait 1\nback\nuntil m_BtnExit\nwait 0.5\ntap m_BtnExit");
        }
        if (!driver->StepUntil(open)) throw DriverError("the first stage did not open after the nickname");
    }
    // The restaurant's HUD comes up a moment later, and locks the screen while it does: a tap in that moment would
    // be lost. Whatever else a test opens comes after it.
    const auto settled = [] {
        Morvasta::UISystem& ui = GameRoot::UISystem();
        const HUDTotal* hud = ui.GetShownUI<HUDTotal>();
        // The lock screen may be null, which counts as unlocked; a HUD that is not shown yet
        // counts as not settled.
        return hud && !hud->IsOpening() && !(ui.LockScreen && ui.LockScreen->IsActive());
    };
    // The result is dropped on purpose: a HUD that does not settle in time is no failure here.
    static_cast<void>(driver->StepUntil(settled));
}

Rect GameTest::BannerRect() {
    return GameRoot::PluginSystem().ADProp.GetBannerLayout();
}

void GameTest::ExpectClearOfTheBanner(std::initializer_list<std::string_view> controls) {
    // Pending layout has to be applied first, or the boxes read below could be out of date.
    LayoutElement::RebuildPending();
    const Rect banner = BannerRect();
    const Rect screen{.max = Screen::Size()};
    for (const std::string_view name : controls) {
        const SceneObject* shown = nullptr;
        for (const SceneObject* object : Names::Find(name)) {
            // Where several active objects share the name, the last one found is checked.
            if (object->IsActiveInHierarchy()) shown = object;
        }
        if (!shown) {
            ADD_FAILURE() << name << " is not shown";
            continue;
        }
        const Rect box = Canvas::ScreenRect(*shown);
        // The cut equals the box only when the box lies wholly inside: on a 720 wide screen, one
        // from x 700 to 740 is cut to 720 and fails.
        EXPECT_EQ(box.Intersection(screen), box) << name << " runs off the screen";
        EXPECT_FALSE(box.Overlaps(banner)) << name << " is under the banner";
        EXPECT_TRUE(UIProbe::TapPoint(*shown)) << name << " takes no tap";
    }
}
