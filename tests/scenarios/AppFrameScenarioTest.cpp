/*
 * Plays the running game through a driver, frame by frame, and checks starting, reloading, the
 * clock and closing. A test that changes the options does so before Start or Boot, then steps
 * until a screen or the restaurant is there, and judges by what is shown, by the state under
 * GameRoot or by the save on the disk. That state can be replaced by a reload, so the helpers look
 * it up on each call. TimePage serves a time over HTTP for the one test that sets it against the
 * device's clock.
 */
#include <condition_variable>
#include <mutex>

#include "core/Files.h"
#include "engine/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/SaveBytes.h"
#include "game/save/UserDataSystem.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/PopupOption.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ProgressBarUI.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"
#include "support/Serving.h"

namespace {

using Config::RecordKeys;
using Login = MvPlatformLoginProp;

class AppFrameScenarioTest : public GameTest {
protected:
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    // Can be polled from the first frame on: the pointer is tested before its members are read, so
    // having no restaurant yet simply counts as not loaded.
    static bool StageLoaded() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next line.
    void WaitForStage() { ASSERT_TRUE(driver->StepUntil(StageLoaded)) << driver->DescribeScreen(); }
    /// The first stage as a new player gets it: its machine open and its waiter hired.
    static void ExpectAWorkingFirstStage() {
        // Must come first, as the next line uses Current() without a null test.
        ASSERT_TRUE(StageLoaded());
        EXPECT_EQ(InGameRestaurant::Current()->StageIdx, 1);
        ASSERT_TRUE(Mode().StageData.FindSlot(1));
        EXPECT_EQ(Mode().StageData.FindSlot(1)->SlotCount(), 1);
        EXPECT_TRUE(Mode().StageData.FindStaff(1));
    }
    /// What is on the disk once the writes handed to the save's thread, which may lag behind the frames, are done.
    std::optional<PlayerState> SavedState() const {
        // The save system is asked to finish its writes only while the game runs; after an exit
        // the file is read as it lies. A file that cannot be read is passed on as empty text.
        if (driver->IsRunning()) GameRoot::UserData().FinishWrites();
        return SaveBytes::Read(Files::Read(data.Path() / "Master.dat").value_or(""));
    }
    bool Shows(std::string_view text) { return driver->DescribeScreen().find(text) != std::string::npos; }
};

TEST_F(AppFrameScenarioTest, AnEmptyDataFolderShowsTheLoadingScreenThenStageOneAndSaves) {
    Start();
    EXPECT_TRUE(driver->StepUntil([this] { return driver->IsShown("LoadingBasic"); }, 10));
    EXPECT_FALSE(SavedState()) << "nothing is saved before the first stage is set up";
    WaitUntilLoaded();
    WaitForStage();
    ExpectAWorkingFirstStage();
    // Gives the game time to save by itself; SavedState waits for writes already handed over.
    driver->Wait(2);
    const std::optional<PlayerState> saved = SavedState();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->mainData->StageData.FindStaff(1));
}

TEST_F(AppFrameScenarioTest, AReturningPlayerSeesTheBarRiseFromTheFirstPictureToTheRestaurant) {
    Boot();
    // The first run has left its data behind, so this start is a returning player's.
    driver->Restart();
    int frames = 0;
    float last = 0;
    // The condition also does the checking: it runs while the driver steps and looks at the bar on
    // each frame until the restaurant is entered.
    const bool entered = driver->StepUntil([&] {
        // Tested before the bar, so that the frame of entry no longer needs one.
        if (StageLoaded() && !GameRoot::IsLoading()) return true;
        // Nothing is drawn before the root, whose first picture holds the bar.
        const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
        if (!bar) return false;
        ++frames;
        EXPECT_TRUE(bar->Object().IsActive()) << "no bar on frame " << frames;
        // The bar may stand still from one frame to the next but not fall: 0.4 after 0.4 passes,
        // 0.3 after 0.4 does not.
        EXPECT_GE(bar->Shown(), last) << "the bar went back on frame " << frames;
        last = bar->Shown();
        return false;
    });
    ASSERT_TRUE(entered) << driver->DescribeScreen();
    // Holds the last value seen before entry, so a bar that was cut off halfway, at 0.5 say, fails
    // here.
    EXPECT_GT(last, 0.9f);
}

