/*
 * Runs the quest event: quests are counted in the save, their steps pay points, and the points buy
 * the goods of a reward track. PopupEventQuest.Init builds both lists and must run on each
 * opening, since closing drops the subscriptions that keep them current. The quest rows and goods
 * redraw themselves from saved counters, and call back to the popup when a whole section may have
 * to hide. The announcement popup opens this one, or sends its icon to the HUD while the tutorial
 * still has to lead there.
 */
#include "game/events/ui/PopupEventQuest.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/ads/InterstitialAds.h"
#include "game/ads/MvMaxProp.h"
#include "game/collection/CostumeRules.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/HudSeasonal.h"
#include "game/events/ui/PopupEventQuestShop.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemEventQuest);
REGISTER_COMPONENT(ItemEventQuestReward);
REGISTER_COMPONENT(PopupEventQuest);
REGISTER_COMPONENT(PopupEventQuestOpen);
REGISTER_COMPONENT(PopupEventQuestInfo);

namespace {

using Morvasta::EventQuestListData;
using Morvasta::EventQuestRewardData;
using Quest = QuestSystem::QuestType;

constexpr int kPoint = static_cast<int>(Config::CurrencyID::EventQuestPoint);
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kCostume = static_cast<int>(Config::RewardType::Costume);
constexpr int kItem = static_cast<int>(Config::RewardType::Item);
/// From this grade a costume shows its evolved look.
constexpr int kRevolutionGrade = 4;
constexpr std::string_view kQuestRow = "UI/Item/ItemEventQuest";
/// The claim's flash: how long it fades, and how far it swells meanwhile.
constexpr float kFlashSeconds = 0.45f;
constexpr float kFlashSwell = 1.15f;

EventData& Saved() {
    return *GameRoot::UserData().userEventData;
}

// Quest types count from 1 and the saved list from 0, so type 3 reads slot 2. Null means that the
// type is out of range or has not been counted yet, and callers have to check for it.
std::shared_ptr<QuestEventData> SavedQuest(int type) {
    const auto& quests = Saved().QuestEventData;
    return type >= 1 && type <= static_cast<int>(quests.size()) ? quests[static_cast<std::size_t>(type - 1)] : nullptr;
}

int Step(const EventQuestListData& row, int taken) {
    return Morvasta::EventQuestExtention::CurrentRewardStep(row, taken);
}

// A step outside the row's list gives 0, which callers read as no target to reach.
int Target(const EventQuestListData& row, int step) {
    return step >= 0 && step < static_cast<int>(row.quest_count.size())
               ? row.quest_count[static_cast<std::size_t>(step)]
               : 0;
}

int Points(const EventQuestListData& row, int step) {
    return step >= 0 && step < static_cast<int>(row.reward_value.size())
               ? row.reward_value[static_cast<std::size_t>(step)]
               : 0;
}

// Compares the steps taken with the length of the row's step list. A quest that has no saved entry
// is not done.
bool AllStepsTaken(const EventQuestListData& row) {
    const auto saved = SavedQuest(row.quest_type);
    return saved && saved->gettedCount.Value() >= static_cast<int>(row.quest_count.size());
}

/// The claims of the track, by row: purchases, or the chosen costume.
int Claim(int idx) {
    // Rows count from 1: row 2 is kept in slot 1. A missing slot reads as 0, just like an
    // unclaimed one, so code that must tell them apart asks HasClaim first.
    const auto& claims = Saved().QuestReceiveReward;
    return idx >= 1 && idx <= static_cast<int>(claims.size()) ? claims[static_cast<std::size_t>(idx - 1)] : 0;
}

bool HasClaim(int idx) {
    return idx >= 1 && idx <= static_cast<int>(Saved().QuestReceiveReward.size());
}

void Toast(std::string_view key) {
    // The text is looked up now and captured by value, so the callback does not depend on how long
    // the key's characters live.
    const std::string text = LocalizeExtention::GetString(key);
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show("", text); }});
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object && object->IsActive() != shown) object->SetActive(shown);
}

// Progress towards the current step, capped at 1: 3 of 4 gives 0.75, and 9 of 4 gives 1. A quest
// without a target also counts as 1, one without a saved entry as 0.
float Ratio(const EventQuestListData& row) {
    const auto saved = SavedQuest(row.quest_type);
    if (!saved) return 0;
    const int target = Target(row, Step(row, saved->gettedCount.Value()));
    return target > 0 ? std::min(static_cast<float>(saved->countProperty.Value()) / static_cast<float>(target), 1.0f)
                      : 1.0f;
}

