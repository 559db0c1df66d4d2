/*
 * Drives the cross-promotion popup and the rules that decide when an entry is offered. Some tests
 * call the rules directly with made-up rows; the others play through the driver and compare gems,
 * saved records and the device journal. The link and share counters tie these together: they
 * decide whether a bonus is still due, and they stop an automatic opening from repeating after a
 * restart.
 */
#include "core/Files.h"
#include "core/TempFolder.h"
#include "core/Text.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/services/CrossPromotion.h"
#include "game/services/PopupOption.h"
#include "game/services/PopupReservation.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

using Config::E_INHOUSE_RESERVATION;
using Config::RecordKeys;

// The counters start at -1. Showing the popup through a content opening sets the link counter to
// 0, and successful presses bring it to 1, 2 and so on. A bonus is still due while the counter is
// below 1.
int Record(RecordKeys key, E_INHOUSE_RESERVATION entry) {
    return GameRoot::UserData().GetRecordValue(key, entry);
}

// Returns the values of the matching events as JSON text in journal order, so back() is the latest
// one and size() counts them.
std::vector<std::string> Journaled(std::string_view kit, std::string_view event) {
    std::vector<std::string> found;
    for (const Json& line : Journal::Read(kit)) {
        if (line["event"].AsString() == event) found.push_back(line["values"].Dump());
    }
    return found;
}

class CrossPromotionTest : public GameTest {
protected:
    // Init runs in the callback given to OpenUI, so the entry is set on the popup itself. The wait
    // afterwards lets the popup settle before anything is tapped.
    void OpenEntry(E_INHOUSE_RESERVATION entry) {
        GameRoot::UISystem().OpenUI<PopupReservation>(
            {GameRoot::Lifetime(), [entry](PopupReservation& popup) { popup.Init(entry); }});
        Play("until PopupReservation\nwait 1");
    }
};

TEST_F(CrossPromotionTest, AnEntryShowsForTheLanguagesItIsOnFor) {
    Boot();
    struct Case {
        int active, ko, other;
        Config::Language language;
        bool shown;
    };
    // Korean reads the ko column; Japanese and English read other. An active of 0 hides the entry
    // even where both columns are 1, as the last two cases show.
    const Case cases[] = {
        {1, 1, 0, Config::Language::ko, true},  {1, 1, 0, Config::Language::ja, false},
        {1, 0, 1, Config::Language::ja, true},  {1, 0, 1, Config::Language::ko, false},
        {0, 1, 1, Config::Language::ko, false}, {0, 1, 1, Config::Language::en, false},
    };
    for (const Case& c : cases) {
        Morvasta::InhouseReservationData row;
        row.active = c.active;
        row.ko = c.ko;
        row.other = c.other;
        // The check takes only the row, so the language has to come from the user data.
        GameRoot::UserData().Language = c.language;
        EXPECT_EQ(ProjectUtility::IsInhouseReservationActive(&row), c.shown)
            << c.active << c.ko << c.other << " in " << EnumName(c.language);
    }
    EXPECT_FALSE(ProjectUtility::IsInhouseReservationActive(nullptr));

    // Only a named constant that is 0 keeps a game in pre-registration.
    Morvasta::Define::SetValue("pelunari_released", 0);
    Morvasta::InhouseReservationData row;
    EXPECT_TRUE(ProjectUtility::IsInhouseAfterPreservation(nullptr));
    EXPECT_TRUE(ProjectUtility::IsInhouseAfterPreservation(&row));
    // A constant that does not exist counts as released, unlike one that exists and is 0.
    row.after_preservation_define = "no_such_constant";
    EXPECT_TRUE(ProjectUtility::IsInhouseAfterPreservation(&row));
    row.after_preservation_define = "pelunari_released";
    EXPECT_FALSE(ProjectUtility::IsInhouseAfterPreservation(&row));
    Morvasta::Define::SetValue("pelunari_released", 1);
    EXPECT_TRUE(ProjectUtility::IsInhouseAfterPreservation(&row));
}

