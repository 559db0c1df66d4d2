/*
 * Runs the screen that plays one suitcase opening, and the cards on it. Show fills the page from a
 * finished draw and sets an animator trigger; after the tap on the box, the page's animation calls
 * back by method name into the grid flight, the level bar and the reward check. One costume uses a
 * single large card, several use a pool of grid cards that each fly to their slot. The skip button
 * goes to the same end state directly, so both ways meet in OpenComplete, which hands control to
 * the confirm and retry buttons. A retry pays, draws and calls Show again on the same page, so
 * Show has to reset whatever the last opening changed. SetBeforeAfterLevel has to run before Show,
 * which reads the old level at once.
 */
#include "game/collection/ui/PageGacha.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/collection/CostumeMerge.h"
#include "game/collection/SuitcaseDates.h"
#include "game/collection/SuitcaseDraw.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PopupCostumeDetail.h"
#include "game/collection/ui/SuitcaseLevels.h"
#include "game/collection/ui/SuitcaseOpening.h"
#include "game/collection/ui/SuitcaseWidgets.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemCardGacha);
REGISTER_COMPONENT(PageGacha);

namespace {

using namespace SuitcaseOpening;
using Grade = Config::CostumeGrade;

// Upper bound on boxes opened by one retry with keys: with 130 keys held, the retry offers and
// charges 100.
constexpr int kMostRetries = 100;
// From this level on, the bar reads as full, its text is the max label and no next reward is
// shown.
constexpr int kTopLevel = 10;
constexpr int kGoldKey = 2;
constexpr int kEventKey = 3;
constexpr int kCostumeReward = 3;
constexpr float kRewardShownAfter = 1.7f;
constexpr float kResetAfter = 0.3f;
constexpr float kEmptyBoxFadeSeconds = 0.3f;
// Holds each name GetOneItemAnimationName can return, so that ResetSingleTriggers clears them all.
// A new name there needs an entry here.
constexpr const char* kSingleTriggers[] = {"OneItem_Normal", "OneItem_Rare",   "OneItem_Epic",
                                           "OneItem_Epic01", "OneItem_Epic02", "OneItem_Legendary"};

// The result serves both as the trigger that Show sets and as the state that a skip plays, so the
// animator needs both under one name. Grades 5 and 6 are numbered from 1 with two digits: grade 5
// gives OneItem_Epic01, grade 6 gives OneItem_Epic02, and grade 7 and up share the legendary show.
std::string GetOneItemAnimationName(int grade) {
    if (grade <= 2) return "OneItem_Normal";
    if (grade == 3) return "OneItem_Rare";
    if (grade == 4) return "OneItem_Epic";
    if (grade <= 6) return Format("OneItem_Epic{0:D2}", grade - 4);
    return "OneItem_Legendary";
}

// Callers check the result for null and treat a level with no row as needing no count.
const Morvasta::SuitcaseUpgradeData* LevelRow(int box, int level) {
    return Morvasta::SuitcaseUpgrade::GetData(box, level).Get();
}

// Shows one mark at most. An index outside the list, such as -1, matches no entry and so hides
// them all.
void ShowMarks(const std::vector<Ref<SceneObject>>& marks, int shownIndex) {
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        if (marks[i]) marks[i]->SetActive(i == shownIndex);
    }
}

}  // namespace

// The card

void ItemCardGacha::Describe(Fields& fields) {
    // The pieces linked as optional may be absent from a card's layout, and each use of them below
    // is guarded. Those taken by Link are used without a check, so a card has to have them.
    fields.OptionalLink("itemAnim", itemAnim);
    fields.OptionalLink("infoBtn", infoBtn);
    fields.OptionalLink("fxObj", fxObj);
    fields.OptionalLink("GradeBg", GradeBg);
    fields.OptionalLink("RewardIcon", RewardIcon);
    fields.OptionalLink("RewardGradeBG", RewardGradeBG);
    fields.OptionalLink("RewardParts", RewardParts);
    fields.OptionalLink("RewardPartsBG", RewardPartsBG);
    fields.OptionalLink("RewardName", RewardName);
    fields.OptionalLink("RewardGrade", RewardGrade);
    fields.OptionalLink("RewardGradeBG2", RewardGradeBG2);
    fields.Link("Obj_RankEpic", Obj_RankEpic);
    fields.Link("Obj_RankLegend", Obj_RankLegend);
    fields.Links("List_RankEpic", List_RankEpic);
    fields.Links("List_RankLegend", List_RankLegend);
    fields.Link("eventBenefitObj", eventBenefitObj);
    fields.Link("eventBenefitBg", eventBenefitBg);
    fields.Link("luxuryBenefitObj", luxuryBenefitObj);
    fields.Link("luxuryBenefitBg", luxuryBenefitBg);
    fields.Link("recommendObj", recommendObj);
}

void ItemCardGacha::OnCreate() {
    if (infoBtn) infoBtn->onClick.Add(this, &ItemCardGacha::OnClickInfo);
}

