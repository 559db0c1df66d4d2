/*
 * Runs the attendance board of a festival: one cell per day, each with a free reward and two more
 * behind purchased passes. The page finds the active festival when it is shown, fills a cell from
 * each table row and hands every cell a claim callback. A cell reports only which track was
 * pressed; the page then collects all open days of that track, marks them in the festival's save
 * record, grants the rewards and saves. What follows a claim runs as a chain of callbacks: reward
 * effect, costume choices, a possible ad, then new skins. Cells and page read the same save
 * record, so a redraw is enough to bring them in line after a claim, a purchase or a new day.
 */
#include "game/events/ui/PageAnniversaryAttendance.h"

#include <algorithm>
#include <utility>

#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/InterstitialAds.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/events/ui/PopupEventQuestShop.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemAnniversaryAttendance3Pass);
REGISTER_COMPONENT(PageAnniversaryAttendance);

namespace {

using Config::E_SPECIAL_EVENT;
using Morvasta::FestivalAttendanceData;

// The track numbers double as indexes into attItemList and the linked widget lists, so they must
// stay 0, 1 and 2 and match the order in which the prefab lists its widgets.
constexpr int kFree = 0;
constexpr int kPremium = 1;
constexpr int kElite = 2;
constexpr int kTracks = 3;
constexpr float kUnlockScale = 1.6f;
constexpr int kSkinType = static_cast<int>(Config::RewardType::Skin);
constexpr int kCostumeType = static_cast<int>(Config::RewardType::Costume);
constexpr int kItemType = static_cast<int>(Config::RewardType::Item);
constexpr int kChoiceBox = static_cast<int>(Config::ItemIdx::Costume_Select_Box);

// Returns pointers into the content table, in table order, not copies. The loop must bind each row
// by reference, since the address of a loop copy would dangle.
std::vector<const FestivalAttendanceData*> DaysOf(int festival) {
    std::vector<const FestivalAttendanceData*> days;
    for (const auto& row : Morvasta::FestivalAttendance::DataList()) {
        if (row.festival_idx == festival) days.push_back(&row);
    }
    return days;
}

// One reward in a common shape, so that the three column groups of a table row can go through the
// same code.
struct TrackReward {
    int type, idx, grade, count;
};

// Picks the column group of a track: the first bonus columns for premium, the second for elite,
// and the free columns for any other value.
TrackReward RewardOf(const FestivalAttendanceData& row, int track) {
    switch (track) {
        case kPremium:
            return {row.bonus_reward_type_1, row.bonus_reward_idx_1, row.bonus_reward_grade_1,
                    row.bonus_reward_count_1};
        case kElite:
            return {row.bonus_reward_type_2, row.bonus_reward_idx_2, row.bonus_reward_grade_2,
                    row.bonus_reward_count_2};
        default: return {row.free_reward_type, row.free_reward_idx, row.free_reward_grade, row.free_reward_count};
    }
}

// Has the same fallback as RewardOf: a track that is neither premium nor elite reads the free
// track's flag.
bool Taken(const FestivalSaveData& record, int track, int day) {
    switch (track) {
        case kPremium: return record.IsGetAttendance_Premium(day);
        case kElite: return record.IsGetAttendance_Elite(day);
        default: return record.IsGetAttendance_Basic(day);
    }
}

/// A costume or a choice is one thing each; other rewards of one kind add up.
bool CountsOneByOne(const TrackReward& reward) {
    return reward.type == kCostumeType || (reward.type == kItemType && reward.idx == kChoiceBox);
}

}  // namespace

// A day

void ItemAnniversaryAttendance3Pass::Describe(Fields& fields) {
    fields.Link("text_Day", text_Day);
    fields.Link("dim", dim);
    fields.Links("articles", articles);
    fields.Links("completes", completes);
    fields.Links("iapLocks", iapLocks);
    fields.Links("reddots", reddots);
    fields.Links("getBtns", getBtns);
}

