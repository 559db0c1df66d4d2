#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "core/EnumNames.h"
#include "core/Files.h"
#include "core/Format.h"
#include "core/Json.h"
#include "core/Random.h"
#include "core/Text.h"
#include "drive/Autoplay.h"
#include "drive/Names.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIProbe.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/ui/PageAnniversaryAttendance.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/merge/ui/MergePopups.h"
#include "game/minigames/merge/ui/PageMiniGame_Merge.h"
#include "game/progression/ui/PageAbility.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/EventRecords.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ItemArticle.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

constexpr int kMerge = 4;
constexpr int kHeart = 22;
constexpr int kEnergy = 23;
/// The collection of the goods: two guests and a skin, and the pet that all three give.
constexpr int kPumpkin = 7991004;
constexpr int kWisp = 7991005;
constexpr int kPineSkin = 38;
constexpr int kCollectionPet = 8;

/// A content pack whose festival 2, with the merge board, runs through the driver's first weeks and is open from the
/// first stage.
class MergeGameScenarioTest : public GameTest {
protected:
    MergeGameScenarioTest() {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        // The festival here is this row alone, not the calendar's.
        std::filesystem::remove(content.Path() / "calendar/SpecialEvent_Info.csv");
        const std::filesystem::path events = content.Path() / "tables/SpecialEvent_Info.csv";
        EXPECT_TRUE(Files::Write(
            events, Files::Read(events).value() + "1,2,festival,2026-03-01 00:00:00,2026-03-30 00:00:00,-1,4,0,0,3\n"));
        const std::filesystem::path opens = content.Path() / "tables/ContentsOpen.csv";
        EXPECT_TRUE(Files::Write(opens, Text::Replace(Files::Read(opens).value(), "34,16,6,", "34,1,-1,")));
        options.app.contentDir = content.Path();
    }

    /// The festival's first sight made the board's game and its record, and the stage's queue invites the player.
    void Enter() {
        MergeGame* game = MergeGame::Current();
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->isPlayable.Value());
        EXPECT_EQ(game->Record()->idx, kMerge);
        Play("until PopupMiniGameMerge_Notice\nwait 1\n" + Shot("notice"));
        // The festival's two guests and its two skins: the attendance pass's and the goods shop's.
        const std::vector<std::pair<int, int>> slots{{4, 7991004}, {4, kWisp}, {5, 37}, {5, kPineSkin}};
        std::vector<std::pair<int, int>> shown;
        for (const Ref<ItemArticle>& slot : GameRoot::UISystem().GetUI<PopupMiniGameMerge_Notice>()->Slots()) {
            shown.emplace_back(slot->Type, slot->Idx);
        }
        EXPECT_EQ(shown, slots);
        // A player who has seen the board's collection finds the festival's pass over the board while a day is due.
        const bool passFirst =
            GameRoot::TutorialSystem().IsClearTuto("33") &&
            GameRoot::UserData().GetRecordValue(Config::RecordKeys::MergeGameShown) >= 1 &&
            GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::Anniversary_Att);
        Play("tap PopupMiniGameMerge_Notice/btn\nuntil PageMiniGame_Merge\nwait 1");
        if (passFirst) ClosePass();
    }

    /// Enters past the board's tutorial and its first reward, with ads that last two seconds.
    void EnterWithShortAds() {
        options.app.settings = {"ads.seconds=2"};
        Boot();
        GameRoot::TutorialSystem().TutoClear("33");
        Enter();
        Play(
            "until PopupMiniGameMerge_CompleteReward\nwait 1\ntap PopupMiniGameMerge_CompleteReward/closeBtn\n"
            "gone PopupMiniGameMerge_CompleteReward");
    }

    /// Opens the board again. The festival's first day is still to be claimed, so the pass opens over it: closed.
    void Reopen() {
        MergeGame::Current()->Play(false);
        ClosePass();
    }
    /// Closes the board, puts a bubble of a level-2 bakery dish with `seconds` left on `cell`, and opens it again.
    void ReopenWithBubble(int cell, int seconds) {
        Play("tap PageMiniGame_Merge/closeBtn\ngone PageMiniGame_Merge\nwait 1");
        Record().map[static_cast<std::size_t>(cell)] =
            2 * 10000 + static_cast<int>(Merge::ItemState::Bubble) * 1000 + 102;
        Record().SetBubbleTime(cell, seconds);
        Reopen();
        Play("until PageMiniGame_Merge\nwait 1");
    }
    void ClosePass() {
        Play("until PageAnniversaryAttendance\ntap PageAnniversaryAttendance/closeBtn\ngone PageAnniversaryAttendance");
    }

    static PageMiniGame_Merge& Page() { return *GameRoot::UISystem().GetUI<PageMiniGame_Merge>(); }
    static Vec2 CellPoint(int index) { return Driver::ShotPoint(Page().Cell(index)->Object().Position()); }
    void DragCell(int from, int to) { driver->Drag(CellPoint(from), CellPoint(to)); }
    static MiniGameData& Record() { return *GameRoot::UserData().MiniGameDatas.back(); }
    static int Count(int item) { return GameRoot::UserData().GetItemData(item)->ItemCount(); }

    TempFolder content;
};