void ItemCardGacha::Set(const std::shared_ptr<CostumeData>& costume) {
    data = costume;
    // The merge mark stays off while the card is being filled. A grid card gets it on landing,
    // through FlyDone; for the single card, Show asks for it directly.
    recommendObj->SetActive(false);
    const int grade = costume->CostumeGrade;
    // The card keeps the band, not the raw grade, because colours, the animation and the benefit
    // marks are all chosen by band.
    RewardCostumeGrade = CostumeLook::Band(grade);
    const bool epic = RewardCostumeGrade == Grade::Epic;
    const bool legend = RewardCostumeGrade == Grade::Legendary;
    Obj_RankEpic->SetActive(epic && grade > static_cast<int>(Grade::Epic));
    Obj_RankLegend->SetActive(legend && grade > static_cast<int>(Grade::Legendary));
    // The index counts steps above the band's first grade: an epic of grade 5 lights mark 0 and
    // grade 6 mark 1, while grade 4 gives -1 and lights none. The legendary marks work the same
    // way from grade 8.
    ShowMarks(List_RankEpic, epic ? grade - 5 : -1);
    ShowMarks(List_RankLegend, legend ? grade - 8 : -1);

    const Color inner = Config::GetGradeImageColor(RewardCostumeGrade, "Costume_Frame_Inner");
    if (RewardGradeBG) RewardGradeBG->color = inner;
    if (RewardPartsBG) RewardPartsBG->color = inner;
    if (RewardGradeBG2) RewardGradeBG2->color = Config::GetGradeImageColor(RewardCostumeGrade, "Item_Grade");
    if (RewardGrade) RewardGrade->color = Config::GetGradeTextColor(RewardCostumeGrade, "Item_Grade");
    if (GradeBg) GradeBg->color = Config::GetImageColor("GachaBg_Default");

    // With no table row for the costume, the icon, part and name keep what the card showed before;
    // the grade text and colours are still set.
    if (const auto row = Morvasta::CostumeInfo::GetData(costume->CostumeIdx)) {
        if (RewardIcon) RewardIcon->SetSprite(CostumeLook::Icon(costume->CostumeIdx, grade));
        if (RewardParts) RewardParts->SetSprite(Config::GetPartsImage(static_cast<Config::CostumeParts>(row->parts)));
        if (RewardName) RewardName->SetKey(row->name);
    }
    if (RewardGrade) RewardGrade->SetText(CostumeLook::GradeName(grade));
    PlayGradeAnimation();
}

// Bands above 3 get the effect object and the grander show. Set plays this when it fills the card
// and SetFly plays it again, so a grid card's show starts as it leaves the box.
void ItemCardGacha::PlayGradeAnimation() {
    const bool grand = static_cast<int>(RewardCostumeGrade) > 3;
    if (fxObj) fxObj->SetActive(grand);
    if (itemAnim) itemAnim->PlayFromStart(grand ? "Show_Epic" : "Show");
}

// The card is a child of its grid slot, so local zero is its place in the grid, and only the card
// moves while the slot stays put. The tween is unscaled, so the flight keeps its pace when game
// time is slowed or paused.
void ItemCardGacha::SetFly(Vec2 start, float seconds, Callback<> comp) {
    Object().SetPosition(start);
    PlayGradeAnimation();
    arrival = std::move(comp);
    flyTween =
        Tweens::LocalMove(Object(), {0, 0}, seconds).SetEase(Ease::OutQuad).SetUnscaled().OnComplete({this, [this] {
                                                                                                          Arrive();
                                                                                                      }});
}

// Both members are emptied before the callback runs. The cleared tween lets the FlyDone below take
// its landed branch instead of completing the flight again, and the moved-out callback can run
// only once per flight.
void ItemCardGacha::Arrive() {
    flyTween = {};
    Callback<> landed = std::move(arrival);
    arrival = {};
    if (landed) landed();
    FlyDone();
}

void ItemCardGacha::FlyDone() {
    // Completing the flight runs its arrival, which comes back here once the card has landed.
    if (flyTween.IsActive()) {
        // Completed through a copy, because Arrive overwrites flyTween while Complete is still
        // running.
        const Tween running = flyTween;
        running.Complete();
        return;
    }
    SetRecommendObj();
}

// Works for a card in flight, one that has landed and one that never took off. The last two have
// no active tween, so only the merge mark is refreshed before the card goes idle.
void ItemCardGacha::StopFly() {
    FlyDone();
    if (itemAnim) itemAnim->Play("Idle");
}

void ItemCardGacha::SetRecommendObj() {
    recommendObj->SetActive(data && ProjectUtility::IsEnablMergeIngredient(data->CostumeGrade, data->CostumeIdx));
}

