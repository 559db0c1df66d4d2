#include <cstdlib>
#include <sstream>

#include "core/Format.h"
#include "drive/Autoplay.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/GameTest.h"

namespace {

struct Run {
    int stage;
    std::int64_t seed;
};

/// Random taps, drags and back presses on a stage, the first one's guide included: the game logs no error and keeps
/// running, and then a plain player carries the same game on to the next stage.
class MonkeyEnduranceTest : public GameTest, public testing::WithParamInterface<Run> {
protected:
    /// Minutes of monkey, 20 unless MONKEY_MINUTES says otherwise.
    static double Minutes() {
        const char* set = std::getenv("MONKEY_MINUTES");
        return set ? std::atof(set) : 20;
    }
    static bool StageLoaded() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    }
    static int Stage() { return GameRoot::UserData().mainData->StageData.StageIdx; }
    /// As a player who has just renovated into it.
    void ReachStage(int target) {
        ASSERT_TRUE(driver->StepUntil(StageLoaded));
        if (target == 1) return;
        // A player this far has had the tutorials of what opens on the stages passed over, whose talk would cover
        // the next stage's greeting.
        using T = TutorialSystem;
        for (const char* tutorial : {T::Tuto_Ability, T::Tuto_Costume, T::Tuto_Att, T::Tuto_Badge, T::Tuto_ChapterPass,
                                     T::Tuto_Seller, T::Tuto_Helper, T::Tuto_StaffSkin, T::Tuto_DailyAdventure,
                                     T::Tuto_EventEnter, T::Tuto_EventMap, T::Tuto_OneTimeEvent, T::Tuto_EventQuest}) {
            GameRoot::TutorialSystem().TutoClear(tutorial);
        }
        // So have the HUD's introductions of what opened on those stages: else all come due at the first upgrade, one
        // after another, and a page that the monkey opens meanwhile stands over the HUD buttons they point at.
        using C = Config::ContentsOpenType;
        for (const auto& [content, tutorial] :
             {std::pair{C::token, T::Tuto_Token}, std::pair{C::treat, T::Tuto_Treat},
              std::pair{C::hitmenu, T::Tuto_HitMenu}, std::pair{C::ability_gem_ratio, T::Tuto_GemRatio}}) {
            const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(content));
            if (row && row->open_stage < target) GameRoot::TutorialSystem().TutoClear(tutorial);
        }
        while (Stage() < target) {
            GameRoot::InGameSystem().NextGameStage(false);
            driver->Step();
            ASSERT_TRUE(driver->StepUntil(StageLoaded));
            // The stage may open with an interstitial and an offer before its greeting.
            CloseOffersBeforeGreeting();
            Play("until PopupStageOpen\ntap okBtn");
        }
    }
};

TEST_P(MonkeyEnduranceTest, RandomPlayLeavesAGameThatPlaysOn) {
    constexpr double kLongestStage = 3 * 3600;
    options.app.seed = GetParam().seed;
    withPlayGuide = true;
    Boot();
    ReachStage(GetParam().stage);
    driver->Monkey(Minutes() * 60);
    ASSERT_TRUE(driver->IsRunning());

    // The monkey may have renovated on its own.
    const int next = std::max(Stage(), GetParam().stage) + 1;
    std::ostringstream log;
    Autoplay player(*driver, log);
    player.stuckShot = TestShot("stuck");
    EXPECT_NO_THROW(player.PlayTo(next, kLongestStage)) << log.str();
    EXPECT_EQ(Stage(), next);
}

// The first stage with its guide, a drive-through diner, and the first stages of the second and third regions.
INSTANTIATE_TEST_SUITE_P(SomeStagesAndSeeds, MonkeyEnduranceTest,
                         testing::Values(Run{1, 7}, Run{1, 19}, Run{3, 11}, Run{8, 13}, Run{15, 17}),
                         [](const testing::TestParamInfo<Run>& info) {
                             return Format("Stage{0}Seed{1}", info.param.stage, info.param.seed);
                         });

}  // namespace