/// The quests' order: those not yet counted last, the invitation first, then the nearest to their step.
bool ListsBefore(const EventQuestListData& a, const EventQuestListData& b) {
    const auto savedA = SavedQuest(a.quest_type);
    const auto savedB = SavedQuest(b.quest_type);
    // Two uncounted quests return false both ways round, which makes them equal, as a sort's
    // comparison requires; the stable sort then keeps their table order.
    if (!savedA || !savedB) return savedA && !savedB;
    const bool inviteA = savedA->typeIdx == static_cast<int>(Quest::Invite);
    const bool inviteB = savedB->typeIdx == static_cast<int>(Quest::Invite);
    if (inviteA != inviteB) return inviteA;
    const float ratioA = Ratio(a);
    const float ratioB = Ratio(b);
    // The cap makes all quests that are ready to claim exactly equal here, so among them the type
    // decides.
    if (ratioA != ratioB) return ratioA > ratioB;
    if (a.quest_type != b.quest_type) return a.quest_type < b.quest_type;
    return savedA->gettedCount.Value() < savedB->gettedCount.Value();
}

// The quest types whose row shows the shortcut button.
bool ShortcutType(int type) {
    return type == 5 || type == 10 || type == 11 || type == 14 || type == 18 || type == 19 || type == 20;
}

std::string TimeText(int seconds) {
    return Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0));
}

void Register(Button& button, TutorialIdent ident) {
    // Rows are set up again on each opening, so the ident is added only while the object has none.
    auto& reg = button.Object().GetOrAdd<TutorialRegister>();
    if (reg.index == TutorialIdent::None) reg.AddData(ident);
}

}  // namespace

// The quest rows

void ItemEventQuest::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("icon", icon);
    fields.Link("shortcutObj", shortcutObj);
    fields.Link("shortcutBtn", shortcutBtn);
    fields.Link("title", title);
    fields.Link("progress", progress);
    fields.Link("progressText", progressText);
    fields.Link("specialBg", specialBg);
    fields.Link("rewardText", rewardText);
    fields.Link("rewardBtn", rewardBtn);
    fields.Link("flash", flash);
    fields.Value("flashColor", flashColor);
    fields.Link("reddot", reddot);
}

void ItemEventQuest::OnCreate() {
    rewardBtn->onClick.Add(this, &ItemEventQuest::OnClickReward);
    shortcutBtn->onClick.Add(this, &ItemEventQuest::OnClickShortcut);
    flash->Object().SetActive(false);
}

// A hidden row stops following its counter; the next Init subscribes again.
void ItemEventQuest::OnDeactivate() {
    disposables.Clear();
    StopFlash();
}

void ItemEventQuest::OnDestroy() {
    disposables.Clear();
}

void ItemEventQuest::Clear() {
    disposables.Clear();
}

// A limit of -1 marks a quest that never finishes, however many of its steps were taken.
bool ItemEventQuest::IsFinished() const {
    return data && data->quest_limit != -1 && AllStepsTaken(*data);
}

// Starts again from full colour and normal size, so a second claim in quick succession does not
// pick up a half-faded flash.
void ItemEventQuest::PlayFlash() {
    StopFlash();
    flash->color = flashColor;
    flash->Object().SetLocalScale(1);
    flash->Object().SetActive(true);
    // Fade and swell run side by side over the same 0.45 seconds, in unscaled time so that a
    // paused game does not freeze them.
    flashSequence = Tweens::Sequence(this)
                        .Append(Tweens::Fade(flash, 0, kFlashSeconds).SetEase(Ease::InQuad))
                        .Join(Tweens::Scale(flash, kFlashSwell, kFlashSeconds))
                        .OnComplete({this, [this] { flash->Object().SetActive(false); }})
                        .SetUnscaled();
}

// Hides the flash directly instead of counting on the killed sequence to reach its completion
// callback.
void ItemEventQuest::StopFlash() {
    flashSequence.Kill();
    if (flash) flash->Object().SetActive(false);
}

