/*
 * Drives the tutorials of a booted game frame by frame, over small step maps written into a
 * private copy of the game's content. A test starts a tutorial by its key, steps until the map's
 * "Wait" step is active, ends that step by hand and then checks which tutorial runs, which keys
 * are recorded and how often the end callback fired. The key is recorded at the start, while the
 * map may have to wait for an earlier map or for a full-screen page to leave. The remaining tests
 * cover waits for screens, registered targets, and the one-time event that queues behind running
 * tutorials.
 */
#include <functional>

#include "core/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/BadgePopups.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialMap.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

/// The boost tutorial's map: a step that waits for the test, a jump over two steps, and a last step.
constexpr const char* kBoostMap = R"(
<Canvas class="TutorialMap" tutoNum="5">
  <TutorialEntity name="Wait" active="false"/>
  <TutorialEntityJumpStep name="Skipped1" type="JUMP_END" active="false"/>
  <TutorialEntityJumpStep name="Last" type="JUMP_END" active="false"/>
</Canvas>)";

/// The attendance tutorial's map: a tap on a target that is nowhere on the screen, then a wait for the treats to close.
constexpr const char* kGiveUpMap = R"(
<Canvas class="TutorialMap" tutoNum="10" anchor="fill">
  <TutorialEntityClickWait ident="SellerObj" active="false"/>
  <TutorialEntityWaitUIBase name="Wait" uiBaseType="PopupTreat" showWait="false" active="false"/>
</Canvas>)";

/// A map that waits for each screen in turn that the steps name by their type.
constexpr const char* kScreensMap = R"(
<Canvas class="TutorialMap" tutoNum="4">
  <TutorialEntityWaitUIBase name="Wait0" uiBaseType="PopupHelper" active="false"/>
  <TutorialEntityWaitUIBase name="Wait1" uiBaseType="PopupHelperInfo" active="false"/>
  <TutorialEntityWaitUIBase name="Wait2" uiBaseType="PopupBadgeLvup" active="false"/>
  <TutorialEntityWaitUIBase name="Wait3" uiBaseType="PopupOneTimeEventInfo" active="false"/>
  <TutorialEntityWaitUIBase name="Wait4" uiBaseType="PageCatDayEvent" active="false"/>
  <TutorialEntity name="Wait" active="false"/>
</Canvas>)";

/// A map that waits for the treats to show and then to go, each step begun by the test.
constexpr const char* kTreatsMap = R"(
<Canvas class="TutorialMap" tutoNum="4">
  <TutorialEntity name="Hold0" active="false"/>
  <TutorialEntityWaitUIBase name="Shown" uiBaseType="PopupTreat" active="false"/>
  <TutorialEntity name="Hold1" active="false"/>
  <TutorialEntityWaitUIBase name="Gone" uiBaseType="PopupTreat" showWait="false" active="false"/>
  <TutorialEntity name="Wait" active="false"/>
</Canvas>)";

// Boots a game per test over a temporary content folder and counts the ends of tutorials in
// `ends`. The order in the constructor matters: the content is copied first, the maps are then
// written over the copy, and Boot comes after contentDir points there.
class TutorialSystemTest : public GameTest {
protected:
    TutorialSystemTest() {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        // Three tutorials share one map, so each of them stops at a step called "Wait". Tests that
        // run several in a row can therefore use Waiting() for all of them, but have to tell the
        // steps apart by pointer or by RunningKey().
        Files::Write(content / "templates" / "UI" / "Tutorial" / "Tutorial_Boost.xml", kBoostMap);
        Files::Write(content / "templates" / "UI" / "Tutorial" / "Tutorial_Seller.xml", kBoostMap);
        Files::Write(content / "templates" / "UI" / "Tutorial" / "Tutorial_OneTimeEvent.xml", kBoostMap);
        Files::Write(content / "templates" / "UI" / "Tutorial" / "Tutorial_Attendance.xml", kGiveUpMap);
        options.app.contentDir = content.Path();
        Boot();
        // Can be added only after Boot, as it needs the running TutorialSystem. It stays for the
        // whole test and is the one listener that the one-time event test expects to find at its
        // end.
        Tutorials().OnActiveTutoEnd.Add(GameRoot::Lifetime(), [this] { ++ends; });
    }

