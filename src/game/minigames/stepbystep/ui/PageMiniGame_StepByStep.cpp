/*
 * Runs the main view and the play view of the game on one page, with a state that decides which
 * input and which clock count. Init fills the main view from the game's record; OnClickStart
 * spends a play and builds the run, which Input feeds with answers and OnFrame with time. When the
 * run ends, GameOver offers a continue or goes on to OpenResult, which records the score and
 * returns to Init once its popup closes. Claims go into the record first, and DrawGrade then
 * redraws the rewards from it.
 */
#include "game/minigames/stepbystep/ui/PageMiniGame_StepByStep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Format.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/Config.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/SpecialEventSystem.h"
#include "game/events/ui/PageAnniversaryAttendance.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/minigames/stepbystep/ui/StepByStepPopups.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/services/Analytics.h"
#include "game/services/Notices.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(ButtonDown);
REGISTER_COMPONENT(ItemMiniGameStepByStep);
REGISTER_COMPONENT(ItemStepByStepCakeGrade);
REGISTER_COMPONENT(PageMiniGame_StepByStep);

namespace {

namespace L = Morvasta::LocalizeExtention;
using Festival = Config::E_SPECIAL_EVENT;
// The hour handed to GetNextResetTime both for the attendance booster and for the countdown to new
// plays, so the two turn over together.
constexpr int kRefillHour = 12;
// In seconds, 2 x 86400: a gap between visits has to stay below this for Init to grant the
// attendance booster.
constexpr double kTwoDays = 172800;
/// A mistake tints the timer's fill red quickly, and lets it fade back to white twice as slowly.
constexpr float kRedInSeconds = 0.05f;
constexpr float kRedOutSeconds = 0.1f;
// The name under which PlayMistake finds its own running tint again, to stop it before starting
// the next.
constexpr const char* kMistakeTint = "stepbystepMistakeTint";
constexpr float kMistakeJoltSeconds = 0.3f;
constexpr float kMistakeJoltStrength = 14;
constexpr int kMistakeJoltVibrato = 40;

// A key without a value reads as 0, which the booster badges would show as "x0".
int Define(const char* key) {
    return Morvasta::Define::ValueOr(key, 0);
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// A social button's dot, its child "Reddot".
void ShowDot(const Button& button, bool shown) {
    if (SceneObject* dot = button.Object().FindDescendant("Reddot")) dot->SetActive(shown);
}

// A moment already past gives 0, so countdowns built on this stop at zero instead of going
// negative; parts of a second are dropped, 1.9 s counting as 1.
int SecondsBetween(DateTime from, DateTime to) {
    // A time never set is far in the past: whole seconds, kept within an int.
    const std::int64_t seconds = (to - from).Ticks() / TimeSpan::kTicksPerSecond;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// The answer goes out with the press itself rather than with a finished click, so the finger need
// not be lifted for the step to count.
void ButtonDown::OnPointerDown(const PointerEvent& event) {
    Pressable::OnPointerDown(event);
    if (AnswersTaps()) onDown();
}

void ItemMiniGameStepByStep::Describe(Fields& fields) {
    fields.Link("image", image);
}

// An empty sprite hides the item. Input relies on this to thin out the column when fewer steps are
// left than it has slots.
void ItemMiniGameStepByStep::Show(const Sprite& sprite) {
    image->SetSprite(sprite);
    Object().SetActive(static_cast<bool>(sprite));
}

// Throws the item out to the left for true and to the right for false, 420 across and 120 up, and
// hides it at the end of the 0.28 s.
void ItemMiniGameStepByStep::PlayAnim(bool isP) {
    SceneObject& item = Object();
    // The same item is used again every few steps and may still be in flight, so its tweens are
    // stopped and its place and scale put back before the new throw.
    Tweens::Kill(item);
    item.SetLocalPosition({0, 0});
    item.SetLocalScale(1);
    item.SetActive(true);
    const float side = isP ? -1.0f : 1.0f;
    Tweens::LocalMove(item, {side * 420, 120}, 0.28f).SetEase(Ease::OutQuad);
    Tweens::Rotate(item, side * 50, 0.28f);
    Tweens::Scale(item, 0.6f, 0.28f).OnComplete({this, [this] { Object().SetActive(false); }});
}

void ItemStepByStepCakeGrade::Describe(Fields& fields) {
    fields.Link("aniObj", aniObj);
    fields.Link("nonAniObj", nonAniObj);
    fields.OptionalLink("toEarnObj", toEarnObj);
}

// At most one of the two objects shows: the animated one for a grade that has just been claimed,
// the still one for a grade that was claimed before. With isOn false both are hidden.
void ItemStepByStepCakeGrade::Init(bool isOn, bool isAni) {
    aniObj->SetActive(isOn && isAni);
    nonAniObj->SetActive(isOn && !isAni);
}

// The object is linked as optional, so a grade without one simply shows nothing here.
void ItemStepByStepCakeGrade::ShowToEarn(bool value) {
    if (toEarnObj) toEarnObj->SetActive(value);
}

// ------------------------------------------------------------------------------------------ PageMiniGame_StepByStep

void PageMiniGame_StepByStep::Describe(Fields& fields) {
    UIBaseAdBanner::Describe(fields);
    fields.Link("mainObj", mainObj);
    fields.Link("startBtn", startBtn);
    fields.Link("remainCountText", remainCountText);
    fields.Link("cantPlayObj", cantPlayObj);
    fields.Link("claimFirstObj", claimFirstObj);
    fields.Link("refreshTimeObj", refreshTimeObj);
    fields.Link("refreshTimeText", refreshTimeText);
    fields.Link("plusBtn", plusBtn);
    fields.Link("premiumObj", premiumObj);
    fields.Link("remainTimeText", remainTimeText);
    fields.Link("scoreIntoBtn", scoreIntoBtn);
    fields.Link("totalScoreText", totalScoreText);
    fields.Link("scoreSlider", scoreSlider);
    fields.Link("scoreReward", scoreReward);
    fields.Link("scoreRewardBubble", scoreRewardBubble);
    fields.Link("scoreRewardBubbleItem", scoreRewardBubbleItem);
    fields.Link("scoreRewardBubbleText", scoreRewardBubbleText);
    fields.Link("scoreItem", scoreItem);
    fields.Link("fxObj", fxObj);
    fields.Link("scoreReddot", scoreReddot);
    fields.Link("desc", desc);
    fields.Link("gradeRoot", gradeRoot);
    fields.Link("instaBtn", instaBtn);
    fields.Link("instaObj", instaObj);
    fields.Link("followerRewardObj", followerRewardObj);
    fields.Link("surveyBtn", surveyBtn);
    fields.Link("attNone", attNone);
    fields.Link("attNoneBtn", attNoneBtn);
    fields.Link("attBuffSmall", attBuffSmall);
    fields.Link("attBuffSmallBtn", attBuffSmallBtn);
    fields.Link("attBuffBig", attBuffBig);
    fields.Link("attBuffBigBtn", attBuffBigBtn);
    fields.Link("specialBuff", specialBuff);
    fields.Link("attBuffSmallText", attBuffSmallText);
    fields.Link("attBuffBigText", attBuffBigText);
    fields.Link("specialBuffText", specialBuffText);
    fields.Link("bgAnim", bgAnim);
    fields.Link("playObj", playObj);
    fields.Link("leftBtn", leftBtn);
    fields.Link("rightBtn", rightBtn);
    fields.Link("pauseBtn", pauseBtn);
    fields.Link("leftArrow", leftArrow);
    fields.Link("rightArrow", rightArrow);
    fields.Link("stepRoot", stepRoot);
    fields.Link("stepOutRoot", stepOutRoot);
    fields.Link("timerSlider", timerSlider);
    fields.Link("frontSliderImg", frontSliderImg);
    fields.Link("timerText", timerText);
    fields.Link("score", score);
    fields.Links("scoreParticles", scoreParticles);
    fields.Link("pauseObj", pauseObj);
    fields.Link("resumeBtn", resumeBtn);
    fields.Link("giveUpBtn", giveUpBtn);
}

void PageMiniGame_StepByStep::OnCreate() {
    FullScreenUI::OnCreate();
    startBtn->onClick.Add(this, &PageMiniGame_StepByStep::OnClickStart);
    plusBtn->onClick.Add(this, &PageMiniGame_StepByStep::BuyActionCount);
    scoreIntoBtn->onClick.Add(this, &PageMiniGame_StepByStep::OnClickScore);
    scoreReward->onClick.Add(this, &PageMiniGame_StepByStep::OnClickReward);
    // The two answer buttons listen to the press, the others to the click: the clock is running
    // while these are used.
    leftBtn->onDown.Add(this, &PageMiniGame_StepByStep::OnClickLeft);
    rightBtn->onDown.Add(this, &PageMiniGame_StepByStep::OnClickRight);
    pauseBtn->onClick.Add(this, &PageMiniGame_StepByStep::OnClickPause);
    resumeBtn->onClick.Add(this, &PageMiniGame_StepByStep::OnClickResume);
    giveUpBtn->onClick.Add(this, &PageMiniGame_StepByStep::OnClickGiveUp);
    instaBtn->onClick.Add(this, &PageMiniGame_StepByStep::OnClickInsta);
    surveyBtn->onClick.Add(this, &PageMiniGame_StepByStep::OnClickSurvey);
    // The three attendance badges are views of one thing. A tap on the small or the empty one
    // unfolds the big one, and a tap on the big one folds it back.
    attNoneBtn->onClick.Add(this, [this] {
        SetShown(attNone, false);
        SetShown(attBuffBig, true);
    });
    attBuffSmallBtn->onClick.Add(this, [this] {
        SetShown(attBuffSmall, false);
        SetShown(attBuffBig, true);
    });
    attBuffBigBtn->onClick.Add(this, [this] {
        SetShown(attBuffBig, false);
        // Judged at the moment of the tap, not when the badge was drawn, because the booster may
        // have run out while the big badge was open.
        const bool running =
            curGame && curGame->Record() && curGame->Record()->attBuffEndTime > TimeSystem::GetCurTime();
        SetShown(running ? attBuffSmall : attNone, true);
    });
}

void PageMiniGame_StepByStep::OnActivate() {
    FullScreenUI::OnActivate();
    // Paired with the PopLayer in OnDeactivate; each activation has to be matched by one
    // deactivation to keep the layers balanced.
    SoundPlayer::PushLayer(SoundLayer::MiniGame);
    rewardLock = false;
}

void PageMiniGame_StepByStep::OnDeactivate() {
    // A run left half-way is lost: the play was spent at its start, nothing is recorded.
    run.reset();
    SoundPlayer::PopLayer(SoundLayer::MiniGame);
    SoundPlayer::PlayBGM("bgm");
    // Drops the subscriptions made by Init, whose handlers would otherwise go on changing a page
    // that is no longer active.
    disposables.Clear();
    // With this cleared, the first DrawGrade after the next opening sets the slider at once
    // instead of letting it glide from a stale value.
    isInit = false;
    rewardLock = false;
    FullScreenUI::OnDeactivate();
}

// Called when the page opens and again each time the result popup closes, so it has to bring every
// view and subscription back to the start. Without a game, its record or its row the page hides
// itself and nothing is touched.
void PageMiniGame_StepByStep::Init(StepByStepGame* game) {
    if (!game || !game->Record() || !game->Row()) {
        Hide();
        return;
    }
    curGame = game;
    MiniGameStepByStepData& record = *game->Record();
    const DateTime now = TimeSystem::GetCurTime();
    // The booster needs a reset between the last visit and this one, and less than two days
    // between them. A return after 47 hours with a reset in between earns it until the next reset;
    // a return after 49 hours does not, and a second visit before the reset leaves the end time as
    // it was.
    if (now >= ProjectUtility::GetNextResetTime(record.attLastTime, kRefillHour) &&
        (now - record.attLastTime).TotalSeconds() < kTwoDays) {
        record.attBuffEndTime = ProjectUtility::GetNextResetTime(now, kRefillHour);
    }
    // Written after the test above, which needs the time of the previous visit.
    record.attLastTime = now;
    UserDataSystem& user = GameRoot::UserData();
    ShowDot(*instaBtn, user.IsReddot(Config::E_REDDOT_KEY::Anniversary_Insta));
    DrawFollowerReward();
    surveyBtn->Object().SetActive(!Config::SurveyUrl(PlayerLanguage()).empty());
    ShowDot(*surveyBtn, user.IsReddot(Config::E_REDDOT_KEY::Anniversary_Survey));
    SoundPlayer::PlayBGM("bgm_event_masquerade");
    SetShown(mainObj, true);
    SetShown(playObj, false);
    SetShown(pauseObj, false);
    state = State::Main;
    run.reset();
    desc->SetText(L::GetFormat("str_festival_1_desc", game->stepbystep_goal_count));
    // Init can run again without a deactivation in between, and without this each result would add
    // another set of subscriptions.
    disposables.Clear();
    game->isPlayable.OnChange(disposables, [this](bool playable) {
        if (!playable) Hide();
    });
    startBtn->SetInteractable(true);
    user.GetItemData(game->ActionItem())->CountProperty.Subscribe(disposables, [this](int count) {
        RefreshCount(count);
        SetShown(cantPlayObj, count < 1);
        // With no plays left the button still answers a player without the pass, because
        // OnClickStart then leads to the page that offers more. For an owner of the pass it is
        // locked.
        startBtn->SetInteractable(!(count < 1 && StepByStepGame::PassOwned()));
    });
    // A cleared time lies in the past, so the RefreshTime that follows takes it for a reset gone
    // by and draws the booster badges.
    nextResetTime = {};
    RefreshTime();
    // INT_MIN equals no grade, so the claimed cakes appear without their animation.
    DrawGrade(INT_MIN);
    beforeScore = record.totalScore;
    DrawBuff();
    // Set after DrawGrade, so the first drawing places the slider directly. When Init runs again
    // after a result it is still set, and the slider glides to the new total.
    isInit = true;
    user.Save(false);
}

// Runs about once a second on the main view. The badges are redrawn only when the remembered reset
// has passed, because the attendance booster ends at a reset.
void PageMiniGame_StepByStep::RefreshTime() {
    StepByStepGame* game = curGame.Get();
    if (!game || !game->Record()) return;
    const DateTime now = TimeSystem::GetCurTime();
    if (now > nextResetTime) DrawBuff();
    nextResetTime = ProjectUtility::GetNextResetTime(game->Record()->refreshTime, kRefillHour);
    refreshTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(SecondsBetween(now, nextResetTime)));
    // The time left is read from the festival's end date, so the text is set only for a game that
    // was opened by the festival.
    if (game->initType == MiniGameSystem::InitType::Festival) {
        SpecialEventSystem& events = GameRoot::SpecialEventSystem();
        const DateTime end = events.GetEventEndDate(Festival::FESTIVAL, events.GetActiveEventIdx(Festival::FESTIVAL));
        remainTimeText->SetText(L::GetFormat(
            "str_event_remaining_time", Morvasta::MvUtility::GetTimeStringFormattingShort(SecondsBetween(now, end))));
    }
}

// Starts from the plain look, with the plus button and no extras, which also stays if there is no
// game. With the pass in a festival the premium mark takes the plus button's place.
void PageMiniGame_StepByStep::RefreshCount(int count) {
    SetShown(premiumObj, false);
    SetShown(refreshTimeObj, false);
    plusBtn->Object().SetActive(true);
    StepByStepGame* game = curGame.Get();
    if (!game || !game->Record()) return;
    const bool pass = game->initType == MiniGameSystem::InitType::Festival && StepByStepGame::PassOwned();
    SetShown(premiumObj, pass);
    plusBtn->Object().SetActive(!pass);
    const int daily = game->DailyPlays();
    remainCountText->SetText(Format("{0}/{1}", count, daily));
    // The countdown shows only below the daily number: 3/5 has it, 5/5 does not.
    SetShown(refreshTimeObj, count < daily);
}

// Hides all four badges and then shows at most one of them. The pass comes before the attendance
// booster, so its owner never sees the attendance badges here.
void PageMiniGame_StepByStep::DrawBuff() {
    for (const auto& badge : {attNone, attBuffSmall, attBuffBig, specialBuff}) SetShown(badge, false);
    StepByStepGame* game = curGame.Get();
    const auto row = Morvasta::SpecialEvent_Info::GetData(
        static_cast<int>(Festival::FESTIVAL), GameRoot::SpecialEventSystem().GetActiveEventIdx(Festival::FESTIVAL));
    // Without the pass in the shop no booster counts (`GetBuffValue`), so no badge shows one.
    if (game && game->Record() && row && Morvasta::ShopEtc::GetData(row->inapp_id)) {
        if (StepByStepGame::PassOwned()) {
            SetShown(specialBuff, true);
        } else if (game->Record()->attBuffEndTime > TimeSystem::GetCurTime()) {
            SetShown(attBuffSmall, true);
        } else {
            SetShown(attNone, true);
        }
    }
    // The texts are set whichever badge is visible, since the big badge can be unfolded later by a
    // tap without another call of this method.
    attBuffSmallText->SetText(Format("x{0}", Define("stepbystep_attend_booster")));
    attBuffBigText->SetText(Format("x{0}", Define("stepbystep_attend_booster")));
    specialBuffText->SetText(Format("x{0}", Define("stepbystep_inapp_booster")));
}

// Redraws the cakes, the gauge and the start button from the record. openGrade is the rank just
// claimed, whose cake plays its animation; INT_MIN stands for no such rank.
void PageMiniGame_StepByStep::DrawGrade(int openGrade) {
    StepByStepGame* game = curGame.Get();
    if (!game || !game->Record()) return;
    const MiniGameStepByStepData& record = *game->Record();
    SetShown(fxObj, false);
    scoreReward->Object().SetActive(false);
    const int ranks = static_cast<int>(StepByStep::Ranks(record.idx).size());
    for (SceneObject* child : gradeRoot->Children()) {
        auto* cake = child->Get<ItemStepByStepCakeGrade>();
        if (!cake) continue;
        int grade = 0;
        try {
            // A cake is tied to its rank by the name of its scene object: "3" is rank 3. A name
            // that is no number, or one too large for an int, throws and is taken as 0, the plate.
            // Renaming these objects therefore changes what they show.
            grade = std::stoi(child->Name());
        } catch (const std::exception&) {
            grade = 0;
        }
        // Each rank of the ladder shows its cake, faded until it is claimed; the plate stands before them while none
        // has been, and then makes no room in the row.
        if (grade != 0) {
            const bool claimed = std::ranges::count(record.rewardList, grade) > 0;
            cake->Init(claimed, grade == openGrade);
            cake->ShowToEarn(!claimed);
            // Compares a rank with the number of ranked rows, which holds for ranks numbered from
            // 1 without gaps: with 5 rows, cake 6 is hidden.
            child->SetActive(grade <= ranks);
        } else {
            cake->Init(record.rewardList.empty(), false);
            child->SetActive(record.rewardList.empty());
        }
    }
    const StepByStep::Gauge gauge = StepByStep::Ladder(record.idx, record.totalScore, record.rewardList);
    SetShown(scoreRewardBubble, false);
    SetShown(scoreReddot, false);
    if (gauge.reward) {
        totalScoreText->SetText(Format("{0} / {1}", record.totalScore, gauge.target));
        for (ItemArticle* slot : {scoreItem.Get(), scoreRewardBubbleItem.Get()}) {
            slot->Set(gauge.reward->reward_type, gauge.reward->reward_idx, gauge.reward->reward_grade,
                      BigInt(gauge.reward->reward_count));
        }
        // After a claim the next reward may be due already, as one large score can pass several
        // ranks. Its bubble then waits 2.2 s.
        const bool delayed = !gauge.complete && openGrade >= 1 && gauge.rewardOn;
        if (delayed) {
            // The claimed cake appears first.
            WaitCallback(2.2f, {this, [this] { SetShown(scoreRewardBubble, true); }});
        } else {
            SetShown(scoreRewardBubble, gauge.rewardOn);
        }
        if (isInit) {
            Tweens::Kill(scoreSlider);
            // Starting from the value on show keeps the slider from jumping when a running glide
            // was stopped halfway.
            const float from = scoreSlider->Value();
            Tweens::Value(from, gauge.value, 1.0f, {this, [this](float value) { scoreSlider->SetValue(value); }})
                .SetEase(Ease::OutQuint)
                .OnComplete({this, [this, gauge] {
                                 if (gauge.value < 1) return;
                                 SetShown(fxObj, true);
                                 scoreReward->Object().SetActive(gauge.rewardOn);
                             }});
        } else {
            scoreSlider->SetValue(gauge.value);
            scoreReward->Object().SetActive(gauge.rewardOn);
        }
    } else {
        // Nothing is left to reach, so the total stands without a target and the bar is full,
        // although the gauge's own value is 0 in this case.
        totalScoreText->SetText(std::to_string(record.totalScore));
        scoreSlider->SetValue(1);
    }
    // A due reward replaces the start button with the request to claim it first, so no new run
    // begins before the claim.
    startBtn->Object().SetActive(!gauge.rewardOn);
    SetShown(claimFirstObj, gauge.rewardOn);
    scoreRewardBubbleText->SetKey(gauge.complete ? "str_festival_1_step_reward_desc1"
                                                 : "str_festival_1_step_reward_desc");
}

// Works out the gauge anew from the record instead of trusting what was drawn, enters the claim,
// and then plays the effect. The lock keeps a second tap during the effect from claiming the next
// reward as well.
void PageMiniGame_StepByStep::OnClickReward() {
    StepByStepGame* game = curGame.Get();
    if (rewardLock || !game || !game->Record()) return;
    MiniGameStepByStepData& record = *game->Record();
    const StepByStep::Gauge gauge = StepByStep::Ladder(record.idx, record.totalScore, record.rewardList);
    // The button shows only with a reward due; the claim checks for itself all the same.
    if (!gauge.reward || !gauge.rewardOn) return;
    rewardLock = true;
    SetShown(scoreRewardBubble, false);
    const auto* reward = gauge.reward;
    int idx = -1;
    if (gauge.complete) {
        // Each -1 in the list counts as one repeating reward taken, and Ladder moves the next
        // target on by one repeat for it.
        record.rewardList.push_back(-1);
    } else {
        idx = reward->ranking;
        // Appended at the end, as Ladder takes the last entry for the rank reached.
        record.rewardList.push_back(reward->ranking);
        if (reward->reward_type == static_cast<int>(Config::RewardType::UniqueCoustomer)) {
            GameRoot::UISystem().OpenUI<PopupGetUniqueCustomerMsg>(
                {GameRoot::Lifetime(),
                 [customer = reward->reward_idx](PopupGetUniqueCustomerMsg& popup) { popup.Init(customer); }});
        }
    }
    // The repeating reward has no cake of its own, so nothing is to be animated for it.
    const int open = gauge.complete ? INT_MIN : idx;
    // The claim is granted at once; the effect only shows it.
    ProjectUtility::PlayRewardEffect(scoreReward->Object().Position(), reward->reward_type, reward->reward_idx,
                                     reward->reward_grade, BigInt(reward->reward_count), {this, [this, open] {
                                                                                              rewardLock = false;
                                                                                              DrawGrade(open);
                                                                                          }});
    SoundPlayer::PlaySound("effect_getitem", SoundLayer::MiniGame);
    LogStageEvent("m_1st_anniv_reward", {{"idx", idx}});
    GameRoot::UserData().Save(false);
    // Without a restaurant to fly over the effect never ends: draw at once.
    if (!rewardLock) return;
    // Opens the lock after 1.5 s if the effect has not reported back by then; otherwise the button
    // would stay dead until the page was opened again. If the callback has already opened it,
    // there is nothing left to do.
    WaitCallback(1.5f, {this, [this, open] {
                            if (!rewardLock) return;
                            rewardLock = false;
                            DrawGrade(open);
                        }});
}

void PageMiniGame_StepByStep::OnClickScore() {
    if (StepByStepGame* game = curGame.Get()) {
        // The popup gets a reference that is tested again when it opens, since the game may be
        // gone by then.
        GameRoot::UISystem().OpenUI<PopupMiniGameScore>(
            {GameRoot::Lifetime(), [game = Ref<StepByStepGame>(game)](PopupMiniGameScore& popup) {
                 if (game) popup.Init(*game);
             }});
    }
}

// Adds no play itself. It also serves OnClickStart when none is left, and a change in the count
// comes back through the subscription made in Init.
void PageMiniGame_StepByStep::BuyActionCount() {
    GameRoot::UISystem().OpenUI<PageAnniversaryAttendance>(
        {GameRoot::Lifetime(),
         [](PageAnniversaryAttendance& page) { page.SetLocation(ShopSystem::InAppPurchaseLocation::minigame); }});
}

// In the first festival, a player without a follower reward on record gets that popup and nothing
// else happens: the dot stays and no event is logged. Otherwise the notice opens and the dot goes
// out.
void PageMiniGame_StepByStep::OnClickInsta() {
    UserDataSystem& user = GameRoot::UserData();
    const int followed = user.GetRecordValue(Config::RecordKeys::FollowerReward, 1);
    if (GameRoot::SpecialEventSystem().GetActiveEventIdx(Festival::FESTIVAL) == 1 && followed < 1) {
        // Closed with the gift taken or not, the badge tells which.
        GameRoot::UISystem().OpenUI<PopupFollowerReward>({this, [](PopupFollowerReward& popup) { popup.Init(); }},
                                                         {this, [this] { DrawFollowerReward(); }});
        return;
    }
    GameRoot::UISystem().OpenUI<Popup1stAnniversaryNotice>();
    LogStageEvent("m_1st_anniv_sns");
    user.SetReddot(Config::E_REDDOT_KEY::Anniversary_Insta, true);
    ShowDot(*instaBtn, false);
}

// Exactly one of the two badges shows, since a whole number is either above 0 or below 1.
void PageMiniGame_StepByStep::DrawFollowerReward() {
    const int followed = GameRoot::UserData().GetRecordValue(Config::RecordKeys::FollowerReward, 1);
    SetShown(instaObj, followed > 0);
    SetShown(followerRewardObj, followed < 1);
}

void PageMiniGame_StepByStep::OnClickSurvey() {
    LogStageEvent("m_1st_anniv_survey");
    UserDataSystem& user = GameRoot::UserData();
    user.SetReddot(Config::E_REDDOT_KEY::Anniversary_Survey, true);
    // Hidden by hand, because the stored flag is read only in Init.
    ShowDot(*surveyBtn, false);
    user.Save(false);
    // The address may have been taken away while the page was open.
    const std::string address = Config::SurveyUrl(PlayerLanguage());
    if (!address.empty()) Kits::Get().device->OpenUrl(address);
}

// The state test makes a second tap harmless: the first has already moved the page to Play. The
// play is taken before the run is built, so leaving early does not give it back.
void PageMiniGame_StepByStep::OnClickStart() {
    StepByStepGame* game = curGame.Get();
    if (!game || !game->Record() || state != State::Main) return;
    UserDataSystem& user = GameRoot::UserData();
    auto plays = user.GetItemData(game->ActionItem());
    if (plays->ItemCount() < 1) {
        BuyActionCount();
        return;
    }
    SoundPlayer::PlayBGM("bgm_event_factory");
    plays->AddCount(-1);
    SetShown(mainObj, false);
    SetShown(pauseObj, false);
    SetShown(playObj, true);
    for (const auto& particle : scoreParticles) SetShown(particle, false);
    const int idx = game->Record()->idx;
    spr1 = Config::GetMiniGameImage(idx, "Minigame_Icon_Food_01");
    spr1Mistake = Config::GetMiniGameImage(idx, "Minigame_Icon_Fail_01");
    spr2 = Config::GetMiniGameImage(idx, "Minigame_Icon_Food_02");
    spr2Mistake = Config::GetMiniGameImage(idx, "Minigame_Icon_Fail_02");
    // Inactive items are included because the end of an earlier run leaves the column partly or
    // wholly hidden. The list is gathered anew at each start, as Input changes the order of the
    // children.
    stepObjs = stepRoot->GetAllInChildren<ItemMiniGameStepByStep>(Search::IncludeInactive);
    // The last child is the front of the column, so after reversing, stepObjs[0] belongs to the
    // front of the queue.
    std::ranges::reverse(stepObjs);
    stepOutObjs = stepOutRoot->GetAllInChildren<ItemMiniGameStepByStep>(Search::IncludeInactive);
    StepByStep::Settings settings = StepByStep::Settings::Read();
    // The number of items in the scene sets the length of the queue, so item i and queue entry i
    // match in the loop below.
    run.emplace(settings, static_cast<int>(stepObjs.size()), [] { return Random::Range(0, 2); });
    for (int i = 0; i < std::ssize(stepObjs); ++i) stepObjs[i]->Show(run->Queue()[i] ? spr1 : spr2);
    for (auto* out : stepOutObjs) out->Object().SetActive(false);
    score->SetText(std::to_string(settings.goal));
    state = State::Play;
    // Both buttons stay locked for the 0.05 s until ShowFirstHint opens the right one.
    leftBtn->SetInteractable(false);
    rightBtn->SetInteractable(false);
    SetShown(leftArrow, false);
    SetShown(rightArrow, false);
    WaitCallback(0.05f, {this, [this] { ShowFirstHint(); }});
    UpdateTimer();
    // A negative stored count is taken as 0, so the first start is logged as 1.
    const int started = std::max(user.GetRecordValue(Config::RecordKeys::MiniGameStepByStepActionCount), 0);
    LogStageEvent("m_1st_anniv_start", {{"count", started + 1}, {"buff_type", game->GetBuffValue()}});
    user.SetRecordValue(Config::RecordKeys::MiniGameStepByStepActionCount, started + 1);
}

// Opens only the button that fits the first step and points at it. The first answer is therefore
// right, and a right answer is what starts the clock. Since this runs after a delay, it first
// checks that the run still exists and is unanswered.
void PageMiniGame_StepByStep::ShowFirstHint() {
    if (!run || run->count > 0) return;
    const bool left = run->Front();
    SetShown(leftArrow, left);
    SetShown(rightArrow, !left);
    leftBtn->SetInteractable(left);
    rightBtn->SetInteractable(!left);
}

void PageMiniGame_StepByStep::OnClickLeft() {
    Input(true);
}

void PageMiniGame_StepByStep::OnClickRight() {
    Input(false);
}

// Passes one press to the run and then moves the pictures to match. It works only in Play and
// Replay, so presses during a pause or after the end change nothing.
void PageMiniGame_StepByStep::Input(bool left) {
    if ((state != State::Play && state != State::Replay) || !run || stepObjs.empty()) return;
    const int n = static_cast<int>(stepObjs.size());
    // Slot, kind and count belong to the step being answered, so slot and kind are read before
    // Answer, which removes that step and raises the count. With 5 items and 7 steps answered, the
    // front is slot 7 % 5 = 2.
    const int k = run->count % n;
    const bool frontFirstKind = run->Front();
    const bool right = run->Answer(left);
    if (bgAnim) bgAnim->PlayFromStart("Pull");
    // The front food goes to the back of the column and takes the new step, until the last ones run out.
    SceneObject& front = stepObjs[k]->Object();
    front.SetSiblingIndex(0);
    // The flying items are used in turn. The count has already gone up, so the first step takes
    // item 0.
    ItemMiniGameStepByStep* out = stepOutObjs.empty() ? nullptr : stepOutObjs[(run->count - 1) % stepOutObjs.size()];
    // A wrong press on the left means the front was of the second kind, and one on the right that
    // it was of the first, so the button alone tells which spoiled picture to show.
    if (out) out->Show(right ? (frontFirstKind ? spr1 : spr2) : (left ? spr2Mistake : spr1Mistake));
    // With a goal of 50 and 5 slots, steps up to the 45th refill their slot with the newest step
    // in the queue. From the 46th on the slot stays empty, so the column shows just the steps
    // still to be answered.
    if (run->RefillsColumn()) {
        stepObjs[k]->Show(run->Queue().back() ? spr1 : spr2);
    } else {
        stepObjs[k]->Show({});
    }
    if (out) out->PlayAnim(left);
    ProjectUtility::Vibrate();
    SoundPlayer::PlaySound(left ? "effect_stepbystep_left" : "effect_stepbystep_right", SoundLayer::MiniGame);
    const int goal = curGame ? curGame->stepbystep_goal_count : 0;
    score->SetText(std::to_string(std::max(goal - run->count, 0)));
    if (right) {
        if (!scoreParticles.empty()) {
            const auto& particle = scoreParticles[(run->count - 1) % scoreParticles.size()];
            // Switching it off and on again makes the effect start over even if it is still
            // showing from an earlier step.
            SetShown(particle, false);
            SetShown(particle, true);
        }
        // The first right answer ends the hint: both buttons open and the arrows go. Later ones
        // find this already done.
        leftBtn->SetInteractable(true);
        rightBtn->SetInteractable(true);
        SetShown(leftArrow, false);
        SetShown(rightArrow, false);
    } else {
        SoundPlayer::PlaySound("effect_stepbystep_wrong", SoundLayer::MiniGame);
        PlayMistake(left);
    }
    UpdateTimer();
    // Checked after the pictures and the clock are up to date, so the last step is still seen when
    // the run ends. Only a run that reached the goal can count as perfect.
    if (run->outcome == StepByStep::Outcome::Goal) {
        GameOver(false, true, run->Perfect());
    } else if (run->outcome == StepByStep::Outcome::TimeOut) {
        GameOver(true, false, false);
    }
}

void PageMiniGame_StepByStep::PlayMistake(bool left) {
    // The wrong button jolts, and the timer shakes and flushes red as the time comes off it.
    Tweens::Shake(left ? Ref<SceneObject>(&leftBtn->Object()) : Ref<SceneObject>(&rightBtn->Object()),
                  kMistakeJoltSeconds, kMistakeJoltStrength, kMistakeJoltVibrato, 90);
    Tweens::Shake(timerSlider, 0.5f, 8, 60, 90);
    // Mistakes can follow each other faster than the 0.15 s the tint takes. Stopping the old one
    // keeps two sequences from pulling the colour in different directions.
    Tweens::Kill(kMistakeTint);
    Tweens::Sequence(this)
        .Append(Tweens::Tint(frontSliderImg, Color{1, 0, 0, 1}, kRedInSeconds))
        .Append(Tweens::Tint(frontSliderImg, Color{1, 1, 1, 1}, kRedOutSeconds))
        .SetId(kMistakeTint);
}

// A limit below 1 is raised to 1 to keep the division valid. The seconds are rounded up, so 12.3 s
// reads 13 and 0 appears only when the time is really gone; a clock below zero shows as 0.
void PageMiniGame_StepByStep::UpdateTimer() {
    const float limit = curGame ? static_cast<float>(std::max(curGame->stepbystep_limit_time, 1)) : 1.0f;
    const float left = run ? run->timer : limit;
    timerSlider->SetValue(std::max(left / limit, 0.0f));
    timerText->SetText(std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f)))));
}

