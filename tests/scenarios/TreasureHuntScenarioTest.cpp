#include <algorithm>
#include <sstream>

#include "core/Reactive.h"
#include "drive/Autoplay.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/minigames/treasure/ui/PageMiniGame.h"
#include "game/minigames/treasure/ui/PopupMiniGameShop.h"
#include "game/minigames/treasure/ui/TreasureBoard.h"
#include "game/minigames/ui/MiniGamePopups.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameTest.h"

namespace {

using InitType = MiniGameSystem::InitType;
using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;

/// A player whose one-time event runs the plain treasure hunt. Until the one-time events bind it, the test binds it
/// to a flag of its own and opens the page as the event's button does.
class TreasureHuntScenarioTest : public GameTest {
protected:
    TreasureHuntScenarioTest() {
        options.now = DateTime{2026, 4, 1, 10, 30};
        options.app.settings = {"ads.seconds=2"};
        Boot();
    }

    /// Past both tutorials of the hunt, with shovels in hand, on the open page.
    TreasureHuntGame& Opened(int shovels) {
        UserDataSystem& user = GameRoot::UserData();
        for (const char* key : {"25", "26"}) user.Tutorial.push_back(key);
        TreasureHuntGame& game = Hunt();
        // A new record fills its stock on its first tick: this one has ticked.
        Record().refreshTime = TimeSystem::GetCurTime();
        user.GetItemData(301)->ResetItemCount(shovels);
        game.Play();
        Play("until PageMiniGame\nwait 1");
        return game;
    }
    /// The cell that holds the board's ornament, or -1.
    static int OrnamentCell() {
        const auto& map = Record().map;
        const auto found = std::ranges::find_if(map, [](int value) { return value >= 1 && value <= 99; });
        return found == map.end() ? -1 : static_cast<int>(found - map.begin());
    }

    TreasureHuntGame& Hunt() {
        GameRoot::MiniGameSystem().CreateMiniGame(InitType::OneTimeEvent, 1);
        auto* game = GameRoot::MiniGameSystem().GetMiniGame<TreasureHuntGame>(InitType::OneTimeEvent);
        game->Bind(1, opened);
        return *game;
    }
    static MiniGameData& Record() { return *GameRoot::UserData().MiniGameDatas.front(); }
    /// The ornaments that the page's stage shows as found.
    static int FoundOnStage() {
        const SceneObject& page = GameRoot::UISystem().GetUI<PageMiniGame>()->Object();
        int found = 0;
        for (const auto* slot : page.GetAllInChildren<MiniGameStageOrnament>()) {
            found += slot->Object().FindDescendant("Found")->IsActive() ? 1 : 0;
        }
        return found;
    }
    static int Shovels() { return GameRoot::UserData().GetItemData(301)->ItemCount(); }
    /// The board cell of a value, or -1.
    static int CellOf(int value) {
        const auto& map = Record().map;
        const auto found = std::ranges::find(map, value);
        return found == map.end() ? -1 : static_cast<int>(found - map.begin());
    }
    std::string TapCell(int cell) {
        PageMiniGame* page = GameRoot::UISystem().GetUI<PageMiniGame>();
        const Button* button = page ? page->GetTreasure(cell) : nullptr;
        EXPECT_NE(button, nullptr) << cell;
        if (!button) return {};
        const Rect frame = Canvas::ScreenRect(button->Object());
        driver->Tap(Driver::ShotPoint((frame.min + frame.max) * 0.5f));
        return Play("wait 0.5");
    }

    Reactive<bool> opened{true};
};

TEST_F(TreasureHuntScenarioTest, TheFirstVisitLeadsToARewardCellAndADigPaysAndStaysOpen) {
    TreasureHuntGame& game = Hunt();
    ASSERT_TRUE(game.isPlayable.Value());
    const int shovels = Shovels();
    game.Play();
    Play("until PageMiniGame\nwait 1\n" + Shot("page_tutorial"));
    // The tutorial talks, then holds the board open only over the reward cell 102.
    const int cell = CellOf(102);
    ASSERT_GE(cell, 0);
    Play("tap 360 640\nwait 1\ntap 360 640\nwait 1\ntap 360 640\nwait 1\ntap 360 640\nwait 1\n" +
         Shot("page_tutorial_cell"));
    TapCell(cell);
    Play("wait 1\n" + Shot("page_dug"));
    EXPECT_EQ(Shovels(), shovels - 1);
    EXPECT_EQ(Record().map[static_cast<size_t>(cell)], -102);
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Minigame_Treasure));
    // The dug cell stays open after a restart, on the page too.
    Restart();
    EXPECT_EQ(Record().map[static_cast<size_t>(cell)], -102);
    EXPECT_EQ(Shovels(), shovels - 1);
    Hunt().Play();
    Play("until PageMiniGame\nwait 1\n" + Shot("page_after_restart"));
    const int before = Shovels();
    TapCell(cell);
    EXPECT_EQ(Shovels(), before) << "an open cell is not dug again";
}