    // Opens a screen and steps frames until it counts as shown, since OpenUI alone doesn't promise
    // that. Returns the screen as its base type, so callers can hide it without knowing T.
    template <class T>
    Morvasta::UIBase* Open(Morvasta::UISystem& ui) {
        ui.OpenUI<T>();
        EXPECT_TRUE(driver->StepUntil([&ui] { return ui.GetShownUI<T>() != nullptr; }));
        return ui.GetUI<T>();
    }
    static TutorialSystem& Tutorials() { return GameRoot::TutorialSystem(); }
    // Gives the saved list itself and not a copy, so a test can erase a key to make its tutorial
    // startable again.
    static std::vector<std::string>& Done() { return GameRoot::UserData().Tutorial; }
    // Finds the active step named "Wait". The maps create their steps inactive, so a step that
    // exists but hasn't had its turn gives null, just like a map that isn't there yet. Callers
    // step until this is non-null before they dereference it.
    static TutorialEntity* Waiting() {
        SceneObject* step = GameRoot::UISystem().UIRootT->FindDescendant("Wait");
        return step && step->IsActive() ? step->Get<TutorialEntity>() : nullptr;
    }

    TempFolder content;
    int ends = 0;
};

TEST_F(TutorialSystemTest, AKeyIsRecordedAtItsStartAndItsMapRunsToTheEnd) {
    Tutorials().StartTutorial(TutorialSystem::Tuto_Boost);
    // Checked before any frame has passed: the key is written by StartTutorial itself, not by the
    // end of the map.
    EXPECT_EQ(std::ranges::count(Done(), "5"), 1);
    EXPECT_TRUE(Tutorials().IsActive());
    ASSERT_TRUE(driver->StepUntil([] { return Waiting() != nullptr; }));
    EXPECT_TRUE(Tutorials().IsActive(TutorialSystem::Tuto_Boost));

    Waiting()->Done();
    // Nothing ends "Skipped1" and "Last" by hand; with "Wait" done, the two jump steps pass by
    // themselves within these frames.
    driver->Step(3);
    EXPECT_FALSE(Tutorials().IsActive());
    EXPECT_EQ(ends, 1);

    // A second start runs nothing but the end callback.
    Tutorials().StartTutorial(TutorialSystem::Tuto_Boost);
    // No frame is stepped here, so for a key already recorded the callback comes from within
    // StartTutorial: `ends` goes from 1 to 2 while the key stays in the list once.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(std::ranges::count(Done(), "5"), 1);
    // With the second argument true, a start of a recorded key is silent as well, so `ends` stays
    // at 2.
    Tutorials().StartTutorial(TutorialSystem::Tuto_Boost, true);
    EXPECT_EQ(ends, 2);
}

TEST_F(TutorialSystemTest, ASecondMapWaitsForTheFirstAndTheCallbackForBoth) {
    Tutorials().StartTutorial(TutorialSystem::Tuto_Boost);
    Tutorials().StartTutorial(TutorialSystem::Tuto_Seller);
    EXPECT_EQ(Tutorials().ActiveKey(), "12");
    ASSERT_TRUE(driver->StepUntil([] { return Waiting() != nullptr; }));
    // The latest started is the one that a keyed question names; the one on the screen is the first.
    EXPECT_EQ(Tutorials().RunningKey(), "5");
    // Both maps name their step "Wait", so the pointer is kept to recognise when the step found
    // belongs to the second map.
    TutorialEntity* first = Waiting();
    first->Done();
    ASSERT_TRUE(driver->StepUntil([first] { return Waiting() && Waiting() != first; }));
    EXPECT_EQ(Tutorials().RunningKey(), "12");
    // The first map is over but the second is running, so the end callback holds back; it comes
    // once for the pair, not once per map.
    EXPECT_EQ(ends, 0);
    Waiting()->Done();
    driver->Step(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Tutorials().IsActive());
}

TEST_F(TutorialSystemTest, AMapBeginsOnceNoFullScreenPageStandsOverTheRestaurant) {
    Morvasta::UIBase* shop = Open<PageShop>(GameRoot::UISystem());
    ASSERT_TRUE(TutorialSystem::PageOverRestaurant());
    Tutorials().StartTutorial(TutorialSystem::Tuto_Boost);
    // Thirty frames give the map ample time to begin, so that the missing step below is due to the
    // shop and not to a check made too early.
    driver->Step(30);
    EXPECT_TRUE(Tutorials().IsActive()) << "the gate is shut while the map waits";
    EXPECT_EQ(Tutorials().RunningKey(), "5");
    EXPECT_EQ(Waiting(), nullptr) << "no step under the shop";
    shop->Hide();
    ASSERT_TRUE(driver->StepUntil([] { return Waiting() != nullptr; }));
    EXPECT_FALSE(TutorialSystem::PageOverRestaurant()) << "the HUD's own pages do not count";
    Waiting()->Done();
    ASSERT_TRUE(driver->StepUntil([] { return !Tutorials().IsActive(); }));
    // The running key is cleared at the end, so an empty string means that no map is running or
    // waiting.
    EXPECT_EQ(Tutorials().RunningKey(), "");
}

