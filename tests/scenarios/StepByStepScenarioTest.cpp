#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Files.h"
#include "core/Text.h"
#include "drive/Names.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/minigames/stepbystep/ui/PageMiniGame_StepByStep.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

constexpr int kStepByStep = 3;
constexpr int kTicket = 303;
using State = PageMiniGame_StepByStep::State;

/// A content pack whose festival 1, with the step-by-step run, is on through the driver's first weeks.
class StepByStepScenarioTest : public GameTest {
protected:
    StepByStepScenarioTest() {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        // The festival here is this row alone, not the calendar's.
        std::filesystem::remove(content.Path() / "calendar/SpecialEvent_Info.csv");
        const std::filesystem::path events = content.Path() / "tables/SpecialEvent_Info.csv";
        EXPECT_TRUE(Files::Write(
            events, Files::Read(events).value() + "1,1,festival,2026-03-01 00:00:00,2026-03-30 00:00:00,-1,3,0,0,3\n"));
        options.app.contentDir = content.Path();
    }

    void Enter() {
        GameRoot::TutorialSystem().TutoClear("27");
        game = GameRoot::MiniGameSystem().GetMiniGame<StepByStepGame>(MiniGameSystem::InitType::Festival);
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->isPlayable.Value());
        EXPECT_EQ(game->Record()->idx, kStepByStep);
        game->Play();
        Play("until PageMiniGame_StepByStep\nwait 1");
    }

    static PageMiniGame_StepByStep& Page() { return *GameRoot::UISystem().GetUI<PageMiniGame_StepByStep>(); }
    static MiniGameStepByStepData& Record() { return *GameRoot::UserData().MiniGameStepByStepDatas.back(); }
    static int Plays() { return GameRoot::UserData().GetItemData(kTicket)->ItemCount(); }
    /// Taps the button of the food in front, or the other one.
    void Step(bool right = true) {
        const bool left = Page().CurrentRun()->Front() == right;
        Play(left ? "tap leftBtn" : "tap rightBtn");
    }
    static int Define(const char* key) { return Morvasta::Define::Value(key); }
    /// The row of cakes over the score, as shown: each by its rank's number, "~" after one still to be earned.
    static std::string Cakes() {
        std::string shown;
        const SceneObject* row = Page().Object().FindDescendant("gradeRoot");
        for (const SceneObject* cake : row ? row->Children() : std::vector<SceneObject*>{}) {
            if (!cake->IsActiveInHierarchy()) continue;
            const auto showing = [cake](const char* part) {
                const SceneObject* image = cake->FindDescendant(part);
                return image && image->IsActiveInHierarchy();
            };
            if (showing("aniObj") || showing("nonAniObj")) shown += " " + cake->Name();
            if (showing("toEarnObj")) shown += " " + cake->Name() + "~";
        }
        return shown;
    }

    TempFolder content;
    StepByStepGame* game = nullptr;
};

