/*
 * Plays the review prompt, the follower gift, the notices and the help pages through their popups,
 * and checks what they change in the player's data or ask of the device. Pages opened outside the
 * game are read from the device's journal, and their addresses come from settings that the fixture
 * fills in before the game boots. Offers that may be made once are tried a second time, the gift
 * also after a restart. Two cases boot from a copied content pack with a gift table of their own,
 * and the last one compares the help's wording with the labels on the buttons.
 */
#include "core/BigInt.h"
#include "core/EnumNames.h"
#include "core/Files.h"
#include "core/TempFolder.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Notices.h"
#include "game/services/PopupFAQ.h"
#include "game/services/PopupOption.h"
#include "game/services/PopupReview.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

class NoticesTest : public GameTest {
protected:
    // The settings are filled in here because each test calls Boot itself, and they have to be in
    // place by then. There is no help page for cn or tw, whose players are sent to the English
    // one.
    NoticesTest() {
        options.app.settings = {
            "links.store=https://store.example/vriskorn", "links.social-page=https://social.example/vriskorn",
            "links.vote-page=https://store.example/vote", "faq.url.en=https://help.example/en",
            "faq.url.ko=https://help.example/ko",         "faq.url.ja=https://help.example/ja",
            "faq.url.es=https://help.example/es"};
    }

    // Gives every page opened so far, the latest last. Tests take back() of it, which is valid
    // only after at least one page has been opened.
    static std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const Json& line : Journal::Read("device")) {
            if (line["event"].AsString() == "open") urls.push_back(line["values"]["url"].AsString());
        }
        return urls;
    }
    // T picks the popup to open, and `name` is what the script waits for, so the two must mean the
    // same popup.
    template <class T>
    void Open(std::string_view name, std::string_view shot) {
        GameRoot::UISystem().OpenUI<T>();
        Play(fmt::format("until {}\nwait 1\n{}", name, Shot(shot)));
    }
};

TEST_F(NoticesTest, TheReviewPromptFollowsTheUpgradeThatOpensItOnce) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // A player on the stage where the review opens, with its opening order left to buy.
    user.CurMode->StageData.StageIdx = 9;
    // With no upgrades bought and plenty of money, the orders below can be bought one after
    // another.
    user.CurMode->UpdatedData.Clear();
    user.CurMode->Money = BigInt(10'000'000);
    // The earlier stages' introductions are behind them.
    for (const char* tutorial :
         {TutorialSystem::Tuto_HitMenu, TutorialSystem::Tuto_Boost, TutorialSystem::Tuto_Treat,
          TutorialSystem::Tuto_Token, TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_GemRatio}) {
        GameRoot::TutorialSystem().TutoClear(tutorial);
    }
    // The upgrade is bought by a direct call instead of a tap on its row. The popup is then closed
    // and waited out, so that a prompt which follows the purchase has time to appear before the
    // next check.
    const auto buy = [this](int order) {
        GameRoot::UISystem().OpenUI<PopupUpgrades>();
        Play("until PopupUpgrades\nwait 1");
        GameRoot::UISystem().GetUI<PopupUpgrades>()->OnClickUpgrade(order, false, 0);
        Play("wait 0.5\ntap PopupUpgrades/closeBtn\ngone PopupUpgrades\nwait 1");
    };
    // Orders 4 and 6 stand on either side of 5, the one that opens the prompt at this stage.
    buy(4);
    EXPECT_FALSE(driver->IsShown("PopupReview")) << "another order opens nothing";
    buy(5);
    Play("until PopupReview\nwait 1\n" + Shot("review"));
    Play("tap reviewBtn\ngone PopupReview\nwait 1");
    EXPECT_EQ(Journal::Read("review").size(), 1u) << "the store's sheet was asked for";
    buy(6);
    EXPECT_FALSE(driver->IsShown("PopupReview")) << "the review is asked for once";
}