TEST_F(CrossPromotionTest, TheSettingsLeadToTheGamesOfThePlayersLanguage) {
    Boot();
    GameRoot::UISystem().OpenUI<PopupOption>();
    Play("until PopupOption\nwait 1\n" + Shot("settings_games"));
    // Counts occurrences of a text. The quotes in the searches below make a label match as a
    // whole, so a longer text that merely contains the name is not counted.
    const auto count = [](const std::string& screen, std::string_view text) {
        std::size_t n = 0;
        for (std::size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) ++n;
        return n;
    };
    // Exactly one match: the same game has a separate entry for the Korean store, and both must
    // not be listed together.
    EXPECT_EQ(count(Play("screen"), "\"Quastavern\""), 1u);
    // The language changes while the settings stay open, so the list has to be rebuilt in place.
    Play("tap lang#2\nwait 0.5");
    EXPECT_EQ(count(Play("screen"), "\"콰스타번\""), 1u);

    Play("tap 펠루나리\nuntil PopupReservation\nwait 1\n" + Shot("reservation_pelunari"));
    const std::string popup = Play("screen");
    EXPECT_NE(popup.find("\"사전 예약\""), std::string::npos) << "not out yet: " << popup;
    Play("tap PopupReservation/closeBtn\ngone PopupReservation");

    // A Korean-language player gets the Korean store's entry of the same game.
    Play("tap 콰스타번\nuntil PopupReservation\nwait 1\ntap linkBtn\nwait 1");
    EXPECT_EQ(Journaled("device", "open").back(), R"({"url":"https://games.vriskorn.example/quastavern-kr"})");
}

TEST_F(CrossPromotionTest, EachBonusIsPaidOnceAndEveryPressCounts) {
    // Sharing fails from the start, so the first press on share below is one that was called off.
    options.app.settings = {"kits.fail=share"};
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // The balance and both bonuses are read before any press, so the sums below hold whatever
    // amounts the table gives.
    const int gems = user.Cash.Value();
    const int linkGems = Morvasta::Define::Value("torvenmol_bonus_gem");
    const int shareGems = Morvasta::Define::Value("torvenmol_invite_bonus_gem");
    const auto dot = [](E_INHOUSE_RESERVATION entry) {
        return GameRoot::GameNotification().IsOn(NotificationCategory::ReservationReward, static_cast<int>(entry));
    };
    EXPECT_TRUE(dot(E_INHOUSE_RESERVATION::ZORM));
    EXPECT_FALSE(dot(E_INHOUSE_RESERVATION::ZORM_12)) << "switched off";
    OpenEntry(E_INHOUSE_RESERVATION::ZORM);
    Play(Shot("reservation_zorm"));

    // The link takes the player away, so the gems are told in words too.
    const std::string paid = Play("tap linkBtn\nuntil PopupToastmessage\nwait 0.5\nscreen");
    EXPECT_NE(paid.find(std::to_string(linkGems) + " gems are yours"), std::string::npos) << paid;
    // The second press opens the link again and raises the counter to 2, but the balance has grown
    // by linkGems just once.
    Play("wait 3\ntap linkBtn\nwait 3");
    EXPECT_EQ(user.Cash.Value(), gems + linkGems);
    EXPECT_EQ(Record(RecordKeys::InHouseLinkCount, E_INHOUSE_RESERVATION::ZORM), 2);
    EXPECT_EQ(Journaled("device", "open").size(), 2u);
    EXPECT_FALSE(driver->IsShown("linkReward"));
    EXPECT_FALSE(dot(E_INHOUSE_RESERVATION::ZORM)) << "a game that is out asks only for its link";

    // A share that was called off pays nothing; the next one that is made does.
    Play("tap shareBtn\nwait 1");
    // A failed share leaves the counter at -1, so its reward stays on offer and the next
    // successful share can still pay.
    EXPECT_EQ(Record(RecordKeys::InHouseShareCount, E_INHOUSE_RESERVATION::ZORM), -1);
    EXPECT_TRUE(driver->IsShown("shareReward"));
    Play("set kits.fail none\ntap shareBtn\nwait 3");
    EXPECT_EQ(user.Cash.Value(), gems + linkGems + shareGems);
    EXPECT_EQ(Record(RecordKeys::InHouseShareCount, E_INHOUSE_RESERVATION::ZORM), 1);
    // One entry for two presses: the failed share is not journaled.
    ASSERT_EQ(Journaled("device", "share").size(), 1u);
    EXPECT_NE(Journaled("device", "share")[0].find("games.vriskorn.example/zorm"), std::string::npos);

    // Another entry keeps its own records.
    EXPECT_LT(Record(RecordKeys::InHouseLinkCount, E_INHOUSE_RESERVATION::ZORM_12), 1);
    Play("tap PopupReservation/closeBtn\ngone PopupReservation");
    // Opened and closed without a press, so this entry's link counter is still -1 when it is
    // checked at the end.
    OpenEntry(E_INHOUSE_RESERVATION::QUASTAVERN);
    Play(Shot("reservation_quastavern") + "\ntap PopupReservation/closeBtn\ngone PopupReservation");

    // The same popup, asked for an entry that has no row, no longer pays for the last one.
    OpenEntry(E_INHOUSE_RESERVATION::MAX);
    // Taken after the popup has opened for MAX, so any later change could come only from the two
    // taps that follow.
    const int before = user.Cash.Value();
    const std::size_t opened = Journaled("device", "open").size();
    Play("tap linkBtn\ntap shareBtn\nwait 3");
    EXPECT_EQ(user.Cash.Value(), before);
    EXPECT_EQ(Journaled("device", "open").size(), opened);
    EXPECT_EQ(Record(RecordKeys::InHouseLinkCount, E_INHOUSE_RESERVATION::QUASTAVERN), -1);
    EXPECT_TRUE(driver->IsShown("linkReward"));
}

/// A content pack in which both cross-promotions open on the first stage: one as the stage is entered, the other
/// with the stage's second upgrade.
class CrossPromotionOpeningTest : public CrossPromotionTest {
protected:
    // Works on a copy of the content, edited before Boot so that the game starts with the changed
    // tables. In row 33 the first -1 becomes stage 1; in row 46 the pair becomes 1,2, for stage 1
    // and its second upgrade. The searched text has to match the table's rows exactly.
    CrossPromotionOpeningTest() {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path table = content.Path() / "tables/ContentsOpen.csv";
        std::string rows = Files::Read(table).value();
        rows = Text::Replace(rows, "33,-1,-1,0,0,", "33,1,-1,0,0,");
        rows = Text::Replace(rows, "46,-1,-1,0,0,", "46,1,2,0,0,");
        EXPECT_TRUE(Files::Write(table, rows));
        options.app.contentDir = content.Path();
    }
    TempFolder content;
};

TEST_F(CrossPromotionOpeningTest, EachOpeningShowsItsGameOnce) {
    Boot();
    Play("until PopupReservation\nwait 1");
    // The opening itself moved the counter from -1 to 0, which marks the game as shown without
    // paying for it.
    EXPECT_EQ(Record(RecordKeys::InHouseLinkCount, E_INHOUSE_RESERVATION::ZORM), 0);
    EXPECT_TRUE(driver->IsShown("linkReward")) << "seen, but its bonus is still to take";
    Play("tap PopupReservation/closeBtn\ngone PopupReservation");

    // Enough money for the upgrade whose purchase triggers the second opening.
    GameRoot::UserData().CurMode->Money = BigInt(1'000'000);
    GameRoot::UISystem().OpenUI<PopupUpgrades>();
    Play("until PopupUpgrades\nwait 1");
    GameRoot::UISystem().GetUI<PopupUpgrades>()->OnClickUpgrade(2, false, 0);
    Play("until PopupReservation\nwait 1");
    EXPECT_EQ(Record(RecordKeys::InHouseLinkCount, E_INHOUSE_RESERVATION::PELUNARI), 0);

    // Both counters are now 0 in the save, so neither opening may show its popup again.
    Restart();
    Play("wait 5");
    EXPECT_FALSE(driver->IsShown("PopupReservation"));
}

}  // namespace