TEST_F(AppFrameScenarioTest, ANewPlayerSeesNoBarOverTheGameFromTheNameToTheSecondStage) {
    Start();
    ASSERT_TRUE(driver->StepUntil([this] { return driver->IsShown("PopupInputNickname"); }));
    // From the name on, the bar belongs to a loading screen: over the story, the HUD or the renovation it is stuck.
    int barsOverTheGame = 0;
    driver->EachFrame([&barsOverTheGame] {
        const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
        if (bar && bar->Object().IsActiveInHierarchy() && !GameRoot::IsLoading()) ++barsOverTheGame;
    });
    // Gives the name, confirms it twice, then leaves the story by its exit button. Each "until"
    // holds the script back until the next control is there to be tapped.
    Play(
        "wait 0.5\ntap inputField\ntype Tester\ntap newConfirmBtn\nuntil checkConfirmBtn\nwait 0.5\n"
        "tap checkConfirmBtn\nuntil UIStoryScript 20\nwait 2\ntap 360 250\nwait 1\nback\nuntil m_BtnExit\nwait 0.5\n"
        "tap m_BtnExit");
    WaitUntilLoaded();
    WaitForStage();
    driver->Wait(5);
    EXPECT_EQ(barsOverTheGame, 0) << "frames with the bar over the first stage";
    // Lifts the slots to level 25 directly, in place of playing up to it, before the button for
    // the next stage is tapped.
    for (const auto& [machine, slot] : Mode().StageData.SlotState) slot->LevelProperty = 25;
    Play(
        "tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\ntap renovateFreeBtn\nuntil PopupStageClear\nwait 1\n"
        "tap PopupStageClear/okBtn");
    // Both halves are needed: StageLoaded alone can still be true of the first stage, and the
    // index alone does not tell that the second one is loaded.
    ASSERT_TRUE(driver->StepUntil([] { return Mode().StageData.StageIdx == 2 && StageLoaded(); }, 60));
    driver->Wait(5);
    // Takes the counting hook off, since it refers to a local variable of this test.
    driver->EachFrame({});
    EXPECT_EQ(barsOverTheGame, 0) << "frames with the bar over the game, by the second stage";
}

TEST_F(AppFrameScenarioTest, AFirstStartKilledAtAnyStepStillLeavesAWorkingFirstStage) {
    // From the first frames through the loading, the nickname and the prologue.
    using Moment = std::function<bool(Driver&)>;
    // Steps a fixed number of frames and reports success whatever is on the screen, so the kill
    // can land between two screens.
    const auto after = [](int frames) -> Moment {
        return [frames](Driver& game) {
            game.Step(frames);
            return true;
        };
    };
    const auto shown = [](std::string name) -> Moment {
        // The name is captured by copy because the returned function is kept in the table below
        // and runs after this call has ended.
        return [name](Driver& game) { return game.StepUntil([&] { return game.IsShown(name); }, 30); };
    };
    // Returns soon after the second confirmation, so the kill falls close to the moment the name
    // is given.
    const auto nameTheBoss = [&](Driver& game) {
        if (!shown("PopupInputNickname")(game)) return false;
        Play(
            "wait 0.5\ntap inputField\ntype Tester\ntap newConfirmBtn\nuntil checkConfirmBtn\nwait 0.5\n"
            "tap checkConfirmBtn\nwait 0.2");
        return true;
    };
    const std::vector<std::pair<std::string, Moment>> moments{
        {"1 frame", after(1)},
        {"10 frames", after(10)},
        {"30 frames", after(30)},
        {"loading", shown("LoadingBasic")},
        {"loaded", [](Driver& game) { return game.StepUntil(GameRoot::LoadComplete); }},
        {"nickname", shown("PopupInputNickname")},
        {"nickname given", [&](Driver& game) { return nameTheBoss(game); }},
        {"prologue", [&](Driver& game) { return nameTheBoss(game) && shown("UIStoryScript")(game); }},
    };
    for (const auto& [name, moment] : moments) {
        SCOPED_TRACE(name);
        // A new folder for each turn makes each one a first start; the restart after the kill uses
        // the same folder and finds what the killed run left.
        const TempFolder folder;
        options.app.dataDir = folder.Path();
        Start();
        ASSERT_TRUE(moment(*driver)) << driver->DescribeScreen();
        driver->Kill();
        driver->Start();
        WaitUntilLoaded();
        // A prologue that was cut off plays again, and the player may leave it.
        if (driver->StepUntil([this] { return StageLoaded() || driver->IsShown("UIStoryScript"); }) &&
            driver->IsShown("UIStoryScript")) {
            Play("wait 1\nback\nuntil m_BtnExit\nwait 0.5\ntap m_BtnExit");
        }
        WaitForStage();
        ExpectAWorkingFirstStage();
        // Ends the game before the folder, declared in this turn, goes out of scope.
        driver.reset();
    }
}

