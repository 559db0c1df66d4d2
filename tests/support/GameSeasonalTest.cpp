/*
 * Takes a player into the seasonal event and works its stage by taps. The constructor prepares and
 * restarts the game, EnterFromTheMap leads from the main restaurant to the event's stage, and
 * BuyMachine and then OpenBoxes act on a machine there. Positions of things on screen are turned
 * into the script's tap coordinates by Driver::ShotPoint.
 */
#include "support/GameSeasonalTest.h"

#include <fmt/core.h>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/events/EventEntry.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"

SeasonalGameTest::SeasonalGameTest(DateTime now, int stage) {
    // The clock goes into the options before Boot; the player's data can be edited only after it,
    // and is saved so that the restart loads it.
    options.now = now;
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.SetStageIdx(stage);
    for (int order = 1; order <= kGateOrder; ++order) user.mainData->UpdatedData.Add(order);
    for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
    user.mainData->Money = BigInt(kMainMoney);
    user.Save(true);
    Restart();
    Play("gone LoadingBasic 10\nwait 1");
    // The stage entry offers a package once the packages are open.
    if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
}

UserDataSystem& SeasonalGameTest::User() {
    return GameRoot::UserData();
}

Morvasta::EventSystem& SeasonalGameTest::Events() {
    return GameRoot::EventSystem();
}

InGameRestaurantStage& SeasonalGameTest::Stage() {
    // Needs a current restaurant, which is there once EnterFromTheMap has waited for it.
    return *InGameRestaurant::Current()->CurInGameStage;
}

void SeasonalGameTest::AwaitHandOver() {
    ASSERT_TRUE(driver->StepUntil([] { return !ProjectUtility::CheckNextTheme(); }, 10));
    Play("wait 0.5");
}

void SeasonalGameTest::EnterFromTheMap(const std::string& shot) {
    Play("tap HudSeasonalButton\nuntil PageEventMap");
    AwaitHandOver();
    Play("wait 0.5\n" + Shot(shot + "_map") + "\ntap enterBtn");
    // Waits for the restaurant as well as the game type, since Stage() reads through Current().
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15\nwait 1");
    CloseStageOpen();
}

void SeasonalGameTest::CloseStageOpen() {
    // A stage with no machine open yet is greeted with its notice.
    if (driver->StepUntil([this] { return driver->IsShown("PopupEventStageOpen"); }, 3)) {
        Play("tap PopupEventStageOpen/okBtn\ngone PopupEventStageOpen");
    }
}

void SeasonalGameTest::WalkTutorial(const std::string& shot, int steps) {
    // Ends with the tutorial or after the given number of steps, whichever is first. With shot
    // "intro", the third step is saved as intro_hole2 or intro_talk2.
    for (int step = 0; step < steps && GameRoot::TutorialSystem().IsActive(); ++step) {
        Play("wait 1.5");
        if (driver->IsShown("TutorialMap/clickobj")) {
            const Vec2 centre = Canvas::ScreenRect(*Names::Find("TutorialMap/maskTrans").front()).Center();
            const Vec2 point = Driver::ShotPoint(centre);
            Play(Shot(fmt::format("{}_hole{}", shot, step)) + fmt::format("\ntap {} {}", point.x, point.y));
        } else {
            Play(Shot(fmt::format("{}_talk{}", shot, step)) + "\ntap 360 300");
        }
    }
}

void SeasonalGameTest::BuyMachine(int position, const std::string& shot) {
    InGameRestaurantSlotGroup& machine = *Stage().GetSlotGroup(position);
    // Replaces the current mode's balance with exactly the install price, so whatever it held
    // before is gone. This comes before the wait for the lock to show.
    User().CurMode->Money = machine.InstallPrice();
    ASSERT_TRUE(driver->StepUntil([&machine] { return machine.LockObj.front()->IsActive(); }, 30));
    // Tapped where it stands: a button of the HUD may show a lock of its own.
    const Vec2 lock = Driver::ShotPoint(Camera::Main()->WorldToScreenPoint(machine.LockObj.front()->Position()));
    Play((shot.empty() ? "" : Shot(shot) + "\n") +
         fmt::format("tap {} {}\nwait 0.5\ntap InGameOpenSlot/buy\nwait 0.5", lock.x, lock.y));
}

void SeasonalGameTest::OpenBoxes(int position) {
    InGameRestaurantSlot& box = *Stage().GetSlotGroup(position)->GetSlot(0);
    // A machine has to be bought first; without a waiting box the helper stops here and taps
    // nothing. Only the group's first slot is looked at.
    ASSERT_TRUE(box.isWaitOpen()) << "the machine waits in its box";
    const Vec2 point = Driver::ShotPoint(Camera::Main()->WorldToScreenPoint(box.Object().Position()));
    Play(fmt::format("tap {} {}\nwait 0.5", point.x, point.y));
    EXPECT_FALSE(box.isWaitOpen()) << "the tap unpacks it";
}
