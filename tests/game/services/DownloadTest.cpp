/*
 * Plays the download of a region's atlases, from the question in the popup to the moment the atlas
 * loads. DownloadResource works out which atlases are missing and answers its callback with yes or
 * no plus an operation. A yes comes as soon as the player confirms; the operation then reports the
 * transfer to a bar or spinner. The tests cover regions with nothing to fetch, declined and forced
 * downloads, a lost network, a failed transfer and the HUD during play.
 */
#include <gmock/gmock.h>

#include "core/Files.h"
#include "core/Text.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/screens/DownloadProgress.h"
#include "game/ui/screens/PopupDownload.h"
#include "support/GameTest.h"

namespace {

// A bar and a spinner on one canvas, so both can follow the same operation.
constexpr const char* kProgressBar = R"(
<Canvas>
  <DownloadBar name="bar"/>
  <DownloadSpinner name="spinner" pos="0 -200"/>
</Canvas>)";

/// A game whose region 9 and an event theme (10001) are not installed, but offered in a folder of downloads.
class DownloadTest : public GameTest {
protected:
    // Everything is prepared before Boot: the content copy gets the extra rows, and the atlases go
    // to the remote folder only. The 4000 spaces make each file big enough to watch: at 60 bytes a
    // frame they alone take about 67 frames.
    DownloadTest() {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        AddStages(
            "201,9,,,1,1,,,,10,2,0,-1,0,-1,1 0 0,0,201,\n"  // its own layout
            "204,9,,,1,1,,,,10,2,0,-1,0,-1,1 0 0,0,201,\n"  // that of stage 201
            "205,9,,,1,1,,,,10,2,0,-1,0,-1,1 0 0,0,77,\n"   // a layout that is not in the table
            "206,10001,,,1,1,,,,10,2,0,-1,0,-1,1 0 0,0,206,\n");
        Append("Region.csv", "9,str_region_2,Region_2\n");
        for (const int stage : {201, 206}) {
            const std::string atlas = "Atlas_Stage_" + std::to_string(stage);
            Files::Write(remote / atlas / "sprites" / "stage.xml",
                         "<sprites atlas=\"" + atlas +
                             "\"><sprite name=\"floor\" glyph=\"🟫\" size=\"64\"/></sprites>" +
                             std::string(4000, ' '));
        }
        options.app.contentDir = content.Path();
        options.app.settings = {"downloads.remote=" + remote.Path().string(), "downloads.bytes-per-frame=60"};
        Boot();
    }

    void AddStages(const std::string& rows) { Append("StageSet.csv", rows); }

    // Adds the missing line end first; otherwise the first new row would run on from the table's
    // last one.
    void Append(const std::string& table, const std::string& rows) {
        const std::filesystem::path file = content / "tables" / table;
        std::string text = Files::Read(file).value();
        if (!text.ends_with('\n')) text += '\n';
        Files::Write(file, text + rows);
    }

    // Clears the earlier answers, so each test sees those of its latest request. An answer given
    // more than once would show as an extra entry. The operation is kept so that a bar can be
    // attached later.
    void Download(int region, bool force) {
        answers.clear();
        GameRoot::PluginSystem().DownloadResource(region, force,
                                                  {GameRoot::Lifetime(), [this](bool ready, Operation op) {
                                                       answers.push_back(ready ? "yes" : "no");
                                                       download = op;
                                                   }});
    }

    /// Waits for the popup and its show animation.
    void Shown() {
        driver->Until("continueBnt");
        driver->Wait(0.5);
    }

    TempFolder content;
    TempFolder remote;
    std::vector<std::string> answers;
    Operation download;
};

TEST_F(DownloadTest, ARegionWithNothingToFetchIsReadyWithoutAPopup) {
    Download(8, true);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"}) << "no rows: answered before the call returns";
    // Region 1 has stages, but they are already installed, so the answer is yes with no operation
    // to follow.
    Download(1, true);
    driver->Step(3);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_FALSE(download.IsValid());
    EXPECT_FALSE(driver->IsShown("PopupDownload"));
}