TEST_F(TreasureHuntScenarioTest, ThePlainPlayerFollowsTheFirstVisitsTutorialToItsCell) {
    Hunt().Play();
    Play("until PageMiniGame\nwait 1");
    std::ostringstream log;
    Autoplay player(*driver, log);
    player.stuckShot = TestShotFolder() / "stuck.png";
    const int cell = CellOf(102);
    ASSERT_GE(cell, 0);
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    const auto dug = [cell] { return Record().map[static_cast<size_t>(cell)] < 0; };
    const double start = driver->SecondsPlayed();
    while (!(dug() && !tutorials.IsActive(TutorialSystem::Tuto_Minigame_Treasure, true)) &&
           driver->SecondsPlayed() - start < 120) {
        player.Step();
    }
    Play(Shot("taught"));
    EXPECT_TRUE(dug()) << log.str();
    EXPECT_FALSE(tutorials.IsActive(TutorialSystem::Tuto_Minigame_Treasure, true));
    EXPECT_TRUE(tutorials.IsClearTuto(TutorialSystem::Tuto_Minigame_Treasure));
}

TEST_F(TreasureHuntScenarioTest, WithoutShovelsTheShopOpensAndTheDaysThreeAdsPayThenItWaitsForNine) {
    Opened(0);
    TapCell(0);
    Play("until PopupMiniGameShop\nwait 1\n" + Shot("shop"));
    EXPECT_EQ(Shovels(), 0);
    EXPECT_GE(Record().map[0], 0);
    // The ad row pays 3, 5 and 8 shovels; each ad starts a cool-down, which the test lets pass.
    for (const int total : {3, 8, 16}) {
        Play("tap adBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone AdStandIn 10\nwait 2");
        EXPECT_EQ(Shovels(), total);
        Record().adCoolTime = TimeSystem::GetCurTime();
        Play("wait 2");
    }
    EXPECT_EQ(Record().adCount, 3);
    const std::string screen = Play("wait 1\n" + Shot("shop_used_up") + "\nscreen");
    EXPECT_NE(screen.find("\"0/3\""), std::string::npos) << screen;
    // Used up, the row still shows what its ad pays, the day's first amount, not nothing.
    const SceneObject* amount = GameRoot::UISystem().GetUI<PopupMiniGameShop>()->Object().FindDescendant("adCountText");
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->Get<Label>()->Text(), "3");
    // Gems buy five.
    GameRoot::UserData().Cash = 30;
    Play("tap cashBtn\nwait 2");
    EXPECT_EQ(Shovels(), 21);
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 0);
    // Until nine the next morning the ads stay used up; then the day's three come back.
    driver->Away(22 * 3600);
    Play("wait 2");
    EXPECT_EQ(Record().adCount, 3) << "08:30";
    driver->Away(3600);
    Play("wait 2");
    Play(
        "tap PopupMiniGameShop/closeBtn\ngone PopupMiniGameShop\nwait 1\ntap PageMiniGame/ShopBtn\n"
        "until PopupMiniGameShop\nwait 1\n" +
        Shot("shop_next_morning"));
    EXPECT_EQ(Record().adCount, 0);
    const int held = Shovels();
    Play("tap adBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone AdStandIn 10\nwait 2");
    EXPECT_EQ(Shovels(), held + 3);
}

TEST_F(TreasureHuntScenarioTest, TheShopsAdPaysItsShovelsOnceEvenWhenTheGameReloadedWhileItPlayed) {
    Opened(0);
    TapCell(0);
    Play("until PopupMiniGameShop\nwait 1\ntap adBtn\nuntil AdStandIn");
    // A reload takes every screen with it, the shop and the page too.
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn 10\nuntil HUDTotal 20\nwait 2");
    EXPECT_EQ(Shovels(), 3) << "the first ad of the day, paid once";
    EXPECT_EQ(Record().adCount, 1);
    EXPECT_GT(Record().adCoolTime, TimeSystem::GetCurTime()) << "its cool-down started";
}

