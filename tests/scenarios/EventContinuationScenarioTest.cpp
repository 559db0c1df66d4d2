#include <string>

#include "drive/Names.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/Define.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PageContinuePackage.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

using Records = Config::RecordKeys;

/// A player on stage 12 who played the first theme's stage in one stage-map period, with the pass and three missions
/// cleared, and comes back in the next one.
class EventContinuationScenarioTest : public GameTest {
protected:
    EventContinuationScenarioTest() { options.now = DateTime{2026, 3, 10, 10, 30}; }

    void PlayTheFirstPeriodAndComeBack() {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.SetStageIdx(12);
        for (int order = 1; order <= 3; ++order) user.mainData->UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
        user.Save(true);
        Restart();
        Play("gone LoadingBasic 10\nwait 1");
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
        EnterFromTheMap();
        Play("tap MainBtn");
        ASSERT_TRUE(driver->StepUntil(
            [] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
        Play("gone LoadingBasic 15\nwait 1");
        // What the first period left, set while the stage is away: the pass, three missions, the first machine up to
        // level 5.
        EventData& saved = *User().userEventData;
        saved.PremiumPassProperty = true;
        saved.MissionOrderProperty = 3;
        IUserDataMode& event = *User().eventData;
        event.UpdatedData.Add(1);
        const auto first = event.StageData.SlotState.begin()->second;
        first->OpenSlot(1);
        first->IncreaseLevel(5);
        User().Save(true);
        // Four weeks on, the next stage-map period of the same theme; a fraction keeps the ticks off its edges.
        const int period = Events().CurOpenedEventIdx.Value();
        TimeSystem::SetCheatTime(TimeSystem::GetCurTime().AddSeconds(28 * 86400 + 0.5));
        ASSERT_TRUE(driver->StepUntil([period] { return Events().CurOpenedEventIdx.Value() != period; }, 5));
        Play("wait 1");
    }

    static UserDataSystem& User() { return GameRoot::UserData(); }
    static Morvasta::EventSystem& Events() { return GameRoot::EventSystem(); }
    static int Restarts() { return User().GetRecordValue(Records::EventNonContinuityFailed); }
    static int FirstMachineLevel() { return User().eventData->StageData.SlotState.begin()->second->Level(); }

    void EnterFromTheMap() {
        Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\ntap enterBtn");
        ASSERT_TRUE(driver->StepUntil(
            [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
        Play("gone LoadingEventEnter 15\nwait 1");
        CloseStageOpen();
    }
    /// A stage with no machine open yet is greeted with its notice.
    void CloseStageOpen() {
        if (driver->StepUntil([this] { return driver->IsShown("PopupEventStageOpen"); }, 3)) {
            Play("tap PopupEventStageOpen/okBtn\ngone PopupEventStageOpen");
        }
    }
    /// The event stage is the day's first stage entry, which brings the day's offer first.
    void PutTheDaysOfferAway() {
        Play("gone LoadingEventEnter 15\nwait 1.5");
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
        CloseStageOpen();
    }
    void OpenTheContinuePage(const std::string& shot) {
        Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\ntap enterBtn\nuntil PageContinuePackage\nwait 1\n" +
             Shot(shot));
    }
    static std::string Text(const std::string& name) { return Names::Find(name).front()->Get<Label>()->Text(); }
};

TEST_F(EventContinuationScenarioTest, BuyingTheContinuationKeepsTheStageAndTheLadderAndIsNotAskedAgain) {
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstPeriodAndComeBack());
    ASSERT_TRUE(Events().IsEnableStageMapEnter());
    ASSERT_EQ(Events().CurOpenedEventTheme, User().userEventData->EventTheme) << "the same theme goes on";
    OpenTheContinuePage("continue_page");
    EXPECT_EQ(Text("PageContinuePackage/premiumText"), "3 / 8");
    // With the pass: the guest, then the five missions' pass rewards in the pass's look, then their free rewards as the
    // cells last.
    std::string looks;
    for (const SceneObject* cell : Names::Find("PageContinuePackage/premiumSR").front()->Children()) {
        if (!cell->IsActive()) continue;
        const SceneObject* pass = cell->FindChild("premiumObj");
        looks += pass && pass->IsActive() ? 'P' : 'F';
    }
    EXPECT_EQ(looks, "FPPPPPFF");
    const std::string progress = Text("PageContinuePackage/progressText");
    EXPECT_EQ(progress.rfind("Machine levels 5 / ", 0), 0u) << progress;
    EXPECT_TRUE(driver->IsShown("atContinuityBtn"));
    EXPECT_FALSE(driver->IsShown("specialChanceBtn"));
    Play("tap atContinuityBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone LoadingBasic");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    PutTheDaysOfferAway();
    Play("until PopupContinueEventEnter\nwait 1\n" + Shot("entry_continued"));
    EXPECT_EQ(Text("PopupContinueEventEnter/newStageName"), "Country Fair goes on");
    EXPECT_FALSE(driver->IsShown("PopupContinueEventEnter/okBtn"));
    Play("tap continuityBtn\ngone PopupContinueEventEnter");
    EXPECT_FALSE(driver->IsShown("PageContinuePackage"));
    EXPECT_TRUE(User().userEventData->buyContinue);
    EXPECT_EQ(User().userEventData->MissionOrderProperty.Value(), 3) << "the ladder carries over";
    EXPECT_EQ(FirstMachineLevel(), 5) << "and so do the machines";
    EXPECT_TRUE(User().userEventData->PremiumPassProperty.Value());
    // The pass page tells that the theme carries over.
    Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1\ntap ContinuityInfoBtn\nuntil PopupContinueInfo\nwait 1\n" +
         Shot("continue_info"));
    EXPECT_TRUE(driver->IsShown("continueOn"));
    EXPECT_FALSE(driver->IsShown("continueOff"));
    Play("tap PopupContinueInfo/closeBtn\ngone PopupContinueInfo\ntap PageSeasonPass/closeBtn\ngone PageSeasonPass 5");

    // Back home and in again within the period: no question.
    Play("tap MainBtn");
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
    // The week's reminder of the live event greets the first stage entry at home.
    Play("gone LoadingBasic 15\nuntil PopupEventRemaining\ntap PopupEventRemaining/closeBtn\ngone PopupEventRemaining");
    EnterFromTheMap();
    EXPECT_FALSE(driver->IsShown("PopupContinueEventEnter")) << "once a period";
    EXPECT_EQ(FirstMachineLevel(), 5);

    // The first machine at the booster's level brings the booster treat for an ad, once a period.
    const int treat = Morvasta::Define::Value("event_continue_booster_reward");
    User().eventData->StageData.SlotState.begin()->second->IncreaseLevel(
        Morvasta::Define::Value("event_continue_booster"));
    Play("until PopupEventContinue\nwait 1\n" + Shot("booster") + "\ntap boostBtn\nuntil AdStandIn");
    // The treat is the game's: a reload while the ad plays takes the popup, and the stage comes back without it.
    ProjectUtility::ReLoadGame(false);
    Play("until collectBtn 40\ntap collectBtn\ngone AdStandIn");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingBasic 15\nwait 1");
    EXPECT_FALSE(driver->IsShown("PopupEventContinue"));
    ASSERT_TRUE(GameRoot::TreatSystem().Find(treat));
    EXPECT_TRUE(GameRoot::TreatSystem().Find(treat)->isActive.Value());
    EXPECT_LE(GameRoot::TreatSystem().Find(treat)->remainTimeProperty.Value(),
              GameRoot::TreatSystem().Find(treat)->treatTable.active_time)
        << "one treat's time";
    User().eventData->StageData.SlotState.begin()->second->IncreaseLevel(FirstMachineLevel() + 1);
    Play("wait 1");
    EXPECT_FALSE(driver->IsShown("PopupEventContinue"));
}

TEST_F(EventContinuationScenarioTest, StartingFromZeroAsksFirstAndEnoughRestartsInARowEarnAFreeContinue) {
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstPeriodAndComeBack());
    const int freeAfter = Morvasta::Define::Value("event_free_continue");
    ASSERT_EQ(freeAfter, 2);
    OpenTheContinuePage("continue_zero");
    // Thinking again leaves the page as it was.
    Play("tap atZeroBaseBtn\nuntil PopupEventContinueGiveUp\nwait 1\n" + Shot("give_up"));
    EXPECT_TRUE(driver->IsShown("PopupEventContinueGiveUp/premiumObj")) << "the pass is named among what is lost";
    Play("tap thinkAgainBtn\ngone PopupEventContinueGiveUp");
    EXPECT_TRUE(driver->IsShown("PageContinuePackage"));
    Play("tap atZeroBaseBtn\nuntil PopupEventContinueGiveUp\nwait 1\ntap giveupBtn");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    // One restart short of the free continue, the entry says the stage starts anew.
    PutTheDaysOfferAway();
    Play("until PopupContinueEventEnter\nwait 1\n" + Shot("entry_again"));
    Play("tap PopupContinueEventEnter/okBtn\ngone PopupContinueEventEnter");
    EXPECT_EQ(User().userEventData->MissionOrderProperty.Value(), 0) << "the stage starts again";
    EXPECT_EQ(FirstMachineLevel(), 1);
    EXPECT_FALSE(User().userEventData->buyContinue);
    EXPECT_EQ(Restarts(), 1);

    // One restart of two: in the next period with progress, only the free continue is offered.
    Play("tap MainBtn");
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingBasic 15\nwait 1");
    User().userEventData->MissionOrderProperty = 4;
    User().userEventData->PremiumPassProperty = true;
    User().eventData->UpdatedData.Add(1);
    User().eventData->StageData.SlotState.begin()->second->OpenSlot(1);
    User().eventData->StageData.SlotState.begin()->second->IncreaseLevel(3);
    const int period = Events().CurOpenedEventIdx.Value();
    TimeSystem::SetCheatTime(TimeSystem::GetCurTime().AddSeconds(28 * 86400));
    ASSERT_TRUE(driver->StepUntil([period] { return Events().CurOpenedEventIdx.Value() != period; }, 5));
    OpenTheContinuePage("continue_free");
    EXPECT_FALSE(driver->IsShown("atContinuityBtn"));
    EXPECT_FALSE(driver->IsShown("atZeroBaseBtn"));
    Play("tap specialChanceBtn\nuntil PopupEventSpecialChance\nwait 1\n" + Shot("free_continue"));
    EXPECT_TRUE(driver->IsShown("PopupEventSpecialChance/premiumObj"));
    EXPECT_FALSE(driver->IsShown("PopupEventSpecialChance/rapidCatObj"));
    const int joins = User().GetRecordCount(Config::RecordCountKeys::EventJoinCnt);
    Play("tap PopupEventSpecialChance/btn");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    PutTheDaysOfferAway();
    Play("until PopupContinueEventEnter\ntap continuityBtn\ngone PopupContinueEventEnter");
    EXPECT_EQ(Restarts(), -1);
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::EventJoinCnt), joins + 1);
    EXPECT_TRUE(User().userEventData->buyContinue);
    EXPECT_EQ(User().userEventData->MissionOrderProperty.Value(), 4) << "the free continue keeps the ladder";
    EXPECT_EQ(FirstMachineLevel(), 3);
}

}  // namespace
