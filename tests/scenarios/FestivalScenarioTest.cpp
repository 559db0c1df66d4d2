#include <string>
#include <utility>
#include <vector>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/Settings.h"
#include "engine/ui/Canvas.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/StaffSkinPageInfo.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/StageUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

/// A player who first saw festival 1 two days ago (its slot runs from 2026-03-23), now past its gate on stage 16.
class FestivalScenarioTest : public GameTest {
protected:
    FestivalScenarioTest() {
        options.now = DateTime{2026, 3, 24, 10, 30};
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.SetStageIdx(kStage);
        for (int order = 1; order <= kGateOrder; ++order) user.mainData->UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
        user.Save(true);
        Restart(2 * 86400);
        Play("gone LoadingBasic 10\nwait 2");
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
        // The run not played yet, the festival's notice greets the player on each stage.
        Play("until Popup1stAnniversaryOpen\ntap Popup1stAnniversaryOpen/closeBtn\ngone Popup1stAnniversaryOpen");
    }

    static constexpr int kStage = 16;
    static constexpr int kRunTicket = 303;
    static constexpr int kGateOrder = 6;
    /// The festival's skins of the pass's days 7 and 14, and a skin on sale whatever the date.
    static constexpr int kFirstSkin = 22;
    static constexpr int kLastDaySkin = 23;
    static constexpr int kPlainSkin = 10;
    static std::shared_ptr<FestivalSaveData> Record() { return GameRoot::FestivalSystem().GetUserData(1); }
};

TEST_F(FestivalScenarioTest, OnDayThreeOneTapTakesTheFreeDaysAndAPassOpensItsTrack) {
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 1);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->AttendanceCount, 3);
    Play("until btn_1stAtt\n" + Shot("hud") + "\ntap btn_1stAtt\nuntil PageAnniversaryAttendance\nwait 1\n" +
         Shot("pass"));
    const int keys = GameRoot::UserData().GetItemData(Config::ItemIdx::SilverKey)->ItemCount();
    Play("tap pfItem/getBtns\nwait 4");
    for (int day = 1; day <= 3; ++day) EXPECT_TRUE(Record()->IsGetAttendance_Basic(day)) << day;
    EXPECT_FALSE(Record()->IsGetAttendance_Basic(4));
    EXPECT_FALSE(Record()->IsGetAttendance_Premium(1));
    // Day 1's free reward is a silver key.
    EXPECT_EQ(GameRoot::UserData().GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), keys + 1);

    // The premium pass opens its track for the days reached, taken in one tap too.
    // Its locks spring open on every day.
    const auto premiumLock = [] {
        const SceneObject* cell = Names::Find("PageAnniversaryAttendance/pfItem").front();
        return cell->FindDescendant("iapLocks");
    };
    ASSERT_TRUE(premiumLock() && premiumLock()->IsActiveInHierarchy());
    Play("tap btn_Buy1\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait 0.15\n" +
         Shot("premium_unlocking"));
    EXPECT_TRUE(premiumLock()->IsActiveInHierarchy());
    EXPECT_GT(premiumLock()->LocalScale().x, 1.05f);
    Play("wait 2\n" + Shot("premium"));
    EXPECT_FALSE(premiumLock()->IsActiveInHierarchy());
    Play("tap pfItem/getBtns#2\nwait 2");
    for (int day = 1; day <= 3; ++day) EXPECT_TRUE(Record()->IsGetAttendance_Premium(day)) << day;
    EXPECT_FALSE(Record()->IsGetAttendance_Elite(1));
}

TEST_F(FestivalScenarioTest, ADaysCostumeChoiceBoxOpensAtOnceForACostumeOfItsGrade) {
    ASSERT_TRUE(Record());
    // Day 5's free reward is a choice box.
    Record()->AttendanceDate = Record()->AttendanceDate.AddDays(-2);
    Record()->UpdateAtt();
    ASSERT_EQ(Record()->AttendanceCount, 5);
    const int costumes = GameRoot::UserData().CostumeData.Count();
    Play("until btn_1stAtt\ntap btn_1stAtt\nuntil PageAnniversaryAttendance\nwait 1\n" + Shot("day_five") +
         "\ntap pfItem/getBtns\nwait 1");
    ASSERT_TRUE(Record()->IsGetAttendance_Basic(5));
    Play("until PopupEventQuestRewardList 5\nwait 1");
    // A free pass's day from the third on ends with an ad, once the choice is made.
    Play("wait 0.5\n" + Shot("choice_box"));
    EXPECT_FALSE(driver->IsShown("AdStandIn")) << "no ad over the choice";
    Play("back\nwait 1");
    EXPECT_TRUE(driver->IsShown("PopupEventQuestRewardList")) << "only a choice closes it";
    Play(
        "tap PopupEventQuestRewardList/Btn\ngone PopupEventQuestRewardList\nuntil AdStandIn 5\ngone AdStandIn 10\nwait "
        "2\n" +
        Shot("choice_taken"));
    ASSERT_EQ(GameRoot::UserData().CostumeData.Count(), costumes + 1);
    EXPECT_EQ(GameRoot::UserData().CostumeData[costumes]->CostumeGrade, 3);
    const auto box = GameRoot::UserData().GetItemData(Config::ItemIdx::Costume_Select_Box);
    EXPECT_TRUE(!box || box->ItemCount() == 0) << "the box is opened, not kept";
    EXPECT_TRUE(Record()->IsGetAttendance_Basic(5));
}

