#include <string>
#include <vector>

#include "engine/FrameArt.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frame/GameRoot.h"
#include "game/frame/LoadingScreens.h"
#include "game/frame/RootObject.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/ui/screens/Loading.h"
#include "support/GameTest.h"

namespace {

/// What one frame of a start showed: whether the stage was still being readied behind its cover, whether the world
/// and the HUD were in the picture, and how opaque the cover was.
struct Moment {
    double time = 0;
    bool readied = false;
    bool worldDrawn = false;
    bool hudDrawn = false;
    float cover = 0;
};

class StageCoverTest : public GameTest {
protected:
    StageCoverTest() { Boot(); }

    /// Starts the game again, as a returning player, and notes every frame until the cover has gone. `artFrames` is
    /// how many frames after the stage shows a window would still be making its art: -1 for all of them.
    std::vector<Moment> RestartAndWatch(int artFrames) {
        std::vector<Moment> moments;
        int artLeft = artFrames;
        driver->EachFrame([&moments, &artLeft] {
            const InGameRestaurant* restaurant = InGameRestaurant::Current();
            const Camera* camera = restaurant ? restaurant->MainCamera() : nullptr;
            const Ref<LoadingBasic> cover = GameRoot::Loading();
            if (!camera || !cover || !restaurant->isLoad) return;
            const Moment moment{.time = Time::Unscaled(),
                                .readied = LoadingScreens::IsStageBeingReadied(),
                                .worldDrawn = !camera->cullingMask.empty(),
                                .hudDrawn = RootObject::GetInstance()->HUDUITrans->Get<CanvasGroup>()->alpha > 0,
                                .cover = cover->IsShown() ? cover->Object().Get<CanvasGroup>()->alpha : 0};
            // The host's word on the frame just drawn: art is being made while the stage shows.
            const bool making = moment.worldDrawn && artLeft != 0;
            if (making && artLeft > 0) --artLeft;
            FrameArt::Report(making ? 0.005 : 0);
            moments.push_back(moment);
        });
        driver->Restart();
        EXPECT_TRUE(driver->StepUntil([] {
            const InGameRestaurant* restaurant = InGameRestaurant::Current();
            return restaurant && restaurant->isLoad;
        }));
        EXPECT_TRUE(
            driver->StepUntil([] { return !GameRoot::IsLoading() && !LoadingScreens::IsStageBeingReadied(); }, 8));
        driver->EachFrame({});
        return moments;
    }

    /// How long after the stage first showed its cover began to fade.
    static double FadeAfterShown(const std::vector<Moment>& moments) {
        double shown = -1;
        for (const Moment& moment : moments) {
            if (shown < 0 && moment.worldDrawn) shown = moment.time;
            if (shown >= 0 && moment.cover < 1) return moment.time - shown;
        }
        ADD_FAILURE() << "the cover never faded over a stage that showed";
        return -1;
    }
};

TEST_F(StageCoverTest, TheStageIsSetUpOutOfThePictureAndShowsWholeBeforeItsCoverLifts) {
    const std::vector<Moment> moments = RestartAndWatch(0);
    ASSERT_FALSE(moments.empty());
    // The frames that build the stage draw neither it nor the HUD: they would make their art in those frames too.
    EXPECT_FALSE(moments.front().worldDrawn);
    EXPECT_FALSE(moments.front().hudDrawn);
    EXPECT_TRUE(moments.front().readied);
    for (const Moment& moment : moments) {
        // Never a see-through cover over a stage that is not ready, nor a HUD without its restaurant.
        if (moment.cover < 1) {
            EXPECT_FALSE(moment.readied) << "at " << moment.time;
            EXPECT_TRUE(moment.worldDrawn) << "at " << moment.time;
        }
        EXPECT_EQ(moment.worldDrawn, moment.hudDrawn) << "at " << moment.time;
    }
    EXPECT_TRUE(moments.back().worldDrawn);
    const InGameRestaurant& restaurant = *InGameRestaurant::Current();
    EXPECT_EQ(restaurant.MainCamera()->cullingMask, std::vector<std::string>{"Default"});
    EXPECT_FALSE(LoadingScreens::IsStageBeingReadied());
}

TEST_F(StageCoverTest, TheCoverHoldsWhileTheStagesArtIsMadeButNotForever) {
    const double plain = FadeAfterShown(RestartAndWatch(0));
    constexpr int kArtFrames = 20;
    const double waited = FadeAfterShown(RestartAndWatch(kArtFrames));
    const double endless = FadeAfterShown(RestartAndWatch(-1));
    // The cover's hold began as the stage was set up, and may have ended before its art did.
    EXPECT_GE(waited, kArtFrames * options.frameSeconds);
    EXPECT_GT(endless, waited);
    // Art that never settles, such as a label that changes on every frame, holds it half a second at most.
    EXPECT_LE(endless, plain + 0.5 + 0.1);
}

}  // namespace