// Needs Set to have run first, since the colour comes from the band stored there. Key id 2 shows
// the one mark and key id 3 the other; with a different key, both stay hidden even for a
// guaranteed draw.
void ItemCardGacha::SetBenefit(bool active, int keyID) {
    eventBenefitObj->SetActive(active && keyID == kGoldKey);
    luxuryBenefitObj->SetActive(active && keyID == kEventKey);
    const Color colour = Config::GetGradeImageColor(RewardCostumeGrade, "PageGacha_LuxuryBenefit_Grade");
    eventBenefitBg->color = colour;
    luxuryBenefitBg->color = colour;
}

// Switches the slot around the card, not the card itself. The page uses the two separately: an
// active slot with a hidden card holds a place for a costume that has not flown yet.
void ItemCardGacha::SetActive(bool active) {
    if (SceneObject* slot = Object().Parent()) slot->SetActive(active);
}

void ItemCardGacha::OnClickInfo() {
    if (!data) return;
    // The three values are copied into the callback, so the popup shows the costume tapped even if
    // this card is filled with another one before the callback runs.
    GameRoot::UISystem().OpenUI<PopupCostumeDetail>(
        {GameRoot::Lifetime(), [idx = data->CostumeIdx, grade = data->CostumeGrade, level = data->CostumeLevel](
                                   PopupCostumeDetail& popup) { popup.Show(idx, grade, level, false); }});
}

// The page

void PageGacha::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("bg", bg);
    fields.Link("bgTile", bgTile);
    fields.Link("bgDot", bgDot);
    fields.Value("flyingTime", flyingTime);
    fields.Value("flyInterval", flyInterval);
    fields.Link("OpenBtn", OpenBtn);
    fields.Link("SkipBtn", SkipBtn);
    fields.Link("ConfirmBtn", ConfirmBtn);
    fields.Link("RetryBtn", RetryBtn);
    fields.Link("InfoBtn", InfoBtn);
    fields.Link("rewardPopupBtn", rewardPopupBtn);
    fields.Link("RetryBtnTitleText", RetryBtnTitleText);
    fields.Link("PriceIcon", PriceIcon);
    fields.Link("PriceText", PriceText);
    fields.Link("SuitCaseObj", SuitCaseObj);
    fields.Link("onceParent", onceParent);
    fields.Link("rewardOnce", rewardOnce);
    fields.Link("gridScroll", gridScroll);
    fields.Link("gridContent", gridContent);
    fields.Link("cardTemplate", cardTemplate);
    fields.Link("adLevelRoot", adLevelRoot);
    fields.Link("adLevelSlider", adLevelSlider);
    fields.Link("adLevelText", adLevelText);
    fields.Link("adExpText", adExpText);
    fields.Link("levelUpObj", levelUpObj);
    fields.Link("rareObj", rareObj);
    fields.Link("epikObj", epikObj);
    fields.Link("suitCaseReward", suitCaseReward);
    fields.Link("RewardFixedDesc", RewardFixedDesc);
    fields.Link("rewardPopupCG", rewardPopupCG);
    fields.Link("rewardPopupAni", rewardPopupAni);
    fields.Link("article", article);
    fields.Link("rewardPopupText", rewardPopupText);
    fields.Link("rewardNameText", rewardNameText);
    // These names are the link to the page's animation, which calls the steps by them. Renaming
    // one means changing the animation too.
    fields.Method("StartGridAnimation", [this] { StartGridAnimation(); });
    fields.Method("ChangeToNextGradeColor", [this] { ChangeToNextGradeColor(); });
    fields.Method("OpenComplete", [this] { OpenComplete(); });
    fields.Method("LerpSlider", [this] { LerpSlider(); });
    fields.Method("CheckSuitCaseReward", [this] { CheckSuitCaseReward(); });
}

void PageGacha::OnCreate() {
    UIBase::OnCreate();
    ConfirmBtn->onClick.Add(this, &PageGacha::Hide);
    RetryBtn->onClick.Add(this, &PageGacha::OnClickRetry);
    OpenBtn->onClick.Add(this, &PageGacha::OnClickOpen);
    SkipBtn->onClick.Add(this, &PageGacha::OnClickSkip);
    InfoBtn->onClick.Add(this, &PageGacha::OnClickSuitcaseLevelInfo);
    rewardPopupBtn->onClick.Add(this, &PageGacha::OnClickRewardPopupBtn);
    cardTemplate->SetActive(false);
    const Grid* grid = gridContent->Get<Grid>();
    const float gap = grid ? grid->Gap().y : 0;
    const float cell = grid ? grid->CellSize().y : cardTemplate->Size().y;
    // The height of one row including the gap below it, which is also how far the grid scrolls per
    // row.
    itemHeight = cell + gap;
    const float margins = grid ? grid->Padding().top + grid->Padding().bottom : 0;
    const float view = std::abs(gridScroll->Object().Size().y);
    // The row at which the grid starts to scroll, one before the view is full so that the next row
    // has room. With a view of 900, margins of 20 and rows of 220, (900 - 20) / 220 gives 4 rows,
    // so scrolling starts at row 3, counted from 0. A view that holds one row or less gives 0.
    scrollStartRow = std::max(0, static_cast<int>(std::floor((view - margins) / itemHeight)) - 1);
    ConfirmBtn->SetInteractable(false);
}