TEST_F(StepByStepScenarioTest, APerfectRunSpendsAPlayAndPaysItsBonusThenARankGivesItsCake) {
    Boot();
    Enter();
    EXPECT_EQ(Plays(), Define("stepbystep_daily_play_count"));
    Play(Shot("main"));
    // Without in-scene ads the page's billboard is empty room.
    EXPECT_FALSE(driver->IsShown("PageMiniGame_StepByStep/StepBoardAd"));
    // The ladder's five ranks, their cakes still to be earned, after the plate that stands while none has been.
    EXPECT_EQ(Cakes(), " 0 1~ 2~ 3~ 4~ 5~");
    Play("tap startBtn\nwait 0.5\n" + Shot("first_step"));
    EXPECT_EQ(Plays(), Define("stepbystep_daily_play_count") - 1);
    ASSERT_EQ(Page().CurrentState(), State::Play);
    // Only the hinted button answers the first step.
    const bool left = Page().CurrentRun()->Front();
    Play(left ? "tap rightBtn" : "tap leftBtn");
    EXPECT_EQ(Page().CurrentRun()->count, 0);
    const int goal = Define("stepbystep_goal_count");
    for (int step = 0; step < goal; ++step) {
        Step();
        if (step == 10) Play(Shot("running"));
    }
    Play("until PopupMiniGameStepByStepResult\nwait 1.5\n" + Shot("perfect"));
    const int total = Record().totalScore;
    EXPECT_GE(total, goal * Define("stepbystep_score_multiply") + Define("stepbystep_score_clear_bonus"));
    EXPECT_TRUE(driver->IsShown("perfectObj"));
    Play("tap PopupMiniGameStepByStepResult/btn\ngone PopupMiniGameStepByStepResult\nwait 1.5\n" + Shot("rank_ready"));
    ASSERT_EQ(Page().CurrentState(), State::Main);

    // The score reached rank 1: its reward must be claimed before the next run, and the page says so where the start
    // button stood.
    EXPECT_FALSE(driver->IsShown("startBtn"));
    EXPECT_TRUE(driver->IsShown("Claim your rank reward to play on"));
    const int gems = GameRoot::UserData().Cash.Value();
    Play("tap scoreReward\nwait 2.5\n" + Shot("rank_claimed"));
    EXPECT_EQ(Record().rewardList, std::vector<int>{1});
    EXPECT_GT(GameRoot::UserData().Cash.Value(), gems);
    EXPECT_EQ(Cakes(), " 1 2~ 3~ 4~ 5~");
    // The perfect run's score reaches rank 2 as well.
    EXPECT_TRUE(driver->IsShown("Claim your rank reward to play on"));

    // A restart keeps the score and the claim.
    Play("tap PageMiniGame_StepByStep/closeBtn\ngone PageMiniGame_StepByStep");
    Restart();
    EXPECT_EQ(Record().totalScore, total);
    EXPECT_EQ(Record().rewardList, std::vector<int>{1});
}

TEST_F(StepByStepScenarioTest, WithInSceneAdsOnThePagesBillboardDrawsAnAdPastTheFirstStage) {
    options.app.settings = {"ads.billboards=true"};
    Boot();
    GameRoot::UserData().mainData->StageData.StageIdx = 2;
    Enter();
    EXPECT_TRUE(driver->IsShown("PageMiniGame_StepByStep/StepBoardAd"));
    EXPECT_TRUE(driver->IsShown("PageMiniGame_StepByStep/StepBoardFrame"));
    Play(Shot("billboard"));
}

TEST_F(StepByStepScenarioTest, ATimeOutOffersOneContinueAndAPauseHoldsTheClock) {
    Boot();
    Enter();
    GameRoot::UserData().Cash = 100;
    Play("tap startBtn\nwait 0.5");
    Step();
    Step(false);  // a mistake costs time, not a step's points
    EXPECT_EQ(Page().CurrentRun()->scoreCount, 1);
    // The pause holds the clock.
    Play("tap pauseBtn\nwait 0.3\n" + Shot("paused"));
    const float held = Page().CurrentRun()->timer;
    Play("wait 5");
    EXPECT_FLOAT_EQ(Page().CurrentRun()->timer, held);
    Play("tap resumeBtn\nwait 0.2");
    EXPECT_EQ(Page().CurrentState(), State::Play);

    Play("until PopupMiniGameCarryOn 40\nwait 1\n" + Shot("continue"));
    // The gems held show beside the price.
    const auto gems = Names::Find("PopupMiniGameCarryOn/heldText");
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_TRUE(gems.front()->IsActiveInHierarchy());
    EXPECT_EQ(gems.front()->Get<Label>()->Text(), "100");
    Play("tap yesBtn\ngone PopupMiniGameCarryOn");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 100 - Define("stepbystep_continue_gem"));
    EXPECT_EQ(Page().CurrentState(), State::Replay);
    // The bought time is played: each step counts again.
    const int answered = Page().CurrentRun()->scoreCount;
    for (int step = 0; step < 3; ++step) Step();
    EXPECT_EQ(Page().CurrentRun()->scoreCount, answered + 3);
    // The second time-out ends the run: no second offer.
    Play("until PopupMiniGameStepByStepResult 30\nwait 1.5\n" + Shot("timed_out"));
    EXPECT_FALSE(driver->IsShown("PopupMiniGameCarryOn"));
    EXPECT_EQ(Record().totalScore, 4 * Define("stepbystep_score_multiply") * game->GetBuffValue());
}