TEST_F(TreasureHuntScenarioTest, ABoughtPackageIsGrantedAndCountedOnceEvenWhenTheGameReloadedWhileTheStoreAsked) {
    Opened(0);
    TapCell(0);
    // The second package, forty shovels, is sold a limited number of times.
    Play("until PopupMiniGameShop\nwait 1\ntap list_Pack#2/Buy\nuntil StoreConfirm\nwait 0.5");
    ProjectUtility::ReLoadGame(false);
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 2");
    EXPECT_EQ(Shovels(), 40) << "its shovels, once";
    EXPECT_EQ(Record().GetPackageBuyCount(2), 1) << "counted against its limit in the save";
}

TEST_F(TreasureHuntScenarioTest, TheOrnamentClearsTheBoardAndTheFourthPaysItsCycle) {
    Opened(10);
    // The ornament's dig opens and pays the rest: here the shovels (105) and gems (104) on the board, and, with no
    // event whose item they could hold, the limited cells' 3 gems (103, 107).
    const auto held = [](int value) { return static_cast<int>(std::ranges::count(Record().map, value)); };
    const auto limited = [&held] { return (held(103) + held(107)) * 3; };
    int gems = GameRoot::UserData().Cash.Value() + held(104) * 5 + limited();
    const int shovels = Shovels() - 1 + held(105);
    const int ornament = OrnamentCell();
    ASSERT_GE(ornament, 0);
    TapCell(ornament);
    Play("until PopupMiniGameClear 10\nwait 1\n" + Shot("clear_within_cycle"));
    EXPECT_EQ(Record().clearCount.Value(), 1);
    EXPECT_EQ(Shovels(), shovels);
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems);
    // The board that follows is new and whole, and takes taps.
    EXPECT_TRUE(std::ranges::all_of(Record().map, [](int value) { return value >= 0; }));
    Play("tap hideBtn\ngone PopupMiniGameClear\nwait 1\n" + Shot("next_board"));
    EXPECT_EQ(FoundOnStage(), 1);
    TapCell(CellOf(0));
    EXPECT_EQ(Shovels(), shovels - 1);

    // The fourth ornament completes the set: its reward, 50 gems, and the clear popup shows it.
    Record().clearCount = 3;
    Record().ResetMap();
    gems = GameRoot::UserData().Cash.Value() + held(104) * 5 + limited() + 50;
    GameRoot::UISystem().CloseUI<PageMiniGame>();
    Play("gone PageMiniGame\nwait 1");
    GameRoot::MiniGameSystem().GetMiniGame(InitType::OneTimeEvent)->Play();
    Play("until PageMiniGame\nwait 1");
    EXPECT_FALSE(driver->IsShown("PageMiniGame/Check")) << "no cycle done yet";
    TapCell(OrnamentCell());
    Play("until PopupMiniGameClear 10\nwait 2\n" + Shot("clear_cycle"));
    EXPECT_EQ(Record().clearCount.Value(), 4);
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems);
    EXPECT_TRUE(Treasure::openLock) << "the board waits for the clear";
    Play("tap hideBtn\ngone PopupMiniGameClear\nwait 2\n" + Shot("after_cycle"));
    // The track ticks the cycle, and the new board takes taps again.
    EXPECT_TRUE(driver->IsShown("PageMiniGame/Check"));
    EXPECT_FALSE(Treasure::openLock);
    EXPECT_EQ(FoundOnStage(), 0) << "the set celebrated, the stage waits for the next one";
    const int before = Shovels();
    TapCell(CellOf(0));
    EXPECT_EQ(Shovels(), before - 1);
}