// Only stores the values. Show draws the old level, LerpSlider later moves the bar to the new one,
// and OnClickSkip compares the two.
void PageGacha::SetBeforeAfterLevel(int _beforeLevel, int _beforeExp, int _afterLevel, int _afterExp) {
    beforeLevel = _beforeLevel;
    beforeExp = _beforeExp;
    afterLevel = _afterLevel;
    afterExp = _afterExp;
}

// Grows the pool until the index exists and never shrinks it, so later openings reuse the cards.
// The search includes inactive objects because the card inside a fresh slot may be hidden.
ItemCardGacha& PageGacha::CardAt(int index) {
    while (static_cast<int>(keyGridItemList.size()) <= index) {
        SceneObject& slot = cardTemplate->Clone(gridContent.Get());
        slot.SetActive(true);
        keyGridItemList.emplace_back(slot.GetInChildren<ItemCardGacha>(Search::IncludeInactive));
    }
    return *keyGridItemList[static_cast<std::size_t>(index)];
}

void PageGacha::Show(int BoxIdx, const std::vector<std::shared_ptr<CostumeData>>& costumeData,
                     const std::vector<int>& fixedIndex, bool useKey) {
    ShopSuitcaseIdx = BoxIdx;
    curGachaCount = static_cast<int>(costumeData.size());
    const auto& info = *Morvasta::ShopSuitCase::GetData(BoxIdx);
    const auto& box = *Morvasta::Suitcase::GetData(info.suitcase_idx);
    const auto isFixed = [&fixedIndex](int i) { return std::ranges::find(fixedIndex, i) != fixedIndex.end(); };

    // Clears all the triggers this method can set, so that one left from an earlier opening cannot
    // start the wrong show in this one.
    ResetSingleTriggers();
    activeAnimator->SetBool("Opened", false);
    // Shows the reward of the level after the current one, as the next thing to reach.
    SetSuitCaseReward(beforeLevel + 1, false);
    SkipBtn->Object().SetActive(true);
    onceParent->SetActive(false);
    gridScroll->Object().SetActive(false);

    if (curGachaCount == 1) {
        playAnimationName = GetOneItemAnimationName(costumeData[0]->CostumeGrade);
        activeAnimator->SetTrigger(playAnimationName);
        onceParent->SetActive(true);
        rewardOnce->Set(costumeData[0]);
        rewardOnce->SetRecommendObj();
        rewardOnce->SetBenefit(isFixed(0), info.key_idx);
    } else {
        // For the grid, the trigger and the state have different names: GridItem starts the show,
        // and Open_Grid is what a skip plays.
        playAnimationName = "Open_Grid";
        activeAnimator->SetTrigger("GridItem");
        gridScroll->Object().SetActive(true);
        gridScroll->vertical = true;
        // Scroll position 1 is the top of the grid and 0 the bottom; a previous opening may have
        // left it at the bottom.
        gridScroll->SetVerticalPosition(1);
        for (int i = 0; i < curGachaCount; ++i) CardAt(i);
        // Walks the whole pool, not just this draw, so that slots left from a larger opening are
        // hidden. The slots in use are active with their cards hidden until GridItemFly sends each
        // one out.
        for (int i = 0; i < static_cast<int>(keyGridItemList.size()); ++i) {
            ItemCardGacha& card = *keyGridItemList[static_cast<std::size_t>(i)];
            card.SetActive(i < curGachaCount);
            card.Object().SetActive(false);
            if (i < curGachaCount) {
                card.Set(costumeData[static_cast<std::size_t>(i)]);
                card.SetBenefit(isFixed(i), info.key_idx);
            }
        }
    }
    SoundPlayer::PlaySound("effect_suitcase_appear");

    if (info.price_type == kFreeOrAdBox) {
        RetryBtn->Object().SetActive(false);
        // OpenComplete and OnClickSkip read this flag, so it has to be false here as well as the
        // button hidden.
        EnableRetry = false;
        adLevelRoot->SetActive(true);
        ShowLevelBar();
    } else {
        adLevelRoot->SetActive(false);
        ShowRetryPrice(useKey, curGachaCount);
    }
    ShowGuarantee();

    // The page takes its colours from the highest grade drawn; starting at 1 gives a valid lowest
    // grade to compare with.
    int best = 1;
    for (const auto& costume : costumeData) best = std::max(best, costume->CostumeGrade);
    const auto band = static_cast<Grade>(best);
    bg->color = Config::GetGradeImageColor(band, "CostumeMergeSuccess_BG");
    bgTile->color = Config::GetGradeImageColor(band, "CostumeMergeSuccess_Tile");
    bgDot->color = Config::GetGradeImageColor(band, "CostumeMergeSuccess_Dot");
    SuitCaseObj->Set(box.prefab);
    // On a retry these buttons are still in the state the last opening ended in. Confirm and retry
    // stay locked until OpenComplete.
    OpenBtn->SetInteractable(true);
    ConfirmBtn->SetInteractable(false);
    RetryBtn->SetInteractable(false);
    levelUpObj->SetActive(false);
    rareObj->SetActive(false);
    epikObj->SetActive(false);
}