TEST_F(FestivalScenarioTest, TheFestivalsSkinsCountDownTheFestivalAndLeadToItsPass) {
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 1);
    Play("tap ItemBtn\nuntil PageCostume\nwait 0.5\ntap toggle_Skin\nwait 0.8");
    StaffSkinPageInfo& tab = *GameRoot::UISystem().GetUI<PageCostume>()->SkinPageInfo();
    // Both of the festival's skins are on offer while it runs: listed before the skins without dates.
    const auto& listed = tab.ListedSkins();
    const auto place = [&listed](int skin) {
        return std::ranges::find_if(listed, [skin](const auto* row) { return row->idx == skin; }) - listed.begin();
    };
    EXPECT_LT(place(kFirstSkin), place(kPlainSkin));
    EXPECT_LT(place(kLastDaySkin), place(kPlainSkin));
    tab.ItemCB(kFirstSkin);
    Play("wait 1.5\n" + Shot("festival_skin"));
    const int left = GameRoot::SpecialEventSystem().GetEventRemainTime(SpecialEventSystem::Type::FESTIVAL, 1);
    EXPECT_NE(Play("screen").find(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(left).substr(0, 3)),
              std::string::npos);
    EXPECT_TRUE(driver->IsShown("obj_LimitedOffer"));
    EXPECT_NE(Play("screen").find(Morvasta::LocalizeExtention::GetString("str_btn_festival_1_staff")),
              std::string::npos);
    Play("tap list_Buttons\nuntil PageAnniversaryAttendance\nwait 1");
}

}  // namespace

namespace {

TEST_F(FestivalScenarioTest, TheFestivalsGameButtonPlaysItsGameAndAfterTheMergeBoardOpensItsGoods) {
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 1);
    // The button's dot: plays left.
    const auto dot = [](NotificationCategory category) {
        const auto data = GameRoot::GameNotification().GetData(category);
        return data && data->on.Value();
    };
    EXPECT_TRUE(dot(NotificationCategory::MiniGameStepByStep));
    Play("until btn_1stMiniGame\ntap btn_1stMiniGame\nuntil PageMiniGame_StepByStep\nwait 1\n" + Shot("step_by_step"));
    Play("tap PageMiniGame_StepByStep/closeBtn\ngone PageMiniGame_StepByStep 5");
    GameRoot::UserData().GetItemData(kRunTicket)->ResetItemCount(0);
    EXPECT_FALSE(dot(NotificationCategory::MiniGameStepByStep));

    // Six weeks on, festival 2's merge board; past its two weeks it exchanges its goods for a day, and the same
    // button opens the goods shop.
    Restart(40.0 * 86400);
    Play("gone LoadingBasic 10");
    // Back after so long, the player is welcomed first of all, and offered the package after; the board is
    // introduced at the next visit.
    Play("until PopupReturnReward 20\nwait 1\ntap PopupReturnReward/okBtn\ngone PopupReturnReward");
    ClosePackageOffer();
    Restart();
    Play("gone LoadingBasic 10");
    if (driver->StepUntil([this] { return driver->IsShown("PagePackage"); }, 3)) ClosePackageOffer();
    // The quest weeks that ended meanwhile tell how they closed.
    if (driver->StepUntil([this] { return driver->IsShown("PopupEventQuestEnd"); }, 3)) {
        Play("wait 1\ntap PopupEventQuestEnd/closeBtn\ngone PopupEventQuestEnd");
    }
    Play("until PopupMiniGameMerge_Notice\ntap PopupMiniGameMerge_Notice/closeBtn\ngone PopupMiniGameMerge_Notice");
    // A new board starts with its energy full and its free heart waiting.
    EXPECT_TRUE(dot(NotificationCategory::MergeGameEnergy));
    EXPECT_TRUE(dot(NotificationCategory::MergeGameFreeHeart));
    GameRoot::UserData().GetItemData(Config::ItemIdx::MiniGame_24_HalloWeen_Energy)->ResetItemCount(0);
    EXPECT_FALSE(dot(NotificationCategory::MergeGameEnergy));
    Restart(14.0 * 86400 + 3600);
    Play("gone LoadingBasic 10\nwait 2");
    ClosePackageOffer();
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 0);
    ASSERT_EQ(GameRoot::SpecialEventSystem().GetExchangeEventIdx(Config::E_SPECIAL_EVENT::FESTIVAL), 2);
    Play("until btn_1stMiniGame\ntap btn_1stMiniGame\nuntil PopupMiniGameGoodsShop\nwait 1\n" + Shot("goods_shop"));
}

