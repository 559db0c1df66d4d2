#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/adventure/ui/PageContentMap.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/PageCostume.h"
#include "game/data/Config.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PopupEventQuest.h"
#include "game/events/ui/PopupEventQuestEnd.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameSeasonalTest.h"

namespace {

using Quest = QuestSystem::QuestType;

/// A player on stage 16 with the quest week's upgrade bought, on a Wednesday of a quest week.
class EventQuestScenarioTest : public SeasonalGameTest {
protected:
    EventQuestScenarioTest() : SeasonalGameTest(DateTime{2026, 4, 1, 10, 30}.AddSeconds(0.25), kQuestStage) {}

    static constexpr int kQuestStage = 16;
    static EventData& Saved() { return *User().userEventData; }
    static int Points() { return Saved().QuestPoint.Value(); }
    static int Claim(int idx) { return Saved().QuestReceiveReward[static_cast<std::size_t>(idx - 1)]; }
    static QuestEventData& Counter(Quest type) { return *Saved().QuestEventData[static_cast<int>(type) - 1]; }

    /// Scrolls the quest row of `type` into view, as a player drags the list, taps its claim and scrolls back;
    /// `justAfter` looks at the list in the frame after the tap.
    void ClaimQuest(Quest type, const std::function<void()>& justAfter = {}) {
        TapInRow("rewardBtn", type, true, justAfter);
    }

    /// Scrolls the quest row of `type` into view and taps its button `name`; with `scrollBack`, scrolls back.
    void TapInRow(const std::string& name, Quest type, bool scrollBack, const std::function<void()>& justAfter = {}) {
        for (SceneObject* button : Names::Find("PopupEventQuest/" + name)) {
            const ItemEventQuest* row = button->GetInParents<ItemEventQuest>();
            if (!row || row->QuestType() != static_cast<int>(type) || !button->IsActiveInHierarchy()) continue;
            const auto y = [button] { return Driver::ShotPoint(Canvas::ScreenRect(*button).Center()).y; };
            int drags = 0;
            for (; drags < 8 && y() > 1100; ++drags) Play("drag 360 1000 360 700\nwait 1");
            for (; drags > -8 && y() < 400; --drags) Play("drag 360 600 360 900\nwait 1");
            const Vec2 point = Driver::ShotPoint(Canvas::ScreenRect(*button).Center());
            Play(fmt::format("tap {} {}", point.x, point.y));
            if (justAfter) justAfter();
            Play("wait 1");
            for (; scrollBack && drags > 0; --drags) Play("drag 360 500 360 800\nwait 1");
            for (; scrollBack && drags < 0; ++drags) Play("drag 360 900 360 600\nwait 1");
            return;
        }
        FAIL() << "no " << name << " in the row of quest type " << static_cast<int>(type);
    }

    /// How strongly the claim's flash shows over the row of `type`, or over any row; 0 when it does not.
    static float Flash(std::optional<Quest> type = std::nullopt) {
        float strongest = 0;
        for (SceneObject* flash : Names::Find("PopupEventQuest/flash")) {
            const ItemEventQuest* row = flash->GetInParents<ItemEventQuest>();
            if (!row || (type && row->QuestType() != static_cast<int>(*type))) continue;
            if (flash->IsActiveInHierarchy()) strongest = std::max(strongest, flash->Get<Image>()->color.a);
        }
        return strongest;
    }

    /// Past the week's notice, which leads to the quests.
    void OpenQuests() { Play("until PopupEventQuestOpen 10\nwait 1\ntap firstBtn\nuntil PopupEventQuest\nwait 1"); }
};

TEST_F(EventQuestScenarioTest, TheNoticeAndItsTutorialLeadToTheQuestsWhereTheAttendancePays) {
    ASSERT_EQ(Events().GetEventType(), Config::EventType::Quest);
    std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_EventQuest));
    User().userEventData->weekFirstEventEnter = false;
    User().SetRecordCount(Config::RecordCountKeys::EventQuestCount, 0);
    User().Save(true);
    Restart();
    Play("gone LoadingBasic 10\nuntil PopupEventQuestOpen 10\nwait 1\n" + Shot("notice"));
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_EventQuest); }));
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::EventQuestCount), 1) << "the first notice of the week";
    WalkTutorial("quest");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    ASSERT_TRUE(driver->IsShown("PopupEventQuest"));
    EXPECT_EQ(Points(), 20) << "the day's attendance paid its first step";
    EXPECT_EQ(Counter(Quest::Attendance).gettedCount.Value(), 1);

    // The next day brings the daily notice, and never counts the week twice.
    Play("tap PopupEventQuest/closeBtn\ngone PopupEventQuest");
    Play("restart 86400\ngone LoadingBasic 10\nuntil PopupEventQuestOpen 10\nwait 1\n" + Shot("daily_notice"));
    EXPECT_TRUE(driver->IsShown("dailyBtn"));
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::EventQuestCount), 1);
}