void ItemAnniversaryAttendance3Pass::OnCreate() {
    // The other methods index attItemList by track without a check, so it must have its full size
    // before SetInfo or an unlock runs.
    attItemList.resize(kTracks);
    for (int track = 0; track < kTracks; ++track) {
        AttItem& item = attItemList[track];
        // The widgets of a track are gathered from parallel lists. A list that is too short leaves
        // that reference empty, and the redraws skip it. The lock list has no free entry, so it is
        // shifted by one: premium, track 1, takes iapLocks[0] and elite, track 2, takes
        // iapLocks[1].
        const auto at = static_cast<std::size_t>(track);
        if (at < articles.size()) item.article = articles[at];
        if (at < completes.size()) item.complete = completes[at];
        // The free track has no lock.
        if (track > kFree && at - 1 < iapLocks.size()) item.iapLock = iapLocks[at - 1];
        if (at < reddots.size()) item.reddot = reddots[at];
        if (at < getBtns.size()) {
            item.GetBtn = getBtns[at];
            // Bound once for the cell's life; a redraw only changes what the claim takes.
            item.GetBtn->onClick.Add(this, [this, track] { Claim(track); });
        }
    }
}

void ItemAnniversaryAttendance3Pass::Claim(int track) {
    // The pass is checked again at the press, not only when the button was drawn. The free track
    // has to be let through first, because IsPassBought knows no free pass.
    if (track != kFree && !PageAnniversaryAttendance::IsPassBought(festivalIdx, track)) return;
    if (cb) cb(track);
}

// Can be called again on a cell in use: it replaces the row, the record and the callback, and the
// click handlers from OnCreate keep working because they read these fields when pressed.
void ItemAnniversaryAttendance3Pass::SetInfo(const FestivalAttendanceData* row, int festival, Callback<int> cbClaim) {
    info = row;
    festivalIdx = festival;
    data = GameRoot::FestivalSystem().GetUserData(festival);
    cb = std::move(cbClaim);
    if (!info) return;
    text_Day->SetText(
        LocalizeExtention::GetFormat("str_event_onetime_attendance_reward_day", std::to_string(info->day)));
    for (int track = 0; track < kTracks; ++track) {
        const TrackReward reward = RewardOf(*info, track);
        AttItem& item = attItemList[track];
        if (item.article) item.article->Set(reward.type, reward.idx, reward.grade, BigInt(reward.count));
        // Clears the mark left by the cell's former content. RedrawInfo returns early when there
        // is no save record, and without this line an old mark would then stay visible.
        if (item.complete) item.complete->SetActive(false);
    }
    RedrawInfo();
}

// Redraws everything that changes with claims and purchases, while the day's text and rewards stay
// as SetInfo left them. It ends in RedrawButton, so callers need only this one.
void ItemAnniversaryAttendance3Pass::RedrawInfo() {
    if (!info || !data) return;
    for (int track = 0; track < kTracks; ++track) {
        AttItem& item = attItemList[track];
        if (item.complete) item.complete->SetActive(Taken(*data, track, info->day));
        // The free track never gets here with a lock, which matters because IsPassBought would
        // answer for the elite pass if asked about track 0.
        if (item.iapLock) item.iapLock->SetActive(!PageAnniversaryAttendance::IsPassBought(festivalIdx, track));
    }
    RedrawButton();
}

void ItemAnniversaryAttendance3Pass::RedrawButton() {
    if (!data || !info) return;
    // Only the cell of the next day waits for the daily reset. With an attendance count of 3, the
    // cell of day 4 gets the reset time, and all the others get the empty DateTime that makes
    // OnFrame return at once.
    rollover = info->day == data->AttendanceCount + 1
                   ? ProjectUtility::GetNextResetTime(TimeSystem::GetCurTime(), ProjectUtility::kDailyResetHour)
                   : DateTime();
    const bool reached = data->AttendanceCount >= info->day;
    dim->SetActive(!reached);
    for (int track = 0; track < kTracks; ++track) {
        AttItem& item = attItemList[track];
        const bool owned = track == kFree || PageAnniversaryAttendance::IsPassBought(festivalIdx, track);
        // A reward can be claimed when its day is reached, its track is owned and it is not yet
        // taken. With a count of 3 and no passes, day 2 offers just its free reward, and day 4
        // offers nothing and stays dimmed.
        const bool claimable = reached && owned && !Taken(*data, track, info->day);
        if (item.reddot) item.reddot->SetActive(claimable);
        if (item.GetBtn) item.GetBtn->Object().SetActive(claimable);
    }
}