TEST_F(TutorialSystemTest, AJumpPassesOverTheStepsUpToItsEnd) {
    Tutorials().StartTutorial(TutorialSystem::Tuto_Boost);
    ASSERT_TRUE(driver->StepUntil([] { return Waiting() != nullptr; }));
    // The jump is asked for while "Wait" is still the running step. The test still ends that step
    // itself, and the map must then reach its end.
    Tutorials().JumpStep();
    Waiting()->Done();
    driver->Step(3);
    EXPECT_FALSE(Tutorials().IsActive());
}

TEST_F(TutorialSystemTest, AStepWhoseTargetIsOffTheScreenGivesUpAndAScreenWaitKeepsTheScreensOwnHooks) {
    // Registers an object for the ident that the map's first step taps. The target can thus be
    // resolved but isn't laid out on the screen, which is the case that makes the step log its
    // error and give up.
    SceneObject& offScreen =
        Templates::InstantiateText(R"(<Object><with class="TutorialRegister" ident="SellerObj"/></Object>)");
    int ownHooks = 0;
    // The popup gets a hide hook of its own before the tutorial starts. The map's second step also
    // watches this popup for its hiding, and must do so without replacing that hook.
    GameRoot::UISystem().OpenUI<PopupTreat>({GameRoot::Lifetime(), [&ownHooks](PopupTreat& popup) {
                                                 popup.Init();
                                                 popup.OnUIHideAfter.Add(GameRoot::Lifetime(),
                                                                         [&ownHooks] { ++ownHooks; });
                                             }});
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::UISystem().GetShownUI<PopupTreat>() != nullptr; }));
    // Has to be announced before the tutorial starts, because the click step logs the error as
    // soon as it gives up.
    ExpectError("has no place on the screen");
    Tutorials().StartTutorial(TutorialSystem::Tuto_Att);
    ASSERT_TRUE(driver->StepUntil([] { return Waiting() != nullptr; }));
    GameRoot::UISystem().CloseUI<PopupTreat>();
    ASSERT_TRUE(driver->StepUntil([] { return !Tutorials().IsActive(); }));
    // Exactly one call shows that the hook survived the step's wait and wasn't run twice.
    EXPECT_EQ(ownHooks, 1);
    offScreen.Destroy();
}

TEST_F(TutorialSystemTest, TheOneTimeEventsOpeningThatWaitedForATutorialRunsOnceAndIsGone) {
    // Ends the running map's "Wait" step and leaves three frames for what follows from it. An
    // ASSERT in a lambda returns from the lambda alone, so a failure here doesn't stop the test's
    // own body.
    const auto finish = [this] {
        ASSERT_TRUE(driver->StepUntil([] { return Waiting() != nullptr; }));
        Waiting()->Done();
        driver->Step(3);
    };
    // The stage's queue waits for a tutorial; queued behind it are a turn that starts another tutorial and moves on,
    // and then the event's unlock, which finds that tutorial running.
    Tutorials().StartTutorial(TutorialSystem::Tuto_Seller);
    GameRoot::InGameSystem().InitPopups();
    ASSERT_TRUE(GameRoot::InGameSystem().inInitPopups);
    // The entry calls done at once, without waiting for the tutorial it started. The queue
    // therefore moves on to the unlock while the boost tutorial runs.
    ASSERT_TRUE(GameRoot::InGameSystem().QueueEntry([](Callback<> done) {
        Tutorials().StartTutorial(TutorialSystem::Tuto_Boost);
        done();
    }));
    // Called after QueueEntry so that its turn lies behind the entry; the other way round the
    // unlock would find no boost tutorial to wait for.
    GameRoot::OneTimeEventSystem().EndLock();
    // Ends the seller tutorial, which lets the stage's queue go on to the entry that starts the
    // boost.
    finish();
    ASSERT_TRUE(driver->StepUntil([] { return Tutorials().RunningKey() == TutorialSystem::Tuto_Boost; }));
    EXPECT_FALSE(Tutorials().IsClearTuto(TutorialSystem::Tuto_OneTimeEvent)) << "it waits for the boost's end";
    // Ends the boost. The event's own tutorial starts in the frames after it, and both of the
    // event's keys are recorded by then.
    finish();
    EXPECT_TRUE(Tutorials().IsClearTuto(TutorialSystem::Tuto_OneTimeEvent));
    EXPECT_TRUE(Tutorials().IsClearTuto(TutorialSystem::Tuto_OneTimeEventGoods));
    // Its own tutorial stood in for the opening popup, so that is not left to open at its end or a later one's; what
    // else waited for the tutorials still runs.
    finish();
    ASSERT_TRUE(driver->StepUntil([] { return !Tutorials().IsActive(); }));
    EXPECT_EQ(Tutorials().OnActiveTutoEnd.Count(), 1) << "only the test's own listener is left";
    // One end each for the seller, the boost and the event's tutorial, as each had finished before
    // the next one started.
    EXPECT_EQ(ends, 3);
}