TEST_F(EventQuestScenarioTest, ClaimsPayPointsThatBuyGemsAndAChosenCostumeOnce) {
    OpenQuests();
    Play(Shot("quests"));
    // Tips fill their quest; the claim pays the step and carries the rest over.
    GameRoot::QuestSystem().ReportQuest(Quest::Tip, 25);
    Play("wait 0.5");
    const int before = Points();
    ClaimQuest(Quest::Tip);
    Play("wait 1\n" + Shot("tip_claimed"));
    EXPECT_EQ(Points(), before + 10);
    EXPECT_EQ(Counter(Quest::Tip).countProperty.Value(), 15);
    EXPECT_EQ(Counter(Quest::Tip).gettedCount.Value(), 1);

    // Gems for points, within the row's limit.
    Saved().QuestPoint = 1000;
    const int gems = User().Cash.Value();
    Play("tap reward1/buyBtn\nwait 1.5");
    EXPECT_EQ(Points(), 900);
    EXPECT_EQ(User().Cash.Value(), gems + 50);
    EXPECT_EQ(Claim(1), 1);

    // A costume: chosen from the list, granted and paid only when the overlay is taken.
    Play("tap reward2/buyBtn\nuntil PopupEventQuestRewardList\nwait 1\n" + Shot("costume_list") +
         "\ntap PopupEventQuestRewardList/Btn\nuntil rewardPopupBtn\nwait 1\n" + Shot("costume_overlay"));
    EXPECT_EQ(Points(), 900) << "not paid before it is taken";
    Play("tap rewardPopupBtn\nwait 1.5\n" + Shot("costume_taken"));
    EXPECT_EQ(Points(), 750);
    EXPECT_GT(Claim(2), 0) << "the chosen costume is kept on its row";
    EXPECT_EQ(Saved().latestEventQuestRewardIdx, 2);
    // Its row is sold out now: nothing is left to buy there, and the next grade opens.
    EXPECT_FALSE(driver->IsShown("reward2/buyBtn"));
    EXPECT_TRUE(driver->IsShown("reward2/countLayout"));
    EXPECT_FALSE(driver->IsShown("reward3/lockObj"));
}

// The claim lights its button for a moment only: rows are reused for other quests as the list is shown again.
TEST_F(EventQuestScenarioTest, AClaimFlashesItsButtonForAMomentAndARowShownAgainHasNoFlash) {
    OpenQuests();
    GameRoot::QuestSystem().ReportQuest(Quest::Tip, 25);
    Play("wait 0.5");
    ClaimQuest(Quest::Tip, [this] {
        EXPECT_GT(Flash(Quest::Tip), 0.2f) << "the claim flashes";
        Play(Shot("tip_flash"));
    });
    EXPECT_EQ(Flash(), 0) << "a second on, the flash is gone";

    // Shown again in the middle of a flash, the list starts with none.
    ClaimQuest(Quest::Attendance, [] {
        EXPECT_GT(Flash(Quest::Attendance), 0.2f);
        GameRoot::UISystem().GetUI<PopupEventQuest>()->Init();
        EXPECT_EQ(Flash(), 0) << "no row keeps the flash of the quest it showed before";
    });
    EXPECT_EQ(Counter(Quest::Attendance).gettedCount.Value(), 1);
}