TEST_F(FestivalScenarioTest, TheRunsSocialButtonWearsTheFollowersGiftUntilItIsTakenThenLeadsToTheNotice) {
    const auto open = [this] {
        Play("until btn_1stMiniGame\ntap btn_1stMiniGame\nuntil PageMiniGame_StepByStep\nwait 1");
    };
    open();
    Play(Shot("gift_waiting"));
    EXPECT_TRUE(driver->IsShown("instaBtn/followerRewardObj"));
    EXPECT_FALSE(driver->IsShown("instaBtn/instaObj"));
    // Closed without taking it, the gift still waits.
    Play(
        "tap instaBtn\nuntil PopupFollowerReward\nwait 0.5\ntap PopupFollowerReward/closeBtn\ngone "
        "PopupFollowerReward");
    EXPECT_TRUE(driver->IsShown("instaBtn/followerRewardObj"));
    const int gems = GameRoot::UserData().Cash.Value();
    Play(
        "tap instaBtn\nuntil PopupFollowerReward\nwait 0.5\ntap PopupFollowerReward/rewardBtn\ngone "
        "PopupFollowerReward\n"
        "wait 1\n" +
        Shot("gift_taken"));
    EXPECT_GT(GameRoot::UserData().Cash.Value(), gems);
    EXPECT_TRUE(driver->IsShown("instaBtn/instaObj"));
    EXPECT_FALSE(driver->IsShown("instaBtn/followerRewardObj"));
    EXPECT_TRUE(driver->IsShown("instaBtn/Reddot"));
    // From then on the button shows the anniversary notice, and its dot goes out.
    Play("tap instaBtn\nuntil Popup1stAnniversaryNotice\nwait 0.5");
    EXPECT_FALSE(GameRoot::UserData().IsReddot(Config::E_REDDOT_KEY::Anniversary_Insta));
    Play("tap Popup1stAnniversaryNotice/closeBtn\ngone Popup1stAnniversaryNotice");
    EXPECT_FALSE(driver->IsShown("instaBtn/Reddot"));
}

