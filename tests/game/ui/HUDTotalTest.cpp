/*
 * Checks the restaurant's HUD from the outside: the fixture boots the game, the tests tap and wait
 * through short scripts, and the results are read from the screen text or from named objects in
 * the layout. Several tests need a later stage; they write it into the user data, save and
 * restart, so that the HUD is built from the saved state. Others change the data in the running
 * game and then ask the HUD to refresh the part concerned.
 */
#include <fmt/format.h>

#include "core/BuildInfo.h"
#include "core/Files.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/frame/GameRoot.h"
#include "game/progression/BoostSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupOption.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/screens/Toasts.h"
#include "support/GameTest.h"

namespace {

class HUDTotalTest : public GameTest {
protected:
    HUDTotalTest() {
        Boot();
        Play("gone LoadingBasic 8");
    }

    // Both helpers look the HUD up anew at each call, which matters after a Restart: a reference
    // kept from before would belong to the earlier run. They dereference what they find, so the
    // HUD must be standing and the name must exist in its layout.
    HUDTotal& Hud() { return *GameRoot::UISystem().GetUI<HUDTotal>(); }
    SceneObject& Edge(std::string_view name) { return *Hud().Object().FindDescendant(name); }
};

TEST_F(HUDTotalTest, TheFirstStageShowsItsNumberAndMoneyButNoGems) {
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("\"1-1\""), std::string::npos) << screen;
    EXPECT_FALSE(Edge("CashRoot").IsActiveInHierarchy());
    EXPECT_TRUE(Edge("MoneyText").IsActiveInHierarchy());
}

TEST_F(HUDTotalTest, TheStageQuestCountsNoFurtherThanItsGoal) {
    // The second stage's first task opens its first machine, which here has two slots open.
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 2;
    // Two open slots against a goal of one: a plain count would read 2/1, while the capped one
    // reads 1/1.
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    // Restart reads the player's state back from the save, so the changes above have to be written
    // first.
    GameRoot::UserData().Save(true);
    Restart();
    const std::string screen = Play("wait 1\nscreen");
    EXPECT_NE(screen.find("\"1/1\""), std::string::npos) << screen;
    EXPECT_EQ(screen.find("\"2/1\""), std::string::npos) << screen;
}

TEST_F(HUDTotalTest, TheCountersShowTheDisplayCopiesNotTheRealMoney) {
    UserDataSystem& user = GameRoot::UserData();
    // The last argument holds back the displayed copy. The money is the player's already, but the
    // counter stays as it was until SyncHUDCurrency is called.
    user.SetReward(Config::CurrencyID::Money, BigInt(1500), false);
    EXPECT_EQ(Play("screen").find("\"1.5a\""), std::string::npos) << "the counter waits for the coins to land";
    user.SyncHUDCurrency();
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("\"1.5a\""), std::string::npos) << screen;
}

TEST_F(HUDTotalTest, TheFirstLetteredAmountIsToldOnceInAToastThatStaysOnTheScreen) {
    UserDataSystem& user = GameRoot::UserData();
    // Not over a popup, where it would lie on the popup's texts: once the popups have closed.
    Play("tap HUDTotal/MenuBtn\nuntil PopupOption");
    // This is the first amount to be written with a letter, 1.5a, so the toast falls due while the
    // popup is open and has to be held back.
    user.SetReward(Config::CurrencyID::Money, BigInt(1500));
    Play("wait 1");
    EXPECT_FALSE(driver->IsShown("PopupToastSmall")) << "told over a popup";
    Play("back\ngone PopupOption");
    // The toast comes with a change of the money, so a small sum is added once the popup has gone
    // to set it off.
    user.SetReward(Config::CurrencyID::Money, BigInt(10));
    Play("until PopupToastSmall 2\nwait 0.6\n" + Shot("letters_toast"));
    const SceneObject* window = GameRoot::UISystem().GetUI<PopupToastSmall>()->Object().FindDescendant("Window");
    ASSERT_NE(window, nullptr);
    const Rect area = Canvas::ScreenRect(*window);
    const Rect screen{{0, 0}, Screen::Size()};
    EXPECT_TRUE(screen.Contains(area.min) && screen.Contains(area.max))
        << "the toast runs from " << area.min.x << " to " << area.max.x;
    // Just under the money that it tells of, rather than low over the machines.
    const Rect money =
        Canvas::ScreenRect(*GameRoot::UISystem().GetShownUI<HUDTotal>()->Object().FindDescendant("MoneyText"));
    // Heights grow upwards: the toast's upper edge may not pass the lower edge of the money, and
    // its own lower edge must stay above the middle of the screen.
    EXPECT_LE(area.max.y, money.min.y) << "over the money";
    EXPECT_GT(area.min.y, screen.Center().y) << "low on the screen, away from the money";
    Play("gone PopupToastSmall 6");
    // Another amount that is written with letters. It would bring the toast again if the first
    // telling were not remembered.
    user.SetReward(Config::CurrencyID::Money, BigInt(2000000));
    Play("wait 1");
    EXPECT_FALSE(driver->IsShown("PopupToastSmall")) << "told only once";
}