TEST_F(DownloadTest, ThePlayerMayDeclineUnlessForced) {
    // Stages 201 and 204 share layout 201, so its atlas is listed twice below: the keys are kept
    // per stage, not made unique. Stage 205 names layout 77, which is not in the table, and adds
    // nothing.
    Download(9, false);
    Shown();
    // Stage 5's layout is not in the table, so it adds no atlas.
    EXPECT_EQ(GameRoot::PluginSystem().prevDownloadKeys,
              (std::vector<std::string>{"Atlas_Stage_201", "Atlas_Stage_201"}));
    const std::string screen = driver->DescribeScreen();
    EXPECT_THAT(screen, testing::HasSubstr("The next region needs a quick download."));
    EXPECT_THAT(screen, testing::HasSubstr("KB"));
    EXPECT_EQ(driver->Until("mainImg").Get<Image>()->Sprite().Name(), "Region_2") << "the region's own picture";
    driver->Tap("cancelBtn");
    driver->UntilGone("PopupDownload");
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_FALSE(download.IsValid());

    // An id of an event theme gets its own wording, and force takes the cancel button away.
    Download(10001, true);
    Shown();
    EXPECT_THAT(driver->DescribeScreen(), testing::HasSubstr("This event map needs a quick download."));
    EXPECT_FALSE(driver->IsShown("cancelBtn"));
}

TEST_F(DownloadTest, AConfirmedDownloadRisesToItsEndOnTheBar) {
    Download(9, true);
    auto& popup = *driver->Until("PopupDownload").Get<PopupDownload>();
    EXPECT_EQ(popup.GetCanvas()->SortingOrder(), 30001) << "above every other popup";
    popup.OnClickContinue();
    // A second press before the popup has gone must not answer again; the single "yes" below
    // depends on it.
    popup.OnClickContinue();
    driver->UntilGone("PopupDownload");
    ASSERT_EQ(answers, std::vector<std::string>{"yes"});
    ASSERT_TRUE(download.IsValid());

    // The answer has already come, but the atlas has not: the bar is attached now and shows the
    // transfer from near its start.
    SceneObject& screen = Templates::InstantiateText(kProgressBar, RootObject::GetInstance()->MainUITrans.Get());
    auto& bar = *screen.FindChild("bar")->Get<DownloadProgress>();
    auto& spinner = *screen.FindChild("spinner")->Get<SpinnerProgress>();
    int done = 0;
    bar.OnDone = {GameRoot::Lifetime(), [&done] { ++done; }};
    bar.Set(download);
    spinner.Set(download);
    std::vector<float> seen;
    // The bar hides itself when the operation ends. The limit of 100 steps leaves room for the
    // roughly 67 frames of transfer and stops the loop if the bar never hides.
    while (bar.Object().IsActive() && seen.size() < 100) {
        driver->Step();
        seen.push_back(bar.progress->Value());
    }
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(spinner.Object().IsActive());
    ASSERT_GT(seen.size(), 3u);
    // Progress may pause but must not fall back, and the first value below one half shows that the
    // bar did not begin at its end.
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_LT(seen.front(), 0.5f);
    EXPECT_EQ(bar.progressText->Text(), "Getting ready... 100%");

    // Now that it is on the device, there is nothing to ask.
    Download(9, false);
    driver->Step(3);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_FALSE(driver->IsShown("PopupDownload"));
    EXPECT_TRUE(Catalogue::LoadAtlas(GameRoot::Lifetime(), "Atlas_Stage_201").WaitForCompletion());
}

TEST_F(DownloadTest, OfflineAForcedDownloadWaitsForTheNetworkAndAnOptionalOneIsDeclined) {
    driver->Set("kits.offline", "true");
    // An optional download is answered no at once when offline, without a popup, so the player can
    // go on.
    Download(9, false);
    driver->Step(3);
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_FALSE(driver->IsShown("PopupDownload"));

    Download(9, true);
    Shown();
    EXPECT_THAT(driver->DescribeScreen(), testing::HasSubstr("No Connection"));
    driver->Tap("continueBnt");
    driver->Wait(1);
    // Confirming the error while still offline brings it up again, and no answer is given in the
    // meantime.
    Shown();
    EXPECT_THAT(driver->DescribeScreen(), testing::HasSubstr("No Connection")) << "it cannot be left while offline";
    EXPECT_TRUE(answers.empty());

    // The network comes back while the error popup hides: the confirm popup must take its place, and stay.
    driver->Tap("continueBnt");
    driver->Set("kits.offline", "false");
    driver->Wait(1.5);
    Shown();
    EXPECT_THAT(driver->DescribeScreen(), testing::HasSubstr("The next region needs a quick download."));
    driver->Tap("continueBnt");
    driver->UntilGone("PopupDownload");
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_TRUE(download.IsValid());
}