// A mistake is seen as well as heard: the wrong button jolts, and the timer's fill turns red within 0.05 s and white
// again 0.1 s later.
TEST_F(StepByStepScenarioTest, AMistakeJoltsTheButtonAndFlushesTheTimerRedThenWhite) {
    Boot();
    Enter();
    Play("tap startBtn\nwait 0.5");
    Step();
    Play("wait 0.5");
    const Image& fill = *Names::Find("PageMiniGame_StepByStep/timerFill").front()->Get<Image>();
    const bool wrongIsLeft = !Page().CurrentRun()->Front();
    const SceneObject& button =
        *Names::Find(wrongIsLeft ? "PageMiniGame_StepByStep/leftBtn" : "PageMiniGame_StepByStep/rightBtn").front();
    const Vec2 standing = button.AnchoredPosition();
    ASSERT_FLOAT_EQ(fill.color.g, 1);
    const float timer = Page().CurrentRun()->timer;
    wrongIsLeft ? Page().OnClickLeft() : Page().OnClickRight();
    EXPECT_FLOAT_EQ(Page().CurrentRun()->timer, timer - Define("stepbystep_minus_time"));
    EXPECT_GT(fill.color.g, 0.9f) << "the red comes in, not at once";
    float furthest = 0;
    std::vector<float> green;
    for (int frame = 1; frame <= 12; ++frame) {
        driver->Step();
        green.push_back(fill.color.g);
        const Vec2 off = button.AnchoredPosition() - standing;
        furthest = std::max(furthest, std::hypot(off.x, off.y));
    }
    EXPECT_LT(green[2], 0.1f) << "red after 0.05 s";
    EXPECT_GT(green[1], green[2]);
    EXPECT_GT(green[8], 0.9f) << "white again 0.1 s later";
    EXPECT_GT(furthest, 2.0f) << "the button jolts";
    Play("wait 0.5");
    const Vec2 off = button.AnchoredPosition() - standing;
    EXPECT_LT(std::hypot(off.x, off.y), 0.01f) << "and stands where it stood";
}

// The booster's badge shows the multiplier that a run's score gets. The attendance booster counts only for a festival
// whose pass is on sale, as the pass's booster does: a festival whose pass names no shop row shows no badge.
TEST_F(StepByStepScenarioTest, TheBoosterBadgeShowsOnlyAMultiplierThatCounts) {
    Boot();
    const auto badges = [this] {
        std::string shown;
        for (const char* badge : {"attNone", "attBuffSmall", "specialBuff"}) {
            if (driver->IsShown(badge)) shown += std::string(shown.empty() ? "" : " ") + badge;
        }
        return shown;
    };
    // The attendance booster runs for another hour, or has run out.
    const auto reopen = [this](bool boosted) {
        Record().attBuffEndTime = boosted ? TimeSystem::GetCurTime().AddHours(1) : DateTime{};
        Play("tap PageMiniGame_StepByStep/closeBtn\ngone PageMiniGame_StepByStep");
        game->Play();
        Play("until PageMiniGame_StepByStep\nwait 1");
    };
    Enter();
    reopen(true);
    EXPECT_EQ(game->GetBuffValue(), 1);
    EXPECT_EQ(badges(), "");

    const std::filesystem::path events = content.Path() / "tables/SpecialEvent_Info.csv";
    EXPECT_TRUE(
        Files::Write(events, Text::Replace(Files::Read(events).value(), "-1,3,0,0,3\n", "-1,3,90011,90012,3\n")));
    Restart();
    Enter();
    reopen(true);
    EXPECT_EQ(game->GetBuffValue(), Define("stepbystep_attend_booster"));
    EXPECT_EQ(badges(), "attBuffSmall");
    reopen(false);
    EXPECT_EQ(game->GetBuffValue(), 1);
    EXPECT_EQ(badges(), "attNone");
}