// A map that can't be found must not leave the game blocked: the tutorial ends as a finished one
// does, with its key recorded and one end callback, and only the error tells the difference.
TEST_F(TutorialSystemTest, AMissingMapOpensTheGateAgain) {
    ExpectError("Tutorial_04 does not exist");
    Tutorials().StartTutorial(TutorialSystem::Tuto_Merge);
    driver->Step(3);
    EXPECT_FALSE(Tutorials().IsActive());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Tutorials().IsClearTuto(TutorialSystem::Tuto_Merge));
}

TEST_F(TutorialSystemTest, AScreenWaitHoldsUntilTheScreenOfItsTypeShows) {
    // The fixture provides no map for this key. It is written before StartTutorial, which would
    // otherwise fail as in the test of the missing map.
    Files::Write(content / "templates" / "UI" / "Tutorial" / "Tutorial_04.xml", kScreensMap);
    Morvasta::UISystem& ui = GameRoot::UISystem();
    // Tells whether the map stands at the given step, for example "Wait2" for 2. False both for a
    // step not yet reached and for one already passed.
    const auto active = [](int step) {
        const SceneObject* found = GameRoot::UISystem().UIRootT->FindDescendant("Wait" + std::to_string(step));
        return found && found->IsActive();
    };
    // Each opens its screen and gives it, to be closed again.
    const std::vector<std::function<Morvasta::UIBase*()>> opens{
        [this, &ui] { return Open<PopupHelper>(ui); }, [this, &ui] { return Open<PopupHelperInfo>(ui); },
        [this, &ui] { return Open<PopupBadgeLevelUp>(ui); }, [this, &ui] { return Open<PopupOneTimeEventInfo>(ui); },
        [this, &ui] { return Open<PageCatDayEvent>(ui); }};
    Tutorials().StartTutorial(TutorialSystem::Tuto_Merge);
    for (int step = 0; step < static_cast<int>(opens.size()); ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(driver->StepUntil([&] { return active(step); }));
        // Ten frames without the screen prove that the step really holds and isn't just passing
        // through.
        driver->Step(10);
        EXPECT_TRUE(active(step)) << "the step waits for its screen";
        Morvasta::UIBase* screen = opens[step]();
        ASSERT_TRUE(driver->StepUntil([&] { return !active(step); }));
        // Hidden before the next round, so that the next screen is opened without the last one
        // over it.
        screen->Hide();
        driver->Step(30);
    }
    EXPECT_TRUE(Waiting());
}