void PageGacha::ResetSingleTriggers() {
    for (const char* trigger : kSingleTriggers) activeAnimator->ResetTrigger(trigger);
    activeAnimator->ResetTrigger("GridItem");
}

// Keys come first: any held are offered, up to the cap, whatever number was just drawn. Without
// keys the offer repeats the last draw for cash, so 10 boxes at a price of 30 cost 300.
void PageGacha::ShowRetryPrice(bool useKey, int drawn) {
    const auto& info = *Morvasta::ShopSuitCase::GetData(ShopSuitcaseIdx);
    RetryBtn->Object().SetActive(true);
    const auto keys = KeysOf(info.key_idx);
    if (keys && keys->ItemCount() > 0) {
        nextGachaCount = std::min(keys->ItemCount(), kMostRetries);
        PriceIcon->SetSprite(ProjectUtility::GetItemImg(info.key_idx));
        PriceText->SetText(std::to_string(nextGachaCount));
        EnableRetry = true;
    } else {
        nextGachaCount = drawn;
        const int price = nextGachaCount * info.price;
        PriceIcon->SetSprite(Config::GetCurrencyImg(Config::CurrencyID::Cash));
        PriceText->SetText(std::to_string(price));
        EnableRetry = GameRoot::UserData().Cash.Value() >= price;
        // An opening paid with keys that used up the last of them offers no retry for cash, so the
        // button goes away entirely.
        RetryBtn->Object().SetActive(!useKey);
    }
    RetryBtnTitleText->SetText(LocalizeExtention::GetFormat("str_popup_shop_suitcase_open", nextGachaCount));
}

void PageGacha::ShowGuarantee() {
    const auto& info = *Morvasta::ShopSuitCase::GetData(ShopSuitcaseIdx);
    const auto& box = *Morvasta::Suitcase::GetData(info.suitcase_idx);
    // The message stands in a frame of its own, which goes with it.
    SceneObject* frame = RewardFixedDesc->Object().Parent();
    (frame ? *frame : RewardFixedDesc->Object()).SetActive(box.fixed_count > 0);
    // Besides ending the work for a box with no guarantee, this keeps the remainder below from
    // dividing by zero. The second guarantee is therefore considered only for boxes that have the
    // first.
    if (box.fixed_count <= 0) return;
    const int opened = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::OpenSuitCase, info.idx);
    const std::string prefix = "PageGacha_Text_Grade";
    const int m = opened % box.fixed_count;
    // A remainder of 0 counts as a full round only after at least one opening. With a count of 10,
    // 7 opened leaves 3 and 10 opened gives the other message, while 0 opened still says 10 left.
    if (opened >= 1 && m == 0) {
        RewardFixedDesc->SetText(LocalizeExtention::GetFormat("str_suitcase_fixed_reward2",
                                                              CostumeLook::ColouredGradeName(box.fixed_grade, prefix)));
    } else {
        const int left = box.fixed_count - m;
        RewardFixedDesc->SetText(LocalizeExtention::GetCountFormat(
            "str_suitcase_fixed_reward", left, CostumeLook::ColouredGradeName(box.fixed_grade, prefix), left));
    }
    if (box.fixed_count2 <= 0) return;
    const int m2 = opened % box.fixed_count2;
    if (opened >= 1 && m2 == 0) {
        // From here the second guarantee replaces the first one's text, but only when it is full
        // or at most 9 away. With a count of 50, 41 opened leaves 9 and takes over the line; 40
        // opened leaves 10 and the first message stays.
        RewardFixedDesc->SetText(LocalizeExtention::GetFormat(
            "str_suitcase_fixed_reward2_legend", CostumeLook::ColouredGradeName(box.fixed_grade2, prefix)));
    } else if (box.fixed_count2 - m2 <= 9) {
        const int left = box.fixed_count2 - m2;
        RewardFixedDesc->SetText(LocalizeExtention::GetCountFormat(
            "str_suitcase_fixed_reward_legend", left, CostumeLook::ColouredGradeName(box.fixed_grade2, prefix), left));
    }
}

void PageGacha::SetLevelTexts(int level, int exp, int need) {
    adLevelText->SetText(std::to_string(level));
    if (level >= kTopLevel) {
        adExpText->SetKey("str_max");
    } else {
        adExpText->SetText(Format("{0} / {1}", exp, need));
    }
}