TEST_F(MergeGameScenarioTest, TheFirstVisitTeachesTheDragThenThePotAndTheOrdersPay) {
    Boot();
    Enter();
    EXPECT_EQ(Count(kEnergy), Morvasta::Define::Value("minigame_merge_energy_max"));
    EXPECT_EQ(Record().progressOrder, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive("33", true));
    // The talk types out on one tap and ends on the next; then a paw drags cell 11 onto cell 12.
    Play("wait 1\n" + Shot("tutorial_talk") + "\ntap 360 900\nwait 0.3\ntap 360 900\nwait 1.5\n" +
         Shot("tutorial_drag"));

    // Only cell 11 can be lifted: a drag from elsewhere does nothing.
    const std::vector<int> before = Record().map;
    DragCell(10, 11);
    EXPECT_EQ(Page().Board().Codes(), before);
    DragCell(11, 12);
    EXPECT_EQ(Page().Board().At(12).level, 2);
    EXPECT_FALSE(Page().Board().At(11).IsFull());
    EXPECT_EQ(Page().Board().At(13).state, Merge::ItemState::Lock);  // the box beside the merge opened
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::CheckFirstMerge), 1);
    Play("wait 0.5\n" + Shot("merged") + "\ntap 360 900\nwait 0.3\ntap 360 900\nwait 1\n" + Shot("pot_hole"));

    // The pot, tapped in the tutorial's hole: one energy, one dish, on the first free cell.
    const int energy = Count(kEnergy);
    const Vec2 pot = Driver::ShotPoint(GameRoot::UISystem().GetUI<PageMiniGame_Merge>()->PotPosition());
    Play("tap " + std::to_string(static_cast<int>(pot.x)) + " " + std::to_string(static_cast<int>(pot.y)) +
         "\nwait 1\n" + Shot("pot"));
    EXPECT_EQ(Count(kEnergy), energy - 1);
    const auto first = 6;  // the board's first empty cell
    EXPECT_TRUE(Page().Board().At(first).IsFull());
    EXPECT_EQ(Page().Board().At(first).level, 1);
    EXPECT_EQ(Record().map, Page().Board().Codes());
    Play("tap 360 900\nwait 0.3\ntap 360 900\nwait 1\n" + Shot("orders_talk"));
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive("33", true));
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto("33"));
}

// The invitation names the festival's guests and skins whole, at their size, each clear of the others and of Play, in
// the languages with the longest names and in Japanese.
TEST_F(MergeGameScenarioTest, TheNoticeNamesItsGoodsWholeAndClearOfEachOtherAndOfPlay) {
    Boot();
    Play("until PopupMiniGameMerge_Notice\nwait 1");
    for (const Config::Language language : {Config::Language::en, Config::Language::es, Config::Language::ja}) {
        SCOPED_TRACE(EnumName(language));
        Play("tap PopupMiniGameMerge_Notice/closeBtn\ngone PopupMiniGameMerge_Notice");
        GameRoot::UserData().Language = language;
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
        GameRoot::UISystem().OpenUI<PopupMiniGameMerge_Notice>();
        Play("until PopupMiniGameMerge_Notice\nwait 1\n" + Shot(fmt::format("notice_{}", EnumName(language))));
        const auto* notice = GameRoot::UISystem().GetUI<PopupMiniGameMerge_Notice>();
        std::vector<std::pair<const Label*, Rect>> names;
        for (const Ref<ItemArticle>& slot : notice->Slots()) {
            for (const Label* label : slot->Object().GetAllInChildren<Label>()) {
                if (label->Object().IsActiveInHierarchy() && label->Object().Name().ends_with("Name"))
                    names.emplace_back(label, Canvas::ScreenRect(label->Object()));
            }
        }
        ASSERT_EQ(names.size(), 4U) << "two guests and two skins";
        const Rect play = Canvas::ScreenRect(*Names::Find("PopupMiniGameMerge_Notice/btn").front());
        const auto apart = [](const Rect& a, const Rect& b) {
            return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
        };
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Label& name = *names[i].first;
            const TextBlock& block = name.Block();
            const auto fitted = TextLayout::Fit(block.Text(), block.Style(), name.Object().Size());
            EXPECT_GE(fitted->scale * TextLayout::kShapingSize + 0.5f, std::min(name.FontSize(), Label::kLeastFontSize))
                << "\"" << name.Text() << "\" shrinks below the least size";
            EXPECT_TRUE(apart(names[i].second, play)) << "\"" << name.Text() << "\" runs into Play";
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_TRUE(apart(names[i].second, names[j].second))
                    << "\"" << name.Text() << "\" and \"" << names[j].first->Text() << "\" overlap";
            }
        }
        for (const UIProbe::VisibleText& text : UIProbe::Texts()) {
            if (!text.object->IsWithin(notice->Object())) continue;
            EXPECT_FALSE(text.overflows) << "\"" << text.text << "\" is cut";
        }
    }
}

TEST_F(MergeGameScenarioTest, AFestivalThatBeginsDuringPlayBringsItsButtonBoardAndTutorial) {
    options.now = DateTime{2026, 2, 28, 23, 58};
    Boot();
    EXPECT_FALSE(MergeGame::Current() && MergeGame::Current()->isPlayable.Value());
    EXPECT_FALSE(driver->IsShown("btn_1stMiniGame"));
    // Midnight passes while the restaurant plays.
    Play("wait 150");
    ASSERT_TRUE(MergeGame::Current());
    EXPECT_TRUE(MergeGame::Current()->isPlayable.Value());
    Play("until btn_1stMiniGame 10\nwait 1\n" + Shot("festival_button") + "\ntap btn_1stMiniGame");
    if (driver->StepUntil([this] { return driver->IsShown("PopupMiniGameMerge_Notice"); }, 2)) {
        Play("tap PopupMiniGameMerge_Notice/btn");
    }
    Play("until PageMiniGame_Merge\nwait 1\n" + Shot("board"));
    EXPECT_TRUE(GameRoot::TutorialSystem().IsActive("33", true));
}

