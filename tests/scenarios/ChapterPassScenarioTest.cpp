/*
 * Plays the chapter pass from the HUD button through the region list to a region's page, checking
 * amounts, locks, toasts, purchases and what survives a restart. The fixture saves a player at
 * stage 9 and restarts, so every test begins from a loaded save. Tests then act through Play
 * scripts and compare the screen with the live save data and with ChapterPassRewards. Stages come
 * seven to a region, so region 2 starts at stage 8, and button numbers in the scripts count from 1
 * within the list they name.
 */
#include <algorithm>
#include <string>

#include "drive/Names.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Config.h"
#include "game/data/ConfigEnums.h"
#include "game/data/Localization.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/ui/PageRenovate.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ChapterPassRewards.h"
#include "game/shop/ui/ChapterPass.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameTest.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

bool Holds(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

/// Stage 9, the second of region 2 (stages 8 to 14), with the pass's tutorial seen and no reward taken.
class ChapterPassScenarioTest : public GameTest {
protected:
    void SetUp() override {
        options.height = height;
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 9;
        // Tutorials 1 to 33 are marked as seen, so that none of them steps in while a script taps
        // its way through the screens.
        for (int tutorial = 1; tutorial <= 33; ++tutorial)
            GameRoot::TutorialSystem().TutoClear(std::to_string(tutorial));
        // Stage and tutorials are changed in memory only; saving and restarting makes the HUD and
        // the red dots come up from them as they would for a returning player.
        user.Save(true);
        Restart();
        Play("until hudStagePassBtn\nwait 1");
    }

    int height = 1280;

    static int Gems() { return GameRoot::UserData().Cash.Value(); }
    // A reference into the live save, fetched anew on each call. Tests write through it to set up
    // taken rewards, and must call it again after a restart rather than keep the reference.
    static ::ChapterPassData& Received() { return GameRoot::UserData().ChapterPassData; }
    // Dereferences what GetUI returns, so the page has to be open before this is called.
    static PageChapterPassStage& Page() { return *GameRoot::UISystem().GetUI<PageChapterPassStage>(); }
    static bool Dot() { return GameRoot::GameNotification().IsOn(Category::ChapterPass); }
    // Boils a part of a cell down to one word to compare: its text if it has a label, "shown" if
    // it has none, "hidden" if it or a parent is inactive. A part that does not exist also reads
    // "hidden", so the name has to match the layout for that answer to mean anything.
    static std::string Shown(const SceneObject& cell, std::string_view part) {
        const SceneObject* object = cell.FindDescendant(part);
        if (!object || !object->IsActiveInHierarchy()) return "hidden";
        const Label* label = object->Get<Label>();
        return label ? label->Text() : "shown";
    }
    // Needs the HUD button on screen. The region counts from 1, as the buttons of the list do, and
    // has to be one already reached, because a locked one answers with a toast and the wait for
    // its page would not be met.
    void OpenRegion(int region) {
        Play("tap hudStagePassBtn\nuntil PopupChapterPass\nwait 1\ntap PopupChapterPass/Btn#" + std::to_string(region) +
             "\nuntil PageChapterPassStage\nwait 1");
    }
};

TEST_F(ChapterPassScenarioTest, TheRegionListSumsEachTrackAndToastsARegionNotReached) {
    EXPECT_TRUE(Dot()) << "free rewards wait";
    Play("tap hudStagePassBtn\nuntil PopupChapterPass\nwait 1\n" + Shot("regions"));
    const auto& cells = GameRoot::UISystem().GetUI<PopupChapterPass>()->Cells();
    ASSERT_EQ(cells.size(), 3u);
    // Region 1, every stage reached: 7 x 10 free; 40 + 50 + ... + 100 on the pass, locked without it.
    const SceneObject& first = cells[0]->Object();
    EXPECT_EQ(Shown(first, "normalRewardText"), "70");
    EXPECT_EQ(Shown(first, "passRewardText"), "490");
    EXPECT_EQ(Shown(first, "passRewardLock"), "shown");
    EXPECT_EQ(Shown(first, "passRewardReddot"), "hidden");
    EXPECT_EQ(Shown(first, "ProgressText"), LocalizeExtention::GetFormat("str_chapter_pass_progress", 7, 7));
    // Left behind with its rewards still in it, it is not in progress; the region played now is.
    EXPECT_EQ(Shown(first, "CurRegionObj"), LocalizeExtention::GetString("str_chapterpass_all_clear"));
    EXPECT_EQ(Shown(cells[1]->Object(), "CurRegionObj"), LocalizeExtention::GetString("str_chapterpass_current"));
    // Region 2, stages 8 and 9 reached: the pass holds 60 + 75 and the region's bonus of 300.
    const SceneObject& second = cells[1]->Object();
    EXPECT_TRUE(cells[1]->IsCurrentPlayRegion());
    EXPECT_EQ(Shown(second, "normalRewardText"), "30");
    EXPECT_EQ(Shown(second, "passRewardText"), "435");
    EXPECT_EQ(Shown(second, "ProgressText"), LocalizeExtention::GetFormat("str_chapter_pass_progress", 2, 7));
    EXPECT_EQ(Shown(cells[2]->Object(), "LockObj"), "shown");
    // The popup points at the button of the region being played, which is the second cell, and not
    // at the cell's root object.
    EXPECT_EQ(GameRoot::UISystem().GetUI<PopupChapterPass>()->GetCurrentPlayRegion(), &cells[1]->ButtonObject());

    // Play hands back what its commands print, so the closing "screen" captures the texts while
    // the toast is still up. The toast for region 3 names region 2, the one before it.
    const std::string screen = Play("tap PopupChapterPass/Btn#3\nuntil PopupToastmessage\nwait 0.5\nscreen");
    EXPECT_NE(screen.find(LocalizeExtention::GetFormat("str_chapter_pass_unlock_banner_toast",
                                                       LocalizeExtention::GetString("str_region_2"))),
              std::string::npos);
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PageChapterPassStage>(), nullptr);
}