void ItemAnniversaryAttendance3Pass::OnFrame() {
    if (rollover == DateTime()) return;
    // Unscaled time keeps the check going when the game's time scale is changed or zero. The clock
    // is compared about once a second rather than on each frame.
    sinceCheck += Time::UnscaledDelta();
    if (sinceCheck < 1) return;
    sinceCheck = 0;
    if (TimeSystem::GetCurTime() < rollover) return;
    // Must be cleared before the page redraws: the redraw reaches RedrawButton on this cell, which
    // may set a new reset time, and clearing afterwards would wipe it.
    rollover = DateTime();
    // The festival counts the new day on its own tick; the page redraws once it has.
    GameRoot::FestivalSystem().UpdateAttData();
    if (auto* page = GameRoot::UISystem().GetUI<PageAnniversaryAttendance>()) page->RedrawItems();
}

void ItemAnniversaryAttendance3Pass::UnlockPremium() {
    PlayUnlock(kPremium);
}

void ItemAnniversaryAttendance3Pass::UnlockElite() {
    PlayUnlock(kElite);
}

// Expects the purchase to be recorded already, since both redraws ask the store state whether the
// pass is owned.
void ItemAnniversaryAttendance3Pass::PlayUnlock(int track) {
    const Ref<SceneObject> lock = attItemList[track].iapLock;
    // Only the buttons are redrawn at first, so the reward can be claimed while the lock is still
    // moving. RedrawInfo would hide the lock at once and leave nothing to animate.
    RedrawButton();
    // Without a visible lock there is nothing to play, so the cell goes straight to its final
    // state.
    if (!lock || !lock->IsActive()) return RedrawInfo();
    // The lock springs open and fades, and then the cell shows what the pass opened.
    Tweens::Sequence(this)
        .Append(Tweens::Scale(lock, kUnlockScale, 0.25f).SetEase(Ease::OutBack))
        .Append(Tweens::Fade(lock, 0, 0.2f))
        .OnComplete({this,
                     [this, lock] {
                         if (lock) {
                             // The animation leaves the lock enlarged and transparent. Scale and
                             // opacity are put back so that it looks right if a later redraw shows
                             // it again, for example for another festival.
                             lock->SetLocalScale(1.0f);
                             Tweens::Fade(lock, 1, 0.01f);
                         }
                         // Comes last because this is what deactivates the lock now that the pass
                         // is owned.
                         RedrawInfo();
                     }})
        .Play();
}

// The page

void PageAnniversaryAttendance::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("pfItem", pfItem);
    fields.Link("text_iap1", text_iap1);
    fields.Link("text_iap2", text_iap2);
    fields.Link("btn_Buy1", btn_Buy1);
    fields.Link("btn_Buy2", btn_Buy2);
    fields.Link("obj_bought1", obj_bought1);
    fields.Link("obj_bought2", obj_bought2);
    fields.Link("scroll", scroll);
    fields.Link("text_Time", text_Time);
}

// Looks the pass up from the festival's info row to the shop row to the product id, and counts a
// missing row as not bought. Every pass value other than kPremium means the second product, so
// callers must deal with the free track themselves.
bool PageAnniversaryAttendance::IsPassBought(int festival, int pass) {
    const auto row = Morvasta::SpecialEvent_Info::GetData(static_cast<int>(E_SPECIAL_EVENT::FESTIVAL), festival);
    if (!row) return false;
    const auto etc = Morvasta::ShopEtc::GetData(pass == kPremium ? row->inapp_id : row->inapp_id2);
    return etc && ProjectUtility::IsBuyInappCheck(etc->product_id);
}

void PageAnniversaryAttendance::OnCreate() {
    UIBase::OnCreate();
    btn_Buy1->onClick.Add(this, &PageAnniversaryAttendance::OnClick_Buy1);
    btn_Buy2->onClick.Add(this, &PageAnniversaryAttendance::OnClick_Buy2);
}

