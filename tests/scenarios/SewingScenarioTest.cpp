#include <map>
#include <memory>
#include <string>

#include "drive/Driver.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/GameSeasonalTest.h"

namespace {

/// A player on stage 12, a stage with a drive-through, on a Tuesday of a sewing week, having joined an event before.
class SewingScenarioTest : public SeasonalGameTest {
protected:
    SewingScenarioTest() : SeasonalGameTest(DateTime{2026, 3, 24, 10, 30}.AddSeconds(0.25), kStage) {
        std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_Sewing));
        std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_SewingCustomer));
        User().SetRecordCount(Config::RecordCountKeys::EventJoinCnt, 2);
        // The stage as a player reaches it: its cats hired, its guests and its car seated.
        User().mainData->StageData.ResetToStart(kStage);
        User().Save(true);
        Restart();
        Play("gone LoadingBasic 10\nwait 1");
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
    }

    static int Cloth() {
        int count = 0;
        for (const auto& item : User().userEventData->SewingEventData.ClothDatas) count += item->ItemCount();
        return count;
    }
};

TEST_F(SewingScenarioTest, ACarBringsClothThatOpensTheWeeksButton) {
    ASSERT_EQ(Events().GetEventType(), Config::EventType::Sewing);
    // The week's first start explains it.
    Play("until PopupEventRemaining 10\nwait 1\n" + Shot("preview") +
         "\ntap PopupEventRemaining/closeBtn\n"
         "gone PopupEventRemaining\nwait 1");
    EXPECT_TRUE(driver->IsShown("HudSeasonalButton")) << "the week is on the HUD";
    EXPECT_TRUE(driver->IsShown("HudSeasonalButton/SeasonalNotOpenObj")) << "waiting for its first cloth";

    // A car with cloth reaches the pickup: it is pointed out.
    BuyMachine(0);
    OpenBoxes(0);
    Play("wait 10\n" + Shot("unpacked"));
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_SewingCustomer); }, 600));
    const ICustomer* car = InGameRestaurant::Current()->GetEventCustomer();
    ASSERT_TRUE(car);
    EXPECT_GT(car->ClothIdx, 0);
    WalkTutorial("car");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_SewingCustomer));

    // Served, it leaves its cloth; the cloth flies to the HUD, whose button opens with its tutorial.
    ASSERT_TRUE(driver->StepUntil([] { return Cloth() >= 1; }, 300));
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Sewing); }, 10));
    WalkTutorial("cloth");
    Play("wait 1\n" + Shot("button_open"));
    EXPECT_FALSE(driver->IsShown("HudSeasonalButton/SeasonalNotOpenObj"));

    // The next cars' cloth is counted too, and a restart keeps it.
    const int before = Cloth();
    ASSERT_TRUE(driver->StepUntil([before] { return Cloth() > before; }, 900));
    const int kept = Cloth();
    Restart();
    Play("gone LoadingBasic 10\nwait 1");
    EXPECT_EQ(Cloth(), kept);
    EXPECT_FALSE(driver->IsShown("HudSeasonalButton/SeasonalNotOpenObj"));
}

TEST_F(SewingScenarioTest, ClothServedWhileTheCarIsPointedOutWaitsForThatToEnd) {
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    Play("until PopupEventRemaining 10\nwait 1\ntap PopupEventRemaining/closeBtn\ngone PopupEventRemaining\nwait 1");
    BuyMachine(0);
    OpenBoxes(0);
    ASSERT_TRUE(
        driver->StepUntil([&tutorials] { return tutorials.IsActive(TutorialSystem::Tuto_SewingCustomer); }, 600));
    // The kitchen goes on while the car is pointed out, and the car is served with its tutorial still on the screen.
    ASSERT_TRUE(driver->StepUntil([] { return Cloth() >= 1; }, 600));
    driver->Step(120);
    EXPECT_EQ(tutorials.ActiveKey(), TutorialSystem::Tuto_SewingCustomer);
    EXPECT_FALSE(tutorials.IsClearTuto(TutorialSystem::Tuto_Sewing));
    EXPECT_TRUE(driver->IsShown("HudSeasonalButton/SeasonalNotOpenObj")) << "the button waits as well";
    // Once the car's tutorial has been tapped through, the week's button opens and its tutorial follows.
    WalkTutorial("car");
    EXPECT_TRUE(tutorials.IsClearTuto(TutorialSystem::Tuto_Sewing));
    EXPECT_FALSE(driver->IsShown("HudSeasonalButton/SeasonalNotOpenObj"));
}

TEST_F(SewingScenarioTest, TheCarsAndTheClothsTutorialsEndWithoutWhatAnEarlierRequesterLeftWaiting) {
    // Something asked earlier to follow "the tutorial's end", and is still alive: each of the two starts afresh, so it
    // does not run when that one ends. Each counts only the runs after its tutorial has started.
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    const auto leftOverRuns = std::make_shared<std::map<std::string, int>>();
    const auto leaveWaiting = [&tutorials, leftOverRuns](const char* key) {
        tutorials.OnActiveTutoEnd.Add(GameRoot::Lifetime(), [leftOverRuns, key] {
            if (GameRoot::TutorialSystem().IsClearTuto(key)) ++(*leftOverRuns)[key];
        });
    };
    Play("until PopupEventRemaining 10\nwait 1\ntap PopupEventRemaining/closeBtn\ngone PopupEventRemaining\nwait 1");
    leaveWaiting(TutorialSystem::Tuto_SewingCustomer);
    BuyMachine(0);
    OpenBoxes(0);
    ASSERT_TRUE(
        driver->StepUntil([&tutorials] { return tutorials.IsActive(TutorialSystem::Tuto_SewingCustomer); }, 600));
    leaveWaiting(TutorialSystem::Tuto_Sewing);
    WalkTutorial("car");
    ASSERT_TRUE(driver->StepUntil([] { return Cloth() >= 1; }, 300));
    ASSERT_TRUE(driver->StepUntil([&tutorials] { return tutorials.IsActive(TutorialSystem::Tuto_Sewing); }, 10));
    WalkTutorial("cloth");
    ASSERT_FALSE(tutorials.IsActive());
    for (const char* key : {TutorialSystem::Tuto_SewingCustomer, TutorialSystem::Tuto_Sewing}) {
        EXPECT_EQ((*leftOverRuns)[key], 0) << "at the end of " << key;
    }
}

}  // namespace