// Binds the row to a quest. The step is worked out before the counter is subscribed to, because
// Refresh measures the count against it.
void ItemEventQuest::Init(const EventQuestListData& row) {
    disposables.Clear();
    // The row may have shown another quest a moment ago.
    StopFlash();
    // Keeps a pointer, not a copy: the table's row has to outlive this item.
    data = &row;
    const auto type = Morvasta::EventQuestType::GetData(row.quest_type);
    if (!type) {
        Log::Warning(Format("Quest type {0} has no row", row.quest_type));
        return;
    }
    // Reporting a count of 0 gives a quest that was never counted its saved entry; if there is
    // still none, the row cannot be drawn and Init stops.
    if (!SavedQuest(row.quest_type)) {
        GameRoot::QuestSystem().ReportQuest(static_cast<Quest>(row.quest_type), 0, true);
    }
    const auto saved = SavedQuest(row.quest_type);
    if (!saved) return;
    rewardStep = Step(row, saved->gettedCount.Value());
    const int target = Target(row, rewardStep);
    title->SetText(LocalizeExtention::GetCountFormat(type->title, target, target));
    icon->SetSprite(Config::GetDynamicImg(type->icon));
    Object().SetActive(true);
    saved->countProperty.Subscribe(disposables, [this](int count) { Refresh(count); });
    SetShown(specialBg, false);
    SetShown(shortcutObj, ShortcutType(row.quest_type));
    // These two types show only while the daily adventure is open. Finished rows are passed over,
    // so that this SetActive cannot switch one back on after Refresh has hidden it.
    if ((row.quest_type == 18 || row.quest_type == 19) && !IsFinished()) {
        Object().SetActive(ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, false));
    }
    if (row.quest_type == static_cast<int>(Quest::Invite)) SetShown(specialBg, true);
    if (row.quest_type == static_cast<int>(Quest::Attendance))
        Register(*rewardBtn, TutorialIdent::EventQuestAttendItemBtn);
}

// Redraws the bar, the count, the points and the claim button for the given count. It runs from
// the counter's subscription and again after a claim.
void ItemEventQuest::Refresh(int curCount) {
    if (!data) return;
    const auto saved = SavedQuest(data->quest_type);
    if (!saved) return;
    // A step past the end of the list is worked out afresh from the steps taken before it is used
    // to look up a target.
    if (rewardStep >= static_cast<int>(data->quest_count.size())) rewardStep = Step(*data, saved->gettedCount.Value());
    const int target = Target(*data, rewardStep);
    // The target divides the count below, so a row without one is left as it is.
    if (target <= 0) return;
    progress->SetValue(static_cast<float>(curCount) / static_cast<float>(target));
    progressText->SetText(data->quest_type == static_cast<int>(Quest::PlayTime)
                              ? TimeText(curCount) + " / " + TimeText(target)
                              : Format("{0} / {1}", curCount, target));
    // A count above the target still claims one step at a time: 12 against 5 is ready, and stays
    // ready after the claim if the next target is 7 or less.
    const bool ready = curCount >= target && !IsFinished();
    rewardBtn->SetInteractable(ready);
    SetShown(reddot, ready);
    rewardText->SetText(Format("+{0}", Points(*data, rewardStep)));
    // A finished quest leaves the list, and the popup then checks whether any row is left to show.
    if (IsFinished()) {
        Object().SetActive(false);
        rebuildAction();
    }
}

// Takes one step's reward. Target and points are read for the current step first, then the step
// moves on, the count is reduced, the row is redrawn and the save is written last, when all of it
// agrees.
void ItemEventQuest::OnClickReward() {
    if (!data) return;
    const auto saved = SavedQuest(data->quest_type);
    if (!saved || IsFinished()) return;
    const int step = rewardStep;
    const int target = Target(*data, step);
    // The button may still take a tap in the frame that the step was met or taken.
    if (target <= 0 || saved->countProperty.Value() < target) return;
    const int points = Points(*data, step);
    ProjectUtility::PlayGoodsEffect(rewardBtn->Object().Position(), kCurrency, kPoint, -1, BigInt(points), false);
    saved->gettedCount = saved->gettedCount.Value() + 1;
    // The step moves on before the count drops, because changing the count can run Refresh, which
    // must already measure against the new target.
    rewardStep = Step(*data, saved->gettedCount.Value());
    // The surplus carries over: a count of 12 with a target of 5 leaves 7 towards the next step.
    saved->countProperty = saved->countProperty.Value() - target;
    saved->CalcData();
    if (data) {
        const int next = Target(*data, rewardStep);
        // The title names the target, so it has to follow the step; Refresh does not redraw it.
        title->SetText(
            LocalizeExtention::GetCountFormat(Morvasta::EventQuestType::GetData(data->quest_type)->title, next, next));
    }
    Refresh(saved->countProperty.Value());
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::HudEventQuest);
    PlayFlash();
    LogStageEvent("m_paw_event_clear",
                  {{"mission", data->quest}, {"mission_lv", saved->gettedCount.Value()}, {"value", points}});
    // Sent when this claim leaves every quest in the table with all its steps taken, quests
    // without a limit included.
    if (std::ranges::all_of(Morvasta::EventQuestList::DataList(), AllStepsTaken))
        LogStageEvent("m_paw_event_all_clear");
    GameRoot::UserData().Save();
}

