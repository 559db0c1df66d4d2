/*
 * Takes the ad supply's offer round its cycle: hidden for a cool time, shown on the HUD for a
 * hold, opened in a popup, then paid or dropped and hidden again. Both phases are shortened
 * through the Define table so that a script can sit through them. Coins are mostly checked by
 * bounds, because the restaurant earns during the scripts, while gems, items and the day's watch
 * count are compared exactly. The second fixture borrows the first one's helpers but boots on its
 * own date and stage.
 */
#include <string>

#include "drive/Names.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdSupplySystem.h"
#include "game/ads/PopupAdSupply.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

/// A player past the stage where the ad supply opens, whose first machine works, with short phases.
class AdSupplyScenarioTest : public GameTest {
protected:
    void SetUp() override {
        options.app.settings = {"ads.seconds=2"};
        Boot();
        OpenSupply();
    }

    // The stage, the first slot and both phase lengths are written before Init, so that the supply
    // starts over with them in force.
    static void OpenSupply() {
        IUserDataMode& mode = *GameRoot::UserData().CurMode;
        mode.StageData.StageIdx = 6;
        mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
        Morvasta::Define::SetValue("supply_ad_appear_cooltime", kCool);
        Morvasta::Define::SetValue("supply_ad_appear_holdtime", kHold);
        GameRoot::AdSupplySystem().Init();
    }

    // How many watches have been recorded towards the day's bonus steps; tests also seed this
    // record to start partway up.
    static int Ladder() { return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::AdSupplyRewardCount); }
    static AdSupplySystem& Supply() { return GameRoot::AdSupplySystem(); }

    // The scripts' literal times lean on these two: "until AdSupplyBtn 8" leaves 4 seconds beyond
    // the cool time, and "wait 12" outlasts the hold by 2. Changing either value means going
    // through the scripts as well.
    static constexpr int kCool = 4;
    static constexpr int kHold = 10;
    /// A badge that the first critic gives.
    static constexpr int kBadge = 1;
};

TEST_F(AdSupplyScenarioTest, TheOfferComesAfterItsCoolTimeAndLeavesAfterItsHold) {
    EXPECT_EQ(Supply().AdSupplyProperty.Value(), AdSupplySystem::Status::Hide);
    Play("until AdSupplyBtn 8\nwait 2\nshot /tmp/ad_supply_hud.png");
    ASSERT_EQ(Supply().AdSupplyProperty.Value(), AdSupplySystem::Status::Show);
    // Asserted, because the checks below dereference the reward.
    ASSERT_TRUE(Supply().AdSupplyReward);
    // A gem-ratio ability of 0 never gives gems.
    EXPECT_EQ(Supply().AdSupplyReward->rewardIdx, static_cast<int>(Config::CurrencyID::Money));
    EXPECT_GT(Supply().AdSupplyReward->rewardValue, 0);
    // Its bar empties over the hold.
    const auto bar = [] {
        return GameRoot::UISystem()
            .GetUI<HUDTotal>()
            ->Object()
            .FindDescendant("AdSupplyProgress")
            ->Get<Slider>()
            ->Value();
    };
    const float full = bar();
    Play("wait 4");
    // About 2 of the 10 seconds are gone by now, which puts the bar near 0.8; the bound leaves
    // some 2 seconds of slack.
    EXPECT_GT(full, 0.6f);
    // Four seconds of a ten-second hold are 0.4 of the bar. The tolerance of 0.11 allows for about
    // one second of drift.
    EXPECT_NEAR(full - bar(), 4.0f / kHold, 0.11f);
    Play("gone AdSupplyBtn 12");
    EXPECT_EQ(Supply().AdSupplyProperty.Value(), AdSupplySystem::Status::Hide);
    // And it comes again.
    Play("until AdSupplyBtn 8");
}