TEST_F(FestivalScenarioTest, TheRunsSurveyButtonOpensTheFormOfThePlayersLanguageAndPutsOutItsDot) {
    const auto open = [this] {
        Play("until btn_1stMiniGame\ntap btn_1stMiniGame\nuntil PageMiniGame_StepByStep\nwait 1");
    };
    // As the options' language buttons do: every shown text follows.
    const auto speak = [](Config::Language language) {
        GameRoot::UserData().Language = language;
        Config::UpdateFallbackOrder(language);
    };
    const auto close = [this] { Play("tap PageMiniGame_StepByStep/closeBtn\ngone PageMiniGame_StepByStep 5"); };
    const auto opened = [] {
        std::vector<std::string> urls;
        for (const Json& line : Journal::Read("device")) {
            if (line["event"].AsString() == "open") urls.push_back(line["values"]["url"].AsString());
        }
        return urls;
    };
    const auto logged = [] {
        int count = 0;
        for (const Json& line : Journal::Read("analytics")) count += line["event"].AsString() == "m_1st_anniv_survey";
        return count;
    };
    // Without an address there is nothing to open, and no button. The social button's dot waits for its tap.
    open();
    EXPECT_FALSE(driver->IsShown("surveyBtn"));
    EXPECT_TRUE(driver->IsShown("instaBtn/Reddot"));
    close();

    Settings::Set("survey.url.en", "https://example.com/survey/en");
    Settings::Set("survey.url.ko", "https://example.com/survey/ko");
    Settings::Set("survey.url.ja", "https://example.com/survey/ja");
    Settings::Set("survey.url.es", "https://example.com/survey/es");
    speak(Config::Language::en);
    open();
    Play(Shot("survey"));
    ASSERT_TRUE(driver->IsShown("surveyBtn"));
    EXPECT_TRUE(driver->IsShown("surveyBtn/Reddot"));
    Play("tap surveyBtn\nwait 0.5");
    EXPECT_FALSE(driver->IsShown("surveyBtn/Reddot"));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.com/survey/en"});
    EXPECT_EQ(logged(), 1);
    close();
    EXPECT_FALSE(GameRoot::UserData().IsReddot(Config::E_REDDOT_KEY::Anniversary_Survey));

    // Each language its own form; the two Chinese ones the English form. The dot stays out.
    const std::pair<Config::Language, std::string> forms[] = {{Config::Language::ko, "ko"},
                                                              {Config::Language::ja, "ja"},
                                                              {Config::Language::es, "es"},
                                                              {Config::Language::cn, "en"},
                                                              {Config::Language::tw, "en"}};
    for (const auto& [language, form] : forms) {
        speak(language);
        open();
        Play(Shot("survey_" + std::string(EnumName(language))));
        EXPECT_FALSE(driver->IsShown("surveyBtn/Reddot"));
        Play("tap surveyBtn\nwait 0.5");
        EXPECT_EQ(opened().back(), "https://example.com/survey/" + form) << EnumName(language);
        close();
    }
    EXPECT_EQ(logged(), 6);
    // Only the languages without a form of their own lose the button when the English one goes.
    Settings::Set("survey.url.en", "");
    speak(Config::Language::ja);
    open();
    EXPECT_TRUE(driver->IsShown("surveyBtn"));
    close();
    speak(Config::Language::tw);
    open();
    EXPECT_FALSE(driver->IsShown("surveyBtn"));
}

}  // namespace

namespace {

/// A player past the festival's gate on stage 16 who has not met festival 1's run, which began yesterday.
class FestivalRunIntroductionTest : public GameTest {
protected:
    FestivalRunIntroductionTest() { options.now = DateTime{2026, 3, 24, 10, 30}; }
    /// `bought` of the stage's upgrades bought: 6 opens the festival. `invitesSeen`: the invites' first popup, met on
    /// stage 14, has been shown.
    void Enter(int bought = 6, bool invitesSeen = false) {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.InviteFriendOpen = invitesSeen;
        user.mainData->StageData.SetStageIdx(16);
        for (int order = 1; order <= bought; ++order) user.mainData->UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) {
            if (key != 27) user.Tutorial.push_back(std::to_string(key));
        }
        user.Save(true);
        Restart();
        Play("gone LoadingBasic 10");
        ClosePackageOffer();
    }
};

TEST_F(FestivalRunIntroductionTest, TheFestivalsNoticeLeadsThroughTheHudButtonIntoTheFirstRunOnce) {
    Enter();
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 1);
    const std::string screen = Play("until Popup1stAnniversaryOpen\nwait 1\n" + Shot("festival_notice") + "\nscreen");
    EXPECT_NE(screen.find(LocalizeExtention::GetString("str_festival_open_title")), std::string::npos) << screen;
    // Its time left is the festival's.
    const int left = GameRoot::SpecialEventSystem().GetEventRemainTime(Config::E_SPECIAL_EVENT::FESTIVAL, 1);
    EXPECT_NE(screen.find(Morvasta::MvUtility::GetTimeStringFormattingShort(left)), std::string::npos) << screen;

    // Its button sends the cake to the HUD, and the run's tutorial points there.
    Play("tap Popup1stAnniversaryOpen/btn\ngone Popup1stAnniversaryOpen\nuntil TutorialMap/clickobj\nwait 1\n" +
         Shot("tutorial_hud_button"));
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive());
    // The hole lets the tap through to the button.
    const TutorialRegister* button = GameRoot::TutorialSystem().GetRegister(TutorialIdent::HudFestivalBtn);
    ASSERT_TRUE(button && button->Target);
    driver->Tap(Driver::ShotPoint(Canvas::ScreenRect(*button->Target).Center()));
    Play("until PageMiniGame_StepByStep\nwait 1\n" + Shot("tutorial_page"));
    // It talks, points at the start, and talks again as the run begins.
    bool started = false;
    for (int step = 0; step < 20 && driver->IsShown("TutorialMap"); ++step) {
        if (driver->IsShown("TutorialMap/clickobj")) {
            const TutorialRegister* start = GameRoot::TutorialSystem().GetRegister(TutorialIdent::StepByStepStartBtn);
            ASSERT_TRUE(start && start->Target);
            driver->Tap(Driver::ShotPoint(Canvas::ScreenRect(*start->Target).Center()));
            Play("wait 1\n" + Shot("tutorial_start"));
            started = true;
        } else {
            Play("tap 360 400\nwait 0.6");
        }
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Minigame_StepByStep));
    EXPECT_GE(GameRoot::UserData().GetRecordValue(Config::RecordKeys::MiniGameStepByStepActionCount), 1);

    // Once a run was played, the next visit does not bring the notice again.
    Restart(600);
    Play("gone LoadingBasic 10\nwait 8");
    EXPECT_FALSE(driver->IsShown("Popup1stAnniversaryOpen"));
}