TEST_F(MergeGameScenarioTest, ThePlainPlayerEntersByTheNoticeAndFollowsTheTutorialsDrag) {
    Boot();
    std::ostringstream log;
    Autoplay player(*driver, log);
    player.stuckShot = TestShotFolder() / "stuck.png";
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    const double start = driver->SecondsPlayed();
    // The tutorial counts as seen from its start: it is over when it is no longer running.
    const auto merged = [] { return GameRoot::UserData().GetRecordValue(Config::RecordKeys::CheckFirstMerge) == 1; };
    while (!(merged() && !tutorials.IsActive("33", true)) && driver->SecondsPlayed() - start < 300) player.Step();
    Play(Shot("taught"));
    // The tutorial's drag was made, and the tutorial ran to its end.
    EXPECT_TRUE(merged()) << log.str();
    EXPECT_FALSE(tutorials.IsActive("33", true));
    EXPECT_TRUE(tutorials.IsClearTuto("33"));
}

TEST_F(MergeGameScenarioTest, ABubblePopsIntoHeartsOnceOrIsKeptForGemsAndWaitsWhileTheBoardIsClosed) {
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    Enter();
    Play(
        "until PopupMiniGameMerge_CompleteReward\nwait 1\ntap PopupMiniGameMerge_CompleteReward/closeBtn\n"
        "gone PopupMiniGameMerge_CompleteReward\ntap PageMiniGame_Merge/closeBtn\ngone PageMiniGame_Merge\nwait 1");
    // Two bubbles on free cells of the first row of dishes: a level-2 dish that pops in 4 s, and one that waits 100 s.
    constexpr int kSoon = 6;
    constexpr int kLate = 7;
    const int bubble = 2 * 10000 + static_cast<int>(Merge::ItemState::Bubble) * 1000 + 102;
    ASSERT_EQ(Record().map[kSoon], Record().map[kLate]) << "two free cells alike";
    Record().map[kSoon] = bubble;
    Record().map[kLate] = bubble;
    Record().SetBubbleTime(kSoon, 4);
    Record().SetBubbleTime(kLate, 100);
    const int hearts = Count(kHeart);
    Reopen();
    Play("until PageMiniGame_Merge\nwait 1\n" + Shot("bubbles"));
    EXPECT_EQ(Page().Board().At(kSoon).state, Merge::ItemState::Bubble);
    Play("wait 5\n" + Shot("popped"));
    const int reward = Morvasta::Define::Value("minigame_merge_bubble_reward");
    EXPECT_EQ(Count(kHeart), hearts + reward);
    EXPECT_FALSE(Page().Board().At(kSoon).IsFull());
    Play("wait 3");
    EXPECT_EQ(Count(kHeart), hearts + reward) << "paid once";

    // Closed, the board's bubble keeps its seconds.
    const int left = Page().Board().At(kLate).bubbleTime;
    Play("tap PageMiniGame_Merge/closeBtn\ngone PageMiniGame_Merge");
    const int saved = Record().GetBubbleTime(kLate);
    EXPECT_GE(saved, left - 1) << "the second of the closing tap at most";
    Play("wait 30");
    EXPECT_EQ(Record().GetBubbleTime(kLate), saved);
    Reopen();
    Play("until PageMiniGame_Merge\nwait 1");
    EXPECT_GE(Page().Board().At(kLate).bubbleTime, saved - 1);
    // Kept for gems: the dish is the player's, and no hearts come.
    GameRoot::UserData().Cash = 100;
    driver->Tap(CellPoint(kLate));
    Play("wait 1\n" + Shot("bubble_offer") + "\ntap gemBtn\nwait 1\n" + Shot("kept"));
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 100 - Morvasta::MinigameMergeFood::GetData(1, 2)->bubble_gem_cost);
    EXPECT_EQ(Page().Board().At(kLate).state, Merge::ItemState::Unlock);
    EXPECT_TRUE(Page().Board().At(kLate).IsFull());
    EXPECT_EQ(Record().map[kLate], Page().Board().At(kLate).Code());
    Play("wait 3");
    EXPECT_EQ(Count(kHeart), hearts + reward);

    // A bubble left showing when the game closes keeps the seconds it had.
    ReopenWithBubble(kSoon, 100);
    Play("wait 9");
    const int shown = Page().Board().At(kSoon).bubbleTime;
    EXPECT_LE(shown, 91);
    Restart();
    EXPECT_GE(Record().GetBubbleTime(kSoon), shown - 1);
    EXPECT_LE(Record().GetBubbleTime(kSoon), shown);
}

TEST_F(MergeGameScenarioTest, ABubblesAdKeepsItsDishOnceEvenWhenTheGameReloadedWhileItPlayed) {
    EnterWithShortAds();
    constexpr int kCell = 7;
    ReopenWithBubble(kCell, 100);
    driver->Tap(CellPoint(kCell));
    Play("wait 1\ntap adsBtn\nuntil AdStandIn");
    // A reload reads the save anew, and the board's record with it.
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    EXPECT_EQ(Record().bubbleAdCount, 1);
    // The dish is kept: the board that opens again holds it, out of its bubble, and no hearts come for it.
    const int hearts = Count(kHeart);
    Reopen();
    Play("until PageMiniGame_Merge\nwait 2");
    EXPECT_EQ(Page().Board().At(kCell).state, Merge::ItemState::Unlock);
    EXPECT_TRUE(Page().Board().At(kCell).IsFull());
    EXPECT_EQ(Count(kHeart), hearts);
}