TEST_F(ChapterPassScenarioTest, ARegionPlayedOnItsLastStageReadsAllItsStagesReached) {
    // On the last of region 2's seven stages every one of them is reached, as its own page says, though it is still
    // the region played.
    for (const auto& [language, name] :
         {std::pair{Config::Language::en, "en"}, std::pair{Config::Language::ja, "ja"}}) {
        SCOPED_TRACE(name);
        // Stage 14 is the seventh of region 2, as 14 - 8 + 1 = 7, so the progress must read 7 of 7
        // rather than 6 of 7.
        GameRoot::UserData().mainData->StageData.StageIdx = 14;
        GameRoot::UserData().Language = language;
        GameRoot::UserData().Save(true);
        // The restart loads the new stage and language. It also replaces the UI, which is why the
        // cells are fetched again in each round of the loop.
        Restart();
        Play("until hudStagePassBtn\nwait 1");
        // The stage's offer, when it comes up as the game loads, is put away first.
        while (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 1");
        Play("tap hudStagePassBtn\nuntil PopupChapterPass\nwait 1\n" + Shot(std::string("last_stage_") + name));
        const auto& cells = GameRoot::UISystem().GetUI<PopupChapterPass>()->Cells();
        ASSERT_EQ(cells.size(), 3u);
        const SceneObject& second = cells[1]->Object();
        EXPECT_TRUE(cells[1]->IsCurrentPlayRegion());
        EXPECT_EQ(Shown(second, "ProgressText"), LocalizeExtention::GetFormat("str_chapter_pass_progress", 7, 7));
        EXPECT_EQ(Shown(second, "CurRegionObj"), LocalizeExtention::GetString("str_chapterpass_all_clear"));
    }
}

TEST_F(ChapterPassScenarioTest, TwoFreeRewardsComeTogetherAndTheLockedOnesSayWhy) {
    OpenRegion(2);
    Play(Shot("region2"));
    EXPECT_TRUE(Page().IsAllReceiveMode());
    const int before = Gems();
    // The tap is on stage 8 alone, yet stage 9's reward comes with it: 15 gems each, 30 in all.
    // The pass track stays untouched because the pass is not owned.
    Play("tap PageChapterPassStage/normalBtn#1\nuntil PopupChapterPassRewardReceive\nwait 1\n" + Shot("received"));
    EXPECT_EQ(Gems(), before + 30);
    EXPECT_TRUE(Holds(Received().ReceiveStageNormal, 8));
    EXPECT_TRUE(Holds(Received().ReceiveStageNormal, 9));
    EXPECT_TRUE(Received().ReceiveStagePass.empty());
    EXPECT_EQ(Shown(GameRoot::UISystem().GetUI<PopupChapterPassRewardReceive>()->Object(), "passObj"), "hidden");
    Play("tap PopupChapterPassRewardReceive/closeBtn\ngone PopupChapterPassRewardReceive\nwait 0.5");

    // The pass is not owned: each of its amounts reads beside its lock.
    for (const SceneObject* cell : Names::Find("PageChapterPassStage/passBtn")) {
        const SceneObject& column = *cell->Parent();
        const SceneObject* lock = column.FindDescendant("Lock");
        if (!lock || !lock->IsActiveInHierarchy()) continue;
        const Rect amount = Canvas::ScreenRect(*column.FindDescendant("passRewardText"));
        EXPECT_TRUE(amount.Intersection(Canvas::ScreenRect(*lock)).IsEmpty()) << "the lock lies over the amount";
    }
    // The pass is not owned; stage 10 is not reached; a taken reward only tells what it was.
    std::string screen = Play("tap PageChapterPassStage/passBtn#1\nuntil PopupToastmessage\nwait 0.5\nscreen");
    EXPECT_NE(screen.find(LocalizeExtention::GetString("str_chapter_pass_req_buy")), std::string::npos);
    // The first toast has to be gone before the next tap, or the following "until
    // PopupToastmessage" would be met by the old one and the screen would hold the wrong text.
    Play("gone PopupToastmessage 5");
    // The third button of region 2 is stage 10, since the first is stage 8.
    screen = Play("tap PageChapterPassStage/normalBtn#3\nuntil PopupToastmessage\nwait 0.5\nscreen");
    EXPECT_NE(screen.find(LocalizeExtention::GetFormat("str_chapter_pass_req_stage", 10)), std::string::npos);
    Play("tap PageChapterPassStage/normalBtn#1\nuntil PopupItemDetail");
    EXPECT_EQ(Gems(), before + 30);

    // Region 1 still waits, so the dot stays until it is taken too.
    EXPECT_TRUE(Dot());
    // After the restart the list comes from the save, so finding stage 9 in it shows that taking
    // the reward was written out.
    Restart();
    EXPECT_TRUE(Holds(Received().ReceiveStageNormal, 9)) << "saved";
}

TEST_F(ChapterPassScenarioTest, ABoughtPassIsOwnedEvenWhenTheGameReloadedWhileTheStoreAsked) {
    OpenRegion(2);
    Play("tap PageChapterPassStage/PurchaseBtn\nuntil StoreConfirm\nwait 0.5");
    // A reload takes the page with it.
    ProjectUtility::ReLoadGame(false);
    // The store's dialog outlives the reload, so the purchase is confirmed when the page that
    // asked for it no longer exists. Ownership must therefore be recorded without that page.
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 2");
    EXPECT_TRUE(ChapterPassRewards::IsPassOwned(2));
    // Its track is unlocked on the page when it opens again.
    OpenRegion(2);
    EXPECT_EQ(Shown(Page().Object(), "PurchaseBtn"), "hidden");
}

TEST_F(ChapterPassScenarioTest, TheBoughtPassUnlocksItsTrackAndOneTapTakesEverythingWithTheBonus) {
    // The first region's pass was bought earlier: region 2's bonus needs both.
    GameRoot::UserData().BuyInappIds.Add("vriskorn_chapter_pass_01");
    OpenRegion(2);
    EXPECT_EQ(Shown(Page().Object(), "PurchaseBtn"), "shown");
    Play(
        "tap PageChapterPassStage/PurchaseBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait "
        "2\n" +
        Shot("bought"));
    EXPECT_TRUE(ChapterPassRewards::IsPassOwned(2));
    EXPECT_EQ(Shown(Page().Object(), "PurchaseBtn"), "hidden");
    // CellOf takes the stage number, not the position in the list: 8 is the first cell of region
    // 2.
    EXPECT_EQ(Shown(Page().CellOf(8)->Object(), "passReddot"), "shown");
    EXPECT_TRUE(Page().IsAllReceiveMode());

    const int before = Gems();
    // The second pass button is stage 9, but in the mode that takes everything the tap also
    // collects stage 8 and the free track.
    Play("tap PageChapterPassStage/passBtn#2\nuntil PopupChapterPassRewardReceive\nwait 1");
    // Free 2 x 15; pass 60 + 75 and the bonus of 300.
    EXPECT_EQ(Gems(), before + 30 + 135 + 300);
    EXPECT_TRUE(Holds(Received().ReceiveBonus, 2));
    EXPECT_TRUE(Holds(Received().ReceiveStagePass, 9));
    Play("tap PopupChapterPassRewardReceive/closeBtn\ngone PopupChapterPassRewardReceive\nwait 0.5");
    // Tapping a reward already taken opens its detail only, so the total stays at the 465 gained:
    // 30 + 135 + 300.
    Play("tap PageChapterPassStage/passBtn#1\nuntil PopupItemDetail");
    EXPECT_EQ(Gems(), before + 465) << "taken once";
    Restart();
    EXPECT_TRUE(ChapterPassRewards::IsPassOwned(2));
    EXPECT_TRUE(Holds(Received().ReceiveBonus, 2));
}

TEST_F(ChapterPassScenarioTest, TheRenovationPageTellsWhatThePassesHoldEachRegionAtItsOwnPrices) {
    // Region 1: 490 on the pass and 70 free; region 2: its bonus, and 135 + 30 for stages 8 and 9, all reached.
    EXPECT_EQ(ChapterPassRewards::OutlookFromStage(9).now, 490 + 70 + 300 + 135 + 30);
    // Stages 10 to 14: 90 + 105 + 120 + 135 + 150 on the pass, 5 x 15 free.
    EXPECT_EQ(ChapterPassRewards::OutlookFromStage(9).later, 600 + 75);
    GameRoot::UISystem().OpenUI<PageRenovate>();
    Play("until PageRenovate\nwait 1\n" + Shot("renovate"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(LocalizeExtention::GetFormat("str_desc_gem_chapterpass_purchase_4", 1025)),
              std::string::npos);
    Play("tap PageRenovate/buyBtn\nuntil PopupChapterPass");
}

/// A tall phone, in Korean.
TEST_F(ChapterPassScenarioTest, TheRegionPageBringsTheFirstWaitingRewardToTheTopOfItsList) {
    // The free rewards of stages 8 and 9 are taken: stage 10's leads.
    Received().ReceiveStageNormal = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    OpenRegion(2);
    Play(Shot("region_focus"));
    const ScrollView& scroll = *Page().Object().FindDescendant("Scroll")->Get<ScrollView>();
    const SceneObject* cell = nullptr;
    // Cells are searched by stage among the active ones, since the scene may also hold inactive
    // cells that still carry a stage number.
    for (const ItemChapterPassStage* each : Scene::Get().FindAll<ItemChapterPassStage>()) {
        if (each->Object().IsActiveInHierarchy() && each->GetStage() == 10) cell = &each->Object();
    }
    ASSERT_TRUE(cell);
    // The y axis points up, so max.y is the top edge. The cell's top must meet the top of the
    // scroll area to within 2 units, which leaves room for rounding.
    EXPECT_NEAR(Canvas::ScreenRect(*cell).max.y, Canvas::ScreenRect(scroll.Object()).max.y, 2.0f);
}

TEST_F(ChapterPassScenarioTest, ACellFilledOutOfSightShowsItsStampsAsTheyStandWhenItComesIntoView) {
    for (const Config::Language language : {Config::Language::en, Config::Language::ja}) {
        GameRoot::UserData().Language = language;
        // The language is switched without a restart, so the fallback order is updated first and
        // the texts already on screen are then refreshed by hand.
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
        // Set back in each round, because the callback below adds stage 9 to the same list.
        Received().ReceiveStageNormal = {1, 2, 3, 4, 5, 6, 7, 8};
        // The page fills its list before the list shows; stage 9's reward is taken in between.
        GameRoot::UISystem().OpenUI<PageChapterPassStage>({GameRoot::Lifetime(), [](PageChapterPassStage& page) {
                                                               page.Set(2,
                                                                        ShopSystem::InAppPurchaseLocation::stage_list);
                                                               // Runs after Set has filled the cells, so stage 8
                                                               // was already taken at that moment and stage 9 only
                                                               // becomes so afterwards. Both have to look alike
                                                               // once the page shows.
                                                               Received().ReceiveStageNormal.push_back(9);
                                                           }});
        Play("until PageChapterPassStage\nwait 1\n" +
             Shot(language == Config::Language::en ? "stamps_en" : "stamps_ja"));
        for (const int stage : {8, 9}) {
            const SceneObject& mark = *Page().CellOf(stage)->Object().FindDescendant("normalReceiveObj");
            EXPECT_TRUE(mark.IsActiveInHierarchy()) << stage;
            // A stamp caught in its landing animation would be in another state or at another
            // scale, so the resting state and a scale of exactly 1 are both checked.
            EXPECT_TRUE(mark.Get<Animator>()->IsInState("IdleClear")) << stage << ": at rest, not landing";
            EXPECT_EQ(mark.LocalScale(), Vec2(1, 1)) << stage;
        }
        // Closed so that the next language opens and fills the page afresh instead of meeting one
        // still shown.
        Play("tap PageChapterPassStage/closeBtn\ngone PageChapterPassStage");
    }
}

class TallKoreanChapterPassTest : public ChapterPassScenarioTest {
protected:
    // The constructor runs before SetUp copies the height into the options, so the game already
    // boots at 1680.
    TallKoreanChapterPassTest() { height = 1680; }
};

TEST_F(TallKoreanChapterPassTest, TheScreensHold) {
    GameRoot::UserData().Language = Config::Language::ko;
    GameRoot::UserData().BuyInappIds.Add("vriskorn_chapter_pass_01");
    GameRoot::UserData().Save(true);
    Restart();
    Play("until hudStagePassBtn\nwait 1\n" + Shot("hud_ko_1680"));
    OpenRegion(2);
    Play(Shot("region2_ko_1680"));
    // Finding the Korean word for "pass" shows that the saved language took hold after the
    // restart.
    EXPECT_NE(Play("screen").find("패스"), std::string::npos);
    Play("tap PageChapterPassStage/normalBtn#1\nuntil PopupChapterPassRewardReceive\nwait 1\n" +
         Shot("received_ko_1680"));
}

}  // namespace