TEST_F(FestivalRunIntroductionTest, AFestivalThatBeginsDuringPlayBringsItsGameAndItsPassWithTheFirstDay) {
    options.now = DateTime{2026, 3, 22, 23, 58};
    Enter();
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 0);
    Play("wait 2");
    EXPECT_FALSE(driver->IsShown("btn_1stMiniGame"));
    EXPECT_FALSE(driver->IsShown("btn_1stAtt"));
    // Midnight passes while the restaurant plays.
    Play("wait 150");
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 1);
    Play("until btn_1stMiniGame 10\nuntil btn_1stAtt 10\nwait 1\n" + Shot("festival_buttons"));
    EXPECT_TRUE(driver->IsShown("btn_1stAtt/attReddot")) << "day one waits";
    Play("tap btn_1stAtt\nuntil PageAnniversaryAttendance\nwait 1\n" + Shot("pass_day_one"));
    const auto record = GameRoot::FestivalSystem().GetUserData(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->AttendanceCount, 1);
    Play("tap pfItem/getBtns\nwait 3");
    EXPECT_TRUE(record->IsGetAttendance_Basic(1));
    EXPECT_FALSE(record->IsGetAttendance_Basic(2));
    Play("tap PageAnniversaryAttendance/closeBtn\ngone PageAnniversaryAttendance\nwait 0.5");
    EXPECT_FALSE(driver->IsShown("btn_1stAtt/attReddot"));
    // The game's button plays festival 1's run.
    Play("tap btn_1stMiniGame\nuntil PageMiniGame_StepByStep\nwait 1\n" + Shot("run"));
}

TEST_F(FestivalRunIntroductionTest, TheUpgradeThatOpensTheFestivalBringsItsButtonForTheNoticesTutorial) {
    Enter(5, true);
    ASSERT_EQ(GameRoot::FestivalSystem().CurActiveIdx(), 1);
    Play("wait 2");
    EXPECT_FALSE(driver->IsShown("btn_1stMiniGame"));
    // Bought in the upgrades popup, the upgrade that opens the festival makes way for its notice at once.
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1");
    ASSERT_TRUE(StageUpgrades::Apply(6, false, 0));
    Play("until Popup1stAnniversaryOpen 10\ntap Popup1stAnniversaryOpen/btn\ngone Popup1stAnniversaryOpen");
    Play("until TutorialMap/clickobj\nwait 1\n" + Shot("tutorial_hud_button"));
    // The tutorial points at the festival's game, which the purchase has brought onto the HUD.
    EXPECT_TRUE(driver->IsShown("btn_1stMiniGame"));
    const TutorialRegister* button = GameRoot::TutorialSystem().GetRegister(TutorialIdent::HudFestivalBtn);
    ASSERT_TRUE(button && button->Target);
    EXPECT_TRUE(button->Target->IsActiveInHierarchy());
    EXPECT_FALSE(driver->IsShown("PopupRecommend"));
}

TEST_F(FestivalRunIntroductionTest, ThePlainPlayerFollowsTheNoticeIntoItsFirstRunAndBackToTheRestaurant) {
    Enter();
    // The stage takes longer than this to finish: the plain player is only watched through the festival.
    try {
        Play("until Popup1stAnniversaryOpen\nautoplay 17 240");
    } catch (const DriverError&) {
    }
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Minigame_StepByStep));
    EXPECT_GE(GameRoot::UserData().GetRecordValue(Config::RecordKeys::MiniGameStepByStepActionCount), 1);
    EXPECT_FALSE(driver->IsShown("PageMiniGame_StepByStep"));
    EXPECT_FALSE(driver->IsShown("Popup1stAnniversaryOpen"));
}

}  // namespace
