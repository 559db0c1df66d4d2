/*
 * Drives the three popups around a step-by-step run and the row component of the score ladder. The
 * result popup gets the total before and after the run, fills its labels, and stays locked until
 * its animation calls back through the relay component. The carry-on popup holds a yes and a no
 * callback and clears both as soon as one is used, so that closing it afterwards cannot answer
 * again. The ladder popup reads the game's record and shows either the list of ranks, scrolled to
 * the player's place, or the repeating reward once the ladder is complete. Apart from the gem
 * payment, the code here only displays progress and does not change the record itself.
 */
#include "game/minigames/stepbystep/ui/StepByStepPopups.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/frame/GameRoot.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupMiniGame_StepByStepResultAnim);
REGISTER_COMPONENT(PopupMiniGameStepByStepResult);
REGISTER_COMPONENT(PopupMiniGameCarryOn);
REGISTER_COMPONENT(ItemMiniGameScoreRank);
REGISTER_COMPONENT(PopupMiniGameScore);

namespace {

namespace L = Morvasta::LocalizeExtention;
constexpr int kGems = static_cast<int>(Config::CurrencyID::Cash);

// A reference that holds nothing is passed over, so the popups can toggle parts without checking
// each one first.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------ result

void PopupMiniGame_StepByStepResultAnim::Describe(Fields& fields) {
    fields.Link("anim", anim);
    // The two handlers are registered under these names, so renaming one here breaks whatever
    // calls it by that name.
    fields.Method("Anim", [this] { Anim(); });
    fields.Method("MaxScoreAnim", [this] { MaxScoreAnim(); });
}

// The callback is moved out and the field emptied before the call, so one Init() gives one run of
// it, and the callback may set a new action without it being wiped afterwards.
void PopupMiniGame_StepByStepResultAnim::Anim() {
    Callback<> step = std::move(action);
    action = {};
    step();
}

void PopupMiniGame_StepByStepResultAnim::MaxScoreAnim() {
    Callback<> step = std::move(maxScoreAction);
    maxScoreAction = {};
    step();
}

void PopupMiniGameStepByStepResult::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("perfectObj", perfectObj);
    fields.Link("failObj", failObj);
    fields.Link("scoreText", scoreText);
    fields.Link("perfectScoreText", perfectScoreText);
    fields.Link("remainTimeScoreText", remainTimeScoreText);
    fields.Link("scoreSumText", scoreSumText);
    fields.Link("realScoreText", realScoreText);
    fields.Link("buffText", buffText);
    fields.Link("totalScoreText1", totalScoreText1);
    fields.Link("btn", btn);
    fields.Link("anim", anim);
    fields.Link("maxScoreObj", maxScoreObj);
}

void PopupMiniGameStepByStepResult::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, &PopupMiniGameStepByStepResult::OnClickBtn);
}

// Takes both totals from the caller and works out the gain itself, so the popup shows what the
// total really rose by. The button is locked first and only the animation's Anim event unlocks it.
void PopupMiniGameStepByStepResult::Init(StepByStepGame& game, bool isPerfect, const StepByStep::RunScore& score,
                                         int before, int after) {
    btnLock = true;
    beforeTotalScore = before;
    totalScore = after;
    const int sum = after - before;
    // A booster value of zero or less counts as 1, which keeps the division below valid and makes
    // the label read "x1".
    const int booster = std::max(game.GetBuffValue(), 1);
    SetShown(perfectObj, isPerfect);
    SetShown(failObj, !isPerfect);
    SetShown(maxScoreObj, false);
    scoreText->SetText(std::to_string(score.score));
    perfectScoreText->SetText(std::to_string(score.perfectScore));
    remainTimeScoreText->SetText(std::to_string(score.timeScore));
    // The gain with the booster taken out again. With totals of 1000 before and 1600 after and a
    // booster of 2, the sum is 600 and this label reads 300. It is an integer division, so a
    // remainder is dropped.
    realScoreText->SetText(std::to_string(sum / booster));
    scoreSumText->SetText(std::to_string(sum));
    buffText->SetText(Format("x{0}", booster));
    totalScoreText1->SetText(std::to_string(after));
    maxScore = 0;
    const int idx = game.Record() ? game.Record()->idx : 0;
    // The highest score among the ranks, kept for OnShowAfter(). Without ranks it stays 0, and no
    // run can then count as crossing the top.
    for (const auto* rank : StepByStep::Ranks(idx)) maxScore = std::max(maxScore, static_cast<int>(rank->score));
    // The sound goes by the perfect part of the score, not by isPerfect, which only picks the
    // object shown above.
    SoundPlayer::PlaySound(score.perfectScore < 1 ? "effect_stepbystep_win" : "effect_stepbystep_perfect",
                           SoundLayer::MiniGame);
    // Both callbacks are set before the popup has finished showing, so they are in place when the
    // animation's events arrive.
    anim->action = {this, [this] { btnLock = false; }};
    anim->maxScoreAction = {this, [this] { SetShown(maxScoreObj, true); }};
    LogStageEvent("m_1st_anniv_finish", {{"score", sum}, {"buff_type", booster}});
}