void ItemEventQuest::OnClickShortcut() {
    if (data) GameRoot::QuestSystem().ShortCut(static_cast<Quest>(data->quest_type));
}

// The goods of the track

void ItemEventQuestReward::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("titleText", titleText);
    fields.Link("gradeBg", gradeBg);
    fields.Link("costumeReward", costumeReward);
    fields.Link("costumeImg", costumeImg);
    fields.Link("gettedCostumeReward", gettedCostumeReward);
    fields.Link("commonReward", commonReward);
    fields.Link("countLayout", countLayout);
    fields.Link("remainCountObj", remainCountObj);
    fields.Link("remainCount", remainCount);
    fields.Link("costLayout", costLayout);
    fields.Link("costText", costText);
    fields.Link("buyBtn", buyBtn);
    fields.Link("lockObj", lockObj);
    fields.Link("lockBtn", lockBtn);
    fields.Link("lockText", lockText);
    fields.Link("costDisabledObj", costDisabledObj);
    fields.Link("costDisabledBtn", costDisabledBtn);
}

void ItemEventQuestReward::OnCreate() {
    buyBtn->onClick.Add(this, &ItemEventQuestReward::OnClickReward);
    lockBtn->onClick.Add(this, &ItemEventQuestReward::OnClickLock);
    costDisabledBtn->onClick.Add(this, &ItemEventQuestReward::OnClickInsufficientPoint);
}

// Sets up one of two layouts, costume or common goods. Both are switched off first, so nothing
// stays from an earlier row.
void ItemEventQuestReward::Init(const EventQuestRewardData& row) {
    data = &row;
    disposables.Clear();
    gradeBg->color = Config::GetImageColor(ProjectUtility::GetCostumeGradeColor(row.reward_grade));
    SetShown(costumeReward, false);
    commonReward->Object().SetActive(false);
    const bool costume = row.reward_type == kCostume;
    if (costume) {
        SetShown(costumeReward, true);
        SetShown(remainCountObj, false);
        titleText->SetText(LocalizeExtention::GetFormat("str_event_quest_costume_grade", row.reward_grade));
        if (HasClaim(row.idx)) RefreshCostume();
    } else {
        commonReward->Object().SetActive(true);
        commonReward->Set(row.reward_type, row.reward_idx, row.reward_grade, BigInt(row.reward_count));
        SetShown(remainCountObj, true);
        titleText->SetKey(row.idx == 1 ? "str_event_quest_gems" : "str_event_quest_item");
    }
    costText->SetText(std::to_string(row.cost));
    // Each change of the point balance redraws the button and its covers, so a quest claimed in
    // the same popup can make goods affordable at once.
    Saved().QuestPoint.Subscribe(disposables, [this](int) { Refresh(); });
    if (row.step_open > 0)
        lockText->SetText(LocalizeExtention::GetFormat("str_event_quest_step_open", row.step_open - 1));
    if (row.idx == 2) Register(*buyBtn, TutorialIdent::EventQuestRewardItemBtn);
}

// Works out which cover the goods wear. A lock hides the cost, sold-out goods show the count
// instead of the cost, and the cover for too few points appears only when neither of those
// applies.
void ItemEventQuestReward::Refresh() {
    if (!data || !HasClaim(data->idx)) return;
    const int bought = Claim(data->idx);
    // step_open is the index of another row that must have been claimed at least once; 0 means no
    // such condition.
    const bool locked = data->step_open >= 1 && Claim(data->step_open) < 1;
    const bool shortOf = Saved().QuestPoint.Value() < data->cost;
    // Common goods count purchases here, so a limit of 3 with 2 bought leaves 1. A costume's slot
    // holds the chosen costume's key, so with a limit of 1 any key from 1 up reads as sold out.
    const bool soldOut = data->reward_limit - bought < 1;
    buyBtn->SetInteractable(!shortOf && !soldOut && !locked);
    SetShown(lockObj, locked);
    SetShown(costDisabledObj, shortOf && !locked && !soldOut);
    SetShown(costLayout, !soldOut && !locked);
    SetShown(countLayout, soldOut);
    remainCount->SetText(Format("{0}/{1}", bought, data->reward_limit));
}

