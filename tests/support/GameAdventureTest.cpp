/*
 * Brings a booted game to the daily adventure in one of two states, either with the adventure
 * already opened or one upgrade short of it, and then enters and plays a run. Both set-ups fix the
 * clock, boot, edit the player's data, save and restart, so the game loads the edited player.
 * EnterByTaps has to come before PlayRun, which returns at once when no run is on.
 */
#include "support/GameAdventureTest.h"

#include <sstream>

#include "drive/Autoplay.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigEnums.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"

UserDataSystem& AdventureGameTest::User() {
    return GameRoot::UserData();
}

DailyAdventureSystem& AdventureGameTest::Adventure() {
    return GameRoot::DailyAdventureSystem();
}

int AdventureGameTest::Tickets() {
    return User().GetItemData(Config::ItemIdx::DailyAdventureTicket)->ItemCount();
}

void AdventureGameTest::OnWeekday(int weekday) {
    // 1 March 2026 is a Sunday, so 0 gives Sunday and 1 gives Monday, 2 March. Both callers set
    // the clock before Boot.
    options.now = DateTime(2026, 3, 1 + weekday, 13, 0);
}

void AdventureGameTest::BootSeasoned(int weekday, std::optional<DateTime> at) {
    OnWeekday(weekday);
    if (at) options.now = *at;
    Boot();
    User().mainData->StageData.SetStageIdx(kAdventureStage);
    for (int order = 1; order <= kOpeningOrder; ++order) User().mainData->UpdatedData.Add(order);
    User().dailyAdventureData->enterCount = 3;
    User().dailyAdventureData->opened = true;
    for (int key = 1; key <= kTutorials; ++key) User().Tutorial.push_back(std::to_string(key));
    User().Save(true);
    Restart();
    // The stage entry offers a package once the packages are open.
    Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
    Play("wait 1");
    // Granted after the restart, on top of what the player already holds.
    User().SetReward(Config::ItemIdx::DailyAdventureTicket, 2);
}

void AdventureGameTest::EnterByTaps(const std::string& shot) {
    Play("tap HudDailyAdventureButton\nuntil PageContentMap\nuntil DailyAdventure_Lobby\nwait 1" +
         (shot.empty() ? "" : "\n" + Shot(shot)) +
         "\ntap DailyAdventure_Lobby/enterBtn\nuntil DailyAdventure_PopupTargetInfo 20\nwait 1\n"
         "tap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo");
    ASSERT_TRUE(driver->StepUntil([] { return Adventure().isPlay; }, 5));
}

void AdventureGameTest::BeforeTheOpeningUpgrade(bool petsToLearn) {
    OnWeekday(1);
    Boot();
    IUserDataMode& main = *User().mainData;
    main.StageData.SetStageIdx(kAdventureStage);
    for (int key = 1; key <= kTutorials; ++key) {
        const std::string name = std::to_string(key);
        if (name != TutorialSystem::Tuto_DailyAdventure && name != TutorialSystem::Tuto_DailyAdventure_Buff &&
            (!petsToLearn || name != TutorialSystem::Tuto_Pet)) {
            User().Tutorial.push_back(name);
        }
    }
    // Stops short of kOpeningOrder: orders 1 to 6 are bought and 7 is left for the test, where
    // BootSeasoned adds 7 too.
    for (int order = 1; order < kOpeningOrder; ++order) main.UpdatedData.Add(order);
    User().Save(true);
    Restart();
}

double AdventureGameTest::PlayRun(double seconds) {
    std::ostringstream log;
    Autoplay player(*driver, log);
    const double start = driver->SecondsPlayed();
    while (Adventure().isPlay && driver->SecondsPlayed() - start < seconds) player.Step();
    return driver->SecondsPlayed() - start;
}