void PageAnniversaryAttendance::OnShowBefore() {
    UIBase::OnShowBefore();
    festivalIdx = GameRoot::SpecialEventSystem().GetActiveEventIdx(E_SPECIAL_EVENT::FESTIVAL);
    // The pass belongs to the merge game while there is one: the page goes when the game stops.
    mergeWatch.Clear();
    auto* merge = GameRoot::MiniGameSystem().GetMiniGame<MiniGameSystem::MergeGame>();
    if (merge) {
        // The subscription lives in mergeWatch, which is cleared on each showing, so reopening the
        // page does not stack up handlers.
        merge->isPlayable.OnChange(mergeWatch, [this](bool playable) {
            if (!playable) Hide();
        });
    }
    // Festival index 0 is treated as no active festival. The page also closes when the merge game
    // exists but is already not playable, as OnChange is there for later changes.
    if (festivalIdx == 0 || (merge && !merge->isPlayable.Value())) {
        Hide();
        return;
    }
    // The template itself serves as the first day's cell. It is added once, and the later cells
    // are clones of it that are kept for the next showing.
    if (list_Item.empty()) list_Item.push_back(pfItem);
    RedrawItems();
    DrawPass(kPremium);
    DrawPass(kElite);
    RedrawEndTime();
}

void PageAnniversaryAttendance::DrawPass(int pass) {
    const auto row = Morvasta::SpecialEvent_Info::GetData(static_cast<int>(E_SPECIAL_EVENT::FESTIVAL), festivalIdx);
    const Morvasta::ShopEtcData* etc = nullptr;
    // The row is kept in iapData1 or iapData2 for Buy. When the festival or the product has no
    // row, null is stored, and a press on the buy button then does nothing.
    if (row) etc = Morvasta::ShopEtc::GetData(pass == kPremium ? row->inapp_id : row->inapp_id2).Get();
    (pass == kPremium ? iapData1 : iapData2) = etc;
    if (!etc) return;
    const std::string price = ProjectUtility::GetInappPrice(etc->product_id);
    // An empty price leaves the label's present text in place instead of blanking it.
    if (!price.empty()) (pass == kPremium ? text_iap1 : text_iap2)->SetText(price);
    const bool bought = ProjectUtility::IsBuyInappCheck(etc->product_id);
    (pass == kPremium ? btn_Buy1 : btn_Buy2)->Object().SetActive(!bought);
    (pass == kPremium ? obj_bought1 : obj_bought2)->SetActive(bought);
}

void PageAnniversaryAttendance::OnShowAfter() {
    UIBase::OnShowAfter();
    const auto record = GameRoot::FestivalSystem().GetUserData(festivalIdx);
    const auto days = DaysOf(festivalIdx);
    if (!record || days.empty()) return;
    // Scrolls to the latest reached day that still has something to claim, or to day 1 when
    // nothing is left or no day is reached. With a count of 5, where day 5 is fully taken and day
    // 4 still has its free reward, focus becomes 4 and cell 3 is scrolled to.
    int focus = 1;
    // The attendance count may exceed the number of table rows, so the smaller of the two is the
    // starting day.
    for (int day = std::min<int>(record->AttendanceCount, static_cast<int>(days.size())); day >= 1; --day) {
        const bool left = !record->IsGetAttendance_Basic(day) ||
                          (IsPassBought(festivalIdx, kPremium) && !record->IsGetAttendance_Premium(day)) ||
                          (IsPassBought(festivalIdx, kElite) && !record->IsGetAttendance_Elite(day));
        if (left) {
            focus = day;
            break;
        }
    }
    // Turning a day into a cell index by subtracting 1 relies on the table listing the days in
    // order from 1.
    if (static_cast<std::size_t>(focus - 1) < list_Item.size()) {
        scroll->ScrollTo(list_Item[focus - 1]->Object(), 5, {0, 0.06f});
    }
}

void PageAnniversaryAttendance::Hide() {
    UIBase::Hide();
    // Claims made on the page change what is left to collect, so the notification is worked out
    // again on closing.
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::Anniversary_Att);
}

void PageAnniversaryAttendance::RedrawItems() {
    const auto days = DaysOf(festivalIdx);
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Clones are made only for days that have no cell yet. With 7 days and just the template
        // present, six are added; a second redraw adds none.
        if (i >= list_Item.size()) {
            SceneObject& copy = pfItem->Object().Clone(pfItem->Object().Parent());
            list_Item.emplace_back(copy.Get<ItemAnniversaryAttendance3Pass>());
        }
        list_Item[i]->Object().SetActive(true);
        list_Item[i]->SetInfo(days[i], festivalIdx, {this, &PageAnniversaryAttendance::CB_ItemClaim});
    }
}