TEST_F(MergeGameScenarioTest, TheEnergyAdPaysOnceEvenWhenTheGameReloadedWhileItPlayed) {
    EnterWithShortAds();
    Play("tap energyShopBtn\nuntil PopupMiniGameMergeShop\nwait 1");
    const int energy = Count(kEnergy);
    Play("tap energyAdBtn\nuntil AdStandIn");
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    EXPECT_EQ(Count(kEnergy), energy + Morvasta::Define::Value("minigame_merge_energy_add_ad_cnt"));
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::MergeGameEnergyAd), 1) << "the day's one";
}

// With no-ads lite the ad buttons of the energy and of a bubble show the skip tickets that stand in for the ad;
// without, they read "Get". A ticket that keeps a bubble is told apart in the analytics.
TEST_F(MergeGameScenarioTest, TheAdButtonsShowTheSkipTicketsOfNoAdsLite) {
    EnterWithShortAds();
    const auto label = [](const char* button) { return Names::Find(button).front()->GetInChildren<Label>()->Text(); };
    const std::string get = Morvasta::LocalizeExtention::GetString("str_btn_reward_get");
    constexpr int kCell = 7;
    const auto openBubble = [this] {
        ReopenWithBubble(kCell, 100);
        driver->Tap(CellPoint(kCell));
        Play("wait 1");
    };
    Play("tap energyShopBtn\nuntil PopupMiniGameMergeShop\nwait 1");
    EXPECT_EQ(label("PopupMiniGameMergeShop/energyAdBtn"), get);
    Play("tap PopupMiniGameMergeShop/closeBtn\ngone PopupMiniGameMergeShop");
    openBubble();
    EXPECT_EQ(label("ItemMergeGameBubbleInfo/adsBtn"), get);

    GameRoot::ShopSystem().NoAdsLite = true;
    GameRoot::UserData().SetReward(Config::ItemIdx::AdSkip, 3);
    const std::string tickets = Format("3/{0}", Morvasta::Define::Value("noads_lite_skip_count"));
    Play("tap energyShopBtn\nuntil PopupMiniGameMergeShop\nwait 1\n" + Shot("energy_shop_lite"));
    EXPECT_EQ(label("PopupMiniGameMergeShop/energyAdBtn"), tickets);
    Play("tap PopupMiniGameMergeShop/closeBtn\ngone PopupMiniGameMergeShop");
    openBubble();
    Play(Shot("bubble_lite"));
    EXPECT_EQ(label("ItemMergeGameBubbleInfo/adsBtn"), tickets);
    Play("tap ItemMergeGameBubbleInfo/adsBtn\nwait 1");
    EXPECT_EQ(Page().Board().At(kCell).state, Merge::ItemState::Unlock);
    EXPECT_EQ(Count(static_cast<int>(Config::ItemIdx::AdSkip)), 2);
    const auto logs = Journal::Read("analytics");
    const auto kept =
        std::ranges::find_if(logs, [](const Json& line) { return line["event"].AsString() == "m_merge_bubble"; });
    ASSERT_NE(kept, logs.end());
    EXPECT_EQ((*kept)["values"]["is_noads"].AsInt(), 2);
    EXPECT_EQ((*kept)["values"]["bubble_type"].AsString(), "ad");
    EXPECT_TRUE((*kept)["values"].Has("day"));
}

TEST_F(MergeGameScenarioTest, HeartsBoughtInTheStoreComeOnceEvenWhenTheGameReloadedWhileItAsked) {
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
    Enter();
    Play("tap heartShopBtn\nuntil PopupBuyHeart\nwait 1");
    // The first card sells the first pack of hearts.
    const auto first =
        Morvasta::MinigameCurrency::Find([](const Morvasta::MinigameCurrencyData& row) { return row.type == kHeart; });
    ASSERT_TRUE(first);
    const int bought = first->heart_count;
    const int hearts = Count(kHeart);
    Play("tap items/buyBtn\nuntil StoreConfirm\nwait 0.5");
    // A reload takes the board and the shop with it.
    ProjectUtility::ReLoadGame(false);
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 2");
    EXPECT_EQ(Count(kHeart), hearts + bought) << "once";
}

