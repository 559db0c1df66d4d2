#include "core/BigInt.h"
#include "core/Format.h"
#include "engine/scene/Scene.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/GameTest.h"

namespace {

struct Run {
    int stage;
    int framesPerSecond;
};

/// Half an hour of each kind of restaurant at a slow, a middling and a fast frame rate: it keeps serving, logs no
/// error, and makes no more and more objects.
class RestaurantEnduranceTest : public GameTest, public testing::WithParamInterface<Run> {
protected:
    static constexpr double kTenMinutes = 600;

    static bool StageLoaded() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    }
    static BigInt Money() { return GameRoot::UserData().CurMode->Money.Value(); }
    void ReachStage(int target) {
        ASSERT_TRUE(driver->StepUntil(StageLoaded));
        // A player this far has had the abilities' tutorial, whose talk would cover the next stage's greeting.
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
        for (int stage = 1; stage < target; ++stage) {
            GameRoot::InGameSystem().NextGameStage(false);
            driver->Step();
            ASSERT_TRUE(driver->StepUntil(StageLoaded));
            Play("until PopupStageOpen\ntap okBtn");
        }
    }
};

TEST_P(RestaurantEnduranceTest, HalfAnHourOfServiceLevelsOff) {
    options.frameSeconds = 1.0 / GetParam().framesPerSecond;
    Boot();
    ReachStage(GetParam().stage);
    InGameRestaurantSlotGroup& machine = *InGameRestaurant::Current()->CurInGameStage->GetSlotGroup(0);
    if (machine.OpenSlotCount == 0) {
        machine.Tutorial_OpenSlot();
        machine.OpenAllBox();
    }
    driver->Wait(kTenMinutes);
    const int settled = Scene::Get().ObjectCount();
    const BigInt earned = Money();
    driver->Wait(kTenMinutes);
    EXPECT_GT(Money(), earned) << "the restaurant stalled";
    const BigInt later = Money();
    driver->Wait(kTenMinutes);
    EXPECT_GT(Money(), later) << "the restaurant stalled";
    // Guests come and go, so the count moves about; it must not keep growing.
    EXPECT_LE(Scene::Get().ObjectCount(), settled + settled / 10) << "objects pile up";
    Play(Shot("endurance"));
}

std::vector<Run> AllRuns() {
    std::vector<Run> runs;
    // A diner, a drive-through diner, a restaurant, a drive-through and a drive-through restaurant.
    for (const int stage : {1, 3, 4, 5, 7}) {
        for (const int rate : {15, 30, 60}) runs.push_back({stage, rate});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndRate, RestaurantEnduranceTest, testing::ValuesIn(AllRuns()),
                         [](const testing::TestParamInfo<Run>& info) {
                             return Format("Stage{0}At{1}", info.param.stage, info.param.framesPerSecond);
                         });

}  // namespace