void PageMiniGame_StepByStep::OpenResult(const StepByStep::RunScore& runScore, bool isPerfect, int before) {
    StepByStepGame* game = curGame.Get();
    if (!game || !game->Record()) return;
    // Recorded before the popup opens. The new total is read back afterwards instead of being
    // added up here, because the sum of the run does not include the booster.
    game->RecordScore(runScore.Sum());
    const int after = game->Record()->totalScore;
    GameRoot::UISystem().OpenUI<PopupMiniGameStepByStepResult>(
        {GameRoot::Lifetime(),
         [game = Ref<StepByStepGame>(game), runScore, isPerfect, before, after](PopupMiniGameStepByStepResult& popup) {
             if (game) popup.Init(*game, isPerfect, runScore, before, after);
         }},
        {this, [this] { Init(curGame.Get()); }});
}

// Ends the run in one of two ways: a first time-out offers a continue, and everything else goes
// straight to the result. The score and the old total are taken now and handed on by value, as the
// popup answers later.
void PageMiniGame_StepByStep::GameOver(bool isTimeOver, bool reached, bool isPerfect) {
    StepByStepGame* game = curGame.Get();
    if (!run || !game || !game->Record()) return;
    const StepByStep::RunScore runScore = run->Score(isTimeOver, isPerfect);
    const int before = game->Record()->totalScore;
    const State was = state;
    // Set before a popup opens, so that neither Input nor OnFrame touches the run while the player
    // decides.
    state = State::GameOver;
    // A continued run is in Replay, so its next time-out fails this test and a run can be
    // continued only once.
    if (isTimeOver && !reached && was == State::Play) {
        GameRoot::UISystem().OpenUI<PopupMiniGameCarryOn>(
            {GameRoot::Lifetime(), [page = Ref<PageMiniGame_StepByStep>(this), game = Ref<StepByStepGame>(game),
                                    runScore, before](PopupMiniGameCarryOn& popup) {
                 if (!game || !page) return;
                 popup.Init(*game,
                            {page.Get(),
                             [page] {
                                 // The page may have been closed in the meantime, which drops the
                                 // run; there is then nothing to continue.
                                 if (!page->run) return;
                                 page->state = State::Replay;
                                 // Answer and Tick refuse to work while an outcome is set, so it
                                 // has to be cleared along with adding the time.
                                 page->run->outcome = StepByStep::Outcome::None;
                                 page->run->AddTime();
                                 page->UpdateTimer();
                             }},
                            {page.Get(), [page, runScore, before] { page->OpenResult(runScore, false, before); }});
             }});
        GameRoot::UserData().Save(false);
        return;
    }
    OpenResult(runScore, isPerfect, before);
    GameRoot::UserData().Save(false);
}