void PageAnniversaryAttendance::RedrawEndTime() {
    const int left = GameRoot::SpecialEventSystem().GetEventRemainTime(E_SPECIAL_EVENT::FESTIVAL, festivalIdx);
    text_Time->SetText(LocalizeExtention::GetFormat("str_event_remaining_time",
                                                    Morvasta::MvUtility::GetTimeStringFormattingShort(left)));
}

void PageAnniversaryAttendance::OnFrame() {
    timer += Time::UnscaledDelta();
    if (timer < 1) return;
    timer = 0;
    RedrawEndTime();
}

void PageAnniversaryAttendance::SetComplete() {
    for (const auto& item : list_Item) {
        // Inactive cells are skipped, as RedrawItems fills a cell again whenever it activates it.
        if (item && item->Object().IsActive()) item->RedrawInfo();
    }
}

// One press claims the whole track, not just the pressed day. With a count of 4 and free days 2 to
// 4 untaken, a press on day 2 takes all three.
void PageAnniversaryAttendance::CB_ItemClaim(int track) {
    const auto record = GameRoot::FestivalSystem().GetUserData(festivalIdx);
    if (!record) return;
    const bool premium = IsPassBought(festivalIdx, kPremium);
    const bool elite = IsPassBought(festivalIdx, kElite);
    std::vector<TrackReward> rewards;
    bool interstitial = false;
    // Both queues are members because the popups that use them up open one after another, long
    // after this method has returned. They start empty for each claim.
    skins.clear();
    choices.clear();
    const int adDay = Morvasta::Define::ValueOr("minigame_interstitial_ad_attendance_day", 3);
    const auto add = [&rewards, this](const TrackReward& reward) {
        // A table row may leave a track's reward blank, with type or count 0. Such a day is still
        // marked as taken but adds nothing to the list.
        if (reward.type <= 0 || reward.count <= 0) return;
        if (reward.type == kSkinType && std::ranges::find(skins, reward.idx) == skins.end())
            skins.push_back(reward.idx);
        if (CountsOneByOne(reward)) {
            // Two costumes become two entries with a count of 1, so each is granted and shown by
            // itself. Two rewards of 50 and 100 with equal type, idx and grade become one entry of
            // 150 further down.
            for (int unit = 0; unit < reward.count; ++unit)
                rewards.push_back({reward.type, reward.idx, reward.grade, 1});
            return;
        }
        const auto same = std::ranges::find_if(rewards, [&reward](const TrackReward& known) {
            return known.type == reward.type && known.idx == reward.idx && known.grade == reward.grade;
        });
        if (same != rewards.end()) {
            same->count += reward.count;
        } else {
            rewards.push_back(reward);
        }
    };
    for (const auto* day : DaysOf(festivalIdx)) {
        if (day->day > record->AttendanceCount) continue;
        if (track == kFree && !record->IsGetAttendance_Basic(day->day)) {
            add(RewardOf(*day, kFree));
            record->SetAttendance_Basic(day->day);
            // The ad is due only when this claim takes a free day, neither pass is owned and
            // enough days are attended. With the fallback value of 3, a count of 2 brings no ad
            // and a count of 3 does.
            if (!premium && !elite && record->AttendanceCount >= adDay) interstitial = true;
        } else if (track == kPremium && premium && !record->IsGetAttendance_Premium(day->day)) {
            add(RewardOf(*day, kPremium));
            record->SetAttendance_Premium(day->day);
        }
        if (track == kElite && elite && !record->IsGetAttendance_Elite(day->day)) {
            add(RewardOf(*day, kElite));
            record->SetAttendance_Elite(day->day);
        }
    }
    // Nothing new was collected, so there is no effect to play and nothing to log.
    if (rewards.empty()) return;
    std::vector<int> types, idxs, grades;
    std::vector<BigInt> counts;
    for (const TrackReward& reward : rewards) {
        // A choice box is opened at once: the player picks a costume of its grade.
        if (reward.type == kItemType && reward.idx == kChoiceBox) {
            choices.push_back(reward.grade);
        } else {
            // Rewards are granted here, before the effect starts, so the effect only shows what
            // the player already has.
            ProjectUtility::SetRewardWithCostume(reward.type, reward.idx, reward.grade, BigInt(reward.count), 0);
        }
        // The four lists are parallel: entry i of each describes the same reward. Choice boxes are
        // included too, so they appear in the effect although their costume is picked later.
        types.push_back(reward.type);
        idxs.push_back(reward.idx);
        grades.push_back(reward.grade);
        counts.emplace_back(reward.count);
    }
    ProjectUtility::PlayRewardEffect(Object().Position(), types, idxs, grades, counts,
                                     {this,
                                      [this, interstitial] {
                                          // Set when the effect ends, right before the chain that
                                          // uses it starts.
                                          interstitialDue = interstitial;
                                          ShowNextChoice();
                                      }},
                                     0, false, false);
    SetComplete();
    // The day logged is the attendance count, which is not necessarily the day of the pressed
    // cell.
    LogStageEvent("m_merge_attend", {{"pass_type", track}, {"day", record->AttendanceCount}});
    GameRoot::UserData().Save();
}