TEST_F(StepByStepScenarioTest, GivingUpCountsTheRightStepsAndPlaysComeBackAtNoon) {
    Boot();
    Enter();
    Play("tap startBtn\nwait 0.5");
    for (int step = 0; step < 3; ++step) Step();
    Play("tap pauseBtn\nwait 0.3\ntap giveUpBtn\nuntil PopupMiniGameStepByStepResult\nwait 1.5");
    EXPECT_EQ(Record().totalScore, 3 * Define("stepbystep_score_multiply") * game->GetBuffValue());
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::MiniGameStepByStepStopCount), 1);
    Play("tap PopupMiniGameStepByStepResult/btn\ngone PopupMiniGameStepByStepResult");

    // The driver's day starts at 10:30: the plays are refilled after 12:00, not before.
    GameRoot::UserData().GetItemData(kTicket)->ResetItemCount(0);
    Play("wait 1\n" + Shot("no_plays"));
    game->UpdateOneSecond();
    EXPECT_EQ(Plays(), 0);
    Play("away 5400");
    game->UpdateOneSecond();
    EXPECT_EQ(Plays(), Define("stepbystep_daily_play_count"));
}

class StepByStepBannerTest : public StepByStepScenarioTest, public testing::WithParamInterface<BannerShape> {};

// Where the banner shows, the main screen and the run make room for it: their buttons stay clear of it.
TEST_P(StepByStepBannerTest, TheStartAndTheStepButtonsStayClearOfTheBanner) {
    const BannerShape shape = GetParam();
    options.width = shape.width;
    options.height = shape.height;
    Boot();
    Enter();
    Play(Shot("main_" + shape.Name()));
    EXPECT_EQ(BannerRect().IsEmpty(), !shape.banner);
    if (shape.banner) {
        EXPECT_LT(BannerRect().Center().y, Screen::Size().y / 2) << "at the bottom";
    }
    ExpectClearOfTheBanner({"startBtn", "plusBtn", "scoreIntoBtn", "instaBtn", "closeBtn"});

    const int plays = Plays();
    Play("tap startBtn\nwait 0.5\n" + Shot("run_" + shape.Name()));
    EXPECT_EQ(Plays(), plays - 1);
    ASSERT_EQ(Page().CurrentState(), State::Play);
    ExpectClearOfTheBanner({"leftBtn", "rightBtn", "pauseBtn"});
    Step();
    EXPECT_EQ(Page().CurrentRun()->count, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StepByStepBannerTest, kBannerShapes, BannerShape::CaseName);

// A window made tall and short again while the page is open: the banner comes with its room, and goes with it.
TEST_F(StepByStepScenarioTest, TheBannersRoomFollowsTheWindowThroughAResize) {
    options.width = 960;
    options.height = 720;
    Boot();
    Enter();
    EXPECT_TRUE(BannerRect().IsEmpty()) << "no room for it at 4:3";
    const auto bodyFoot = [] {
        LayoutElement::RebuildPending();
        const SceneObject* body = Page().Object().FindDescendant("Body");
        return body ? Canvas::ScreenRect(*body).min.y - Canvas::ScreenRect(Page().Object()).min.y : -1;
    };
    const float laidOut = bodyFoot();

    Screen::FitWindow(720, 1280);
    Play("wait 0.5\n" + Shot("made_tall"));
    EXPECT_FALSE(BannerRect().IsEmpty()) << "the banner shows once there is room for it";
    ExpectClearOfTheBanner({"startBtn", "plusBtn", "scoreIntoBtn", "closeBtn"});

    Screen::FitWindow(960, 720);
    Play("wait 0.5\n" + Shot("made_short"));
    EXPECT_TRUE(BannerRect().IsEmpty());
    EXPECT_NEAR(bodyFoot(), laidOut, 1) << "the page takes its room back";
}

}  // namespace
