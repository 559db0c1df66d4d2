#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "drive/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/data/Localization.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/minigames/treasure/ui/PageMiniGame.h"
#include "game/minigames/treasure/ui/TreasureBoard.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

using InitType = MiniGameSystem::InitType;
using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;

/// A player on stage 14, past the one-time events' gate, while an event runs whose mini game is a treasure hunt: the
/// first theme's (2026-03-23 to 2026-04-02, the plain hunt 1) or, six weeks on, the next one of that theme, which
/// plays the same hunt again.
class TreasureHuntEventScenarioTest : public GameTest {
protected:
    /// `before` runs on the player's state before the restart that shows the event.
    void Enter(DateTime now, const std::function<void()>& before = {}) {
        options.now = now;
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        if (before) before();
        user.mainData->StageData.SetStageIdx(14);
        for (int order = 1; order <= 3; ++order) user.mainData->UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
        user.Save(true);
        Restart();
        Play("gone LoadingBasic 10\nwait 1");
        ClosePackageOffer();
    }

    static OneTimeEventSystem& Events() { return GameRoot::OneTimeEventSystem(); }
    static TreasureHuntGame* Hunt() {
        return GameRoot::MiniGameSystem().GetMiniGame<TreasureHuntGame>(InitType::OneTimeEvent);
    }
    static std::shared_ptr<MiniGameData> Record(int idx) {
        return FindRecord(GameRoot::UserData().MiniGameDatas, &MiniGameData::idx, idx);
    }
    static int Held(int item) { return GameRoot::UserData().GetItemData(item)->ItemCount(); }
    static void Unlock() {
        GameRoot::UserData().SetReward(Config::RewardType::Item, Events().CurEvent->need_item_idx,
                                       BigInt(Events().CurEvent->need_item_value));
    }
    void TapCell(int cell) {
        PageMiniGame* page = GameRoot::UISystem().GetUI<PageMiniGame>();
        const Button* button = page ? page->GetTreasure(cell) : nullptr;
        ASSERT_NE(button, nullptr) << cell;
        const Rect frame = Canvas::ScreenRect(button->Object());
        driver->Tap(Driver::ShotPoint((frame.min + frame.max) * 0.5f));
        Play("wait 0.5");
    }
    /// Closes what the unlock opens: the event's own tutorial or its opening notice.
    void CloseOpening() {
        Play("wait 1");
        for (const char* popup : {"PopupOneTimeEventInfo", "PopupOneTimeEventOpen"}) {
            if (driver->IsShown(popup)) Play(std::string("tap ") + popup + "/closeBtn\ngone " + popup);
        }
    }
};

TEST_F(TreasureHuntEventScenarioTest, TheLockedEventsButtonTellsWhyAndTheUnlockedOneOpensTheHunt) {
    Enter(DateTime{2026, 3, 24, 10, 30});
    ASSERT_TRUE(Events().IsLockOpen.Value());
    ASSERT_TRUE(Events().CurEvent);
    ASSERT_EQ(Events().CurEvent->minigame, 1);
    // The event's first sight made the hunt's record, with its stock of shovels; locked, it cannot be played.
    ASSERT_TRUE(Record(1));
    ASSERT_TRUE(Hunt());
    EXPECT_FALSE(Hunt()->isPlayable.Value());
    EXPECT_EQ(Held(301), 10);

    Play("until MiniGameBtn\nwait 1\n" + Shot("hud_locked"));
    EXPECT_TRUE(driver->IsShown("MiniGameBtn/Lock"));
    std::string screen = Play("tap MiniGameBtn/Btn\nuntil PopupToastmessage\nwait 0.5\nscreen");
    const std::string guest = LocalizeExtention::GetString("str_name_customer_9991001");
    EXPECT_NE(screen.find(guest), std::string::npos) << screen;
    Play(Shot("lock_toast"));
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PageMiniGame>());
    Play("gone PopupToastmessage 10");

    // The event opens where the player stands: the lock goes and the button opens the hunt, with the event's time.
    Unlock();
    ASSERT_TRUE(Events().IsOpened.Value());
    EXPECT_TRUE(Hunt()->isPlayable.Value());
    EXPECT_FALSE(driver->IsShown("MiniGameBtn/Lock"));
    CloseOpening();
    screen = Play("wait 1\n" + Shot("hud_open") + "\ntap MiniGameBtn/Btn\nuntil PageMiniGame\nwait 2\n" + Shot("page") +
                  "\nscreen");
    const std::string remaining = LocalizeExtention::GetFormat("str_event_remaining_time", "");
    EXPECT_NE(screen.find(remaining.substr(0, remaining.size() / 2)), std::string::npos) << screen;

    // An unrelated check of the schedule (here the stage's) leaves the hunt bound and playable.
    Events().CheckEvent();
    EXPECT_TRUE(Hunt()->isPlayable.Value());
    EXPECT_TRUE(GameRoot::UISystem().GetShownUI<PageMiniGame>());
}