TEST_F(MergeGameScenarioTest, ADraggedDishFollowsTheFingerAndAServedOrderPaysHearts) {
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::CheckFirstMerge, 1);
    Enter();
    // Taught already, the first visit opens the collection it works towards, once.
    Play("until PopupMiniGameMerge_CompleteReward\nwait 1\n" + Shot("collection") +
         "\ntap PopupMiniGameMerge_CompleteReward/closeBtn\ngone PopupMiniGameMerge_CompleteReward");
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::MergeGameShown), 1);
    // Lift cell 11 and hold it between cells: the dish is under the finger, larger, each frame.
    const Vec2 from = Page().Cell(11)->Object().Position();
    const Vec2 to = Page().Cell(17)->Object().Position();
    Input::Get().FeedPointerDown(1, from);
    driver->Step();
    for (int frame = 1; frame <= 6; ++frame) {
        const Vec2 at{from.x + (to.x - from.x) * frame / 6, from.y + (to.y - from.y) * frame / 6};
        Input::Get().FeedPointerMove(1, at);
        driver->Step(6);
        ASSERT_TRUE(Page().Dragging());
        EXPECT_NEAR(Page().DragPosition().x, at.x, 1);
        EXPECT_NEAR(Page().DragPosition().y, at.y, 1);
        Play(Shot("drag_" + std::to_string(frame)));
    }
    Input::Get().FeedPointerUp(1, to);
    driver->Step();
    EXPECT_FALSE(Page().Dragging());
    // Cell 17 holds a box: the dish goes back.
    EXPECT_EQ(Page().Board().At(17).state, Merge::ItemState::Box);
    EXPECT_TRUE(Page().Board().At(11).IsFull());

    // The merge bursts: frames a tenth of a second apart.
    DragCell(11, 12);
    for (int frame = 0; frame < 4; ++frame) Play("wait 0.1\n" + Shot("burst_" + std::to_string(frame)));
    EXPECT_EQ(Page().Board().At(12).level, 2);

    // Customer 0 wants the dish of the first order row, a level-2 bakery dish: it is on the board now. The locked
    // boxes of the top row count the order down, with a bounce.
    const int hearts = Count(kHeart);
    ASSERT_EQ(Page().Board().At(0).state, Merge::ItemState::BoxLock);
    SceneObject& count = *Page().Cell(0)->Object().FindDescendant("lockInfo");
    const auto countText = [&count] { return count.FindDescendant("lockInfoText")->Get<Label>()->Text(); };
    const int toOpen = Morvasta::Define::Value("minigame_merge_open_order_cnt");
    EXPECT_EQ(countText(), Format("{0} orders", toOpen));
    Play("tap completeBtn\nwait 0.1");
    EXPECT_GT(count.LocalScale().x, 1.1f);
    Play("wait 1.4\n" + Shot("served"));
    EXPECT_EQ(count.LocalScale().x, 1.0f);
    EXPECT_EQ(countText(), Format("{0} orders", toOpen - 1));
    EXPECT_GT(Count(kHeart), hearts);
    EXPECT_EQ(Record().clearCount.Value(), 1);
    EXPECT_EQ(Record().progressOrder[0], 3);
    EXPECT_FALSE(Page().Board().At(12).IsFull());
    const auto logs = Journal::Read("analytics");
    const auto order =
        std::ranges::find_if(logs, [](const Json& line) { return line["event"].AsString() == "m_merge_order"; });
    ASSERT_NE(order, logs.end());
    EXPECT_EQ((*order)["values"]["idx"].AsInt(), Morvasta::MinigameMergeOrder::DataList()[0].idx);
    EXPECT_TRUE((*order)["values"].Has("day")) << "the festival's day";

    // A restart keeps the board as it was left.
    const std::vector<int> board = Record().map;
    Play("tap PageMiniGame_Merge/closeBtn\ngone PageMiniGame_Merge");
    Restart();
    EXPECT_EQ(Record().map, board);
}

// Once the board has shown its collection, a visit opens the festival's pass while a day of it is due.
TEST_F(MergeGameScenarioTest, ALaterVisitOpensThePassWhileADayOfItIsDue) {
    EnterWithShortAds();
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PageAnniversaryAttendance>()) << "the collection came first";
    Play("tap PageMiniGame_Merge/closeBtn\ngone PageMiniGame_Merge\nwait 1");
    ASSERT_TRUE(GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::Anniversary_Att));
    MergeGame::Current()->Play(false);
    Play("until PageAnniversaryAttendance\nwait 1\n" + Shot("pass_due") +
         "\ntap Get\nwait 4\ntap PageAnniversaryAttendance/closeBtn\ngone PageAnniversaryAttendance");
    EXPECT_FALSE(GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::Anniversary_Att));
    Play("tap PageMiniGame_Merge/closeBtn\ngone PageMiniGame_Merge\nwait 1");
    MergeGame::Current()->Play(false);
    Play("until PageMiniGame_Merge\nwait 2");
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PageAnniversaryAttendance>()) << "nothing due";
}

// A first-level dish sells for nothing, and the sale still takes it off the board, for room.
TEST_F(MergeGameScenarioTest, ADishThatSellsForNothingStillLeavesTheBoard) {
    EnterWithShortAds();
    const int cell = *Page().Board().FirstEmpty();
    Play("tap energyBtn\nwait 1.5");
    ASSERT_TRUE(Page().Board().At(cell).IsFull());
    ASSERT_EQ(Page().Board().At(cell).level, 1);
    ASSERT_EQ(Morvasta::MinigameMergeFood::GetData(Page().Board().At(cell).type, 1)->resell_value, 0);
    const int hearts = Count(kHeart);
    driver->Tap(CellPoint(cell));
    Play("wait 0.5\n" + Shot("free_sale"));
    EXPECT_TRUE(driver->IsShown("saleBtn"));
    EXPECT_FALSE(driver->IsShown("saleValue")) << "no price to show";
    Play("tap saleBtn\nwait 1");
    EXPECT_FALSE(Page().Board().At(cell).IsFull());
    EXPECT_EQ(Count(kHeart), hearts);
    EXPECT_EQ(Record().map[static_cast<std::size_t>(cell)], Page().Board().At(cell).Code());
}