TEST_F(AppFrameScenarioTest, TenMinutesAwayOpensTheOfflineRewardOnlyPastTheFirstStage) {
    Boot();
    WaitForStage();
    Play("away 600\nwait 3");
    EXPECT_FALSE(driver->IsShown("PopupOfflineReward")) << "the first stage earns nothing while away";

    GameRoot::InGameSystem().NextGameStage(false);
    // Lets the change of stage begin before waiting, as the stage being left could otherwise still
    // count as loaded.
    driver->Step();
    WaitForStage();
    Mode().StageData.SlotState.begin().value()->SlotCountProperty = 2;
    Play("wait 2\naway 600\nuntil PopupOfflineReward\nwait 1\n" + Shot("frame_offline_ten"));
    // 600 seconds away are ten minutes, shown as 10M.
    EXPECT_TRUE(Shows("10M")) << driver->DescribeScreen();
}

TEST_F(AppFrameScenarioTest, CrossingTheResetHourRefreshesTheDayOnce) {
    // Three minutes before the reset at nine, so the hour is crossed while the game runs.
    options.now = DateTime(2026, 3, 2, 8, 57);
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // A value other than 0 makes the refresh visible, as the refresh sets the record back to 0.
    user.SetRecordValue(RecordKeys::ShowNoAdsPackage, 1);
    // Makes sure that booting has not used up the three minutes, or the reset could have passed
    // before the record was set.
    ASSERT_LT(TimeSystem::GetCurTime(), DateTime(2026, 3, 2, 9, 0));
    ASSERT_TRUE(driver->StepUntil([] { return TimeSystem::GetCurTime() > DateTime(2026, 3, 2, 9, 0, 2); }, 300));
    EXPECT_EQ(user.GetRecordValue(RecordKeys::ShowNoAdsPackage), 0);
    // Set once more after the reset: a second refresh within the next 120 seconds would clear it
    // again.
    user.SetRecordValue(RecordKeys::ShowNoAdsPackage, 1);
    driver->Wait(120);
    EXPECT_EQ(user.GetRecordValue(RecordKeys::ShowNoAdsPackage), 1) << "the day is refreshed only once";
}

TEST_F(AppFrameScenarioTest, BackAndConfirmEndsTheGameASecondLaterWithTheSaveStamped) {
    Boot();
    WaitForStage();
    driver->Wait(5);
    Play("back\nuntil PopupMessage\nwait 1\n" + Shot("frame_exit"));
    // Taken before the tap, so the stamp in the save cannot be earlier than this.
    const DateTime tapped = TimeSystem::GetCurTime();
    Play("tap PopupMessage/YesBtn");
    // Still running 0.8 seconds after the tap and gone after 0.8 + 0.5 = 1.3, which places the end
    // between the two.
    driver->Wait(0.8);
    EXPECT_TRUE(driver->IsRunning());
    driver->Wait(0.5);
    EXPECT_FALSE(driver->IsRunning());
    const std::optional<PlayerState> saved = SavedState();
    ASSERT_TRUE(saved);
    EXPECT_GE(saved->mainData->LastLoginTime, tapped);
    EXPECT_LT(saved->mainData->LastLoginTime, tapped.AddSeconds(2));
}