TEST_F(NoticesTest, TheFollowerGiftIsGivenOnce) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    const std::vector<GameRewardData> rewards = PopupFollowerReward::Rewards();
    ASSERT_FALSE(rewards.empty());
    ASSERT_FALSE(PopupFollowerReward::IsTaken());
    const int gems = user.Cash.Value();
    const auto open = [this] {
        GameRoot::UISystem().OpenUI<PopupFollowerReward>(
            {GameRoot::Lifetime(), [](PopupFollowerReward& popup) { popup.Init(); }});
        Play("until PopupFollowerReward\nwait 1\n" + Shot("follower_reward"));
    };
    open();
    // The three seconds after the popup has gone give the reward time to reach the player's
    // balance.
    Play("tap rewardBtn\ngone PopupFollowerReward\nwait 3");
    // The first reward is the one that raises Cash; any others in the list are not checked here.
    EXPECT_EQ(user.Cash.Value(), gems + rewards[0].value);
    EXPECT_TRUE(PopupFollowerReward::IsTaken());

    // Should it be offered again, its button grants nothing more, also after a restart.
    Restart();
    open();
    Play("tap rewardBtn\ngone PopupFollowerReward\nwait 3");
    // The player's data is asked for again, since `user` was bound before the restart. The total
    // still holds one gift, the one given before it.
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + rewards[0].value);
}

/// A content pack whose follower gift is given by `rows`.
class FollowerRewardTableTest : public NoticesTest {
protected:
    // Copies the whole default pack and overwrites one table, so all other content stays as the
    // game ships it. The folder has to be set before Boot, which loads from it. Each row in `rows`
    // must end its own line; with no rows only the header is left.
    void BootWith(std::string_view rows) {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        ASSERT_TRUE(
            Files::Write(content.Path() / "tables/FollowerReward.csv",
                         "idx,reward_type,reward_idx,reward_grade,reward_count,on_off,end_date\n" + std::string(rows)));
        options.app.contentDir = content.Path();
        Boot();
    }
    void TakeGift() {
        GameRoot::UISystem().OpenUI<PopupFollowerReward>(
            {GameRoot::Lifetime(), [](PopupFollowerReward& popup) { popup.Init(); }});
        Play("until PopupFollowerReward\nwait 1\ntap rewardBtn\ngone PopupFollowerReward\nwait 3");
    }
    TempFolder content;
};

// A cell holds one value for each slot, parted by spaces. The first slot reads type 1, index 2,
// grade 0, count 100. The second has type 2, index 20 and count 3 but no grade, so it is dropped.
TEST_F(FollowerRewardTableTest, AShortListGivesOnlyTheSlotsThatEveryListFills) {
    // The grades stop after the first slot.
    BootWith("1,1 2,2 20,0,100 3,1,\n");
    const int gems = GameRoot::UserData().Cash.Value();
    TakeGift();
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + 100);
    // The player may have no entry for the tickets or an entry with none in it; both mean that
    // nothing was given.
    const auto tickets = GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip);
    EXPECT_TRUE(!tickets || tickets->ItemCount() == 0);
    // One slot was paid, and that is enough for the gift to count as taken.
    EXPECT_TRUE(PopupFollowerReward::IsTaken());
}

TEST_F(FollowerRewardTableTest, WithoutItsRowTheGiftIsNotTakenUp) {
    // The popup still opens and its button still closes it, but there is nothing to give.
    BootWith("");
    TakeGift();
    EXPECT_FALSE(PopupFollowerReward::IsTaken()) << "a later table may still give it";
}

TEST_F(NoticesTest, TheNoticesLeadOutOfTheGameAndClose) {
    Boot();
    Open<Popup1stAnniversaryNotice>("Popup1stAnniversaryNotice", "anniversary_notice");
    Play("tap snsBtn\ngone Popup1stAnniversaryNotice");
    EXPECT_EQ(Opened().back(), "https://social.example/vriskorn");

    // Voting keeps the notice up until it is closed, and puts the award time out of reach.
    Open<PopupGoogleNotice>("PopupGoogleNotice", "vote_notice");
    Play("tap voteBtn\nwait 1");
    EXPECT_EQ(Opened().back(), "https://store.example/vote");
    EXPECT_TRUE(driver->IsShown("PopupGoogleNotice"));
    // Out of reach means more than 999 years after the game's present time.
    EXPECT_GT(GameRoot::UserData().GoogelAwardTime, TimeSystem::GetCurTime().AddYears(999));
    Play("tap PopupGoogleNotice/closeBtn\ngone PopupGoogleNotice");
    // Taken after the vote page, so that any page opened from the consent popup would raise the
    // count.
    const std::size_t opened = Opened().size();

    // Either of the consent page's buttons only closes it.
    for (const char* button : {"agreeBtn", "gotItBtn"}) {
        Open<PageAttAgreement>("PageAttAgreement", "att_agreement");
        Play(fmt::format("tap {}\ngone PageAttAgreement", button));
    }
    EXPECT_EQ(Opened().size(), opened);
}