TEST_F(MergeGameScenarioTest, TheShopsSellEnergyHeartsAndGoodsFromTheBoardsButtons) {
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    UserDataSystem& user = GameRoot::UserData();
    user.SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
    user.Cash = 500;
    Enter();
    // The free hearts, once a morning.
    Play("tap heartShopBtn\nuntil PopupBuyHeart\nwait 1\n" + Shot("heart_shop"));
    const int hearts = Count(kHeart);
    Play("tap freeHeart\nwait 1");
    EXPECT_EQ(Count(kHeart), hearts + Morvasta::Define::Value("halloween_free_heart"));
    Play("tap freeHeart\nwait 1\n" + Shot("heart_shop_taken"));
    EXPECT_EQ(Count(kHeart), hearts + Morvasta::Define::Value("halloween_free_heart"));
    Play("tap PopupBuyHeart/closeBtn\ngone PopupBuyHeart");

    // Energy for gems, dearer after each purchase.
    const int price = Morvasta::Define::Value("minigame_merge_energy_add_value_1");
    const int step = Morvasta::Define::Value("minigame_merge_energy_increase_gem");
    Play("tap energyShopBtn\nuntil PopupMiniGameMergeShop\nwait 1\n" + Shot("energy_shop"));
    const int energy = Count(kEnergy);
    Play("tap btn1\nwait 2");
    EXPECT_EQ(user.Cash.Value(), 500 - price);
    EXPECT_EQ(Count(kEnergy), energy + Morvasta::Define::Value("minigame_merge_energy_add_cnt_1"));
    Play("tap btn1\nwait 2");
    EXPECT_EQ(user.Cash.Value(), 500 - price - (price + step));
    Play("tap PopupMiniGameMergeShop/closeBtn\ngone PopupMiniGameMergeShop");

    // The goods: a free one is taken once and its row goes.
    Play("tap shopBtn\nuntil PopupMiniGameGoodsShop\nwait 1\n" + Shot("goods_shop"));
    Play("drag 360 900 360 300\nwait 0.5\ntap freeBtn\nwait 1.5\n" + Shot("goods_taken"));
    EXPECT_EQ(Count(kEnergy), energy + 2 * Morvasta::Define::Value("minigame_merge_energy_add_cnt_1") + 10);
    EXPECT_FALSE(driver->IsShown("freeBtn"));
    Play("tap PopupMiniGameGoodsShop/closeBtn\ngone PopupMiniGameGoodsShop");

    Play("tap mergeInfoBtn\nuntil PopupMergeInfo\nwait 1\n" + Shot("rules") +
         "\ntap PopupMergeInfo/closeBtn\ngone PopupMergeInfo");
    Play("tap mergeItemInfoBtn\nuntil PopupMiniGameMerge_ItemList\nwait 1\n" + Shot("dishes") +
         "\ntap PopupMiniGameMerge_ItemList/closeBtn\ngone PopupMiniGameMerge_ItemList");
}

TEST_F(MergeGameScenarioTest, ADryPotOffersTheEnergyPacksAndTheirButtonStaysUntilOneIsBoughtThatDay) {
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    UserDataSystem& user = GameRoot::UserData();
    user.SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
    Enter();
    EXPECT_FALSE(driver->IsShown("energyPackageBtn"));
    const auto dryPot = [this, &user] {
        user.SetReward(Config::ItemIdx::MiniGame_24_HalloWeen_Energy, -Count(kEnergy));
        Play(
            "tap energyBtn\nuntil PopupMiniGameMergeShop\nwait 1\ntap PopupMiniGameMergeShop/closeBtn\n"
            "gone PopupMiniGameMergeShop\nwait 1");
    };
    dryPot();
    const PagePackage* page = GameRoot::UISystem().GetShownUI<PagePackage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PackageIdx, Morvasta::InAppPurchaseManager::MiniGame_Merge_Energy1);
    EXPECT_EQ(page->Location, ShopSystem::InAppPurchaseLocation::popup);
    Play(Shot("energy_packs") + "\ntap PagePackage/closeBtn\ngone PagePackage\nwait 0.5\n" + Shot("energy_flies") +
         "\nuntil energyPackageBtn 5\nwait 0.5\n" + Shot("energy_button"));
    EXPECT_EQ(user.GetRecordValue(Config::RecordKeys::MiniGameMergeEnergyHaveLacked), 1);
    EXPECT_TRUE(driver->IsShown("energyPackageBtn"));

    // From the button, the middle pack: its energy and hearts, and no more packs today.
    const auto pack = Morvasta::ShopPackage::GetData(Morvasta::InAppPurchaseManager::MiniGame_Merge_Energy2);
    const int hearts = Count(kHeart);
    Play(
        "tap energyPackageBtn\nuntil PagePackage\nwait 1\ntap PagePackage/btn_Buy#2\nuntil StoreConfirm\nwait 0.5\n"
        "tap storeBuyBtn\nuntil PopupPurchaseDone\nwait 1\ntap PopupPurchaseDone/closeBtn\ngone PopupPurchaseDone\n"
        "wait 1");
    EXPECT_EQ(Count(kEnergy), pack->element_count1);
    EXPECT_EQ(Count(kHeart), hearts + pack->element_count2);
    EXPECT_FALSE(driver->IsShown("energyPackageBtn"));
    dryPot();
    EXPECT_FALSE(driver->IsShown("PagePackage"));
}

