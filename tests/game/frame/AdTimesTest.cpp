#include <algorithm>
#include <functional>

#include "game/frame/GameRoot.h"
#include "game/frame/IAdTimeContents.h"
#include "game/shop/ShopSystem.h"
#include "support/EngineTest.h"

namespace {

using AdTimesTest = EngineTest;

struct Timed : Morvasta::IAdTimeContents {
    void AddAdTimes() override {
        ++pushedBack;
        if (then) then();
    }
    int pushedBack = 0;
    std::function<void()> then;
};

void Leave(Timed& timed) {
    auto& listed = GameRoot::AdsContentsList();
    listed.erase(std::remove(listed.begin(), listed.end(), &timed), listed.end());
}

// A timer pushed back may end another, as a helper's visit that ends takes its cat away: the one that left is not
// pushed back, and every other one is, once.
TEST_F(AdTimesTest, AWatchedAdPushesBackEachListedTimerOnceEvenWhenOneEndsAnother) {
    for (const bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "no ads" : "ads");
        Timed first, second, third, fourth;
        first.then = [&second] { Leave(second); };
        third.then = [&third] { Leave(third); };
        GameRoot::AdsContentsList() = {&first, &second, &third, &fourth};
        GameRoot::ShopSystem().NoAds = noAds;
        GameRoot::RemoveDelayAdTimeContents();
        const int once = noAds ? 0 : 1;
        EXPECT_EQ(first.pushedBack, once);
        EXPECT_EQ(second.pushedBack, 0);
        EXPECT_EQ(third.pushedBack, once);
        EXPECT_EQ(fourth.pushedBack, once);
        GameRoot::AdsContentsList().clear();
    }
    GameRoot::ShopSystem().NoAds = false;
}

}  // namespace