void ItemEventQuestReward::RefreshCostume() {
    if (!data) return;
    // Below 1 no costume has been chosen yet, and a general costume icon stands in for it.
    const int key = Claim(data->idx);
    SetShown(gettedCostumeReward, key > 0);
    if (key < 1) {
        costumeImg->SetSprite(Config::GetDynamicImg("Dynamic_Icon_CostumeType"));
        return;
    }
    const auto costume = Morvasta::CostumeInfo::GetData(key);
    if (!costume) return;
    costumeImg->SetSprite(
        Config::GetCostumeImg(data->reward_grade < kRevolutionGrade ? costume->icon_basic : costume->icon_revolution));
}

// Pays by giving a negative amount: a cost of 300 is a reward of -300. Common goods pay in
// OnClickReward, costumes in OnCostumeChosen.
void ItemEventQuestReward::Charge() const {
    GameRoot::UserData().SetReward(Config::CurrencyID::EventQuestPoint, BigInt(-data->cost), true);
}

// Buys the goods. The lock is tested first, then the limit, then the balance, so a player who
// lacks both the step and the points is told about the step.
void ItemEventQuestReward::OnClickReward() {
    if (!data || !HasClaim(data->idx)) return;
    // The layout's covers may lag a change of the balance or of the track: the rules are checked again here.
    if (data->step_open >= 1 && Claim(data->step_open) < 1) return OnClickLock();
    if (data->reward_limit - Claim(data->idx) < 1) return;
    if (!ProjectUtility::CheckCost(kCurrency, kPoint, BigInt(data->cost))) return OnClickInsufficientPoint();
    if (data->reward_type == kCostume) {
        GameRoot::UISystem().OpenUI<PopupEventQuestRewardList>(
            {this, [this](PopupEventQuestRewardList& list) {
                 list.Init(data->reward_grade, 0, {this, [this](int costume) { OnCostumeChosen(costume); }}, false);
             }});
        // Nothing has been charged yet: the cost is taken when the list calls back with a choice.
        return;
    }
    Charge();
    const Vec2 from = buyBtn->Object().Position();
    if (data->reward_type == kItem) {
        ProjectUtility::PlayRewardEffect(from, data->reward_type, data->reward_idx, data->reward_grade,
                                         BigInt(data->reward_count));
    } else {
        ProjectUtility::PlayGoodsEffect(from, data->reward_type, data->reward_idx, -1, BigInt(data->reward_count),
                                        true);
    }
    if (data->idx > 0) {
        // The purchase is counted before the redraws, since Refresh and the popup's RefreshReward
        // both read this slot.
        Saved().QuestReceiveReward[static_cast<std::size_t>(data->idx - 1)] += 1;
        Refresh();
        refreshAction();
        LogStageEvent("m_paw_buy", {{"grade", 0}, {"idx", data->reward_idx}, {"value", data->cost}});
    }
    GameRoot::UserData().Save();
}

// The second half of buying a costume, called back from the list. Refresh and RefreshCostume read
// the chosen key from the claim slot, so the slot must already hold it when this runs.
void ItemEventQuestReward::OnCostumeChosen(int costume) {
    if (!data) return;
    Charge();
    if (data->idx < 1) return;
    Refresh();
    RefreshCostume();
    refreshAction();
    LogStageEvent("m_paw_buy", {{"grade", data->reward_grade}, {"idx", costume}, {"value", data->cost}});
    const auto& claims = Saved().QuestReceiveReward;
    // Slot 0, the first row, is left out: claims of 0, 57 and 1 count as everything bought. The
    // size test is needed because all_of is true for an empty range.
    if (claims.size() > 1 && std::all_of(claims.begin() + 1, claims.end(), [](int claim) { return claim >= 1; })) {
        LogStageEvent("m_paw_all_buy");
    }
    Saved().latestEventQuestIdx = GameRoot::EventSystem().CurOpenedEventIdx.Value();
    Saved().latestEventQuestRewardIdx = data->idx;
}

void ItemEventQuestReward::OnClickLock() {
    Toast("str_toast_event_quest_step");
}

void ItemEventQuestReward::OnClickInsufficientPoint() {
    Toast("str_toast_event_quest_fail");
}

// The popup