void PageGacha::ShowLevelBar() {
    const auto* row = LevelRow(ShopSuitcaseIdx, beforeLevel);
    const int need = row ? row->upgrade_count : 0;
    // A negative count, or a level with no row or no required count, shows as a full bar; this
    // also avoids a division by zero. Otherwise 3 of 12 fills a quarter.
    adLevelSlider->SetValue(beforeExp < 0 || need <= 0 ? 1.0f
                                                       : static_cast<float>(beforeExp) / static_cast<float>(need));
    SetLevelTexts(beforeLevel, beforeExp, need);
    suitCaseReward->Object().SetActive(beforeLevel < kTopLevel);
}

// The same widget has two uses. Before a level-up it shows the given level's reward and a tap
// opens the level list; on a level-up it plays its unlock first, and after the delay a tap opens
// the reward popup.
void PageGacha::SetSuitCaseReward(int level, bool levelUp) {
    const auto* row = Morvasta::SuitCaseReward::GetData(level).Get();
    if (!levelUp) {
        suitCaseReward->Set(row, level, true, {this, [this] { OnClickSuitcaseLevelInfo(); }});
        return;
    }
    suitCaseReward->PlayUnlockAnimation();
    // The row is captured as a plain pointer into the table, so the table has to stay loaded until
    // the delay has passed.
    WaitCallback(kRewardShownAfter, {this, [this, row, level] {
                                         suitCaseReward->Set(row, level, false, {this, [this] { SetRewardPopup(); }});
                                     }});
}

bool PageGacha::GachaOpenDone() const {
    const SceneObject* group = ConfirmBtn->Object().Parent();
    return group && group->IsActiveInHierarchy();
}

void PageGacha::Hide() {
    UIBase::Hide();
    // The wardrobe behind shows the new costumes.
    if (PageCostume* wardrobe = GameRoot::UISystem().GetUI<PageCostume>();
        wardrobe && wardrobe->Object().IsActiveInHierarchy())
        wardrobe->OnShowBefore();
}

// The steps that the animation calls

void PageGacha::StartGridAnimation() {
    // A routine still running from before would fly the same cards and add to the same landing
    // count, so it is stopped first.
    gridItemFlyProc.Stop();
    gridItemFlyProc = StartRoutine(GridItemFly(curGachaCount));
}

void PageGacha::ChangeToNextGradeColor() {
    SoundPlayer::PlaySound("effect_suitcase_get");
}

// Can run twice for one opening: a skip calls it, and landing the last cards may then reach the
// full count and call it again. Apart from the sound, its steps only set fixed states, so anything
// added here should bear repeating.
void PageGacha::OpenComplete() {
    if (curGachaCount > 1) SoundPlayer::PlaySound("effect_suitcase_get");
    OpenBtn->SetInteractable(false);
    ConfirmBtn->SetInteractable(true);
    RetryBtn->SetInteractable(EnableRetry);
    if (Animator* look = RetryBtn->Object().Get<Animator>()) look->Play(EnableRetry ? "Normal" : "Disabled");
    SkipBtn->Object().SetActive(false);
}

Routine PageGacha::GridItemFly(int size) {
    co_await EndOfFrame();
    landedCards = 0;
    int lastRow = 0;
    const Vec2 from = SuitCaseObj->Object().Position();
    for (int i = 0; i < static_cast<int>(keyGridItemList.size()); ++i) {
        ItemCardGacha& card = *keyGridItemList[static_cast<std::size_t>(i)];
        if (i >= size) {
            card.SetActive(false);
            continue;
        }
        card.SetActive(true);
        card.Object().SetActive(true);
        SoundPlayer::PlaySound("effect_suitcase_appear");
        card.SetFly(from, flyingTime, {this, [this, size] {
                                           // Flights overlap when the interval is shorter than the
                                           // flight, so the end is found by counting landings;
                                           // only the one that reaches the full size finishes the
                                           // page.
                                           if (++landedCards != size) return;
                                           OpenComplete();
                                           PutTheEmptyBoxAway();
                                           if (gridScroll->Object().Size().y >= gridContent->Size().y)
                                               gridScroll->vertical = false;
                                       }});
        co_await UnscaledSeconds(flyInterval);
        // The column count is a float, so this is a true division rounded down: with 4 columns,
        // card 11 gives 2.75 and lies in row 2. The count has to match the columns the grid really
        // lays out.
        const int row = static_cast<int>(std::floor(static_cast<float>(i) / gridColCount));
        // Scrolls once per row, at its first card. With a start row of 3, card 12 opens row 3 and
        // moves the content up by one row, and card 16 moves it to two; the other cards of a row
        // find lastRow already set.
        if (row != lastRow && row >= scrollStartRow) {
            lastRow = row;
            Tweens::AnchorPosY(gridContent, itemHeight * static_cast<float>(row - scrollStartRow + 1), flyInterval)
                .SetUnscaled();
        }
    }
}