TEST_F(MergeGameScenarioTest, TheGoodsBringTheFestivalsGuestsAndSkinAndTheirCollectionAPet) {
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    UserDataSystem& user = GameRoot::UserData();
    user.SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
    user.SetReward(Config::RewardType::Item, kHeart, BigInt(1000));
    const auto closeGains = [this] {
        for (int popup = 0;
             popup < 4 && (driver->IsShown("PopupGetCostumeSkin") || driver->IsShown("PopupGetUniqueCustomerMsg"));
             ++popup) {
            Play("back\nwait 0.5");
        }
    };
    Enter();
    // The first two pieces of the collection: a guest and a skin; a row goes once sold out.
    Play("tap shopBtn\nuntil PopupMiniGameGoodsShop\nwait 1\n" + Shot("goods_guests"));
    Play("tap costBtn\nwait 1.5");
    closeGains();
    Play("tap costBtn\nwait 1.5");
    closeGains();
    EXPECT_TRUE(user.UniqueCustomerData.IsUniqueCustomer(kPumpkin));
    EXPECT_TRUE(user.StaffSkinData.IsSkin(kPineSkin));
    EXPECT_EQ(Count(kHeart), 1000 - 120 - 240);
    Play(
        "tap PopupMiniGameGoodsShop/closeBtn\ngone PopupMiniGameGoodsShop\ntap PageMiniGame_Merge/closeBtn\n"
        "gone PageMiniGame_Merge 5\nwait 1");

    // The collection's special guests: the one still to trade for leads with the festival's time, and its card leads
    // back to the board.
    Play("tap AbilityItemBtn\nuntil PageAbility\nwait 1");
    Play("tap customerTab\nwait 1\ntap toggleSpecial\nwait 1\n" + Shot("special_guests"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(Morvasta::LocalizeExtention::GetString("str_coutomer_unlock_halloween_merge")),
              std::string::npos);
    const auto& cells =
        GameRoot::UISystem().GetUI<PageAbility>()->Object().GetInChildren<PageUniqueCustomer>()->Cells();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front()->CustomerIdx(), kWisp);
    Play("tap ItemUniqueCustomer/card\nuntil PopupCustomerDetail\nwait 1\n" + Shot("wisp_detail") +
         "\ntap shortCutSpecialBtn\nuntil PageMiniGame_Merge\nwait 1");
    ClosePass();

    // The third piece completes the collection, which gives its pet once.
    Play("tap shopBtn\nuntil PopupMiniGameGoodsShop\nwait 1\ntap costBtn\nwait 1.5");
    closeGains();
    EXPECT_TRUE(user.UniqueCustomerData.IsUniqueCustomer(kWisp));
    Play("tap PopupMiniGameGoodsShop/closeBtn\ngone PopupMiniGameGoodsShop\nwait 0.5");
    if (!driver->IsShown("PopupMiniGameMerge_CompleteReward")) Play("tap completeRewardBtn");
    Play("until PopupMiniGameMerge_CompleteReward\nwait 1\n" + Shot("collection") +
         "\ntap getBtn\nuntil PopupGetPet\nwait 1\n" + Shot("collection_pet"));
    ASSERT_TRUE(user.FindPet(kCollectionPet));
    EXPECT_EQ(user.FindPet(kCollectionPet)->level.Value(), 1);
}

TEST_F(MergeGameScenarioTest, TheGoodsTellTheSkinsRevenueLeaveOutAWornSkinAndSellAChoiceOfCostume) {
    // A seventh good, the costume-choice ticket for 50 hearts, and two more energy packs: more goods than the
    // layout has rows.
    const std::filesystem::path goods = content.Path() / "tables/MiniGameGoodsShop.csv";
    ASSERT_TRUE(
        Files::Write(goods, Files::Read(goods).value() +
                                "4,7,1,2,24,3,1,1,2,22,50\n4,8,1,2,23,0,5,0,2,22,10\n4,9,1,2,23,0,50,0,2,22,70\n"));
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    UserDataSystem& user = GameRoot::UserData();
    user.SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
    user.SetReward(Config::RewardType::Item, kHeart, BigInt(1000));
    Enter();
    const auto rows = [] {
        std::vector<std::string> shown;
        auto* shop = GameRoot::UISystem().GetUI<PopupMiniGameGoodsShop>();
        for (const auto* row : shop->Object().GetAllInChildren<ItemMiniGameGoodsShop>(Search::IncludeInactive)) {
            if (!row->Object().IsActive()) continue;
            const SceneObject* revenue = row->Object().FindDescendant("revenueText");
            shown.push_back(revenue && revenue->IsActive() ? revenue->Get<Label>()->Text() : "");
        }
        return shown;
    };
    Play("tap shopBtn\nuntil PopupMiniGameGoodsShop\nwait 1\n" + Shot("goods_skin"));
    // The skin tells what it adds to the takings, as its page does.
    const std::string revenue = Morvasta::LocalizeExtention::GetFormat("str_name_skin_ability", 6);
    EXPECT_EQ(rows(), (std::vector<std::string>{"", revenue, "", "", "", "", "", "", ""}));
    Play("tap PopupMiniGameGoodsShop/closeBtn\ngone PopupMiniGameGoodsShop\nwait 0.5");
    // Worn already, from an earlier festival of this board, it is not sold again.
    user.StaffSkinData.AddSkin(kPineSkin, false);
    Play("tap shopBtn\nuntil PopupMiniGameGoodsShop\nwait 1");
    EXPECT_EQ(rows(), (std::vector<std::string>(8, "")));

    // The ticket is spent at once on a costume of its grade: the list closes only with a pick, the hearts go, and no
    // ticket is kept.
    const int costumes = user.CostumeData.Count();
    ScrollView& list = *GameRoot::UISystem().GetUI<PopupMiniGameGoodsShop>()->Object().GetInChildren<ScrollView>();
    const Vec2 top = list.NormalizedPosition();
    list.SetVerticalPosition(0);
    Play("tap goods#6/costBtn\nuntil PopupEventQuestRewardList 5\nwait 1\n" + Shot("goods_choice") + "\nback\nwait 1");
    EXPECT_TRUE(driver->IsShown("PopupEventQuestRewardList"));
    Play("tap PopupEventQuestRewardList/Btn\ngone PopupEventQuestRewardList\nwait 2");
    ASSERT_EQ(user.CostumeData.Count(), costumes + 1);
    EXPECT_EQ(user.CostumeData[costumes]->CostumeGrade, 3);
    const auto ticket = user.GetItemData(Config::ItemIdx::Costume_Select_Box);
    EXPECT_TRUE(!ticket || ticket->ItemCount() == 0);
    EXPECT_EQ(Count(kHeart), 1000 - 50);
    const auto save = GameRoot::FestivalSystem().GetUserData(2);
    ASSERT_TRUE(save);
    EXPECT_EQ(std::ranges::count(save->BuyGoodsIdxList, 7), 1);
    EXPECT_EQ(rows().size(), 7u) << "bought once, the ticket's row goes";
    // Opened again, the list starts from its top.
    Play(
        "tap PopupMiniGameGoodsShop/closeBtn\ngone PopupMiniGameGoodsShop\nwait 0.5\ntap shopBtn\n"
        "until PopupMiniGameGoodsShop\nwait 1");
    EXPECT_EQ(list.NormalizedPosition().y, top.y);
}