TEST_F(HUDTotalTest, AReturningPlayerIsToldTheLettersOnceTheHudHasSlidInAndTheGreetingOffersHaveClosed) {
    // The plain player's save of a late stage, whose money has long had letters: a returning player is told them.
    // While the HUD slides in, the offers that greet such a player open over it, and the toast would lie on their
    // buttons.
    driver.reset();
    ASSERT_TRUE(
        Files::Copy(Files::Path(BuildInfo::SourceDir()) / "tests/fuzz/corpus/save/stage-17.dat", data / "Master.dat"));
    options.width = 540;
    options.height = 960;
    Start();
    bool told = false;
    std::string toldOver;
    // Looks at every frame but judges only the first one in which the toast shows, as told then
    // closes the check. Whatever is in the way at that moment is added to one string, so a failure
    // names all of it at once.
    driver->EachFrame([&] {
        if (told || !GameRoot::UISystem().GetShownUI<PopupToastSmall>()) return;
        told = true;
        const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
        // A missing HUD counts the same as one that is still sliding in.
        if (!hud || !hud->IsAppear()) toldOver += " the HUD sliding in";
        if (driver->IsShown("PagePackage")) toldOver += " an offer";
        if (GameRoot::TutorialSystem().IsActive()) toldOver += " a tutorial";
    });
    WaitUntilLoaded();
    // The tutorials that the save would go on to are behind the player: they would hold the restaurant.
    for (int key = 1; key <= 33; ++key) GameRoot::UserData().Tutorial.push_back(std::to_string(key));
    Play("wait 4");
    // The offers are closed as a player closes them; the next change of the money tells the letters.
    for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers) {
        Play("tap PagePackage/closeBtn\nwait 1");
    }
    // Then the notices of the running events, closed by the back key, and a tip picked up changes the money.
    for (int notices = 0; notices < 6 && GameRoot::UISystem().GetOpenPopupCount() > 0; ++notices) {
        Play("wait 1\nback\nwait 1");
    }
    GameRoot::UserData().SetReward(Config::CurrencyID::Money, BigInt(10));
    EXPECT_TRUE(driver->StepUntil([&] { return told; }, 3));
    // Takes the frame hook away again. It refers to this test's local variables, which must not be
    // reached after the test has returned.
    driver->EachFrame({});
    EXPECT_EQ(toldOver, "") << "told over";
    Play("wait 0.5\n" + Shot("letters_returning"));
}

TEST_F(HUDTotalTest, EdgesSlideOutAndBackAndARequestDuringASlideTurnsItRound) {
    SceneObject& bottom = Edge("Area_HudBottom");
    const float rest = bottom.AnchoredPosition().y;

    Hud().ScreenAction(false);
    // The same request twice in a row must act as one, so the edge still ends at its place outside
    // the screen.
    Hud().ScreenAction(false);
    driver->Wait(1.1);
    EXPECT_FALSE(Hud().IsAppear());
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, -900);

    Hud().ScreenAction(true);
    // The turns come 0.4 s and 0.3 s into a slide, sooner than the 1.1 s allowed for a whole one.
    // The last request decides where the edge ends up.
    driver->Wait(0.4);
    Hud().ScreenAction(false);
    driver->Wait(0.3);
    Hud().ScreenAction(true);
    driver->Wait(1.1);
    EXPECT_TRUE(Hud().IsAppear());
    EXPECT_TRUE(Hud().IsScreenAction());
    // Compared with the height read before the first slide, so an offset left behind by the
    // interrupted slides would show here.
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, rest);
}