void PopupEventQuest::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("hudTopComponent", hudTopComponent);
    fields.Link("shopBtn", shopBtn);
    fields.Link("pointText", pointText);
    fields.Link("remainTime", remainTime);
    fields.Link("allRoot", allRoot);
    fields.Link("RewardMotherRoot", RewardMotherRoot);
    fields.Link("costumeRoot", costumeRoot);
    fields.Link("rewardRoot", rewardRoot);
    fields.Link("gemRoot", gemRoot);
    fields.Link("itemRoot", itemRoot);
    fields.Link("scroll", scroll);
    fields.Links("rewardItemList", rewardItemList);
    fields.Link("rewardPopup", rewardPopup);
    fields.Link("rewardPopupItem", rewardPopupItem);
    fields.Link("rewardPopupBtn", rewardPopupBtn);
    fields.Link("rewardPopupName", rewardPopupName);
    fields.Link("missionRoot", missionRoot);
    fields.Link("missionContent", missionContent);
    fields.Link("missionTemplate", missionTemplate);
}

void PopupEventQuest::OnCreate() {
    UIBase::OnCreate();
    shopBtn->onClick.Add(this, &PopupEventQuest::OnClickShop);
    rewardPopupBtn->onClick.Add(this, &PopupEventQuest::OnClickRewardPopupBtn);
    missionTemplate->SetActive(false);
    rewardPopup->SetActive(false);
    // The overlay is switched off by its animation's end, so the popup listens for the states the
    // animator enters.
    if (Animator* animator = rewardPopup->Get<Animator>()) {
        animator->stateEntered.Add(this, &PopupEventQuest::OnRewardPopupState);
    }
}

void PopupEventQuest::OnShowBefore() {
    UIBase::OnShowBefore();
    hudTopComponent->Binding(false);
}

void PopupEventQuest::OnDeactivate() {
    UIBase::OnDeactivate();
    // Pairs with the Binding in OnShowBefore.
    hudTopComponent->Unbinding();
    rewardPopup->SetActive(false);
    Clear();
}

// Repeats the clean-up of OnDeactivate instead of relying on it having run.
void PopupEventQuest::OnDestroy() {
    hudTopComponent->Unbinding();
    Clear();
    UIBase::OnDestroy();
}

// Each row holds a subscription of its own, so dropping the popup's alone would leave the rows
// listening.
void PopupEventQuest::Clear() {
    disposables.Clear();
    for (const Ref<ItemEventQuest>& row : missionItemList) {
        if (row) row->Clear();
    }
}

// Fills the popup for the current save. It may run many times on one instance, so it first drops
// the subscriptions of the last opening.
void PopupEventQuest::Init() {
    Clear();
    rewardPopup->SetActive(false);
    const auto& rewards = Morvasta::EventQuestReward::DataList();
    // Table rows are matched to the layout's slots by position, as far as both reach. With 6 rows
    // and 8 slots, the loop after this one hides the last two.
    for (std::size_t i = 0; i < rewards.size() && i < rewardItemList.size(); ++i) {
        if (!rewardItemList[i]) continue;
        rewardItemList[i]->Init(rewards[i]);
        rewardItemList[i]->refreshAction = {this, &PopupEventQuest::RefreshReward};
    }
    for (std::size_t i = rewards.size(); i < rewardItemList.size(); ++i) {
        if (rewardItemList[i]) rewardItemList[i]->Object().SetActive(false);
    }
    RefreshReward();

    std::vector<const EventQuestListData*> quests;
    // Pointers are sorted, not rows, so the table keeps its order and the pointer each item stores
    // stays valid.
    for (const EventQuestListData& row : Morvasta::EventQuestList::DataList()) quests.push_back(&row);
    // Counting a type for the first time lengthens the saved list, which the order reads.
    for (const EventQuestListData* row : quests) {
        if (!SavedQuest(row->quest_type))
            GameRoot::QuestSystem().ReportQuest(static_cast<Quest>(row->quest_type), 0, false);
    }
    std::ranges::stable_sort(quests, [](const auto* a, const auto* b) { return ListsBefore(*a, *b); });
    for (std::size_t i = 0; i < quests.size(); ++i) {
        // Items are made only when there are too few and are reused on later openings, which is
        // why each Init has to clear what the item showed before.
        if (i >= missionItemList.size()) {
            SceneObject& made = Templates::Instantiate(kQuestRow, missionContent.Get());
            missionItemList.emplace_back(made.Get<ItemEventQuest>());
        }
        ItemEventQuest* row = missionItemList[i].Get();
        if (!row) continue;
        // Set before Init, because Refresh calls it when the quest turns out to be finished.
        row->rebuildAction = {this, &PopupEventQuest::ForceRebuildLayoutImmediate};
        row->Init(*quests[i]);
    }
    scroll->ScrollToStart();

    Saved().QuestPoint.Subscribe(disposables, [this](int points) { pointText->SetText(std::to_string(points)); });
    Morvasta::EventSystem& events = GameRoot::EventSystem();
    events.EventTimeProperty.Subscribe(disposables, [this](int seconds) {
        remainTime->SetText(LocalizeExtention::GetFormat("str_event_remaining_time", TimeText(seconds)));
    });
    // The popup shows one event's state, so it closes when another event opens or this one ends.
    // The subscriptions go first, so nothing redraws while it hides.
    events.CurOpenedEventIdx.OnChange(disposables, [this](const int&) {
        disposables.Clear();
        Hide();
    });
    // Opening the popup counts as having done its tutorial, however the player got here;
    // OnClickFirst reads the same mark.
    if (!GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_EventQuest)) {
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_EventQuest);
    }
    ForceRebuildLayoutImmediate();
}