TEST_F(TreasureHuntScenarioTest, TheLastSetBringsItsGuestThenTheBoardsRepeatWithTheirOwnReward) {
    namespace L = Morvasta::LocalizeExtention;
    Opened(10);
    // Four ornaments a set, three sets: the third set's reward is the event's guest.
    const auto onBoard = [this](int clears) {
        Record().clearCount = clears;
        Record().ResetMap();
        GameRoot::UISystem().CloseUI<PageMiniGame>();
        Play("gone PageMiniGame\nwait 1");
        GameRoot::UserData().GetItemData(301)->ResetItemCount(10);
        GameRoot::MiniGameSystem().GetMiniGame(InitType::OneTimeEvent)->Play();
        Play("until PageMiniGame\nwait 1");
    };
    onBoard(11);
    TapCell(OrnamentCell());
    Play("until PopupMiniGameClear 10\nwait 2\n" + Shot("last_set"));
    EXPECT_EQ(Record().clearCount.Value(), 12);
    Play("tap hideBtn\ngone PopupMiniGameClear\nuntil PopupGetUniqueCustomerMsg 5\nwait 1\n" + Shot("last_set_guest"));
    EXPECT_TRUE(GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(9992001));
    Play("back\ngone PopupGetUniqueCustomerMsg\nwait 2");
    // From here the boards are the repeat ones: the ornament, money, shovels and gems of their own rows.
    EXPECT_GE(CellOf(112), 0);
    EXPECT_LT(CellOf(102), 0);

    // A repeat board cleared within its set: the repeat view, with Thistle, and nothing paid.
    TapCell(OrnamentCell());
    Play("until PopupMiniGameClear 10\nwait 2\n" + Shot("repeat_clear"));
    EXPECT_TRUE(driver->IsShown("PopupMiniGameClear/loopObj"));
    EXPECT_FALSE(driver->IsShown("PopupMiniGameClear/normalObj"));
    EXPECT_FALSE(driver->IsShown("PopupMiniGameClear/rewardObj"));
    Play("tap hideBtn\ngone PopupMiniGameClear\nwait 1");
    EXPECT_FALSE(Treasure::openLock);

    // A repeat set completed pays the repeat reward, 30 gems, under the repeat title.
    onBoard(15);
    const int gems = GameRoot::UserData().Cash.Value();
    TapCell(OrnamentCell());
    Play("until PopupMiniGameClear 10\nwait 2\n" + Shot("repeat_set"));
    EXPECT_EQ(Record().clearCount.Value(), 16);
    EXPECT_NE(Play("screen").find(L::GetString("str_minigame_repeat_clear_popup")), std::string::npos);
    EXPECT_GE(GameRoot::UserData().Cash.Value(), gems + 30);
    Play("tap hideBtn\ngone PopupMiniGameClear\nwait 3");
    if (driver->IsShown("AdStandIn")) Play("wait 3\ntap collectBtn\ngone AdStandIn 10\nwait 1");
    Play("wait 1\n" + Shot("repeat_set_after"));
    EXPECT_FALSE(Treasure::openLock) << "the stage's cheer ends with the board free";
}

TEST_F(TreasureHuntScenarioTest, AClearCutOffByAQuitCountsOnceOnTheNextVisit) {
    Opened(10);
    TapCell(OrnamentCell());
    // Gone before the ornament lands.
    Restart();
    Play("gone LoadingBasic 10\nwait 1");
    EXPECT_EQ(Record().clearCount.Value(), 0);
    const int shovels = Shovels();
    Hunt().Play();
    Play("until PopupMiniGameClear 10\nwait 1\n" + Shot("clear_on_return"));
    EXPECT_EQ(Record().clearCount.Value(), 1);
    EXPECT_EQ(OrnamentCell() >= 0, true);
    // The board under the popup is drawn whole: its name and its shovels.
    const SceneObject& page = GameRoot::UISystem().GetUI<PageMiniGame>()->Object();
    EXPECT_FALSE(page.FindDescendant("Name")->Get<Label>()->Text().empty());
    const std::string count = page.FindDescendant("ActionCount")->Get<Label>()->Text();
    EXPECT_NE(count.find(">" + std::to_string(shovels) + "<"), std::string::npos) << count;
    Play("tap hideBtn\ngone PopupMiniGameClear\nwait 1");
    EXPECT_EQ(FoundOnStage(), 1) << "the ornament found before the quit";
}

/// Where the banner ad stands: "none", "top" or "bottom" of the screen.
std::string Banner() {
    const Rect banner = GameRoot::PluginSystem().ADProp.GetBannerLayout();
    if (banner.IsEmpty()) return "none";
    return banner.Center().y < Screen::Size().y / 2 ? "bottom" : "top";
}

TEST_F(TreasureHuntScenarioTest, TheBannerStaysUnderThePageWhileItIsOnTopAndLeavesWithIt) {
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Minigame_Treasure);
    Hunt().Play();
    Play("until PageMiniGame\nwait 1\n" + Shot("banner"));
    EXPECT_EQ(Banner(), "bottom");
    // The page makes room for it: the board's buttons and its track of set rewards stay clear of it.
    ExpectClearOfTheBanner({"InfoBtn", "ShopBtn", "Track"});
    Play("tap InfoBtn\nuntil PopupMiniGameInfo\nwait 1\n" + Shot("info"));
    EXPECT_EQ(Banner(), "none");
    Play("tap PopupMiniGameInfo/closeBtn\ngone PopupMiniGameInfo\nwait 1");
    EXPECT_EQ(Banner(), "bottom");
    Play("tap PageMiniGame/closeBtn\ngone PageMiniGame\nwait 1");
    EXPECT_EQ(Banner(), "none");
}