TEST_F(NoticesTest, TheHelpPagesFollowTheLanguageAndChineseReadsEnglish) {
    Boot();
    using enum Config::Language;
    const std::pair<Config::Language, const char*> cases[] = {{en, "en"}, {ko, "ko"}, {ja, "ja"},
                                                              {es, "es"}, {cn, "en"}, {tw, "en"}};
    for (const auto& [language, page] : cases) {
        EXPECT_EQ(PopupFAQ::PageFor(language), std::string("https://help.example/") + page) << EnumName(language);
    }
    // The table above only asks which page belongs to a language. These taps check that the
    // popup's own button leads there, with tw as the language.
    GameRoot::UserData().Language = tw;
    GameRoot::UISystem().OpenUI<PopupOption>();
    Play("until PopupOption\ntap btn_FAQ\nuntil PopupFAQ\nwait 1\n" + Shot("faq") + "\ntap btn_Page\nwait 0.5");
    EXPECT_EQ(Opened().back(), "https://help.example/en");
}

/// How each language writes "the X button", so that the help's "X" is the button's and not any other word.
std::string ButtonCalled(Config::Language language, const std::string& word) {
    // There is no default case, so a compiler that checks enumerators can point out a language
    // added without its phrase. Spanish puts its noun first: "X" gives "botón X", where English
    // gives "X button".
    switch (language) {
        case Config::Language::en: return word + " button";
        case Config::Language::ko: return word + " 버튼";
        case Config::Language::ja: return word + "ボタン";
        case Config::Language::es: return "botón " + word;
        case Config::Language::cn: return word + "按钮";
        case Config::Language::tw: return word + "按鈕";
    }
    return word;
}

/// The help names each button and page it sends the player to by the word written on it, in every language: a
/// renamed button leaves the help pointing at one the player cannot find.
TEST_F(NoticesTest, TheHelpNamesItsButtonsByTheWordsOnThem) {
    Boot();
    struct Answer {
        const char* key;
        /// Called "the ... button" in the answer.
        std::vector<const char*> buttons;
        /// Named as they stand.
        std::vector<const char*> names = {};
    };
    // The labels are given by their keys and looked up anew for each language, so renaming a
    // button in the text table is enough to make its answer fail.
    const Answer answers[] = {
        {"str_faq_a1", {"str_hud_upgrades"}},
        {"str_faq_a3", {"str_hud_renovate"}},
        {"str_faq_a4",
         {},
         {"str_popup_option_title", "str_popup_option_button_data", "str_popup_option_button_save",
          "str_popup_option_button_load"}},
        {"str_faq_a5", {}, {"str_popup_option_title", "str_popup_option_lowspec"}},
    };
    // Goes through the values of the enum itself, so a language added there is checked without a
    // change here.
    for (const Config::Language language : EnumValues<Config::Language>()) {
        for (const Answer& answer : answers) {
            const std::string said = LocalizeExtention::GetString(answer.key, language);
            const auto expectSays = [&](const std::string& words) {
                // The message names the answer, the language and the missing words, because one
                // run goes through many combinations.
                EXPECT_NE(said.find(words), std::string::npos)
                    << answer.key << " in " << EnumName(language) << " does not say \"" << words << "\"";
            };
            for (const char* button : answer.buttons) {
                expectSays(ButtonCalled(language, LocalizeExtention::GetString(button, language)));
            }
            for (const char* name : answer.names) expectSays(LocalizeExtention::GetString(name, language));
        }
    }
}

}  // namespace