// Shows the mission section while at least one quest row is active and hides it otherwise.
// Finished rows call this through rebuildAction.
void PopupEventQuest::ForceRebuildLayoutImmediate() {
    const bool any = std::ranges::any_of(
        missionItemList, [](const Ref<ItemEventQuest>& row) { return row && row->Object().IsActive(); });
    SetShown(missionRoot, any);
}

// Hides each section of the track once it is used up, and shows the closing section when all are.
// Row 0 is judged by itself; the rows after it are split into costumes and items by their type.
void PopupEventQuest::RefreshReward() {
    const auto& claims = Saved().QuestReceiveReward;
    const auto& rows = Morvasta::EventQuestReward::DataList();
    const bool gemDone = !claims.empty() && !rows.empty() && claims[0] >= rows[0].reward_limit;
    // A saved list shorter than the table has unclaimed rows by definition, so the costumes cannot
    // be done.
    bool costumesDone = claims.size() >= rows.size();
    int lastItem = -1;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].reward_type == kCostume) {
            if (i < claims.size() && claims[i] < 1) costumesDone = false;
        } else {
            // Only the last item row decides for the items: with items in rows 4 and 5, the
            // section is done once row 5 reaches its limit.
            lastItem = static_cast<int>(i);
        }
    }
    const bool itemsDone =
        lastItem > 0 && static_cast<std::size_t>(lastItem) < claims.size() &&
        claims[static_cast<std::size_t>(lastItem)] >= rows[static_cast<std::size_t>(lastItem)].reward_limit;
    const bool all = gemDone && costumesDone && itemsDone;
    SetShown(allRoot, all);
    SetShown(RewardMotherRoot, !all);
    SetShown(costumeRoot, !costumesDone);
    SetShown(gemRoot, !gemDone);
    SetShown(itemRoot, !itemsDone);
    SetShown(rewardRoot, !gemDone || !itemsDone);
    ForceRebuildLayoutImmediate();
}

// Shows a costume over the popup. The callback is kept until the player taps the overlay away.
void PopupEventQuest::SetRewardPopup(int idx, int grade, Callback<> callback) {
    rewardPopup->SetActive(true);
    // Closing the overlay turned its touches off, so each showing has to turn them on again.
    if (auto* group = rewardPopup->Get<CanvasGroup>()) group->blocksTouches = true;
    rewardPopupItem->Set(kCostume, idx, grade, BigInt(1));
    if (Animator* animator = rewardPopup->Get<Animator>()) animator->PlayFromStart("Show");
    rewardAction = std::move(callback);
    if (const auto costume = Morvasta::CostumeInfo::GetData(idx)) {
        rewardPopupName->SetText(LocalizeExtention::GetString(costume->name));
    }
}

void PopupEventQuest::OnClickRewardPopupBtn() {
    // The overlay lets touches through while it fades, and goes once faded.
    if (auto* group = rewardPopup->Get<CanvasGroup>()) group->blocksTouches = false;
    Animator* animator = rewardPopup->Get<Animator>();
    // An animator on an inactive object would not play and never reach its end state, so in that
    // case the overlay is switched off directly.
    if (animator && rewardPopup->IsActiveInHierarchy()) {
        animator->PlayFromStart("Hide");
    } else {
        rewardPopup->SetActive(false);
    }
    rewardAction.CallOnce();
    const int announced = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::EventQuestCount);
    const auto& claims = Saved().QuestReceiveReward;
    // Counts the claimed rows apart from the first: claims of 5, 57, 0 and 1 give 2.
    const int taken =
        claims.size() > 1
            ? static_cast<int>(std::count_if(claims.begin() + 1, claims.end(), [](int c) { return c > 0; }))
            : 0;
    // The ad needs both thresholds met. A setting missing from the table becomes the largest int,
    // which keeps the ad away.
    if (announced >= Morvasta::Define::ValueOr("ad_interstial_event_peaktime_count", INT32_MAX) &&
        taken >= Morvasta::Define::ValueOr("ad_interstial_event_peaktime_reward", INT32_MAX)) {
        ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType::QuestEvent_Reward);
    }
}