void PageGacha::LerpSlider() {
    const auto& info = *Morvasta::ShopSuitCase::GetData(ShopSuitcaseIdx);
    if (info.price_type != kFreeOrAdBox) return;
    // A bar still moving from an earlier call would fight the new tween over the slider's value.
    sliderTween.Kill();
    // A level-up goes in stages: the bar fills to the end from where it stands, LevelUpSlider
    // shows the new level with a full count, and after a short pause ResetSlider changes to the
    // new level's own count.
    if (beforeLevel != afterLevel) {
        SetSuitCaseReward(afterLevel, true);
        sliderTween = Tweens::Value(adLevelSlider->Value(), 1.0f, duration,
                                    {this, [this](float v) { adLevelSlider->SetValue(v); }})
                          .SetUnscaled()
                          .OnComplete({this, [this] {
                                           LevelUpSlider();
                                           WaitCallback(kResetAfter, {this, &PageGacha::ResetSlider});
                                       }});
        return;
    }
    // A negative count stands for a level with nothing left to collect, so the bar is full at once
    // with no tween.
    if (afterExp < 0) {
        adLevelSlider->SetValue(1);
        adExpText->SetKey("str_max");
        return;
    }
    const auto* row = LevelRow(ShopSuitcaseIdx, afterLevel);
    const int need = row ? row->upgrade_count : 0;
    const float target = need > 0 ? static_cast<float>(afterExp) / static_cast<float>(need) : 1.0f;
    // The text changes only when the bar has arrived, so until then it still shows the old count.
    sliderTween =
        Tweens::Value(adLevelSlider->Value(), target, duration, {this, [this](float v) { adLevelSlider->SetValue(v); }})
            .SetUnscaled()
            .OnComplete({this, [this, need] { SetLevelTexts(afterLevel, afterExp, need); }});
}

void PageGacha::LevelUpSlider() {
    const auto* before = LevelRow(ShopSuitcaseIdx, beforeLevel);
    const auto* after = LevelRow(ShopSuitcaseIdx, afterLevel);
    // True when the new level gives a chance of grade 3 or grade 4 that the old level had at 0. A
    // rise from 0 to 5 counts, from 5 to 8 does not. The plain level-up sign is held back in that
    // case.
    const bool opensGrade = before && after &&
                            ((before->grade3_ratio == 0 && after->grade3_ratio > 0) ||
                             (before->grade4_ratio == 0 && after->grade4_ratio > 0));
    levelUpObj->SetActive(!opensGrade);
    const int need = before ? before->upgrade_count : 0;
    // Shows the old level's requirement as met, such as 12 / 12, to match the bar that has just
    // filled. ResetSlider replaces it with the new level's numbers.
    SetLevelTexts(afterLevel, need, need);
}

void PageGacha::ResetSlider() {
    if (afterLevel >= kTopLevel) {
        adLevelSlider->SetValue(1);
        adExpText->SetKey("str_max");
        return;
    }
    const auto* row = LevelRow(ShopSuitcaseIdx, afterLevel);
    adLevelSlider->SetValue(0);
    SetLevelTexts(afterLevel, afterExp, row ? row->upgrade_count : 0);
}

// Runs from the animation and again when the level list closes, so a reward step recorded while
// that list was open gets its check mark here.
void PageGacha::CheckSuitCaseReward() {
    if (afterLevel <= kTopLevel && GameRoot::UserData().ShopData.GetSuitCaseRewardStep(afterLevel))
        suitCaseReward->DrawRewardCheck();
}

// The buttons

void PageGacha::OnClickOpen() {
    OpenBtn->SetInteractable(false);
    // Only lets the animator go on; the flight, the sounds and the unlocking of the buttons follow
    // from the steps the animation calls.
    activeAnimator->SetBool("Opened", true);
    SoundPlayer::PlaySound("effect_suitcase_open");
}

void PageGacha::OnClickSkip() {
    // An opening that raised the level cannot be skipped, so the level-up and its reward are
    // always played out.
    if (beforeLevel != afterLevel) return;
    activeAnimator->SetBool("Opened", true);
    ChangeToNextGradeColor();
    OpenComplete();
    activeAnimator->Play(playAnimationName, 0, 1);
    if (curGachaCount > 1) {
        // The routine has to stop before the cards are landed, or it would go on to send the
        // remaining ones out from the box again.
        gridItemFlyProc.Stop();
        for (int i = 0; i < static_cast<int>(keyGridItemList.size()); ++i) {
            ItemCardGacha& card = *keyGridItemList[static_cast<std::size_t>(i)];
            const bool shown = i < curGachaCount;
            card.SetActive(shown);
            if (!shown) continue;
            card.Object().SetActive(true);
            card.StopFly();
        }
        PlaceGridAtEnd();
        PutTheEmptyBoxAway();
    }
    // OpenComplete leaves a retry that cannot be paid visible but disabled; after a skip it is
    // hidden.
    if (!EnableRetry) RetryBtn->Object().SetActive(false);
    // Started directly, as the skip has jumped past the animation's own moments. The call ends at
    // once for a box without a level bar.
    LerpSlider();
}

void PageGacha::PutTheEmptyBoxAway() {
    // Left where the cards came out of it, the box would stand over the grid's last row.
    Tweens::Fade(SuitCaseObj->Object().Parent(), 0, kEmptyBoxFadeSeconds).SetUnscaled();
}