TEST_F(TreasureHuntEventScenarioTest, TheHuntsButtonWearsADotWhileAFullStockOrAFreeAdWaits) {
    Enter(DateTime{2026, 3, 24, 10, 30});
    Unlock();
    CloseOpening();
    Play("wait 2\n" + Shot("hud_dot"));
    ASSERT_TRUE(Hunt()->IsAdShop.Value());
    EXPECT_TRUE(driver->IsShown("MiniGameBtn/Dot")) << "a full stock and the day's ads";
    // The day's ads watched, the full stock alone keeps it, until the page is opened.
    Record(1)->adCount = 3;
    Hunt()->IsAdShop = false;
    EXPECT_TRUE(driver->IsShown("MiniGameBtn/Dot"));
    Play("tap MiniGameBtn/Btn\nuntil PageMiniGame\nwait 1");
    EXPECT_FALSE(driver->IsShown("PageMiniGame/ShopDot"));
    Play("tap PageMiniGame/closeBtn\ngone PageMiniGame\nwait 1\n" + Shot("hud_no_dot"));
    EXPECT_FALSE(driver->IsShown("MiniGameBtn/Dot"));
    // The next morning brings the ads back, and the dot on the board's shop button with them.
    driver->Away(23 * 3600);
    Play("wait 2");
    EXPECT_TRUE(driver->IsShown("MiniGameBtn/Dot"));
    Play("tap MiniGameBtn/Btn\nuntil PageMiniGame\nwait 1\n" + Shot("shop_dot"));
    EXPECT_TRUE(driver->IsShown("PageMiniGame/ShopDot"));
}

TEST_F(TreasureHuntEventScenarioTest, TheEventsPageHasAButtonIntoItsHunt) {
    Enter(DateTime{2026, 3, 24, 10, 30});
    Unlock();
    CloseOpening();
    Play("tap OneTimeEventBtn\nuntil PageCatDayEvent\nwait 1\n" + Shot("event_page"));
    ASSERT_TRUE(driver->IsShown("PageCatDayEvent/btnMiniGame"));
    Play("tap PageCatDayEvent/btnMiniGame\nuntil PageMiniGame\nwait 1\n" + Shot("hunt_from_the_page"));
    EXPECT_TRUE(GameRoot::UISystem().GetShownUI<PageMiniGame>());
}

TEST_F(TreasureHuntEventScenarioTest, TheLimitedCellsPayTheEventsItemUntilItsTrackIsFullThenTheirOwnDrop) {
    Enter(DateTime{2026, 3, 24, 10, 30});
    Unlock();
    CloseOpening();
    ASSERT_TRUE(Hunt() && Hunt()->isPlayable.Value());
    const int item = Events().CurEvent->need_item_idx;
    const auto cell = [] {
        const auto& map = Record(1)->map;
        const auto found = std::ranges::find(map, 103);
        return found == map.end() ? -1 : static_cast<int>(found - map.begin());
    };
    // Cell 103 holds three of the event's item while the track still wants items.
    const int earned = Events().CurUserData->totalItemCount;
    EXPECT_FALSE(TreasureRewards::TakesLimitedDrop(103, false));
    Play("tap MiniGameBtn/Btn\nuntil PageMiniGame\nwait 1");
    ASSERT_GE(cell(), 0);
    const int held = Held(item);
    TapCell(cell());
    Play("wait 1\n" + Shot("event_item_cell"));
    EXPECT_EQ(Held(item), held + 3);
    EXPECT_EQ(Events().CurUserData->totalItemCount, earned + 3);

    // With every item the event can use earned and held, the limited cells pay their own drop.
    struct Case {
        int earned, held;
        bool tap, reveal;
    };
    const int need = Events().totalNeedItemCount;
    ASSERT_GT(need, 0);
    for (const Case& c : {Case{need - 1, 0, false, false}, Case{need, 0, false, true}, Case{need, need, true, true}}) {
        Events().CurUserData->totalItemCount = c.earned;
        GameRoot::UserData().GetItemData(item)->ResetItemCount(c.held);
        EXPECT_EQ(TreasureRewards::TakesLimitedDrop(107, false), c.tap) << c.earned << " " << c.held;
        EXPECT_EQ(TreasureRewards::TakesLimitedDrop(107, true), c.reveal) << c.earned << " " << c.held;
        EXPECT_FALSE(TreasureRewards::TakesLimitedDrop(104, true));
    }
}