void PopupMiniGameStepByStepResult::OnShowAfter() {
    UIBase::OnShowAfter();
    // True only for the run that crosses the top rank. With a top of 5000, going from 4800 to 5200
    // sets it, while a run that starts at 5000 or more does not.
    if (anim->anim) anim->anim->SetBool("isMax", beforeTotalScore < maxScore && totalScore >= maxScore);
}

void PopupMiniGameStepByStepResult::OnClickBtn() {
    // Taps are ignored until the animation has unlocked the button, and a second tap while the
    // popup is closing finds it locked again.
    if (btnLock) return;
    btnLock = true;
    Hide();
}

// Locks here too, because the popup can be hidden without going through its button.
void PopupMiniGameStepByStepResult::Hide() {
    btnLock = true;
    UIBase::Hide();
}

// ---------------------------------------------------------------------------------------------------------- carry on

void PopupMiniGameCarryOn::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("heldText", heldText);
    fields.Link("gemText", gemText);
    fields.Link("addAmountText", addAmountText);
    fields.Link("addAmountSlider", addAmountSlider);
    fields.Link("yesBtn", yesBtn);
    fields.Link("noBtn", noBtn);
}

void PopupMiniGameCarryOn::OnCreate() {
    UIBase::OnCreate();
    yesBtn->onClick.Add(this, &PopupMiniGameCarryOn::OnClickYes);
    noBtn->onClick.Add(this, &PopupMiniGameCarryOn::OnClickNo);
}

void PopupMiniGameCarryOn::OnShowBefore() {
    UIBase::OnShowBefore();
    // Gems bought from the offer come in while it waits.
    GameRoot::UserData().Cash.Subscribe(heldWatch, [this](int gems) { heldText->SetText(std::to_string(gems)); });
}

void PopupMiniGameCarryOn::OnDeactivate() {
    UIBase::OnDeactivate();
    // Ends the subscription made in OnShowBefore(), so the label is not written to while the popup
    // is inactive.
    heldWatch.Clear();
}

// Must be called with both callbacks for each offer: a filled yesAction is what marks the offer as
// still open, and pause is reset so that an earlier offer cannot block this one.
void PopupMiniGameCarryOn::Init(StepByStepGame& game, Callback<> yes, Callback<> no) {
    curGame = game;
    yesAction = std::move(yes);
    noAction = std::move(no);
    pause = false;
    gemText->SetText(std::to_string(game.stepbystep_continue_gem));
    // The extra time as a share of the whole time limit; a limit of zero gives 0 instead of a
    // division by zero. An extra 15 on a limit of 60 gives 0.25, shown as 25 in the text.
    const float share = game.stepbystep_limit_time > 0 ? static_cast<float>(game.stepbystep_continue_additional_time) /
                                                             static_cast<float>(game.stepbystep_limit_time)
                                                       : 0.0f;
    addAmountText->SetText(L::GetFormat("str_festival_1_btn_continue", static_cast<int>(share * 100)));
    // Only the slider is capped. An extra 90 on a limit of 60 still reads 150 in the text, while
    // the slider stops at full.
    addAmountSlider->SetValue(std::min(share, 1.0f));
}