void PageGacha::PlaceGridAtEnd() {
    // Agrees with where GridItemFly starts to scroll. With 4 columns and a start row of 3, 12
    // cards give 3.0 and stay at the top, while 13 give 3.25 and go to the bottom.
    const bool pastView = static_cast<float>(curGachaCount) / gridColCount > static_cast<float>(scrollStartRow);
    gridScroll->SetVerticalPosition(pastView ? 0.0f : 1.0f);
    if (gridScroll->Object().Size().y >= gridContent->Size().y) gridScroll->vertical = false;
}

// Decides afresh how to pay, since keys and cash may have changed since the button was drawn. Keys
// go before cash, and the event period is checked only when paying with cash.
void PageGacha::OnClickRetry() {
    const auto& info = *Morvasta::ShopSuitCase::GetData(ShopSuitcaseIdx);
    UserDataSystem& user = GameRoot::UserData();
    if (const auto keys = KeysOf(info.key_idx); keys && keys->ItemCount() > 0) {
        // Charge what the tap opens: the keys held now, not the count shown when the page came up.
        const int count = std::min(keys->ItemCount(), kMostRetries);
        user.SetReward(Config::RewardType::Item, info.key_idx, BigInt(-count), true);
        RetryOpen(info.suitcase_idx, count, true);
        return;
    }
    if (info.type == kEventBox && !ProjectUtility::IsShopSuitCaseInPeriod(&info)) return;
    // Kept in a local because RetryOpen runs Show, which sets nextGachaCount for the following
    // retry, while the log, effect and event below need the amount paid now.
    const int cost = info.price * nextGachaCount;
    if (user.Cash.Value() < cost) return;
    user.SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(-cost), true);
    RetryOpen(info.suitcase_idx, nextGachaCount, false);
    ProjectUtility::ConsumeCashLog(cost, GemUseOf(ShopSuitcaseIdx));
    ProjectUtility::PlayGemMileageEffect(RetryBtn->Object().Position(), cost);
    LogStageEvent("m_suitcase_buy", {{"idx", ShopSuitcaseIdx},
                                     {"buy_type", info.type == kEventBox ? kEventBuy : kGemBuy},
                                     {"place", "suitcase"},
                                     {"amount", cost}});
}

// Expects the price to have been taken already. Two ids are in play: the draw needs both the shop
// offer and the box, while Show takes the offer. The old and new levels are not set again, as
// boxes with a level bar have their retry button hidden.
void PageGacha::RetryOpen(int boxIdx, int count, bool useKey) {
    std::vector<int> fixed;
    const auto drawn = ProjectUtility::GetRandomGachaList(ShopSuitcaseIdx, boxIdx, count, fixed);
    Show(ShopSuitcaseIdx, drawn, fixed, useKey);
    // The page is already open, so its entry animation has to be restarted by hand, after Show has
    // reset the animator's triggers and flag.
    activeAnimator->PlayFromStart("Show");
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::SuitcaseOpen, count, true);
}

void PageGacha::OnClickSuitcaseLevelInfo() {
    // The levels belong to the box, not to the shop's offer of it.
    const auto info = Morvasta::ShopSuitCase::GetData(ShopSuitcaseIdx);
    if (!info) return;
    GameRoot::UISystem().OpenUI<PopupSuitcaseLevelInfo>(
        {this, [box = info->suitcase_idx](PopupSuitcaseLevelInfo& popup) { popup.Set(box); }},
        {this, [this] { CheckSuitCaseReward(); }});
}

void PageGacha::SetRewardPopup() {
    const auto* row = Morvasta::SuitCaseReward::GetData(afterLevel).Get();
    // A level with no reward row opens no popup, and nothing on the page changes.
    if (!row) return;
    rewardPopupCG->Object().SetActive(true);
    rewardPopupCG->blocksTouches = true;
    article->Set(row->reward_type, row->reward_idx, row->reward_grade, BigInt(row->reward_count));
    // Costume rewards take their name from the costume table, by key; the other types use the item
    // name lookup. If the costume has no row, the label keeps its earlier text.
    if (row->reward_type == kCostumeReward) {
        const auto costume = Morvasta::CostumeInfo::GetData(row->reward_idx);
        if (costume) rewardNameText->SetKey(costume->name);
    } else {
        rewardNameText->SetText(ProjectUtility::GetItemName(row->reward_idx));
    }
    rewardPopupText->SetKey("str_desc_suitcase_levelup_reward_get");
    rewardPopupAni->PlayFromStart("Show");
}

void PageGacha::OnClickRewardPopupBtn() {
    rewardPopupCG->blocksTouches = false;
    rewardPopupCG->Object().SetActive(false);
    // The reward step runs on this tap, not when the popup opens, and the check mark is drawn
    // after it.
    suitCaseReward->SetReward();
    suitCaseReward->DrawRewardCheck();
}