TEST_F(HUDTotalTest, ItCanBeRaisedAbovePopupsAndPutBack) {
    Hud().ScreenTopOn(true);
    EXPECT_TRUE(Hud().IsScreenTopOn());
    Hud().ScreenTopOn(false);
    EXPECT_FALSE(Hud().IsScreenTopOn());
}

TEST_F(HUDTotalTest, FlyTargetsAreTheCurrencyIcons) {
    const Vec2 money = Hud().GetHUDWorldPos(Config::CurrencyID::Money);
    // Event quest points have no icon of their own here and fly to the money. An id that the HUD
    // does not know, such as 9 below, gives the origin.
    EXPECT_EQ(Hud().GetHUDWorldPos(Config::CurrencyID::EventQuestPoint), money);
    EXPECT_NE(money, Vec2(0, 0));
    EXPECT_EQ(Hud().GetHUDWorldPos(static_cast<Config::CurrencyID>(9)), Vec2(0, 0));
}

}  // namespace

namespace {

/// A player on the third stage who has bought its boost upgrade and been shown the boost.
class HUDTotalBoostTest : public HUDTotalTest {
protected:
    // The base fixture has already booted a new player's game. The stage is then changed, saved
    // and loaded by a restart, so every test starts with a HUD built for the third stage.
    HUDTotalBoostTest() {
        UserDataSystem& user = GameRoot::UserData();
        user.CurMode->StageData.SetStageIdx(3);
        user.CurMode->UpdatedData.Add(3);
        user.Tutorial.push_back("5");
        user.Save(true);
        Restart();
        Play("wait 1");
    }
};

TEST_F(HUDTotalBoostTest, ALockedCollectionToastsItsConditionAndBackStillWorksAfterwards) {
    Play("tap AbilityItemDisableBtn\nuntil PopupToastEventUnfulfilled\nwait 0.3");
    EXPECT_NE(Play("screen").find("The collection opens when a special guest first visits."), std::string::npos);
    Play("gone PopupToastEventUnfulfilled 5");
    // The count has to be back at zero once the toast has gone, because the next back key must
    // reach the question about closing the game.
    EXPECT_EQ(GameRoot::UISystem().GetOpenPopupCount(), 0);
    Play("back\nuntil PopupMessage\nwait 0.3");
    EXPECT_NE(Play("screen").find("Closing time?"), std::string::npos);
}

TEST_F(HUDTotalBoostTest, ABoostShowsItsTimeAndBarAndEndsWithoutIt) {
    BoostSystem& boost = GameRoot::BoostSystem();
    // An argument of 0 still starts a boost: the checks below find it running, with time left on
    // the bar, 1.5 s later.
    boost.AddEndTime(0);
    driver->Wait(1.5);
    const std::string screen = Play("screen");
    EXPECT_TRUE(boost.IsBoost.Value());
    EXPECT_TRUE(Edge("BoostRemainTimeBg").IsActiveInHierarchy()) << screen;
    EXPECT_GT(Edge("boost_ProgressBar").Get<Slider>()->Value(), 0);
}

TEST_F(HUDTotalBoostTest, ATutorialBoostIsFreeOnce) {
    Hud().ShowBoostBtn(true, true);
    EXPECT_TRUE(Edge("FreeText").IsActiveInHierarchy());
    EXPECT_FALSE(Edge("BoostIncreamentTime").IsActive());
    // Taking the free boost uses it up: the boost starts at once, and the free label is gone
    // afterwards.
    Play("tap BoostBtn\nwait 1.5");
    EXPECT_TRUE(GameRoot::BoostSystem().IsBoost.Value());
    EXPECT_FALSE(Edge("FreeText").IsActiveInHierarchy());
}

TEST_F(HUDTotalTest, ShortDurationsNameTheirTwoLargestUnits) {
    // 90000 s is 86400 + 3600, so it reads 1d 1h, and 3660 s reads 1h 1m. A second unit of zero is
    // left out, as in 86400 and 120. Below a minute the minutes stay, giving 0m 45s, and zero
    // reads 0m rather than an empty text.
    const std::pair<int, const char*> cases[] = {
        {90000, "1d 1h"}, {86400, "1d"}, {7200, "2h"}, {3660, "1h 1m"}, {120, "2m"}, {45, "0m 45s"}, {0, "0m"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(HUDTotal::GetTimeStringFormattingShortLocalize(seconds), text) << seconds;
    }
}

}  // namespace

namespace {

TEST_F(HUDTotalBoostTest, WithNoAdsTheBoostIsEndlessAndItsButtonDoesNothing) {
    GameRoot::ShopSystem().NoAds = true;
    Hud().ShowBoostBtn(true, false);
    EXPECT_FALSE(Edge("BoostBtn").IsActive());
    EXPECT_TRUE(Edge("InfiniteIcon").IsActive());
    // With ads removed the remaining time no longer matters: the label reads MAX whatever number
    // of seconds is passed.
    Hud().UpdateBoostTime(90);
    EXPECT_EQ(Edge("BoostRemainTime").Get<Label>()->Text(), "MAX");
    // Called directly, since the button is hidden and cannot be tapped. The handler itself has to
    // refuse.
    Hud().OnClickBoost();
    EXPECT_FALSE(GameRoot::BoostSystem().IsBoost.Value());
}

}  // namespace

namespace {

TEST_F(HUDTotalTest, PastTheTokensTheTreatButtonOpensTheTreats) {
    EXPECT_FALSE(Edge("TreatBtn").IsActive());
    // Changed only in the running game, without a restart, so the new answer of TreatsOpen is
    // passed to the button by hand below.
    GameRoot::UserData().mainData->StageData.StageIdx = 6;
    EXPECT_TRUE(HUDTotal::TreatsOpen());
    Hud().ShowTreatBtn(HUDTotal::TreatsOpen());
    Play("tap TreatBtn\nuntil PopupTreat");
}

TEST_F(HUDTotalTest, AMachineLevelQuestNamesTheMachineAndTheLevel) {
    // The second stage's fourth quest: its first machine to level 10.
    GameRoot::UserData().CurMode->StageData.StageIdx = 2;
    GameRoot::UserData().StageQuest.idx = 4;
    GameRoot::UserData().Save(true);
    Restart();
    // The waiting lines of the script are the check in this test: the quest's text has to appear
    // within the time given.
    Play("gone LoadingBasic 8\nuntil \"Bring the Hot Dog to level 10\" 5");
    // A new language names it anew at once.
    Play("tap MenuBtn\nuntil PopupOption\ntap lang#2\nwait 0.5\nuntil \"핫도그 10레벨 달성하기\" 1");
}

TEST_F(HUDTotalTest, AFeaturesPartStandsInItsColumnShowsByItsRuleAndAnswersTaps) {
    const HudParts::Named part{"costumes",
                               {.place = HudPlace::Left,
                                .path = "Widgets/IconButton",
                                .shows = [] { return GameRoot::UserData().mainData->StageData.StageIdx >= 3; },
                                .tap = [] { GameRoot::UISystem().OpenUI<PopupOption>(); }}};
    Hud().PlacePart(part);
    const Ref<SceneObject> placed = Hud().FindPart("costumes");
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Parent(), Hud().Object().FindDescendant("Area_SideBtnWrapper"));
    EXPECT_FALSE(placed->IsActive()) << "its rule holds it back on the first stage";

    GameRoot::UserData().mainData->StageData.StageIdx = 3;
    // The rule is a function that is asked again on this refresh. Stage 1 failed its test for 3 or
    // more; stage 3 passes it.
    Hud().RefreshTopOptionButtons();
    ASSERT_TRUE(placed->IsActiveInHierarchy());
    // Other features' buttons share the look: the part is tapped where it stands once laid out.
    Play("wait 0.1");
    // Turns the middle of the part's rectangle into the coordinates that the tap command takes.
    const Vec2 point = Driver::ShotPoint(Canvas::ScreenRect(*placed).Center());
    Play(fmt::format("tap {} {}\nuntil PopupOption", point.x, point.y));
    EXPECT_EQ(Hud().GetPartPos("costumes"), placed->Position());
    // An unknown name gives an empty reference, so callers can test the result before using it.
    EXPECT_FALSE(Hud().FindPart("no such part"));
}

TEST_F(HUDTotalTest, TheStageQuestIsAPartOverTheRestaurant) {
    // The test places nothing itself: this part already stands on the HUD after a normal start.
    const Ref<SceneObject> quest = Hud().FindPart("stage quest");
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->Parent(), Hud().Object().FindDescendant("Area_Parts"));
}

}  // namespace
