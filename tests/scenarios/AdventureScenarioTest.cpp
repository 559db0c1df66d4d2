#include <fmt/format.h>

#include <string>

#include "drive/Autoplay.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/adventure/DailyAdventureQuestSystem.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/frame/GameRoot.h"
#include "game/progression/StageUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameTest.h"

namespace {

constexpr int kTutorials = 33;
constexpr int kAdventureStage = 13;
constexpr int kOpeningOrder = 7;

UserDataSystem& User() {
    return GameRoot::UserData();
}

DailyAdventureSystem& Adventure() {
    return GameRoot::DailyAdventureSystem();
}

int Tickets() {
    return User().GetItemData(Config::ItemIdx::DailyAdventureTicket)->ItemCount();
}

class AdventureScenarioTest : public GameTest {
protected:
    /// The clock on a weekday's afternoon, when that weekday's dungeon is the day's.
    void OnWeekday(int weekday) { options.now = DateTime(2026, 3, 1 + weekday, 13, 0); }

    /// A player on stage 13 who has run the adventure before, every tutorial seen, with tickets.
    void BootSeasoned(int weekday) {
        OnWeekday(weekday);
        Boot();
        User().mainData->StageData.StageIdx = kAdventureStage;
        User().dailyAdventureData->enterCount = 3;
        User().dailyAdventureData->opened = true;
        for (int key = 1; key <= kTutorials; ++key) GameRoot::TutorialSystem().TutoClear(std::to_string(key));
        User().SetReward(Config::ItemIdx::DailyAdventureTicket, 2);
    }

    /// Into today's dungeon by the lobby, past the objective, until the clock runs.
    void EnterByTaps(const std::string& shot = "") {
        Play("tap HudDailyAdventureButton\nuntil PageContentMap\nuntil DailyAdventure_Lobby\nwait 1" +
             (shot.empty() ? "" : "\n" + Shot(shot)) +
             "\ntap DailyAdventure_Lobby/enterBtn\nuntil DailyAdventure_PopupTargetInfo 20\nwait 1\n"
             "tap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo");
        ASSERT_TRUE(driver->StepUntil([] { return Adventure().isPlay; }, 5));
    }

    static SceneObject* ActiveStep() {
        for (SceneObject* root : Scene::Get().Roots()) {
            for (TutorialEntity* step : root->GetAllInChildren<TutorialEntity>()) {
                if (!step->Complete) return &step->Object();
            }
        }
        return nullptr;
    }

    /// Taps where the running tutorial asks: inside its hole, or anywhere to read on.
    void TapThrough(const std::string& name) {
        int taps = 0;
        for (int round = 0; round < 200 && GameRoot::TutorialSystem().IsActive(); ++round) {
            SceneObject* step = ActiveStep();
            SceneObject* paw = step ? step->FindDescendant("clickobj", Search::ActiveOnly) : nullptr;
            SceneObject* hole = step ? step->FindDescendant("maskTrans", Search::ActiveOnly) : nullptr;
            if (paw && paw->IsActive()) {
                const Rect frame = Canvas::ScreenRect(hole ? *hole : *paw);
                const Vec2 centre = (frame.min + frame.max) * 0.5f;
                Play(fmt::format("wait 0.6\n{}\ntap {} {}", Shot(fmt::format("{}_{}", name, taps++)), centre.x,
                                 static_cast<float>(Screen::Height()) - centre.y));
            } else if (step && step->Get<TutorialEntityConversation>()) {
                Play(fmt::format("wait 1.5\n{}\ntap 360 300", Shot(fmt::format("{}_{}", name, taps++))));
            }
            Play("wait 0.3");
        }
    }

    /// Plays the run as a plain player would: the machine held, the upgrades bought, the tips taken.
    double PlayRun(double seconds) {
        std::ostringstream log;
        Autoplay player(*driver, log);
        const double start = driver->SecondsPlayed();
        while (Adventure().isPlay && driver->SecondsPlayed() - start < seconds) player.Step();
        return driver->SecondsPlayed() - start;
    }
};

TEST_F(AdventureScenarioTest, TheOpeningUpgradeLeadsIntoTheFirstRun) {
    OnWeekday(1);
    Boot();
    IUserDataMode& main = *User().mainData;
    main.StageData.SetStageIdx(kAdventureStage);
    for (int key = 1; key <= kTutorials; ++key) {
        const std::string name = std::to_string(key);
        if (name != TutorialSystem::Tuto_DailyAdventure && name != TutorialSystem::Tuto_DailyAdventure_Buff) {
            User().Tutorial.push_back(name);
        }
    }
    for (int order = 1; order < kOpeningOrder; ++order) main.UpdatedData.Add(order);
    User().Save(true);
    Restart();
    Play("wait 1");
    // The locked twin waits on this stage for the upgrade.
    EXPECT_FALSE(driver->IsShown("HudDailyAdventureButton"));
    User().mainData->Money = StageUpgrades::Price(StageUpgrades::Row(kOpeningOrder)->cost);
    Play(
        "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\ngone PopupUpgrades 5\n"
        "wait 0.3\n" +
        Shot("flight"));
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_DailyAdventure); }));
    EXPECT_EQ(Tickets(), Adventure().define_charging);
    EXPECT_TRUE(User().dailyAdventureData->opened);
    TapThrough("opening");
    // The tutorial's last tap went in: the objective, then the buff tutorial, and only then the clock.
    Play("until DailyAdventure_PopupTargetInfo 20\nwait 1\n" + Shot("objective"));
    EXPECT_FALSE(Adventure().isPlay);
    Play("tap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_DailyAdventure_Buff); }));
    EXPECT_FALSE(Adventure().isPlay);
    const int gems = User().Cash.Value();
    TapThrough("buff");
    EXPECT_EQ(User().Cash.Value(), gems);
    // The first run's ad buff came without an ad, and runs.
    ASSERT_FALSE(Adventure().FindAdsBuffData().empty());
    EXPECT_TRUE(Adventure().FindAdsBuffData().front()->isActive.Value());
    ASSERT_TRUE(driver->StepUntil([] { return Adventure().isPlay; }, 5));
    const int left = Adventure().PlayTime();
    Play("wait 3\n" + Shot("clock_runs"));
    EXPECT_LT(Adventure().PlayTime(), left);
}

}  // namespace