TEST_F(AdSupplyScenarioTest, AWatchedAdPaysTheAmountShownAndClimbsTheLadder) {
    // Two watches today: the third is the first bonus step.
    GameRoot::UserData().AddRecordCount(Config::RecordCountKeys::AdSupplyRewardCount, 2);
    Play("until AdSupplyBtn 8\nwait 1\ntap AdSupplyBtn\nuntil PopupAdSupply\nwait 1\nshot /tmp/ad_supply_popup.png");
    // Copied now, because the reward is cleared once it has been paid.
    const BigInt offered = Supply().AdSupplyReward->rewardValue;
    const BigInt money = GameRoot::UserData().CurMode->Money.Value();
    const int gems = GameRoot::UserData().Cash.Value();
    // The popup holds the offer however long it stays open.
    Play("wait 12");
    // The wait of 12 seconds is longer than the hold of 10, so an offer still running on its own
    // clock would have gone.
    EXPECT_TRUE(Supply().AdSupplyReward);
    Play("tap rewardBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone PopupAdSupply 10\nwait 3");
    // The restaurant goes on earning while the ad plays.
    const BigInt paid = GameRoot::UserData().CurMode->Money.Value() - money;
    EXPECT_GE(paid, offered);
    // Together with the lower bound this catches a double pay: with 100 offered, a gain of 130
    // passes and one of 200 fails.
    EXPECT_LT(paid, offered + offered);
    EXPECT_EQ(GameRoot::UserData().Cash.Value() - gems, Morvasta::Define::Value("ad_supply_watch_reward_1_value"));
    EXPECT_EQ(Ladder(), 3);
    EXPECT_FALSE(Supply().AdSupplyReward);
    EXPECT_EQ(Supply().AdSupplyProperty.Value(), AdSupplySystem::Status::Hide);

    // The fourth watch pays no gems, the fifth the second bonus step.
    for (const int step : {0, static_cast<int>(Morvasta::Define::Value("ad_supply_watch_reward_2_value"))}) {
        // Read again on each pass, since the gems of earlier steps stay in the total.
        const int before = GameRoot::UserData().Cash.Value();
        Play(
            "until AdSupplyBtn 8\nwait 1\ntap AdSupplyBtn\nuntil PopupAdSupply\nwait 1\ntap rewardBtn\nuntil "
            "AdStandIn\n"
            "wait 3\ntap collectBtn\ngone PopupAdSupply 10\nwait 1");
        EXPECT_EQ(GameRoot::UserData().Cash.Value() - before, step);
    }
    // Two seeded watches and three played ones.
    EXPECT_EQ(Ladder(), 5);

    // The count outlives a restart on the same day, and starts over at 09:00.
    GameRoot::UserData().CurMode->StageData.StageIdx = 1;
    Restart(60);
    EXPECT_EQ(Ladder(), 5);
    // Worked out after the first restart, so the minute which that one skipped is already counted.
    const int untilReset = static_cast<int>(
        (ProjectUtility::GetNextResetTime(TimeSystem::GetCurTime()) - TimeSystem::GetCurTime()).TotalSeconds());
    // The extra minute lands clearly past the reset, also covering the fraction of a second lost
    // in the cast to int: 3600 seconds to go becomes a jump of 3660.
    Restart(untilReset + 60);
    EXPECT_EQ(Ladder(), 0);
}

TEST_F(AdSupplyScenarioTest, AnAdLeftEarlyPaysNothingAndTheOfferGoesWithThePopup) {
    Play("until AdSupplyBtn 8\nwait 1\ntap AdSupplyBtn\nuntil PopupAdSupply\nwait 1");
    const BigInt money = GameRoot::UserData().CurMode->Money.Value();
    // The ad is closed as soon as it appears, well short of its two seconds.
    Play("tap rewardBtn\nuntil AdStandIn\ntap AdStandIn/closeBtn\nwait 3");
    // Leaving the ad does not close the popup, so the offer is dropped only by the close button
    // below.
    EXPECT_TRUE(GameRoot::UISystem().GetShownUI<PopupAdSupply>());
    EXPECT_EQ(Ladder(), 0);
    Play("tap PopupAdSupply/closeBtn\ngone PopupAdSupply\nwait 1");
    // Some income is expected in the meantime, so the gain is held below one reward and not to
    // zero.
    EXPECT_LT(GameRoot::UserData().CurMode->Money.Value() - money, Supply().MoneyRewardValue());
    EXPECT_EQ(Ladder(), 0);
    EXPECT_EQ(Supply().AdSupplyProperty.Value(), AdSupplySystem::Status::Hide);
    // The cool time has started afresh: one second has been waited since the popup went, so at
    // least 3 of the 4 should remain.
    EXPECT_GE(Supply().RemainTimeProperty.Value(), kCool - 1);
}

TEST_F(AdSupplyScenarioTest, ALadderFullForTheDayStillPaysButCountsNoMore) {
    GameRoot::UserData().AddRecordCount(Config::RecordCountKeys::AdSupplyRewardCount,
                                        Morvasta::Define::Value("ad_supply_watch_cnt"));
    Play("until AdSupplyBtn 8\nwait 1\ntap AdSupplyBtn\nuntil PopupAdSupply\nwait 1\nshot /tmp/ad_supply_full.png");
    const std::string screen = Play("screen");
    // The steps are all done: the popup counts down to the reset instead.
    EXPECT_NE(screen.find("New steps in "), std::string::npos) << screen;
    const int gems = GameRoot::UserData().Cash.Value();
    Play("tap rewardBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone PopupAdSupply 10\nwait 3");
    // With no bonus step left to reach, the watch must leave the gems exactly as they were.
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems);
    EXPECT_EQ(Ladder(), Morvasta::Define::Value("ad_supply_watch_cnt"));
}