TEST_F(TreasureHuntScenarioTest, TheFullStocksDotGoesOutForTheDayAsThePageOpensTheFirstTimeAsLaterOnes) {
    using Category = GameNotificationSystem::NotificationCategory;
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Minigame_Treasure);
    TreasureHuntGame& game = Hunt();
    const auto lit = [] { return GameRoot::GameNotification().IsOn(Category::MiniGamePlayable); };
    const auto dismissed = [] {
        return GameRoot::UserData().dailyRefreshReddot.contains(static_cast<int>(Category::MiniGamePlayable));
    };
    ASSERT_EQ(Shovels(), game.minigame_treasurehunt_max_value);
    ASSERT_TRUE(lit()) << "a full stock waits to be dug";
    game.Play();
    Play("until PageMiniGame\nwait 1");
    EXPECT_FALSE(lit()) << "the first opening, which loads the board";
    EXPECT_TRUE(dismissed());
    // Dug and full again the same day, it stays out, on the page kept as on a later opening.
    Record().refreshTime = TimeSystem::GetCurTime();
    TapCell(CellOf(0));
    Play("tap PageMiniGame/closeBtn\ngone PageMiniGame\nwait 1");
    GameRoot::UserData().GetItemData(301)->ResetItemCount(game.minigame_treasurehunt_max_value);
    EXPECT_FALSE(lit());
    game.Play();
    Play("until PageMiniGame\nwait 1");
    EXPECT_FALSE(lit());
}

TEST_F(TreasureHuntScenarioTest, TheEventsEndWhileThePageIsUpSaysSoAndItsOkCloses) {
    TreasureHuntGame& game = Opened(10);
    opened = false;
    EXPECT_FALSE(game.isPlayable.Value());
    Play("until PopupMiniGameEnd\nwait 1\n" + Shot("ended"));
    const std::string text = Morvasta::LocalizeExtention::GetFormat(
        "str_desc_minigame_end", Morvasta::LocalizeExtention::GetString("str_minigame_title_1"));
    EXPECT_NE(Play("screen").find(text), std::string::npos) << text;
    Play("tap PopupMiniGameEnd/okBtn\ngone PopupMiniGameEnd\ngone PageMiniGame\nwait 1");
    EXPECT_TRUE(driver->IsShown("HUDTotal"));
}

TEST_F(TreasureHuntScenarioTest, ACellsBurstTellsMoneyInItsNotationOtherRewardsByCountAndACostumeByItsIconAlone) {
    struct Case {
        int type, idx;
        long long count;
        std::string shown;  // "" for no count at all
    };
    const Case cases[] = {
        {1, 1, 1500000, "+" + Morvasta::MvUtility::CalculateMoneyToString(BigInt(1500000))},
        {2, 22, 3, "+3"},
        {1, 2, 2500, "+2500"},
        {3, 101, 1, ""},
    };
    for (const Case& c : cases) {
        ProjectUtility::RewardGetEffectMiniGame({0, 0}, c.type, c.idx, -1, BigInt(c.count));
        const auto bursts = GameRoot::UISystem().UIRootT->GetAllInChildren<GetEffectMiniGame>();
        ASSERT_FALSE(bursts.empty());
        const SceneObject* count = bursts.back()->Object().FindDescendant("Count");
        EXPECT_EQ(count->IsActive() ? count->Get<Label>()->Text() : "", c.shown) << c.type << " " << c.idx;
        // The burst goes by itself once its animation has played.
        Play("wait 2");
        EXPECT_TRUE(GameRoot::UISystem().UIRootT->GetAllInChildren<GetEffectMiniGame>().empty());
    }
}

class TreasureBannerTest : public TreasureHuntScenarioTest, public testing::WithParamInterface<bool> {};

// Neither an owner of no-ads nor a screen wider than the reference for its height sees the page's banner.
TEST_P(TreasureBannerTest, AnOwnerOfNoAdsOrAScreenTooShortNeverSeesTheBannerOnThePage) {
    const bool noAds = GetParam();
    if (!noAds) {
        driver.reset();
        options.height = 960;
        Boot();
    }
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Minigame_Treasure);
    GameRoot::ShopSystem().NoAds = noAds;
    Hunt().Play();
    Play("until PageMiniGame\nwait 2");
    EXPECT_EQ(Banner(), "none");
}

INSTANTIATE_TEST_SUITE_P(NoAdsOrShortScreen, TreasureBannerTest, testing::Bool());

}  // namespace