// The overlay stays active through its fade and is switched off only on entering the state that
// follows it.
void PopupEventQuest::OnRewardPopupState(const AnimatorStateInfo& state) {
    if (state.name == "Hidden") rewardPopup->SetActive(false);
}

void PopupEventQuest::OnClickShop() {
    GameRoot::UISystem().OpenUI<PopupEventQuestShop>();
}

// The announcement

void PopupEventQuestOpen::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("remainTime", remainTime);
    fields.Link("firstText", firstText);
    fields.Link("dailyText", dailyText);
    fields.Link("firstBtn", firstBtn);
    fields.Link("dailyBtn", dailyBtn);
}

void PopupEventQuestOpen::OnCreate() {
    UIBase::OnCreate();
    firstBtn->onClick.Add(this, &PopupEventQuestOpen::OnClickFirst);
    dailyBtn->onClick.Add(this, &PopupEventQuestOpen::OnClickDaily);
}

void PopupEventQuestOpen::OnDeactivate() {
    UIBase::OnDeactivate();
    disposables.Clear();
}

// Sets up either the event's first announcement or the daily reminder; they differ in title and
// button. Only the first one counts towards the record.
void PopupEventQuestOpen::Init(bool isFirst) {
    disposables.Clear();
    GameRoot::EventSystem().EventTimeProperty.Subscribe(disposables, [this](int seconds) {
        remainTime->SetText(LocalizeExtention::GetFormat("str_event_remaining_time", TimeText(seconds)));
        // An event that runs out while this is open closes the popup, so its button cannot lead
        // into an ended event.
        if (seconds < 1) {
            disposables.Clear();
            Hide();
        }
    });
    SetShown(dailyText, true);
    SetShown(firstText, false);
    firstBtn->Object().SetActive(isFirst);
    dailyBtn->Object().SetActive(!isFirst);
    title->SetKey(isFirst ? "str_title_event_quest_open" : "str_title_event_quest_date");
    if (!isFirst) return;
    UserDataSystem& user = GameRoot::UserData();
    // PopupEventQuest reads this same record when it decides whether to show an ad after a reward.
    const int count = user.GetRecordCount(Config::RecordCountKeys::EventQuestCount) + 1;
    user.SetRecordCount(Config::RecordCountKeys::EventQuestCount, count);
    LogStageEvent("m_paw_event_start", {{"count", count}});
}

void PopupEventQuestOpen::OnClickFirst() {
    // A tutorial counts as seen from its start: while it runs, it leads the player to the HUD's button itself.
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (tutorials.IsClearTuto(TutorialSystem::Tuto_EventQuest) &&
        !tutorials.IsActive(TutorialSystem::Tuto_EventQuest)) {
        // The callback is tied to the game's lifetime, not to this popup, which hides right below.
        GameRoot::UISystem().OpenUI<PopupEventQuest>(
            {GameRoot::Lifetime(), [](PopupEventQuest& popup) { popup.Init(); }});
        HudSeasonalButton::ShowSeasonalBtn(true);
    } else if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) {
        // The seasonal button is shown from the effect's callback, so the icon has somewhere to
        // land before the button appears; that callback too must outlast this popup.
        ProjectUtility::IconGetEffect(Object().Position(), hud->GetEventPos(),
                                      Config::GetHUDImage("HUD_Icon_EventQuest"),
                                      {GameRoot::Lifetime(), [] { HudSeasonalButton::ShowSeasonalBtn(true); }}, true);
    }
    Hide();
}

// The reminder opens the quest popup directly, without the tutorial check and without touching the
// HUD's button.
void PopupEventQuestOpen::OnClickDaily() {
    GameRoot::UISystem().OpenUI<PopupEventQuest>({GameRoot::Lifetime(), [](PopupEventQuest& popup) { popup.Init(); }});
    Hide();
}
