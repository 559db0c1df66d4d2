/*
 * Sends the player away for hours or days on a fixed clock and checks which reminders fall due,
 * where they are shown and what is dropped on return or on quitting. The first test receives them
 * through a notification service, the second takes that service away and finds them in the
 * journal. Both read the due times back from the journal by event and title.
 */
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "kits/Kits.h"
#include "kits/NotificationKit.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"
#include "support/NotificationService.h"

namespace {

class RemindersScenarioTest : public GameTest {
protected:
    /// A player on the second stage who goes away at eight in the morning.
    void BootOnStage2AtEight() {
        // Boots ten seconds short of eight, and the ten seconds waited at the end make up the
        // difference.
        options.now = DateTime(2026, 3, 2, 7, 59, 50);
        Boot();
        GameRoot::UserData().mainData->StageData.StageIdx = 2;
        Play("wait 10");
    }
    // Picks the journal lines that match both event and title and keeps their order, so callers
    // can compare the whole list of due times.
    static std::vector<std::string> Dues(std::string_view event, std::string_view title) {
        std::vector<std::string> dues;
        for (const Json& line : Journal::Read("notifications")) {
            if (line["event"].AsString() == event && line["values"]["title"].AsString() == title) {
                dues.push_back(line["values"]["due"].AsString());
            }
        }
        return dues;
    }
    static std::string Title(int row) { return LocalizeExtention::GetString("str_push_title_" + std::to_string(row)); }
};

TEST_F(RemindersScenarioTest, TheDesktopShowsTheMorningRemindersWhileTheGameIsAway) {
    NotificationService service;
    ASSERT_TRUE(service.Running());
    BootOnStage2AtEight();
    // 172800 seconds are 48 hours, from 08:00 on the 2nd to 08:00 on the 4th, so nine o'clock
    // comes round twice.
    Play("away 172800");

    // 09:00 today and tomorrow; the day after is still to come when the player is back, and is dropped.
    EXPECT_EQ(Dues("shown", Title(9)), (std::vector<std::string>{"2026-03-02 09:00:00", "2026-03-03 09:00:00"}));
    EXPECT_EQ(Dues("shown", Title(1)).size(), 1u) << "the till fills after two hours";
    std::vector<std::string> titles;
    for (const NotificationService::Shown& notice : service.Notices()) titles.push_back(notice.title);
    // The order is by due time: 09:00, then the till two hours after leaving at 08:00, then 09:00
    // the next day.
    EXPECT_EQ(titles, (std::vector{Title(9), Title(1), Title(9)}));
    EXPECT_EQ(service.Notices()[0].text, LocalizeExtention::GetString("str_push_desc_9"));
    EXPECT_FALSE(Kits::Get().notifications->NextDue());
    EXPECT_EQ(service.Withdrawn().size(), 3u) << "the player is back: what is shown is taken down";
}

TEST_F(RemindersScenarioTest, WithoutANotificationServiceTheRemindersGoToTheJournal) {
    // Points the session bus at a path that does not exist before the game boots. The variable
    // belongs to the whole process, so it is removed again below, or later tests would inherit it.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    BootOnStage2AtEight();
    // Two hours away end at 10:00, so just the first morning reminder has come due.
    Play("away 7200");
    EXPECT_EQ(Dues("notice", Title(9)), std::vector<std::string>{"2026-03-02 09:00:00"});
    unsetenv("DBUS_SESSION_BUS_ADDRESS");

    // Quitting drops what is still to come: tomorrow's and the next day's.
    Play("until PopupOfflineReward\nwait 1\ntap PopupOfflineReward/closeBtn\ngone PopupOfflineReward\nquit");
    EXPECT_EQ(Dues("dropped", Title(9)), (std::vector<std::string>{"2026-03-03 09:00:00", "2026-03-04 09:00:00"}));
}

}  // namespace