TEST_F(TreasureHuntEventScenarioTest, ALaterEventOfTheSameHuntStartsItAfreshAndSaysSoOnce) {
    // The first theme's next event, six weeks on; the player cleared the hunt five times in the last one and bought
    // one of its packages.
    Enter(DateTime{2026, 5, 5, 10, 30}, [] {
        GameRoot::MiniGameSystem().CreateMiniGame(InitType::OneTimeEvent, 1);
        const auto record = Record(1);
        ASSERT_TRUE(record);
        record->clearCount = 5;
        record->SetPackageBuyCount(1, 1);
        GameRoot::UserData().GetItemData(301)->ResetItemCount(2);
    });
    ASSERT_TRUE(Events().CurEvent);
    ASSERT_EQ(Events().CurEvent->minigame, 1);
    ASSERT_TRUE(Events().IsLockOpen.Value());
    const auto record = Record(1);
    EXPECT_EQ(record->clearCount.Value(), 0);
    EXPECT_EQ(record->GetPackageBuyCount(1), 0);
    EXPECT_EQ(Held(301), 10);
    EXPECT_TRUE(std::ranges::count_if(record->map, [](int value) { return value >= 1 && value <= 99; }) == 1);

    Unlock();
    CloseOpening();
    const std::string reset = LocalizeExtention::GetString("str_toast_minigame_reset");
    std::string screen = Play("tap MiniGameBtn/Btn\nuntil PageMiniGame\nwait 0.5\nscreen");
    EXPECT_NE(screen.find(reset), std::string::npos) << screen;
    Play(Shot("reset_toast") + "\ntap PageMiniGame/closeBtn\ngone PageMiniGame 5\nwait 3");
    screen = Play("tap MiniGameBtn/Btn\nuntil PageMiniGame\nwait 0.5\nscreen");
    EXPECT_EQ(screen.find(reset), std::string::npos) << screen;
}

TEST_F(TreasureHuntEventScenarioTest, RemindersTellWhenTheShovelsAreBackAndWhenTheEventsLastDayComes) {
    // Three weeks on, the second theme's event (the seasonal hunt, 2026-04-13 to 2026-04-23), with festival 1, seen
    // on the first day, over: the reminders are the hunt's. (During a festival they are its game's.)
    Enter(DateTime{2026, 3, 24, 10, 30});
    Restart(21 * 86400);
    Play("gone LoadingBasic 10\nwait 2");
    // Back after three weeks, the player is welcomed first of all, and offered the package after.
    Play("until PopupReturnReward 20\nwait 1\ntap PopupReturnReward/okBtn\ngone PopupReturnReward");
    ClosePackageOffer();
    ASSERT_TRUE(Events().CurEvent);
    ASSERT_EQ(Events().CurEvent->minigame, 2);
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 0);
    Unlock();
    CloseOpening();
    GameRoot::UserData().GetItemData(302)->ResetItemCount(7);
    // Away for a minute, then quitting: what was still to come is dropped, with its time.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    Play("away 60\nwait 1\nquit");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const auto dues = [](std::string_view title) {
        std::vector<std::string> found;
        for (const Json& line : Journal::Read("notifications")) {
            if (line["event"].AsString() == "dropped" && line["values"]["title"].AsString() == title) {
                found.push_back(line["values"]["due"].AsString());
            }
        }
        return found;
    };
    // Three shovels short, each back in half an hour.
    const std::vector<std::string> shovels = dues(LocalizeExtention::GetString("str_push_title_13"));
    ASSERT_EQ(shovels.size(), 1u);
    EXPECT_TRUE(shovels[0].starts_with("2026-04-14 12:0")) << shovels[0];
    // The event ends with 2026-04-22: the morning before (after the first event's, dropped at the restart).
    const std::vector<std::string> last = dues(LocalizeExtention::GetString("str_push_title_20"));
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), "2026-04-22 09:30:00");
    EXPECT_TRUE(dues(LocalizeExtention::GetString("str_push_title_21")).empty()) << "no festival, no merge board";
}

}  // namespace