TEST_F(AdSupplyScenarioTest, ABadgeGainedWhileACoinOfferShowsRepricesIt) {
    Play("until AdSupplyBtn 8");
    ASSERT_EQ(Supply().AdSupplyReward->rewardIdx, static_cast<int>(Config::CurrencyID::Money));
    const BigInt before = Supply().AdSupplyReward->rewardValue;
    BadgeData& badges = GameRoot::UserData().badgeData;
    // Adds as many pieces as the unlock asks for, so that the badge can be claimed with the tap
    // below.
    badges.AddBadge(kBadge, Morvasta::BadgeList::GetData(kBadge)->unlock_value);
    // The tab is chosen before Init so that the popup builds itself on the badges.
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                     popup.OpenTab = PopupBadgeList::Tab::Badge;
                                                     popup.Init();
                                                 }});
    Play("until PopupBadgeList 5\nwait 0.5\ntap PopupBadgeList/getBtn\nuntil PopupBadgeLevelUp 5");
    ASSERT_EQ(badges.FindBadge(kBadge)->level, 1);
    // The offer pays the badge's bonus now, and the HUD says so.
    ASSERT_TRUE(Supply().AdSupplyReward);
    // Comparing with a fresh calculation shows the offer is priced at today's rate; the next check
    // shows that this rate really rose.
    EXPECT_EQ(Supply().AdSupplyReward->rewardValue, Supply().MoneyRewardValue());
    EXPECT_GT(Supply().AdSupplyReward->rewardValue, before);
    const auto shown = Names::Find("HUDTotal/AdSupplyRewardValue");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front()->Get<Label>()->Text(),
              "+" + Morvasta::MvUtility::CalculateMoneyToString(Supply().AdSupplyReward->rewardValue));
}

/// A player on stage 14 on the second day of a one-time event whose guest still waits for its item.
class AdSupplyEventBonusTest : public AdSupplyScenarioTest {
protected:
    // Does not call the parent's SetUp, whose OpenSupply would put the stage index at 6. The date
    // is fixed before the boot because the event depends on the day.
    void SetUp() override {
        options.now = DateTime{2026, 3, 24, 10, 30};
        options.app.settings = {"ads.seconds=2"};
        BootOnStageWithUpgrades(14, 3);
        GameRoot::UserData().CurMode->StageData.SlotState.begin().value()->SlotCountProperty = 2;
        Morvasta::Define::SetValue("supply_ad_appear_cooltime", kCool);
        Morvasta::Define::SetValue("supply_ad_appear_holdtime", kHold);
        GameRoot::AdSupplySystem().Init();
    }
    static int Held(int item) { return GameRoot::UserData().GetItemData(item)->ItemCount(); }
};

TEST_F(AdSupplyEventBonusTest, ALockedEventsBonusIsShownOnTheOfferAndPaidWithIt) {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    ASSERT_TRUE(events.IsLockOpen.Value());
    // The two checks pin the state under test: the event's lock phase is running, yet the event
    // itself is not open.
    ASSERT_FALSE(events.IsOpened.Value());
    const int item = events.CurEvent->need_item_idx;
    const int bonus = Morvasta::Define::Value("event_cat_day_ad_value");
    // A bonus of 0 would let the final comparison pass without anything having been paid.
    ASSERT_GT(bonus, 0);
    const std::string label = "BONUS +" + std::to_string(bonus);
    Play("until AdSupplyBtn 8\nwait 1");
    EXPECT_TRUE(driver->IsShown("HUDTotal/AdSupplyBonusObj"));
    Play("tap AdSupplyBtn\nuntil PopupAdSupply\nwait 1\n" + Shot("locked_event_bonus"));
    EXPECT_TRUE(driver->IsShown("PopupAdSupply/rewardBounsObj"));
    const auto bonusText = Names::Find("PopupAdSupply/bonusValue");
    ASSERT_FALSE(bonusText.empty());
    EXPECT_EQ(bonusText.front()->Get<Label>()->Text(), label);
    // Taken before the ad, so that items already held do not count towards the bonus.
    const int held = Held(item);
    Play("tap rewardBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone PopupAdSupply 10\nwait 3");
    EXPECT_EQ(Held(item) - held, bonus);
}

}  // namespace