// Numbers that would climb with each reload if the old game left something behind.
struct Counts {
    int objects = 0;
    int routines = 0;
    int subscribers = 0;
};

Counts CountNow() {
    UserDataSystem& user = GameRoot::UserData();
    // The four subscriber counts are added together, so a rise shows that something stayed
    // subscribed but not where.
    return {Scene::Get().ObjectCount(), Scheduler::Get().PendingCount(),
            user.Cash.SubscriberCount() + user.CurMode->Money.SubscriberCount() + user.HUDMoney.SubscriberCount() +
                GameRoot::TimerSystem().OneSecondCall.Count()};
}

TEST_F(AppFrameScenarioTest, ReloadingInPlaceTwentyTimesGrowsNothing) {
    Boot();
    WaitForStage();
    // The single step lets the reload start before the waits, which could otherwise be met by the
    // game that is still loaded. The last second lets the new one settle before it is counted.
    const auto reloadUntilPlaying = [this](const std::function<void()>& reload) {
        reload();
        driver->Step();
        WaitUntilLoaded();
        WaitForStage();
        driver->Wait(1);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> reloads{
        {"low graphics",
         [this] {
             GameRoot::UISystem().OpenUI<PopupOption>();
             Play("until PopupOption\nwait 0.5\ntap LowGraphicToggle\nuntil PopupMessageTwoButton\ntap YesBtn");
         }},
        {"new account",
         [] {
             GameRoot::ResetUserDataForNewAccount();
             ProjectUtility::ReLoadGame(false, true);
         }},
    };
    // A new account replaces the player's state, so it is looked up afresh each time.
    const auto user = []() -> UserDataSystem& { return GameRoot::UserData(); };
    for (const auto& [name, reload] : reloads) {
        SCOPED_TRACE(name);
        Counts first;
        for (int time = 0; time < 20; ++time) {
            // Each reload has its effect: the switch turns, or the new account starts with nothing.
            const bool slow = user().SlowGraphic;
            // A marker: the graphics switch must carry the 77 over, while a new account must start
            // from 0.
            user().Cash = 77;
            reloadUntilPlaying(reload);
            if (name == "low graphics") {
                EXPECT_NE(user().SlowGraphic, slow);
                EXPECT_EQ(user().Cash.Value(), 77);
            } else {
                EXPECT_EQ(user().Cash.Value(), 0);
            }
            // The measure is taken after the first reload, not before it, so that anything set up
            // once by reloading does not count as growth.
            if (time == 0) first = CountNow();
        }
        const Counts last = CountNow();
        ExpectAWorkingFirstStage();
        // Objects may vary by a fiftieth, in whole numbers: 500 allow up to 510, and fewer than 50
        // allow none. Routines and subscribers get no such margin.
        EXPECT_LE(last.objects, first.objects + first.objects / 50);
        EXPECT_LE(last.routines, first.routines);
        EXPECT_LE(last.subscribers, first.subscribers);
    }
    EXPECT_EQ(GameRoot::ErrorCount(), 0);
}

/// A page that gives the time in its Date header, or holds its answer back.
class TimePage {
public:
    explicit TimePage(DateTime utc) : utc(utc) {
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            // Requests are answered on the server's own threads while the test changes the time
            // and the stall, so both are read under the lock.
            std::unique_lock lock(mutex);
            // Goes straight on when not stalled. Otherwise it gives the lock up while waiting, so
            // Stall and Set can get in, and answers after 20 seconds at the latest.
            released.wait_for(lock, std::chrono::seconds(20), [this] { return !stalled; });
            response.set_header("Date", this->utc.ToString(DateTime::kHttp));
            response.set_content("", "text/plain");
        });
    }
    // Runs before the members are destroyed, so an answer still held back is let go and does not
    // keep the server from stopping.
    ~TimePage() { Stall(false); }
    void Stall(bool on) {
        {
            const std::lock_guard lock(mutex);
            stalled = on;
        }
        // Called once the lock is released, so a woken request can take it at once.
        released.notify_all();
    }
    void Set(DateTime now) {
        const std::lock_guard lock(mutex);
        utc = now;
    }
    std::string Url() const { return serving.Url("http") + "/"; }