// Takes the gems without checking the balance, so a caller must have passed CheckCost() just
// before.
void PopupMiniGameCarryOn::Pay() {
    StepByStepGame* game = curGame.Get();
    // The first answer counts: a second tap finds nothing to answer.
    if (!game || !yesAction) return;
    const int gems = game->stepbystep_continue_gem;
    GameRoot::UserData().SetReward(Config::CurrencyID::Cash, BigInt(-gems));
    ProjectUtility::ConsumeCashLog(gems, LogCostCashType::MiniGameStepByStep);
    ProjectUtility::PlayGemMileageEffect(yesBtn->Object().Position(), gems);
    // Both answers are emptied before yes() runs and before Hide(). If noAction were left filled,
    // OnHideAfter() would report a paid offer as declined as well.
    Callback<> yes = std::move(yesAction);
    yesAction = {};
    noAction = {};
    yes();
    Hide();
}

void PopupMiniGameCarryOn::OnClickYes() {
    StepByStepGame* game = curGame.Get();
    // While pause is set, the request for more gems is still open, and further taps must not start
    // a second one.
    if (!game || !yesAction || pause) return;
    const int gems = game->stepbystep_continue_gem;
    if (ProjectUtility::CheckCost(1, kGems, gems)) return Pay();
    pause = true;
    ProjectUtility::InsufficientGem(
        gems - GameRoot::UserData().Cash.Value(), ShopSystem::InAppPurchaseLocation::minigame,
        {this, [this] {
             pause = false;
             StepByStepGame* again = curGame.Get();
             // The balance is checked again because the player may come back with too few gems.
             // The offer then stays open, and since pause is cleared it can be answered again.
             if (again && ProjectUtility::CheckCost(1, kGems, again->stepbystep_continue_gem)) {
                 Pay();
             }
         }});
}

// Clears both answers before calling no(), so the OnHideAfter() that follows the Hide() does not
// decline a second time.
void PopupMiniGameCarryOn::OnClickNo() {
    Callback<> no = std::move(noAction);
    noAction = {};
    yesAction = {};
    no();
    Hide();
}

void PopupMiniGameCarryOn::OnHideAfter() {
    // Closed by the back key or with the others, the offer is declined: the run is recorded all the same.
    if (noAction) {
        Callback<> no = std::move(noAction);
        noAction = {};
        yesAction = {};
        no();
    }
    UIBase::OnHideAfter();
}

// ----------------------------------------------------------------------------------------------------------- ladder

void ItemMiniGameScoreRank::Describe(Fields& fields) {
    fields.Link("anim", anim);
    fields.Link("gradeImg", gradeImg);
    fields.Link("gradeText", gradeText);
    fields.Link("scoreText", scoreText);
    fields.Link("rewardArticle", rewardArticle);
}

// Fills one row from its table entry. A ranking of 1 or more is a normal rank with a fixed score;
// below 1 it is the repeating reward, whose score depends on how often it was claimed.
void ItemMiniGameScoreRank::Init(StepByStepGame& game, const Morvasta::StepByStepScoreData& row, int maxCnt,
                                 bool rcvReward) {
    const MiniGameStepByStepData* record = game.Record();
    if (row.ranking < 1) {
        int top = 0;
        for (const auto& other : Morvasta::StepByStepScore::DataList()) {
            if (other.minigame_idx == row.minigame_idx) top = std::max(top, static_cast<int>(other.score));
        }
        // Each claim of the repeating reward stands in rewardList as -1. With a top score of 5000,
        // a repeat step of 1000, two such entries and rcvReward set, the row shows 5000 + 1000 * 3
        // = 8000, the goal of the next repeat.
        const int repeats = record ? static_cast<int>(std::ranges::count(record->rewardList, -1)) : 0;
        scoreText->SetText(std::to_string(top + row.score * (repeats + (rcvReward ? 1 : 0))));
    } else {
        scoreText->SetText(std::to_string(row.score));
    }
    rewardArticle->Set(row.reward_type, row.reward_idx, row.reward_grade, BigInt(row.reward_count));
    // The three highest rankings get a picture and the others a number. With maxCnt 10, rankings
    // 8, 9 and 10 use the icons ending in 01, 02 and 03.
    const bool topThree = row.ranking >= 1 && maxCnt - row.ranking <= 2;
    gradeImg->Object().SetActive(topThree || row.ranking < 0);
    gradeText->Object().SetActive(!topThree && row.ranking >= 1);
    if (topThree) {
        gradeImg->SetSprite(Config::GetMiniGameImage(record ? record->idx : 0,
                                                     Format("Minigame_Icon_Rank_0{0}", row.ranking - maxCnt + 3)));
    } else if (row.ranking < 0) {
        gradeImg->SetSprite(Config::GetCommonImg("Common_Icon_Infinity"));
    } else {
        // Numbers count down towards the top: with maxCnt 10, ranking 7 reads 4 and ranking 1
        // reads 10.
        gradeText->SetText(std::to_string(maxCnt - row.ranking + 1));
    }
}