TEST_F(DownloadTest, AFailedDownloadOffersToTryAgainIntoTheSameBar) {
    Download(9, true);
    driver->Until("PopupDownload");
    driver->Tap("continueBnt");
    driver->UntilGone("PopupDownload");
    // Set after the player has confirmed, so that the transfer fails and not the question before
    // it.
    driver->Set("downloads.fault", "transfer");
    SceneObject& screen = Templates::InstantiateText(kProgressBar, RootObject::GetInstance()->MainUITrans.Get());
    auto& bar = *screen.FindChild("bar")->Get<DownloadProgress>();
    bar.Set(download);
    driver->Until("PopupDownload");
    EXPECT_FALSE(driver->IsShown("cancelBtn"));
    driver->Set("downloads.fault", "none");
    driver->Tap("continueBnt");
    // The bar is not given a new operation here: the one it already holds must carry on through
    // the retry and finish.
    EXPECT_TRUE(driver->StepUntil([&] { return !bar.Object().IsActive(); }));
    EXPECT_TRUE(Catalogue::LoadAtlas(GameRoot::Lifetime(), "Atlas_Stage_201").WaitForCompletion());
}

TEST_F(DownloadTest, TheHudSpinsWhileTheNextRegionComesDownDuringPlay) {
    // The first stage of region 3 is not on the device yet.
    const std::filesystem::path installed = content / "sprites" / "stages" / "Stage_15.xml";
    // Moves the atlas from installed to downloadable: it is offered in the remote folder, and its
    // installed file is then deleted.
    Files::Write(remote / "Atlas_Stage_15" / "sprites" / "stage.xml",
                 "<sprites atlas=\"Atlas_Stage_15\"><sprite name=\"floor\" glyph=\"🟫\" size=\"64\"/></sprites>" +
                     std::string(4000, ' '));
    std::filesystem::remove(installed);
    GameRoot::UserData().CurMode->StageData.StageIdx = 14;
    // Marks these tutorials as done, so that they do not get in the way of the stage's popups.
    for (const auto tutorial :
         {TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_ChapterPass, TutorialSystem::Tuto_Att,
          TutorialSystem::Tuto_Costume, TutorialSystem::Tuto_StaffSkin}) {
        GameRoot::TutorialSystem().TutoClear(tutorial);
    }
    // Restart loads from the save, so the stage and the cleared tutorials have to be written
    // first.
    GameRoot::UserData().Save(true);
    Restart();
    ASSERT_EQ(GameRoot::UserData().CurMode->StageData.StageIdx, 14);
    // The last stage of a region asks for the next region while it is played; the stage's other greetings come first.
    for (int closed = 0; closed < 8 && !driver->IsShown("PopupDownload"); ++closed) {
        // Each round waits for either the download popup or something with a close button, and
        // closes the latter. At most eight are closed; if neither turns up, the loop ends and
        // Shown() does the final waiting.
        const auto either = [this] { return driver->IsShown("PopupDownload") || driver->IsShown("closeBtn"); };
        if (!driver->StepUntil(either, 10)) break;
        if (driver->IsShown("PopupDownload")) break;
        // PagePackage is closed by its own button, the other greetings by the back action.
        Play(driver->IsShown("PagePackage") ? "wait 1\ntap PagePackage/closeBtn\nwait 0.5" : "wait 1\nback\nwait 0.5");
    }
    Shown();
    EXPECT_THAT(GameRoot::PluginSystem().prevDownloadKeys, testing::Contains("Atlas_Stage_15"));
    driver->Tap("continueBnt");
    SceneObject& spinner = driver->Until("HUDTotal/downloadProgress");
    Play("wait 0.5\n" + Shot("hud_spinner"));
    EXPECT_THAT(spinner.FindDescendant("percentText")->Get<Label>()->Text(), testing::EndsWith("%"));
    EXPECT_TRUE(driver->StepUntil([&] { return !spinner.IsActive(); }, 20)) << "gone when the download ends";
    EXPECT_TRUE(Catalogue::LoadAtlas(GameRoot::Lifetime(), "Atlas_Stage_15").WaitForCompletion());
}

}  // namespace
