/*
 * Checks how stage upgrades are bought: with money from the popup or the HUD's offer, by watching
 * an ad, or with gems through the quick row. The tests set money, gems and bought orders directly
 * in the user data, act through taps, then compare the data with what the screen shows.
 * StageUpgrades supplies the expected prices, so no test repeats a price from the tables. Each
 * test needs Boot before it touches the current mode, and those for the quick buy also move to the
 * sixth stage first.
 */
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/ItemUpgrades.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameTest.h"

namespace {

class UpgradesScenarioTest : public GameTest {
protected:
    void OpenUpgrades() { Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1"); }
    // Looked up on each call and not kept, so that it follows CurMode across a restart.
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    /// The stage where the quick buy opens, with its first machine open and the tutorials before it done.
    void EnterSixthStage() {
        // Call it after Boot. Stage and tutorials are saved first, so the restarted game comes up
        // with them; the machine is opened afterwards, in the mode that is then current.
        Mode().StageData.SetStageIdx(6);
        for (int tutorial = 1; tutorial <= 33; ++tutorial)
            GameRoot::UserData().Tutorial.push_back(std::to_string(tutorial));
        GameRoot::UserData().Save(true);
        Restart();
        Mode().StageData.SlotState.begin().value()->SlotCountProperty = 1;
    }
};

TEST_F(UpgradesScenarioTest, AnUpgradeOneCoinShortWaitsForTheMoneyAndStaysBoughtAfterARestart) {
    Boot();
    const BigInt price = StageUpgrades::Row(1)->cost;
    const int cashiers = Mode().StageData.FindStaff(1)->StaffCount;
    // One coin below the price and then the price itself test both sides of the limit. The exact
    // sum also has to leave 0, which shows that the price was taken once.
    Mode().Money = price - 1;
    OpenUpgrades();
    Play(Shot("upgrades_short") + "\ntap PopupUpgrades/UpgradeBtn\nwait 0.5");
    EXPECT_FALSE(Mode().UpdatedData.Contains(1));
    Mode().Money = price;
    Play("wait 0.2\ntap PopupUpgrades/UpgradeBtn\nwait 1\n" + Shot("upgrades_bought"));
    ASSERT_TRUE(Mode().UpdatedData.Contains(1));
    EXPECT_EQ(Mode().Money.Value(), 0);
    EXPECT_EQ(Mode().StageData.FindStaff(1)->StaffCount, cashiers + 1);
    Restart();
    EXPECT_TRUE(GameRoot::UserData().CurMode->UpdatedData.Contains(1));
    // Still one more than at the start: an upgrade lost on loading would give the old count, and
    // one applied a second time would give two more.
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount, cashiers + 1);
}

TEST_F(UpgradesScenarioTest, AnAdUpgradeLeftEarlyChangesNothingAndAWatchedOneBuysOnce) {
    // Set before Boot, as the game starts with these options. The waits of 3 below are chosen to
    // outlast an ad of 2.
    options.app.settings = {"ads.seconds=2"};
    Boot();
    // Stage 1's fifth upgrade, a new helper, is paid by watching an ad.
    ASSERT_TRUE(StageUpgrades::IsAdPaid(*StageUpgrades::Row(5)));
    const int cashiers = Mode().StageData.FindStaff(1)->StaffCount;
    OpenUpgrades();
    // The ad is closed as soon as it appears. The wait after it leaves time for a reward that came
    // late to show up in the check.
    Play("tap UpgradeAdsBtn\nuntil AdStandIn\ntap AdStandIn/closeBtn\nwait 3");
    EXPECT_FALSE(Mode().UpdatedData.Contains(5));
    Play("until PopupUpgrades\ntap UpgradeAdsBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\nwait 3");
    EXPECT_TRUE(Mode().UpdatedData.Contains(5));
    // Two ads were opened and one was watched, so exactly one helper may have joined.
    EXPECT_EQ(Mode().StageData.FindStaff(1)->StaffCount, cashiers + 1);
    Play(Shot("upgrades_after_ad"));
}

TEST_F(UpgradesScenarioTest, TheHudOffersTheNextUpgradeOnceTheMoneyReachesIt) {
    Boot();
    // The first upgrade is left to the popup.
    Mode().Money = StageUpgrades::Row(1)->cost;
    // The price of the first upgrade is in hand here, so the missing tooltip is not for want of
    // money.
    Play("wait 0.5");
    EXPECT_EQ(Play("screen").find("TooltipUpgrade"), std::string::npos);
    // With the first upgrade bought, the second is next, and from here on the tooltip depends on
    // the money alone.
    ASSERT_TRUE(StageUpgrades::BuyWithMoney(1));
    const BigInt price = StageUpgrades::Row(2)->cost;
    Mode().Money = price - 1;
    Play("wait 0.5");
    EXPECT_EQ(Play("screen").find("TooltipUpgrade"), std::string::npos);
    Mode().Money = price;
    // The tap on the tooltip buys at once, without the popup, and takes the whole sum.
    Play("wait 0.5\n" + Shot("tooltip_upgrade") + "\ntap TooltipUpgrade/UpgradeBtn\nwait 0.5");
    EXPECT_TRUE(Mode().UpdatedData.Contains(2));
    EXPECT_EQ(Mode().Money.Value(), 0);
}

TEST_F(UpgradesScenarioTest, TheHudsOfferSpeaksTheLanguageChosenAndStaysOnTheScreenInEach) {
    Boot();
    // Stage 1's fourth upgrade, a faster machine, has the longest description of the first ones.
    Mode().Money = BigInt(1000000);
    // Bought in order so that the fourth is the next one offered. The money is then set to its
    // exact price, which brings the tooltip up.
    for (const int order : {1, 2, 3}) ASSERT_TRUE(StageUpgrades::BuyWithMoney(order));
    Mode().Money = StageUpgrades::Row(4)->cost;
    Play("wait 0.5");
    const SceneObject& offer = *GameRoot::UISystem().GetUI<HUDTotal>()->Object().FindDescendant("TooltipUpgrade");
    const Rect screen{{0, 0}, Screen::Size()};
    std::string before;
    // Each description is compared only with the one before it, so what counts is that neighbours
    // in this list differ.
    for (const Config::Language language : {Config::Language::tw, Config::Language::es, Config::Language::ja,
                                            Config::Language::ko, Config::Language::cn, Config::Language::en}) {
        SCOPED_TRACE(static_cast<int>(language));
        GameRoot::UserData().Language = language;
        Config::UpdateFallbackOrder(language);
        // Comes after the language and the fallback order are set, so that the labels are written
        // again with both in place.
        GameRoot::UISystem().RefreshTexts();
        Play("wait 0.5");
        // The labels are worth measuring only while the panel is really shown.
        ASSERT_TRUE(offer.FindDescendant("panel")->IsActiveInHierarchy());
        const std::string desc = offer.FindDescendant("UpgradeDesc")->Get<Label>()->Text();
        EXPECT_NE(desc, before) << "the description is still in the language before";
        before = desc;
        for (const Label* label : offer.GetAllInChildren<Label>()) {
            const Rect area = Canvas::ScreenRect(label->Object());
            // With two opposite corners on the screen, the whole rectangle is on it.
            EXPECT_TRUE(screen.Contains(area.min) && screen.Contains(area.max)) << label->Text() << " runs off";
        }
        if (language == Config::Language::es) Play(Shot("tooltip_upgrade_es"));
    }
}

TEST_F(UpgradesScenarioTest, TheHudsOfferStopsWatchingTheMoneyAsTheGameReloads) {
    Boot();
    // The restaurant serves on until the end of the frame in which the reload began, with no mode to price in.
    ProjectUtility::ReLoadGame(true, false);
    // Paid in the same frame as the reload call, before any step is played, so an offer still
    // listening to the money would react to it now.
    GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Money),
                                   BigInt(1000));
    Play("until HUDTotal 20\nwait 1");
    // Reached only if the late payment did no harm; a current mode is there again, on the first
    // stage.
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.StageIdx, 1);
}