// Takes one choice per call and names itself as the popup's closing callback, so it runs again
// until the queue is empty. With two boxes it opens two popups in turn, and the third call moves
// on to the ad and the skins.
void PageAnniversaryAttendance::ShowNextChoice() {
    if (choices.empty()) {
        // The ad waits for the choices, which cannot be closed without one; the skins follow it.
        if (std::exchange(interstitialDue, false)) ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType::MiniGame);
        return ShowNextSkin();
    }
    // The grade is copied and removed from the queue before the popup opens, so the closing
    // callback finds the next choice and not the same one again.
    const int grade = choices.front();
    choices.erase(choices.begin());
    GameRoot::UISystem().OpenUI<PopupEventQuestRewardList>({this,
                                                            [this, grade](PopupEventQuestRewardList& list) {
                                                                list.Init(grade, 0, {this, [](int) {}}, true);
                                                            }},
                                                           {this, &PageAnniversaryAttendance::ShowNextChoice});
}

// Works through the skins in the same way, one popup after another, and ends the chain when none
// is left.
void PageAnniversaryAttendance::ShowNextSkin() {
    if (skins.empty()) return;
    const int skin = skins.front();
    skins.erase(skins.begin());
    // The skin number is captured by value, since its queue entry is already gone when the delay
    // ends.
    GameRoot::WaitTimeAndCallback(0.1f, {this, [this, skin] {
                                             GameRoot::UISystem().OpenUI<PopupGetCostumeSkin>(
                                                 {this, [skin](PopupGetCostumeSkin& popup) { popup.Show(skin); }},
                                                 {this, &PageAnniversaryAttendance::ShowNextSkin});
                                         }});
}

void PageAnniversaryAttendance::OnClick_Buy1() {
    Buy(kPremium);
}

void PageAnniversaryAttendance::OnClick_Buy2() {
    Buy(kElite);
}

void PageAnniversaryAttendance::Buy(int pass) {
    // Uses the row that DrawPass stored, so the page has to be drawn before a purchase can start.
    const Morvasta::ShopEtcData* etc = pass == kPremium ? iapData1 : iapData2;
    if (!etc) return;
    // The pass is owned by its product id, which the store records; the purchase is logged whatever became of the
    // page, which only redraws.
    const Ref<PageAnniversaryAttendance> self(this);
    GameRoot::ShopSystem().InappPurchase(etc->product_id, etc->idx, location,
                                         {GameRoot::Lifetime(), [self, pass] {
                                              LogStageEvent("m_festival_attendance_buy");
                                              if (!self) return;
                                              // Swaps the buy button for the bought mark first,
                                              // then each cell plays its own unlock for the pass.
                                              self->DrawPass(pass);
                                              for (const auto& item : self->list_Item) {
                                                  if (!item) continue;
                                                  if (pass == kPremium) {
                                                      item->UnlockPremium();
                                                  } else {
                                                      item->UnlockElite();
                                                  }
                                              }
                                          }});
}
