/*
 * Plays visual effects in a booted restaurant and checks when they load, go back to their pool,
 * end and bring the HUD's counters up to date. Most tests start an effect with a callback, step
 * frames or wait through the driver, and then compare the real balance, its displayed copy on the
 * HUD and a count of endings. The real balance changes in the call that grants a reward, while the
 * displayed copy follows when the effect says so, and the timing checks rest on that gap.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupOption.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/effects/RewardEffectParts.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

using Config::CurrencyID;
using Config::RewardType;

class EffectsTest : public GameTest {
protected:
    EffectsTest() {
        Boot();
        // The scene change clears the effects a moment after the restaurant stands.
        Play("wait 1");
    }

    EffectSystem& Effects() { return GameRoot::EffectSystem(); }
    Scope scope;
    int loaded = 0;
    template <class T>
    Callback<T&> CountLoad() {
        // Counts only when an effect is handed over, so a request whose load is dropped leaves the
        // number as it was.
        return {scope, [this](T&) { ++loaded; }};
    }
};

TEST_F(EffectsTest, ASharedEffectLoadsOnceEvenWhenAskedTwiceInAFrame) {
    Effects().Play<UpgradeEffect>({500, 500}, CountLoad<UpgradeEffect>());
    // Asked again before a frame has passed, so the first load is still on its way. The count of 1
    // shows that both requests share one load and one callback.
    Effects().Play<UpgradeEffect>({500, 500}, CountLoad<UpgradeEffect>());
    driver->Step(3);
    EXPECT_EQ(loaded, 1);
    ASSERT_NE(Effects().Get<UpgradeEffect>(), nullptr);
    Effects().Play<UpgradeEffect>({200, 200}, CountLoad<UpgradeEffect>());
    // No frame is stepped between the request and this check, so the callback has to run inside
    // the call to Play.
    EXPECT_EQ(loaded, 2) << "a loaded one plays at once";
}

TEST_F(EffectsTest, PooledEffectsReturnByThemselvesAndAreListedOnce) {
    for (int i = 0; i < 2; ++i) {
        // Each MultiPlay takes an instance of its own, unlike Play, which shares one. Two calls
        // therefore leave two free instances once their 1.2 s are over.
        Effects().MultiPlay<MlikFeedEffect>({300, 300},
                                            {scope, [](MlikFeedEffect& effect) { effect.SetAutoRemove(true, 1.2f); }});
    }
    driver->Step(3);
    EXPECT_EQ(Effects().FreeCount<MlikFeedEffect>(), 0);
    driver->Wait(1.3);
    EXPECT_EQ(Effects().FreeCount<MlikFeedEffect>(), 2);

    // A shared effect that returns itself goes into the free list once, however often it returns.
    for (int i = 0; i < 3; ++i) {
        Effects().Play<GemMileageEffect>({300, 300}, {scope, [](GemMileageEffect& effect) {
                                                          effect.SetAutoRemove(true, 0.2f);
                                                          effect.SetText(5);
                                                      }});
        // Longer than the 0.2 s after which the effect removes itself, so each round sees a full
        // return before the next one asks for it. A list that took the effect in at every return
        // would hold three.
        driver->Wait(0.4);
    }
    EXPECT_EQ(Effects().FreeCount<GemMileageEffect>(), 1);
}

TEST_F(EffectsTest, ClearReturnsAndReleasesEverythingAndDropsLoadsOnTheirWay) {
    Effects().MultiPlay<MlikFeedEffect>({300, 300});
    driver->Step(3);
    // Requested and cleared within the same frame, so that Clear meets a load that has not
    // finished. The frames stepped afterwards give a late arrival the chance to show itself.
    Effects().Play<UpgradeEffect>({300, 300}, CountLoad<UpgradeEffect>());
    Effects().Clear();
    driver->Step(3);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Effects().Get<UpgradeEffect>(), nullptr);
    // The effect that was playing is released, not merely returned: it would otherwise stand in
    // the free list now.
    EXPECT_EQ(Effects().FreeCount<MlikFeedEffect>(), 0);
    EXPECT_EQ(Play("screen").find("MlikFeedEffect"), std::string::npos);
}

TEST_F(EffectsTest, DustTravelsToItsPointInHalfASecondAndEndsOnce) {
    int ended = 0;
    Effects().Play<DustEffect>({100, 100}, {scope, [&ended](DustEffect& dust) {
                                                // The ending is tied to the dust itself rather than
                                                // to the fixture's scope, and is set before StartAni
                                                // so that it is in place when the journey begins.
                                                dust.OnEnd = {dust, [&ended] { ++ended; }};
                                                dust.StartAni({300, 500});
                                            }});
    driver->Step(2);
    DustEffect& dust = *Effects().Get<DustEffect>();
    driver->Wait(0.25);
    // Half of the half second takes x from 100 to 200. The tolerance leaves room for the frames
    // stepped before the wait.
    EXPECT_NEAR(dust.Object().Position().x, 200, 15);
    driver->Wait(0.5);
    EXPECT_NEAR(dust.Object().Position().x, 300, 0.01);
    EXPECT_NEAR(dust.Object().Position().y, 500, 0.01);
    EXPECT_EQ(ended, 1);
}

TEST_F(EffectsTest, ClaimedGemsFlyToTheCounterWhichCatchesUpOnArrival) {
    UserDataSystem& user = GameRoot::UserData();
    int ended = 0;
    ProjectUtility::PlayGoodsEffect({540, 900}, static_cast<int>(RewardType::Currency),
                                    static_cast<int>(CurrencyID::Cash), -1, BigInt(100), false,
                                    {scope, [&ended] { ++ended; }});
    EXPECT_EQ(user.Cash.Value(), 100) << "granted at once";
    // Cash is the real balance and HUDCash the copy that the counter shows. The copy has to wait
    // for the gems, which land between one and two seconds after the start.
    EXPECT_EQ(user.HUDCash.Value(), 0);
    driver->Wait(1.0);
    EXPECT_EQ(user.HUDCash.Value(), 0) << "still on its way";
    const auto countShown = [this] { return driver->IsShown("RewardCount"); };
    EXPECT_TRUE(countShown()) << "the amount shows where the gems came from";
    driver->Wait(1.0);
    EXPECT_EQ(user.HUDCash.Value(), 100);
    EXPECT_FALSE(countShown()) << "and goes with them, rather than hanging over what opens next";
    // The ending comes later than the landing: the counter is already right here, but the callback
    // has not run. Code that waits for the callback waits longer than the counter does.
    EXPECT_EQ(ended, 0);
    driver->Wait(4);
    EXPECT_EQ(ended, 1);
}

TEST_F(EffectsTest, ABurstCatchesTheCountersUpAsItStartsAndEndsItself) {
    UserDataSystem& user = GameRoot::UserData();
    int ended = 0;
    ProjectUtility::PlayRewardEffect({540, 900}, static_cast<int>(RewardType::Currency),
                                     static_cast<int>(CurrencyID::Money), 0, BigInt(1500),
                                     {scope, [&ended] { ++ended; }});
    EXPECT_EQ(user.HUDMoney.Value(), BigInt(0));
    driver->Step(3);
    // Within three frames the displayed copy has the whole sum, whereas flying gems bring it up to
    // date on landing.
    EXPECT_EQ(user.HUDMoney.Value(), BigInt(1500));
    // The letter a stands for thousands, so 1500 reads as 1.5a.
    EXPECT_NE(Play("screen").find("\"+1.5a\""), std::string::npos);
    driver->Wait(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(EffectsTest, WhatIsInTheAirLandsAtOnceWhenTheRestaurantGoes) {
    UserDataSystem& user = GameRoot::UserData();
    int ended = 0;
    const auto count = [&] { return Callback<>{scope, [&ended] { ++ended; }}; };
    const int cash = static_cast<int>(CurrencyID::Cash);
    const int currency = static_cast<int>(RewardType::Currency);
    // A shower of gems, one flying icon and a burst.
    ProjectUtility::PlayGoodsEffect({540, 900}, currency, cash, -1, BigInt(2), false, count());
    ProjectUtility::PlayGoodsEffect({540, 900}, currency, cash, -1, BigInt(3), false, count(), 0, {}, false, true,
                                    false, true);
    ProjectUtility::PlayRewardEffect({540, 900}, static_cast<int>(RewardType::Currency),
                                     static_cast<int>(CurrencyID::Money), 0, BigInt(10), count());
    driver->Wait(0.5);
    // All three have to be in the air when the restaurant goes. Had one landed already, the checks
    // below would pass without showing anything about the unloading.
    for (const char* flight : {"CurrencyEffect", "GoodEffect", "GetRewardEffect"}) ASSERT_TRUE(driver->IsShown(flight));
    GameRoot::InGameSystem().Unload();
    driver->Step(2);
    EXPECT_EQ(ended, 3);
    // The two gem flights carried 2 + 3. Both sums reach the displayed copy although neither icon
    // finished its way.
    EXPECT_EQ(user.HUDCash.Value(), 5);
    for (const char* flight : {"CurrencyEffect", "GoodEffect", "GetRewardEffect"})
        EXPECT_FALSE(driver->IsShown(flight));
    // Long enough for the flights to have run their normal course, so an ending that was still
    // scheduled would raise the count above three.
    driver->Wait(6);
    EXPECT_EQ(ended, 3) << "each ends once";
}

TEST_F(EffectsTest, WithoutARestaurantRewardsAreGrantedAndNothingIsShown) {
    GameRoot::InGameSystem().Unload();
    int ended = 0;
    ProjectUtility::PlayRewardEffect({0, 0}, {GameRewardData(RewardType::Currency, 2, 7)}, {scope, [&] { ++ended; }});
    driver->Wait(3);
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 7);
    // The reward is paid but the callback never runs, so a caller must not hang a step that has to
    // happen on the end of the effect.
    EXPECT_EQ(ended, 0);
}

TEST_F(EffectsTest, RewardsWithoutAPlaceOnTheHudLandAtTheOrigin) {
    EXPECT_EQ(GameRoot::GetRewardEndPos(static_cast<int>(RewardType::Pet), 1), Vec2(0, 0));
    // An item id that does not exist gives the origin too, just like a reward type with no place
    // on the HUD.
    EXPECT_EQ(GameRoot::GetRewardEndPos(static_cast<int>(RewardType::Item), 999999), Vec2(0, 0));
    const Vec2 cash =
        GameRoot::GetRewardEndPos(static_cast<int>(RewardType::Currency), static_cast<int>(CurrencyID::Cash));
    EXPECT_EQ(cash, GameRoot::UISystem().GetUI<HUDTotal>()->GetHUDWorldPos(CurrencyID::Cash));
}

TEST_F(EffectsTest, AFlightGoesUnseenUnderAPopupOrPageThatOpensAfterItButShowsOverTheOneItLeaves) {
    int ended = 0;
    // Gives the opacity of the flying icon, or -1 when there is no flight or it has no fade group.
    // Without that third answer, an effect that had vanished could pass for one that is hidden at
    // 0.
    const auto flight = [] {
        const auto* effect = GameRoot::UISystem().UIRootT->GetInChildren<GoodEffect>();
        const auto* fade = effect ? effect->Object().Get<CanvasGroup>() : nullptr;
        return fade ? fade->alpha : -1.0f;
    };
    // As the no-ads offer closes, its icon flies to the HUD while the next popup of the queue opens.
    ProjectUtility::PackageGetEffect({600, 800}, ShopSystem::Premium, {scope, [&ended] { ++ended; }});
    GameRoot::UISystem().OpenUI<PopupOption>();
    Play("until PopupOption\nwait 0.5\n" + Shot("flight_under_popup"));
    EXPECT_EQ(flight(), 0.0f);
    Play("tap PopupOption/closeBtn\ngone PopupOption\nwait 0.1");
    // The flight was hidden, not ended: it is still on its way here, and its ending is counted
    // only after the next wait.
    EXPECT_EQ(flight(), 1.0f) << "seen again once that popup has gone";
    driver->Wait(4);
    EXPECT_EQ(ended, 1);

    // An icon that leaves a popup as it closes stays in sight over it.
    GameRoot::UISystem().OpenUI<PopupOption>();
    Play("until PopupOption\nwait 0.5");
    // The order is turned round here: the popup already stands when the icon sets off, so the icon
    // belongs above it.
    ProjectUtility::IconGetEffect({360, 640}, {600, 800}, "HUD_Icon_Package_NoAds_01", {}, true, "Show");
    Play("wait 0.5\n" + Shot("flight_over_its_popup"));
    EXPECT_EQ(flight(), 1.0f);
    Play("tap PopupOption/closeBtn\ngone PopupOption\nwait 3");

    // A page that opens after it covers the HUD it is bound for, as the costume box's page does when the box is
    // tapped while the no-ads icon is on its way.
    ProjectUtility::PackageGetEffect({600, 800}, ShopSystem::Premium, {});
    Play("wait 0.3");
    EXPECT_EQ(flight(), 1.0f) << "seen over the restaurant and its HUD";
    GameRoot::UISystem().OpenUI<PageShop>();
    Play("until PageShop\nwait 0.5\n" + Shot("flight_under_page"));
    EXPECT_EQ(flight(), 0.0f);
    // Nor does it sparkle as it lands there: no fade reaches its sparkles.
    bool sparkled = false;
    EXPECT_TRUE(driver->StepUntil([&sparkled] {
        const auto* effect = GameRoot::UISystem().UIRootT->GetInChildren<GoodEffect>();
        const SceneObject* hit = effect ? effect->Object().FindDescendant("Hit") : nullptr;
        sparkled = sparkled || (hit && hit->IsActiveInHierarchy());
        return effect == nullptr;
    }));
    EXPECT_FALSE(sparkled);
}

TEST_F(EffectsTest, AnOfferOfTheRevenueInAPackagesPlaceFliesItsOwnIcon) {
    // The daily offer may be the revenue x2, which is not a package: its icon flies all the same.
    ProjectUtility::PackageGetEffect({600, 800}, ShopSystem::MultiRevenue, {});
    driver->Step(3);
    const auto* effect = GameRoot::UISystem().UIRootT->GetInChildren<GoodEffect>();
    ASSERT_NE(effect, nullptr);
    std::vector<std::string> shown;
    // The effect may hold several images, so all their sprite names are gathered and one match
    // with the icon from the shop table is enough.
    for (const Image* image : effect->Object().GetAllInChildren<Image>()) shown.push_back(image->Sprite().Name());
    EXPECT_NE(std::ranges::find(shown, std::string(Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue)->icon)),
              shown.end());
}

}  // namespace