TEST_F(UpgradesScenarioTest, TheQuickRowKeepsItsGemButtonWhenItsPopupFirstOpens) {
    Boot();
    // The popup makes its quick row while it is still off, and the row comes to life only when it opens.
    SceneObject& popup = Templates::InstantiateText(R"(<Object active="false"/>)");
    SceneObject& row = Templates::Instantiate(ItemUpgrades::kTemplate, &popup);
    // The row is told to be the quick one while its parent is off. Switching the parent on then
    // starts the row, and that start must not bring back the ordinary button.
    row.Get<ItemUpgrades>()->InitQuick();
    popup.SetActive(true);
    EXPECT_TRUE(row.FindDescendant("quickBtn")->IsActiveInHierarchy());
    EXPECT_FALSE(row.FindDescendant("UpgradeBtn")->IsActiveInHierarchy());
    // The test made this popup itself, outside the UI system, and so removes it itself.
    popup.Destroy();
}

}  // namespace

namespace {

TEST_F(UpgradesScenarioTest, TheQuickRowAndItsRedDotAgreeOnThePrice) {
    Boot();
    EnterSixthStage();
    // Plenty of gems, so that a quick buy is never refused for want of them.
    GameRoot::UserData().Cash = 1000;
    struct Case {
        int bought;  // the orders bought before it, from the first
        bool enoughMoney;
        bool discount;  // half off the stage upgrades
        bool boost;
        bool offered;
    };
    // Each case keeps what the one before bought and the buffs it started.
    const Case cases[] = {
        {1, false, false, false, true},                                   // the least a quick buy asks
        {4, false, false, false, true},  {4, true, false, false, false},  // affordable with money
        {6, false, false, false, false},                                  // more than the quick time's income
        {6, false, true, false, true},                                    // until the discount brings it within
        {8, false, true, false, false},  {8, false, true, true, true},    // the boost earns it sooner
        {9, false, true, true, false},                                    // paid by an ad
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "bought " << test.bought << (test.enoughMoney ? ", rich" : "")
                                          << (test.discount ? ", half off" : "") << (test.boost ? ", boosted" : ""));
        // Orders already bought are added again: after the row with 1, the row with 4 goes through
        // 1 to 4.
        for (int order = 1; order <= test.bought; ++order) Mode().UpdatedData.Add(order);
        // The buff of an earlier case may still run, and a second one must not be added on top of
        // it.
        if (test.discount && !GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::StageUpgradePrice,
                                                                  BuffSystem::BuffTarget::None)) {
            GameRoot::BuffSystem().AddBuff(BuffSystem::BuffType::StageUpgradePrice, BuffSystem::Costume, 50,
                                           BuffSystem::BuffTarget::None, 1, 0, false);
        }
        if (test.boost && !GameRoot::BoostSystem().IsBoost.Value()) GameRoot::BoostSystem().AddEndTime(0);
        const int order = StageUpgrades::FirstLeft();
        // Guards the table: with 4 bought the next order has to be 5, or the case would be testing
        // another upgrade.
        ASSERT_EQ(order, test.bought + 1);
        const auto row = StageUpgrades::Row(order);
        // Set after buff and boost, and from Price, so that the sum matches what the upgrade costs
        // under the buffs now running.
        Mode().Money = test.enoughMoney ? StageUpgrades::Price(row->cost) : BigInt(0);
        Play("wait 1");
        // Asked for explicitly, so the check does not depend on when the dot refreshes by itself.
        GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::QuickUpgrade);

        const bool lit = GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::QuickUpgrade);
        EXPECT_EQ(lit, test.offered);
        OpenUpgrades();
        const SceneObject& popup = GameRoot::UISystem().GetUI<PopupUpgrades>()->Object();
        const SceneObject& quick = *popup.FindDescendant("quickSlot");
        EXPECT_EQ(quick.IsActiveInHierarchy(), lit) << "the popup offers what the dot shows";
        // Where dot and slot disagree, the check above has already failed, and there is no price
        // to compare.
        if (lit && quick.IsActiveInHierarchy()) {
            const std::string gems = quick.FindDescendant("quickText")->Get<Label>()->Text();
            // A missing offer becomes -1, which fails the comparison instead of reading an empty
            // optional. The next check reaches the same number from the price, so label, offer and
            // formula must all agree.
            EXPECT_EQ(gems, std::to_string(StageUpgrades::QuickOffer(order).value_or(-1)));
            EXPECT_EQ(gems, std::to_string(StageUpgrades::QuickCost(StageUpgrades::Price(row->cost))));
        }
        // Closed so that the next case opens the popup anew, with its own prices.
        Play("tap PopupUpgrades/closeBtn\ngone PopupUpgrades");
    }
}

TEST_F(UpgradesScenarioTest, AQuickBuyChargesTheGemsItShows) {
    Boot();
    EnterSixthStage();
    // Four bought and no money is a state in which the table above expects a quick buy to be
    // offered, here for order 5.
    for (int order = 1; order <= 4; ++order) Mode().UpdatedData.Add(order);
    Mode().Money = 0;
    GameRoot::UserData().Cash = 1000;
    Play("wait 1");
    const std::optional<int> gems = StageUpgrades::QuickOffer(5);
    // At the lowest price, a charge fixed at that minimum would go unnoticed. The optional is
    // tested first, so it is read only when an offer exists.
    ASSERT_TRUE(gems && *gems > 5) << "more than the least a quick buy asks";
    OpenUpgrades();
    Play("tap quickBtn\nwait 1");
    EXPECT_TRUE(Mode().UpdatedData.Contains(5));
    // The offer was noted before the tap, so a quote of 12 has to leave 988.
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 1000 - *gems);
}

}  // namespace