private:
    DateTime utc;
    bool stalled = false;
    std::mutex mutex;
    std::condition_variable released;
    httplib::Server server;
    // Declared last and so destroyed first: serving ends while the server, the lock and the values
    // its handler uses still exist.
    Serving serving{server};
};

TEST_F(AppFrameScenarioTest, TheTimePageOutweighsAWrongDeviceClockAndAStalledOneDelaysNothing) {
    const DateTime truth(2026, 3, 2, 8, 0);
    TimePage page(truth);
    options.now = truth.AddDays(3);
    options.app.settings.push_back("time.page=" + page.Url());
    Boot();
    // The device is three days ahead, which would give about 259200 seconds here; staying under
    // 120 shows that the page's time was taken.
    EXPECT_LT((TimeSystem::GetCurTime() - truth).TotalSeconds(), 120);
    // Stays 1 until a day's refresh clears it, so it tells after each restart whether the reset
    // was crossed.
    GameRoot::UserData().SetRecordValue(RecordKeys::ShowNoAdsPackage, 1);

    // The device's clock jumps a day while the page's moves a minute: the day's countdown goes on as before.
    page.Set(TimeSystem::GetCurTime().AddSeconds(60));
    Restart(86400);
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(RecordKeys::ShowNoAdsPackage), 1);
    // The page began at eight and moved on by a minute, so the reset at nine is still ahead.
    EXPECT_LT(TimeSystem::GetCurTime(), DateTime(2026, 3, 2, 9, 0));

    // A page that never answers leaves the device's clock in charge, after a short wait.
    page.Stall(true);
    Restart(0);
    const DateTime device = Time::DeviceNow();
    EXPECT_LT((TimeSystem::GetCurTime() - device).TotalSeconds(), 120);
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(RecordKeys::ShowNoAdsPackage), 0)
        << "the device's clock is days past the reset";
    page.Stall(false);
}

TEST_F(AppFrameScenarioTest, AFirstStartNeedsNoNetworkAndTheGuestIsKept) {
    // The built-in back end answers in the process: no address is set, and nothing leaves the machine.
    Boot();
    WaitForStage();
    ExpectAWorkingFirstStage();
    ASSERT_TRUE(Login::IsGuest());
    const std::string guest = Login::UserId();
    EXPECT_FALSE(guest.empty());
    Restart();
    EXPECT_EQ(Login::UserId(), guest);
    std::vector<std::string> events;
    for (const Json& line : Journal::Read("analytics")) events.push_back(line["event"].AsString());
    // Both runs write to the same journal: the install is noted by the first alone, the launch by
    // each.
    EXPECT_EQ(std::ranges::count(events, "install"), 1);
    EXPECT_EQ(std::ranges::count(events, "launch"), 2);
}

TEST_F(AppFrameScenarioTest, OfflineWithNoGuestTheNoticeComesBackUntilTheNetworkDoes) {
    options.app.settings.push_back("kits.offline=true");
    Start();
    for (int notice = 0; notice < 3; ++notice) {
        Play("until PopupMessage\nwait 1");
        EXPECT_TRUE(Shows("The network is not reachable.")) << driver->DescribeScreen();
        if (notice == 0) Play(Shot("frame_offline_notice"));
        // The second notice is closed by its close button and the others by Yes, since either way
        // must bring it back.
        Play(notice == 1 ? "tap PopupMessage/closeBtn\nwait 1" : "tap PopupMessage/YesBtn\nwait 1");
    }
    EXPECT_FALSE(GameRoot::LoadComplete());
    driver->Set("kits.offline", "false");
    // The notice already open is answered once more, and this time the loading can go through.
    Play("until PopupMessage\ntap PopupMessage/YesBtn");
    WaitUntilLoaded();
    WaitForStage();
    ExpectAWorkingFirstStage();
    EXPECT_TRUE(Login::IsGuest());
}

}  // namespace
