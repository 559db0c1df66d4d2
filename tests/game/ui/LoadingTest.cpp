/*
 * Exercises the covers that hide the game while it loads, and the progress bar they share. The
 * fixture waits until the start-up cover has gone, so a test starts from a hidden cover, then
 * shows and hides it while stepping the driver's clock. Callbacks made by the fixture count
 * finished hides in one counter, which tells a lost callback from a repeated one. The later tests
 * cover the story cover, the region change, the choice of tips and the bar's arithmetic.
 */
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/widgets/ProgressBarUI.h"
#include "support/GameTest.h"

namespace {

class LoadingTest : public GameTest {
protected:
    LoadingTest() {
        Boot();
        Play("gone LoadingBasic 8");
    }

    LoadingBasic& Basic() { return *GameRoot::Loading(); }
    float Alpha(Loading& screen) { return screen.Object().Get<CanvasGroup>()->alpha; }

    Scope scope;
    int hidden = 0;
    // Callbacks from repeated calls all add to the same counter, so the expected values in a test
    // are running totals. The callback is tied to the fixture's scope because it captures the
    // fixture.
    Callback<> CountHide() {
        return {scope, [this] { ++hidden; }};
    }
};

TEST_F(LoadingTest, StartUpCoversTheGameUntilPlayBeginsThenShowsTheRestaurantHud) {
    driver->Restart();
    Play("until LoadingBasic\nuntil HUDTotal");
    // The cover holds for a moment over the HUD and then lifts by itself.
    EXPECT_TRUE(Basic().IsShown());
    Play("gone LoadingBasic 5");
    EXPECT_FALSE(GameRoot::IsLoading());
}

TEST_F(LoadingTest, AHideHoldsOpaqueThenFadesAndRunsItsCallbackOnce) {
    // hideTime counts from the start of the hide and includes the hold. With 1 and 1.5 the cover
    // is opaque until 1.0 s, fades for the remaining 0.5 s and is gone at 1.5 s; the checks fall
    // at 0.9, 1.2 and 1.7 s.
    Basic().hideHoldTime = 1;
    Basic().hideTime = 1.5f;
    Basic().Show(true, true);
    Basic().Hide(false, CountHide());
    driver->Wait(0.9);
    EXPECT_TRUE(Basic().IsShown());
    EXPECT_FLOAT_EQ(Alpha(Basic()), 1);
    ASSERT_TRUE(GameRoot::ProgressBar()->Object().IsActive()) << "the hold counts down on the shared bar";
    driver->Wait(0.3);
    EXPECT_LT(Alpha(Basic()), 1);
    // The callback belongs to the end of the fade, so it must not have run while the cover is
    // still partly visible.
    EXPECT_EQ(hidden, 0);
    driver->Wait(0.5);
    EXPECT_FALSE(Basic().IsShown());
    EXPECT_FALSE(GameRoot::ProgressBar()->Object().IsActive());
    EXPECT_EQ(hidden, 1);
}

TEST_F(LoadingTest, AHideOfAHiddenOrAnImmediateHideRunsTheCallbackAtOnce) {
    // Puts the cover into the hidden state first, so that the next hide has nothing to fade and
    // must answer without any frame passing.
    Basic().Hide(true, {});
    Basic().Hide(false, CountHide());
    EXPECT_EQ(hidden, 1);
    Basic().Show(false, true);
    Basic().Hide(true, CountHide());
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(GameRoot::IsLoading());
}

TEST_F(LoadingTest, ASpinnerWithoutEndHidesItselfAndDoesNotRunAnEarlierHidesCallbackAgain) {
    // The cover is already hidden, so this callback runs now. If it were kept, the spinner's own
    // hide below would run it again and the count would reach 2.
    Basic().Hide(true, CountHide());
    ASSERT_EQ(hidden, 1);
    Basic().Show(false, false);
    EXPECT_TRUE(GameRoot::IsLoading());
    // The extra 0.1 s steps past the limit, so the check does not sit on the very frame of the
    // hide.
    driver->Wait(Basic().autoHideTime + 0.1);
    EXPECT_FALSE(Basic().IsShown());
    EXPECT_EQ(hidden, 1);
}

TEST_F(LoadingTest, ShowingAgainDuringTheHoldDoesNotCancelTheHide) {
    Basic().Show(true, true);
    Basic().Hide(false, CountHide());
    driver->Wait(0.2);
    // This second show comes 0.2 s into the pending hide. The hide still finishes and its callback
    // still runs, unlike on the story cover, where a new show cancels it.
    Basic().Show(true, true);
    driver->Wait(Basic().hideTime + Basic().hideHoldTime);
    EXPECT_FALSE(Basic().IsShown());
    EXPECT_EQ(hidden, 1);
}

TEST_F(LoadingTest, ALockedScreenIsInvisibleButStopsTaps) {
    Basic().LockScreen();
    // The cover is nearly transparent but still active, which is why it counts as loading and is
    // still listed on the screen.
    EXPECT_LT(Alpha(Basic()), 0.01f);
    EXPECT_TRUE(GameRoot::IsLoading());
    EXPECT_NE(Play("screen").find("LoadingBasic"), std::string::npos);
}

TEST_F(LoadingTest, TheStoryCoverStaysUpForItsLeastTimeInRealTime) {
    PageStoryLoading& story = *GameRoot::StoryLoading();
    // With game time stopped, the cover can leave only if it measures its least time in real time.
    Time::SetScale(0);
    story.Show(true, true, 1.5f);
    driver->Wait(0.4);
    // An immediate hide still respects the least time of 1.5 s. It is asked for at 0.4 s, the
    // cover is still up at 1.4 s, and it is gone at 1.6 s.
    story.Hide(true, CountHide());
    driver->Wait(1.0);
    EXPECT_TRUE(story.IsShown());
    driver->Wait(0.2);
    EXPECT_FALSE(story.IsShown());
    EXPECT_EQ(hidden, 1);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetScale(1);
}

TEST_F(LoadingTest, ANewShowOfTheStoryCoverCancelsItsPendingHide) {
    PageStoryLoading& story = *GameRoot::StoryLoading();
    story.Show(true, true, 1.5f);
    story.Hide(true, CountHide());
    // A negative least time keeps the value set before, so 1.5 is still there at the end. The wait
    // of 2 s is longer than that, so a hide that was still pending would have shown itself.
    story.Show(true, true, -1);
    driver->Wait(2);
    EXPECT_TRUE(story.IsShown());
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(story.minVisibleSeconds, 1.5f);
}

TEST_F(LoadingTest, TheCoverOfANewRegionShowsTheRegionLeftAndTheOneReached) {
    // Looks for the first stage whose region differs from that of the stage before it. It starts
    // at 2 so that first - 1 is a stage too, and it relies on the tables holding a second region.
    int first = 2;
    while (Morvasta::StageSet::GetData(first)->region == Morvasta::StageSet::GetData(first - 1)->region) ++first;
    const auto nameOf = [](int stage) {
        const int region = Morvasta::StageSet::GetData(stage)->region;
        return Morvasta::LocalizeExtention::GetString(Morvasta::Region::GetData(region)->region_name);
    };
    // Were both names equal, the label checks below would pass even with the two labels swapped.
    ASSERT_NE(nameOf(first - 1), nameOf(first));
    // The stage has moved on when the cover shows.
    GameRoot::UserData().CurMode->StageData.StageIdx = first;
    LoadingNextChapter& chapter = *GameRoot::ChapterLoading();
    chapter.SetRegionImage();
    const auto text = [&chapter](std::string_view id) {
        return chapter.Object().FindDescendant(id)->Get<Label>()->Text();
    };
    EXPECT_EQ(text("BeforeShopName"), nameOf(first - 1));
    EXPECT_EQ(text("AfterShopName"), nameOf(first));
}

TEST_F(LoadingTest, TipsComeFromTheGroupOfTheEventsDay) {
    constexpr double kHour = 3600;
    // The expected groups fit whole days, cut toward zero, plus 1, kept within 0 to 4. So 25 hours
    // give 1 + 1 = 2, -5 hours give 0 + 1 = 1, -30 hours give -1 + 1 = 0, and 240 hours stop at 4.
    // A first entry gives 0 whatever the time.
    const std::tuple<bool, double, int> cases[] = {
        {true, 50 * kHour, 0},  {false, 23 * kHour, 1},  {false, 73 * kHour, 4}, {false, 240 * kHour, 4},
        {false, -5 * kHour, 1}, {false, -30 * kHour, 0}, {false, 25 * kHour, 2},
    };
    for (const auto& [firstEnter, since, group] : cases) {
        EXPECT_EQ(Loading::TipGroup(firstEnter, since), group) << since / kHour << " hours";
    }
    Basic().Show(true, true);
    Basic().ShowTip(true);
    EXPECT_NE(Play("screen").find("Tip:"), std::string::npos);
}

TEST_F(LoadingTest, TheSharedBarCountsStepsAndClampsFractions) {
    ProgressBarUI& bar = *GameRoot::ProgressBar();
    const auto percent = [this] { return Play("screen"); };
    // With a total of 4 the bar counts steps: three make 75%, and the fifth one must not push it
    // past 100%.
    bar.Show("", 4);
    for (int i = 0; i < 3; ++i) bar.IncreaseProgress();
    EXPECT_NE(percent().find("\"75%\""), std::string::npos);
    bar.IncreaseProgress();
    bar.IncreaseProgress();
    EXPECT_NE(percent().find("\"100%\""), std::string::npos);

    // A total of 0 turns step counting off, and the bar then takes fractions, which it limits to
    // the range 0 to 1.
    bar.Show("", 0);
    EXPECT_FALSE(bar.IsCountProgress());
    bar.UpdateProgress(0.333f);
    EXPECT_NE(percent().find("\"33%\""), std::string::npos);
    bar.UpdateProgress(1.7f);
    EXPECT_NE(percent().find("\"100%\""), std::string::npos);
    bar.UpdateProgress(-2.0f);
    EXPECT_NE(percent().find("\"0%\""), std::string::npos);
    // The bar is shared by the whole game, so the test puts it away again.
    bar.Hide();
}

}  // namespace