// The costume's overlay pops in and, once taken, fades away letting touches through; the track's goods stand on
// their grades' grounds.
TEST_F(EventQuestScenarioTest, TheCostumeOverlayPopsInAndFadesOutAndEachGoodWearsItsGrade) {
    OpenQuests();
    for (const auto& row : Morvasta::EventQuestReward::DataList()) {
        const auto ground = Names::Find(fmt::format("PopupEventQuest/reward{}/gradeBg", row.idx));
        ASSERT_EQ(ground.size(), 1U) << "reward " << row.idx;
        EXPECT_TRUE(ground.front()->IsActiveInHierarchy()) << "reward " << row.idx;
        EXPECT_EQ(ground.front()->Get<Image>()->color,
                  Config::GetImageColor(ProjectUtility::GetCostumeGradeColor(row.reward_grade)))
            << "reward " << row.idx << " of grade " << row.reward_grade;
    }

    Saved().QuestPoint = 1000;
    Play(
        "tap reward2/buyBtn\nuntil PopupEventQuestRewardList\nwait 1\ntap PopupEventQuestRewardList/Btn\n"
        "until PopupEventQuest/rewardPopup");
    SceneObject& overlay = *Names::Find("PopupEventQuest/rewardPopup").front();
    const Animator* animator = overlay.Get<Animator>();
    ASSERT_TRUE(animator) << "the overlay is animated";
    EXPECT_TRUE(animator->IsInState("Init") || animator->IsInState("Show")) << animator->CurrentState().name;
    Play("wait 1\n" + Shot("overlay") + "\ntap rewardPopupBtn");
    EXPECT_EQ(Points(), 850) << "taken at the tap";
    EXPECT_TRUE(overlay.IsActive() && animator->IsInState("Hide")) << "it fades away";
    EXPECT_FALSE(overlay.Get<CanvasGroup>()->blocksTouches) << "letting touches through as it goes";
    Play("wait 0.5");
    EXPECT_FALSE(overlay.IsActive());
}

TEST_F(EventQuestScenarioTest, TheShopsAdPaysItsPointsEvenWhenTheShopWentWhileItPlayed) {
    OpenQuests();
    Play("tap shopBtn\nuntil PopupEventQuestShop\nwait 1");
    const int before = Points();
    Play("tap adBtn\nuntil AdStandIn");
    // A reload takes every screen with it, the shop too.
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    EXPECT_EQ(Points(), before + 10) << "paid once";
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount), 1);
    EXPECT_FALSE(Events().QuestAdOn.Value());
}

TEST_F(EventQuestScenarioTest, TheShopsAdPaysAndCoolsDown) {
    OpenQuests();
    Play("tap shopBtn\nuntil PopupEventQuestShop\nwait 1\n" + Shot("shop"));
    const int before = Points();
    Play("tap adBtn\nuntil AdStandIn\nuntil collectBtn 40\ntap collectBtn\ngone AdStandIn\nwait 1.5\n" +
         Shot("after_ad"));
    EXPECT_EQ(Points(), before + 10) << "the first ad of the day";
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount), 1);
    EXPECT_FALSE(Events().QuestAdOn.Value());
    EXPECT_TRUE(driver->IsShown("coolObj")) << "the pause before the next ad";
    Play("tap adBtn\nwait 1");
    EXPECT_EQ(Points(), before + 10) << "nothing during the pause";

    // The big gem pack pays double once, then the next big pack with its double takes its place.
    const ItemShopCash& pack = *Names::Find("gemPack").front()->Get<ItemShopCash>();
    const auto row = Morvasta::ShopCurrency::GetData(pack.Idx);
    ASSERT_TRUE(row);
    EXPECT_GE(row->gem_count, 1400);
    const int gems = User().Cash.Value();
    Play("tap gemPack/Btn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone LoadingBasic\nwait 3\n" +
         Shot("gem_pack_bought"));
    EXPECT_EQ(User().Cash.Value(), gems + 2 * row->gem_count);
    EXPECT_GT(pack.Idx, row->idx);
}