void ItemMiniGameScoreRank::Play(const char* state) {
    if (anim) anim->PlayFromStart(state);
}

void PopupMiniGameScore::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("totalScoreText", totalScoreText);
    fields.Link("srRank", srRank);
    fields.Link("scoreRankRoot", scoreRankRoot);
    fields.Link("scoreRankObj", scoreRankObj);
    fields.Link("allClearObj", allClearObj);
    fields.Link("infiniteItem", infiniteItem);
    fields.Link("goalText", goalText);
}

// Shows one of three views: the total alone, the repeating reward, or the list of ranks. Without a
// record nothing is touched.
void PopupMiniGameScore::Init(StepByStepGame& game) {
    const MiniGameStepByStepData* record = game.Record();
    if (!record) return;
    totalScoreText->SetText(std::to_string(record->totalScore));
    const auto ranks = StepByStep::Ranks(record->idx);
    if (ranks.empty()) {
        // A game without ranks shows its total alone.
        SetShown(scoreRankObj, false);
        SetShown(allClearObj, false);
        return;
    }
    // Relies on the ranks being ordered from lowest to highest; the row filling below depends on
    // the same order.
    const auto* top = ranks.back();
    // The goal text is written only when the top reward is a customer, and a customer not found in
    // the table leaves the name blank.
    if (top->reward_type == static_cast<int>(Config::RewardType::UniqueCoustomer)) {
        const auto customer = Morvasta::Customer_Info::GetData(top->reward_idx);
        goalText->SetText(L::GetFormat("str_festival_1_popup_desc", customer ? L::GetString(customer->name) : ""));
    }
    const StepByStep::Gauge gauge = StepByStep::Ladder(record->idx, record->totalScore, record->rewardList);
    if (gauge.complete) {
        SetShown(allClearObj, true);
        SetShown(scoreRankObj, false);
        // The row needs no rank count here, hence 0; true makes it show the next repeat's goal
        // instead of the last one reached.
        if (const auto* repeat = StepByStep::Repeating(record->idx)) infiniteItem->Init(game, *repeat, 0, true);
        return;
    }
    SetShown(allClearObj, false);
    SetShown(scoreRankObj, true);
    // The last entry is taken as the highest rank claimed, so the list has to be kept in claiming
    // order. An empty list means none, which makes ranking 1 the next goal.
    const int claimed = record->rewardList.empty() ? 0 : record->rewardList.back();
    std::vector<ItemMiniGameScoreRank*> rows =
        scoreRankRoot->GetAllInChildren<ItemMiniGameScoreRank>(Search::IncludeInactive);
    // The rows come in scene order; reversing them puts the lowest rank in the last row, so the
    // ladder climbs towards the first.
    std::ranges::reverse(rows);
    for (auto* row : rows) row->Object().SetActive(false);
    // Rows are a fixed set in the scene. Surplus rows stay hidden, and ranks beyond the number of
    // rows are not shown.
    const int count = std::min(static_cast<int>(ranks.size()), static_cast<int>(rows.size()));
    for (int i = 0; i < count; ++i) {
        rows[i]->Object().SetActive(true);
        rows[i]->Init(game, *ranks[i], static_cast<int>(ranks.size()), true);
    }
    srRank->SetVerticalPosition(1);
    const float place = static_cast<float>(claimed) / static_cast<float>(ranks.size());
    // Runs after Init() has returned, so the rows and ranks are captured by value. With 3 of 10
    // ranks claimed, ranking 4 plays "MyScore", rankings 1 to 3 play "UnlockIdle", and the list
    // slides from position 1 to 0.3.
    WaitCallback(0.05f, {this, [this, rows, ranks, count, claimed, place] {
                             for (int i = 0; i < count; ++i) {
                                 if (ranks[i]->ranking == claimed + 1) {
                                     rows[i]->Play("MyScore");
                                 } else if (claimed >= ranks[i]->ranking) {
                                     rows[i]->Play("UnlockIdle");
                                 }
                             }
                             Tweens::Value(1, place, 1, {this, [this](float at) { srRank->SetVerticalPosition(at); }})
                                 .SetEase(Ease::OutCubic);
                         }});
}