TEST_F(TutorialSystemTest, AScreenWaitBegunWhileItsPopupHidesWaitsForTheNextOpeningOrForTheHideToEnd) {
    Files::Write(content / "templates" / "UI" / "Tutorial" / "Tutorial_04.xml", kTreatsMap);
    Morvasta::UISystem& ui = GameRoot::UISystem();
    // Like Waiting(), but for a step of any name, as this map is stopped at several places.
    const auto step = [](std::string_view name) -> TutorialEntity* {
        SceneObject* found = GameRoot::UISystem().UIRootT->FindDescendant(name);
        return found && found->IsActive() ? found->Get<TutorialEntity>() : nullptr;
    };
    // Waits until the opening animation is over too, so that the next CloseUI starts from a fully
    // open popup.
    const auto open = [this, &ui] {
        ui.OpenUI<PopupTreat>({GameRoot::Lifetime(), [](PopupTreat& popup) { popup.Init(); }});
        ASSERT_TRUE(driver->StepUntil([&ui] {
            const PopupTreat* popup = ui.GetShownUI<PopupTreat>();
            return popup && !popup->IsOpening();
        }));
    };
    // The step begins with the popup in its hide animation: the popup that is let go of never shows again.
    const auto beginWhileHiding = [this, &ui, &step](std::string_view hold) {
        ui.CloseUI<PopupTreat>();
        // Checked before and again after the step is begun. Only if the popup is closing at both
        // moments did the wait begin in the middle of the hiding; otherwise the test would pass
        // without covering the case.
        ASSERT_TRUE(ui.GetUI<PopupTreat>() && ui.GetUI<PopupTreat>()->IsClosing());
        step(hold)->Done();
        driver->Step(2);
        ASSERT_TRUE(ui.GetUI<PopupTreat>() && ui.GetUI<PopupTreat>()->IsClosing()) << "hidden too soon for the case";
    };
    for (const bool lowMemory : {false, true}) {
        SCOPED_TRACE(lowMemory ? "low memory" : "plenty of memory");
        ui.SetCacheType(!lowMemory);
        // The first round recorded the key. Left in the list, it would make the second start run
        // just the end callback, and "Hold0" would never come.
        std::erase(Done(), "4");
        Tutorials().StartTutorial(TutorialSystem::Tuto_Merge);
        ASSERT_TRUE(driver->StepUntil([&] { return step("Hold0") != nullptr; }));

        open();
        beginWhileHiding("Hold0");
        ASSERT_TRUE(step("Shown"));
        // Kept or not once hidden, the popup is let go of in the end, and the next opening builds another.
        ASSERT_TRUE(driver->StepUntil([&ui] { return ui.GetShownUI<PopupTreat>() == nullptr; }));
        // Feeds 61 one-second ticks directly instead of stepping a minute of frames, so that a
        // popup kept after hiding is let go of as well.
        for (int second = 0; second < 61; ++second) ui.UpdateOneSeconds();
        ASSERT_TRUE(driver->StepUntil([&ui] { return ui.GetUI<PopupTreat>() == nullptr; }));
        driver->Step(10);
        EXPECT_TRUE(step("Shown")) << "the show waited for is the next";
        open();
        ASSERT_TRUE(driver->StepUntil([&] { return step("Hold1") != nullptr; }));

        // The opposite wait: the step begins during the hiding and must end with it, though it
        // never saw the popup fully shown.
        beginWhileHiding("Hold1");
        ASSERT_TRUE(step("Gone"));
        ASSERT_TRUE(driver->StepUntil([&] { return step("Wait") != nullptr; })) << "ends as the popup is gone";
        // Ends this round's map, so the next round starts with no tutorial running.
        Waiting()->Done();
        ASSERT_TRUE(driver->StepUntil([] { return !Tutorials().IsActive(); }));
    }
    ui.SetCacheType(true);
}

// Two objects claim one ident and the later one holds it. When the older leaves, it may clear the
// entry only if it is still the holder; otherwise the tutorial would lose a target that is on the
// screen.
TEST_F(TutorialSystemTest, AnOldTargetLeavingKeepsTheNewOne) {
    SceneObject& older =
        Templates::InstantiateText(R"(<Object><with class="TutorialRegister" ident="HUD_BoostBtn"/></Object>)");
    SceneObject& newer =
        Templates::InstantiateText(R"(<Object><with class="TutorialRegister" ident="HUD_BoostBtn"/></Object>)");
    // The registrations are read after a frame has passed, and so are the removals below.
    driver->Step();
    EXPECT_EQ(Tutorials().ResolveTarget(TutorialIdent::HUD_BoostBtn), &newer);
    older.Destroy();
    driver->Step();
    EXPECT_EQ(Tutorials().ResolveTarget(TutorialIdent::HUD_BoostBtn), &newer);
    newer.Destroy();
    driver->Step();
    EXPECT_EQ(Tutorials().ResolveTarget(TutorialIdent::HUD_BoostBtn), nullptr);
}

TEST_F(TutorialSystemTest, TheNextButtonOfTheChapterIsTheHudsChapterButtonOnARegionsLastStageAndElseItsNextStage) {
    const struct {
        int stage;
        const char* button;
    } cases[] = {{14, "NextChapterBtn"}, {15, "NextStageBtn"}};
    for (const auto& [stage, button] : cases) {
        GameRoot::UserData().CurMode->StageData.StageIdx = stage;
        // The stage is saved and the game restarted, so the HUD and its registered target are
        // built from the loaded stage and not from the one before.
        GameRoot::UserData().Save(true);
        Restart();
        Play("gone LoadingBasic 8");
        HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
        ASSERT_TRUE(hud);
        SceneObject* target = Tutorials().ResolveTarget(TutorialIdent::ChapterPass_NextBtn);
        // The target is tested for null first, since a missing target and a missing button would
        // otherwise compare equal.
        EXPECT_TRUE(target && target == hud->Object().FindDescendant(button)) << "stage " << stage;
    }
}

}  // namespace