/// The week ends one costume short of the track's last: the next start offers that costume, for gems in proportion
/// to the points missing; a cached offer that once asked for gems gives it free when the points cover it.
TEST_F(EventQuestScenarioTest, EndingOneCostumeShortOffersTheLastCostume) {
    const auto& rows = Morvasta::EventQuestReward::DataList();
    ASSERT_GE(rows.size(), 2U);
    // Copied: a restart loads the tables again.
    const Morvasta::EventQuestRewardData last = rows[rows.size() - 2];
    Saved().latestEventQuestIdx = Events().CurOpenedEventIdx.Value();
    Saved().latestEventQuestRewardIdx = last.idx - 1;
    Saved().QuestPoint = last.cost - 30;
    User().Cash = 100;
    User().Save(true);
    // Into the next week, a stage-map one: the calendar wakes after the stage's entries, which offer the costume at
    // the next start.
    Play("restart 518400\ngone LoadingBasic 10");
    ASSERT_TRUE(driver->StepUntil([] { return Saved().QuestEndProduct; }, 30));
    EXPECT_EQ(Saved().latestEventQuestPoint, last.cost - 30);
    User().Save(true);
    Play("restart 60\ngone LoadingBasic 10\nwait 2");
    // The stage's offer of a package comes first.
    if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
    Play("until PopupEventQuestEnd 20\nwait 1\n" + Shot("end_offer"));
    EXPECT_EQ(Events().GetEventType(), Config::EventType::StageMap);
    EXPECT_FALSE(Saved().QuestEndProduct) << "offered once";
    EXPECT_TRUE(driver->IsShown("purchaseBtn"));
    EXPECT_FALSE(driver->IsShown("freeBtn"));

    const auto owned = [] { return User().CostumeData.Count(); };
    const int before = owned();
    Play("tap purchaseBtn\nuntil PopupEventQuestRewardList\nwait 1\nback\nwait 1");
    EXPECT_TRUE(driver->IsShown("PopupEventQuestRewardList")) << "only a choice closes it";
    Play("tap PopupEventQuestRewardList/Btn\ngone PopupEventQuestEnd\nwait 1.5\n" + Shot("end_taken"));
    EXPECT_EQ(User().Cash.Value(), 100 - PopupEventQuestEnd::GemsFor(100, 30));
    ASSERT_EQ(owned(), before + 1);
    EXPECT_EQ(User().CostumeData[owned() - 1]->CostumeGrade, 4);

    // The same popup again, with the points to cover the costume: it costs nothing.
    Saved().latestEventQuestPoint = last.cost;
    GameRoot::UISystem().OpenUI<PopupEventQuestEnd>(
        {GameRoot::Lifetime(), [](PopupEventQuestEnd& popup) { popup.Init(); }});
    Play("until PopupEventQuestEnd\nwait 1\n" + Shot("end_free") +
         "\ntap freeBtn\nuntil PopupEventQuestRewardList\nwait 1\ntap PopupEventQuestRewardList/Btn\n"
         "gone PopupEventQuestEnd\nwait 1.5");
    EXPECT_EQ(User().Cash.Value(), 100 - PopupEventQuestEnd::GemsFor(100, 30));
    EXPECT_EQ(owned(), before + 2);
}

TEST(EventQuestEndPriceTest, MissingPointsCostGemsTruncatedAndAtLeastOne) {
    struct Case {
        int rate, missing, gems;
    };
    for (const Case& c :
         {Case{50, 30, 15}, Case{50, 5, 2}, Case{50, 1, 1}, Case{10, 30, 2}, Case{100, 0, 1}, Case{100, 400, 400}}) {
        EXPECT_EQ(PopupEventQuestEnd::GemsFor(c.rate, c.missing), c.gems) << c.rate << " for " << c.missing;
    }
}

TEST_F(EventQuestScenarioTest, AQuestsShortcutToAPageLeavesTheQuestsForThatPage) {
    OpenQuests();
    struct Case {
        Quest type;
        const char* page;
    };
    for (const Case& c : {Case{Quest::SuitcaseOpen, "PageShop"}, Case{Quest::CostumeMerge, "PageCostume"},
                          Case{Quest::DailyAdventureTicketUseCount, "PageContentMap"},
                          Case{Quest::PetGachaCount, "PageShop"}, Case{Quest::CostumeLevelUp, "PageCostume"}}) {
        if (!driver->IsShown("PopupEventQuest")) GameRoot::UISystem().OpenUI<PopupEventQuest>();
        Play("until PopupEventQuest\nwait 1");
        TapInRow("shortcutBtn", c.type, false);
        Play("wait 1\n" + Shot(fmt::format("shortcut_{}", static_cast<int>(c.type))));
        // Behind the quests the page would be out of sight.
        EXPECT_TRUE(driver->IsShown(c.page)) << static_cast<int>(c.type);
        EXPECT_FALSE(driver->IsShown("PopupEventQuest")) << static_cast<int>(c.type);
        for (int back = 0; back < 3 && driver->IsShown(c.page); ++back) Play("back\nwait 1");
    }
}

}  // namespace