void PageMiniGame_StepByStep::OnClickPause() {
    if (state != State::Play && state != State::Replay) return;
    SetShown(pauseObj, true);
    // Remembers whether the run had already been continued, so that pausing does not bring back
    // the offer of a continue. While paused, OnFrame does not tick, and the clock stands still.
    beforeState = state;
    state = State::Pause;
    LogStageEvent("m_1st_anniv_pause", {{"buff_type", curGame ? curGame->GetBuffValue() : 1}});
}

void PageMiniGame_StepByStep::OnClickResume() {
    if (state != State::Pause) return;
    SetShown(pauseObj, false);
    state = beforeState;
}

void PageMiniGame_StepByStep::OnClickGiveUp() {
    if (state != State::Pause || !run) return;
    SetShown(pauseObj, false);
    state = beforeState;
    // Given up: the steps answered right count, with no continue, time score or clear bonus.
    run->outcome = StepByStep::Outcome::TimeOut;
    // Replay makes GameOver pass over the offer to continue and go straight to the result.
    state = State::Replay;
    GameOver(true, false, false);
    UserDataSystem& user = GameRoot::UserData();
    const int stops = std::max(user.GetRecordValue(Config::RecordKeys::MiniGameStepByStepStopCount), 0);
    user.SetRecordValue(Config::RecordKeys::MiniGameStepByStepStopCount, stops + 1);
    LogStageEvent("m_1st_anniv_quit", {{"count", stops + 1}, {"buff_type", curGame ? curGame->GetBuffValue() : 1}});
}

// On the main view it gathers frame times and refreshes the countdowns when more than a second has
// built up. During a run it moves the clock, but only after the first right answer has started it.
void PageMiniGame_StepByStep::OnFrame() {
    FullScreenUI::OnFrame();
    if (state == State::Main) {
        deltaTime += Time::Delta();
        if (deltaTime > 1) {
            deltaTime = 0;
            RefreshTime();
        }
        return;
    }
    if ((state == State::Play || state == State::Replay) && run && run->timerOn) {
        run->Tick(Time::Delta());
        UpdateTimer();
        // GameOver changes the state, so the same time-out is not handled again on the next frame.
        if (run->outcome == StepByStep::Outcome::TimeOut) GameOver(true, false, false);
    }
}