TEST_F(MergeGameScenarioTest, ManyRandomDragsPotTapsAndSalesKeepTheBoardWhole) {
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
    Enter();
    RandomGenerator random(7);
    const int cells = Page().Board().Size();
    const auto closePopups = [this] {
        for (const char* popup : {"PopupMiniGameMergeShop", "PopupBuyHeart", "PopupMiniGameGoodsShop", "PopupMergeInfo",
                                  "PopupMiniGameMerge_ItemList", "PopupMiniGameMerge_ItemOneList",
                                  "PopupMiniGameMerge_CompleteReward", "PageShop", "PopupInsufficient"}) {
            if (driver->IsShown(popup)) {
                driver->Back();
                Play("wait 0.5");
            }
        }
        // The energy packs' page follows the shop of a dry pot once a day.
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
    };
    for (int turn = 0; turn < 150; ++turn) {
        closePopups();
        switch (random.Range(0, 6)) {
            case 0: Play("tap energyBtn"); break;
            case 1:
                Play("tap " + std::to_string(random.Range(40, 680)) + " " + std::to_string(random.Range(300, 1250)));
                break;
            default: DragCell(random.Range(0, cells), random.Range(0, cells)); break;
        }
        closePopups();
        if (driver->IsShown("saleBtn")) Play("tap saleBtn");
        ASSERT_FALSE(Page().Dragging());
    }
    Play("wait 2\n" + Shot("after"));
    // Every cell still names a dish or none, and the record holds what the board shows.
    EXPECT_EQ(Record().map, Page().Board().Codes());
    for (int code : Record().map) {
        EXPECT_TRUE(code / 10000 == 1 || code / 10000 == 2) << code;
        EXPECT_LE(code % 10000 / 1000, 4) << code;
    }
}

TEST_F(MergeGameScenarioTest, TheEnergyPacksHoldOnATallScreenInKorean) {
    options.height = 1680;
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    UserDataSystem& user = GameRoot::UserData();
    user.SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
    user.SetRecordValue(Config::RecordKeys::MiniGameMergeEnergyHaveLacked, 1);
    user.Language = Config::Language::ko;
    Enter();
    Play("tap energyPackageBtn\nuntil PagePackage\nwait 1\n" + Shot("energy_packs_ko_1680"));
    EXPECT_NE(Play("screen").find("냄비"), std::string::npos);
}

class MergeBannerTest : public MergeGameScenarioTest, public testing::WithParamInterface<BannerShape> {};

// Where the banner shows, the board makes room for it: nothing at the bottom of the page goes under it.
TEST_P(MergeBannerTest, TheBoardsButtonsStayClearOfTheBanner) {
    const BannerShape shape = GetParam();
    options.width = shape.width;
    options.height = shape.height;
    Boot();
    GameRoot::TutorialSystem().TutoClear("33");
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
    Enter();
    // A dish that sells, and a bubble beside it, for their panels.
    Play("tap PageMiniGame_Merge/closeBtn\ngone PageMiniGame_Merge\nwait 1");
    constexpr int kDish = 6;
    constexpr int kBubble = 7;
    Record().map[kDish] = 2 * 10000 + static_cast<int>(Merge::ItemState::Unlock) * 1000 + 102;
    Record().map[kBubble] = 2 * 10000 + static_cast<int>(Merge::ItemState::Bubble) * 1000 + 102;
    Record().SetBubbleTime(kBubble, 100);
    Reopen();
    const std::string size = shape.Name();
    Play("until PageMiniGame_Merge\nwait 1\n" + Shot("board_" + size));
    EXPECT_EQ(BannerRect().IsEmpty(), !shape.banner);
    if (shape.banner) {
        EXPECT_LT(BannerRect().Center().y, Screen::Size().y / 2) << "at the bottom";
    }
    ExpectClearOfTheBanner({"energyBtn", "energyShopBtn", "shopBtn", "mergeInfoBtn", "mergeItemInfoBtn", "closeBtn"});

    // A dish picked shows its sale; the bubble its ways to keep the dish.
    ASSERT_GT(Morvasta::MinigameMergeFood::GetData(1, 2)->resell_value, 0);
    driver->Tap(CellPoint(kDish));
    Play("wait 0.5\n" + Shot("sale_" + size));
    ExpectClearOfTheBanner({"saleBtn"});
    driver->Tap(CellPoint(kBubble));
    Play("wait 0.5\n" + Shot("bubble_" + size));
    ExpectClearOfTheBanner({"bubbleInfo/adsBtn", "bubbleInfo/gemBtn", "bubbleCloseBtn", "moreInfoBtn"});

    // And the pot answers its tap.
    const int energy = Count(kEnergy);
    Play("tap energyBtn\nwait 1");
    EXPECT_EQ(Count(kEnergy), energy - 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MergeBannerTest, kBannerShapes, BannerShape::CaseName);

}  // namespace
