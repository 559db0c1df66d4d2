/*
 * Draws the daily and the comeback attendance track, pays out their days and keeps the HUD's
 * attendance button in step. The page binds each cell to a day of a track, and the cells read
 * their state from that track's save data: the highest unlocked day in `AttIdx` and the claimed
 * days in `RewardIdx`. A tap goes from the cell through `clickCb` to the page, which grants the
 * reward, records the day, saves, and has the cells read their state again. The day must be
 * recorded before that refresh, since nothing else tells a cell it was claimed. The popup at the
 * end offers a reward once, or twice after an ad.
 */
#include "game/guests/ui/PageAttendance.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeEquip.h"
#include "game/collection/CostumeRules.h"
#include "game/data/Config.h"
#include "game/data/ConfigEnums.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/AttendanceSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemAttendance);
REGISTER_COMPONENT(ItemAttendanceBig);
REGISTER_COMPONENT(PageAttendance);
REGISTER_COMPONENT(PopupAttDoubleReward);

namespace {

using Category = GameNotificationSystem::NotificationCategory;

// The tab numbers double as indices into `list_PageObj` and `list_Navi`, so the page's linked
// lists must keep the same order.
constexpr int kDailyTab = 0;
constexpr int kReturnTab = 1;
constexpr int kTabCount = 2;

// Returns the live save record, not a copy, so a claim shows at the next `UpdateStatus`. The cast
// gives both branches the common base type; without it the two records would not fit one
// conditional expression.
AttendanceTrack& Track(bool isReturnUser) {
    UserDataSystem& user = GameRoot::UserData();
    return isReturnUser ? static_cast<AttendanceTrack&>(user.ReturnUserAttData) : user.AttData;
}

// `RewardIdx` lists day numbers in the order they were claimed, which need not be ascending: days
// 1 and 3 can be claimed while 2 still waits.
bool Claimed(const AttendanceTrack& track, int day) {
    return std::ranges::find(track.RewardIdx, day) != track.RewardIdx.end();
}

// The table holds one row per day, so its size less the number of claims is what is left: 14 rows
// and 10 claims leave 4.
int DailyRows() {
    return static_cast<int>(Morvasta::Attendance::DataList().size());
}

int ReturnRows() {
    return static_cast<int>(Morvasta::ReturnUserAttendance::DataList().size());
}

/// The HUD's button shows while the daily track, or the shown comeback track, has days left to claim.
bool AttendanceButtonShows() {
    // The unlock check comes first: until the feature is open, unclaimed days do not bring the
    // button.
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::attendance, false)) return false;
    // Tutorial "10" brings the button with its icon's flight.
    if (GameRoot::TutorialSystem().IsActive("10", true)) return false;
    const UserDataSystem& user = GameRoot::UserData();
    if (user.AttData.RewardIdx.Count() < DailyRows()) return true;
    // Unclaimed comeback days count only while that track is active; otherwise a finished daily
    // track hides the button.
    return GameRoot::ReturnUserSystem().IsActiveAttendance() && user.ReturnUserAttData.RewardIdx.Count() < ReturnRows();
}

// The tab is chosen explicitly, because the page keeps its last `selectPage` and could otherwise
// come back on the comeback tab.
void OpenDaily() {
    GameRoot::UISystem().OpenUI<PageAttendance>({GameRoot::Lifetime(), [](PageAttendance& page) { page.ShowAtt(0); }});
}

}  // namespace

// `RefreshHudButton` finds the button by this same part name, so the two strings must change
// together.
REGISTER_HUD_PART("attendance", .place = HudPlace::Left, .path = "UI/HUD/AttendanceButton",
                  .shows = AttendanceButtonShows, .tap = OpenDaily);

// The cells

void ItemAttendance::Describe(Fields& fields) {
    fields.Link("claimBtn", Btn);
    fields.Link("Article", Article);
    fields.Link("BG", BG);
    fields.Link("DayText", DayText);
    fields.Link("Check", Check);
    fields.Link("Reddot", Reddot);
    fields.Link("TimeObj", TimeObj);
    // The countdown label may be absent from a cell's layout; `TimerRoutine` then ends at once and
    // the rest of the cell works as usual.
    fields.OptionalLink("timeText", timeText);
}

void ItemAttendance::OnCreate() {
    Btn->onClick.Add(this, &ItemAttendance::OnClickItem);
}

// An existing register on the button is reused, so a button that was already set up does not get a
// second component.
void ItemAttendance::RegisterTutorialTarget() {
    TutorialRegister* target = Btn->Object().Get<TutorialRegister>();
    if (!target) target = &Btn->Object().Add<TutorialRegister>();
    target->AddData(TutorialIdent::PageAttendance_RewardBtn);
}

// Binds the cell to a day of one track. The lambda fills the reward picture and returns its type,
// with 0 standing for a missing row; a row whose own type is 0 is treated the same way.
void ItemAttendance::Set(int day, bool returnUser) {
    Day = day;
    isReturnUser = returnUser;
    const int type = [&] {
        if (returnUser) {
            const auto row = Morvasta::ReturnUserAttendance::GetData(day);
            if (row) Article->Set(row->reward_type, row->reward_idx, row->reward_grade, BigInt(row->reward_count));
            return row ? row->reward_type : 0;
        }
        const auto row = Morvasta::Attendance::GetData(day);
        if (row) Article->Set(row->reward_type, row->reward_idx, row->reward_grade, BigInt(row->reward_count));
        return row ? row->reward_type : 0;
    }();
    // A day beyond the table is logged and loses its picture, but still gets its day text and
    // status.
    if (type == 0) Log::Error(Format("There is no attendance row for day {0}", day));
    Article->Object().SetActive(type != 0);
    DayText->SetText(LocalizeExtention::GetFormat("str_attendance_day", day));
    UpdateStatus();
}

// Derives the whole state from the save. With `AttIdx` 3 and days 1 and 2 claimed, days 1 and 2
// show the check, day 3 can be tapped, day 4 shows the countdown and day 5 shows none of these.
void ItemAttendance::UpdateStatus() {
    const AttendanceTrack& track = Track(isReturnUser);
    const bool claimed = Claimed(track, Day);
    const bool claimable = Day <= track.AttIdx && !claimed;
    Check->SetActive(claimed);
    Reddot->SetActive(claimable);
    Btn->SetInteractable(claimable);
    // The old countdown stops before a new one may start. Without this, repeated refreshes would
    // leave several routines writing to the same label.
    timerProc.Stop();
    const bool next = Day == track.AttIdx + 1;
    TimeObj->SetActive(next);
    // A hidden cell starts no routine; it gets one when it is active at a later `UpdateStatus`.
    if (next && Object().IsActive()) timerProc = StartRoutine(TimerRoutine());
}

// The save is asked again instead of relying on the button's state, so a second tap on a day that
// has just been claimed does not reach the page.
void ItemAttendance::OnClickItem() {
    const AttendanceTrack& track = Track(isReturnUser);
    if (Day > track.AttIdx || Claimed(track, Day)) return;
    // The picture's position goes along as the starting point for the reward effect.
    clickCb(Day, Article->Object().Position());
}

Routine ItemAttendance::TimerRoutine() {
    if (!timeText) co_return;
    // The target is read once per routine. A reset time that moves later is picked up when
    // `UpdateStatus` starts a new routine.
    const DateTime target =
        isReturnUser ? GameRoot::ReturnUserSystem().NextResetTime : GameRoot::AttendanceSystem().NextResetTime;
    while (Object().IsActive()) {
        const double remaining = std::trunc((target - TimeSystem::GetCurTime()).TotalSeconds());
        // An unset reset time counts as 0 seconds. The clamp comes before the cast because
        // converting a double outside the int range is undefined; a target 5 seconds in the past
        // gives 0.
        const int seconds = target == DateTime() ? 0 : static_cast<int>(std::clamp(remaining, 0.0, 2147483647.0));
        timeText->SetText(MvUtility::GetTimeStringFormattingTwoDigit(seconds));
        co_await Seconds(1);
        // Zero stays on the label for a second before the page refreshes. That refresh can start a
        // new routine for this cell, so this one ends here.
        if (seconds <= 0) {
            if (PageAttendance* page = GameRoot::UISystem().GetUI<PageAttendance>()) page->RefreshAttendance();
            co_return;
        }
    }
}

void ItemAttendanceBig::Describe(Fields& fields) {
    ItemAttendance::Describe(fields);
    fields.Link("BigRewardGradeBG", BigRewardGradeBG);
    fields.Link("BigRewardGrade", BigRewardGrade);
    fields.Link("BigRewardName", BigRewardName);
    fields.Link("BigRewardBuffTitle", BigRewardBuffTitle);
    fields.Link("BigRewardBuff", BigRewardBuff);
    // A layout without the cat model leaves this empty, and `DrawRewardInfo` then keeps the
    // reward's picture even for a costume.
    fields.OptionalLink("BigRewardCostume", BigRewardCostume);
}

// The base call must come first: it stores `Day` and `isReturnUser`, which `SetBigReward` reads,
// and it switches the picture on, which a dressed cat then switches off again.
void ItemAttendanceBig::Set(int day, bool returnUser) {
    ItemAttendance::Set(day, returnUser);
    SetBigReward();
}

// Comeback rows pass no costume list, so a costume on that track shows as a picture. Without a row
// nothing is redrawn.
void ItemAttendanceBig::SetBigReward() {
    if (isReturnUser) {
        if (const auto row = Morvasta::ReturnUserAttendance::GetData(Day)) {
            DrawRewardInfo(row->reward_type, row->reward_idx, row->reward_grade, BigInt(row->reward_count));
        }
    } else if (const auto row = Morvasta::Attendance::GetData(Day)) {
        DrawRewardInfo(row->reward_type, row->reward_idx, row->reward_grade, BigInt(row->reward_count), row->costumes);
    }
}

// The count stays unnamed because `Set` has already given it to the picture. `costumes` lists the
// pieces worn, while `reward_idx` picks the name shown.
void ItemAttendanceBig::DrawRewardInfo(int reward_type, int reward_idx, int reward_grade, const BigInt&,
                                       const std::vector<int>& costumes) {
    using Config::RewardType;
    // A costume of the day is worn by the cell's cat in place of its picture.
    const bool dressed = BigRewardCostume && reward_type == static_cast<int>(RewardType::Costume) && !costumes.empty();
    if (BigRewardCostume) BigRewardCostume->Object().SetActive(dressed);
    Article->Object().SetActive(!dressed);
    if (dressed) {
        BigRewardCostume->InitUserCostume();
        for (const int costume : costumes) {
            // A piece without a `CostumeInfo` row is skipped, since its row tells which part of
            // the cat it covers.
            if (const auto info = Morvasta::CostumeInfo::GetData(costume))
                BigRewardCostume->UpdateCostume(info->parts, costume, reward_grade);
        }
        if (Animator* pose = BigRewardCostume->Object().Get<Animator>()) pose->Play("UI_Pose");
    }
    // Cells are bound again for other days, so all four extras go off first and the branches below
    // switch on what their reward needs. An item ends up with its name alone.
    BigRewardGradeBG->Object().SetActive(false);
    BigRewardGrade->Object().SetActive(false);
    BigRewardBuffTitle->Object().SetActive(false);
    BigRewardBuff->Object().SetActive(false);
    // This general name stands unless a skin or costume row below supplies its own.
    BigRewardName->SetText(reward_type == static_cast<int>(RewardType::Item)
                               ? ProjectUtility::GetItemName(reward_idx)
                               : ProjectUtility::GetRewardString(reward_type, reward_idx));
    if (reward_type == static_cast<int>(RewardType::Skin)) {
        if (const auto skin = Morvasta::StaffSkin::GetData(reward_idx)) {
            BigRewardName->SetText(LocalizeExtention::GetString(skin->name));
            BigRewardBuffTitle->SetKey("str_ability_revenue");
            // The table's value is already a percentage: 50 reads "+50%".
            BigRewardBuff->SetText("+" + ProjectUtility::GetThousandCommaText(skin->ability_value) + "%");
            BigRewardBuffTitle->Object().SetActive(true);
            BigRewardBuff->Object().SetActive(true);
        }
    } else if (reward_type == static_cast<int>(RewardType::Costume)) {
        if (const auto costume = Morvasta::CostumeInfo::GetData(reward_idx)) {
            BigRewardName->SetText(LocalizeExtention::GetString(costume->name));
        }
        // Grade text and colour come from the reward's grade, so they are drawn even when the
        // costume has no row. Grade 3 uses the key "str_grade3".
        const Color color = Config::GetImageColor(ProjectUtility::GetCostumeGradeColor(reward_grade));
        BigRewardGrade->SetText(LocalizeExtention::GetString("str_grade" + std::to_string(reward_grade)));
        BigRewardGrade->color = color;
        BigRewardGradeBG->color = color;
        BigRewardGrade->Object().SetActive(true);
        BigRewardGradeBG->Object().SetActive(true);
        // The bonus is looked up by grade, not by costume, so two costumes of one grade show the
        // same percentage. Without an upgrade row both bonus labels stay hidden.
        if (const auto upgrade = Morvasta::CostumeUpgradeExtention::GetUpgradeData(reward_grade, 1)) {
            BigRewardBuffTitle->SetKey("str_ability_revenue");
            BigRewardBuff->SetText("+" + ProjectUtility::GetThousandCommaText(upgrade->BuffValue) + "%");
            BigRewardBuffTitle->Object().SetActive(true);
            BigRewardBuff->Object().SetActive(true);
        }
    }
}

// The page

void PageAttendance::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("list_PageObj", list_PageObj);
    fields.Link("btn_Arrow_L", btn_Arrow_L);
    fields.Link("btn_Arrow_R", btn_Arrow_R);
    fields.Link("area_Btn", area_Btn);
    fields.Link("btn_Close", btn_Close);
    fields.Links("list_Navi", list_Navi);
    fields.Link("descText", descText);
    fields.Links("AttItems", AttItems);
    fields.Links("BigAttItems", BigAttItems);
    fields.Links("ReturnUser_AttItems", ReturnUser_AttItems);
    fields.Link("ReturnUser_BigAttItem", ReturnUser_BigAttItem);
}

void PageAttendance::OnCreate() {
    UIBase::OnCreate();
    btn_Arrow_L->onClick.Add(this, &PageAttendance::OnClick_L);
    btn_Arrow_R->onClick.Add(this, &PageAttendance::OnClick_R);
    btn_Close->onClick.Add(this, [this] { Hide(); });
    // The first daily cell holds day 1 during the first week, and it is the one the tutorial
    // points at.
    if (!AttItems.empty()) AttItems.front()->RegisterTutorialTarget();
}

// From here on `ShowAtt` may draw. The call also draws a tab that was selected before the page was
// ready.
void PageAttendance::OnShowBefore() {
    UIBase::OnShowBefore();
    isBefore = true;
    ShowAtt(selectPage);
}

// Before the first `OnShowBefore` this stores the tab and leaves the drawing to that method;
// afterwards it draws at once. Without an active comeback track any requested tab becomes the
// daily one.
void PageAttendance::ShowAtt(int pageId) {
    const bool comeback = GameRoot::ReturnUserSystem().IsActiveAttendance();
    area_Btn->SetActive(comeback);
    selectPage = comeback ? pageId : kDailyTab;
    if (!isBefore) return;
    const UserDataSystem& user = GameRoot::UserData();
    const int dailyLeft = DailyRows() - user.AttData.RewardIdx.Count();
    const int returnLeft = ReturnRows() - user.ReturnUserAttData.RewardIdx.Count();
    // Each arrow leads to the other tab, so it hides on its own tab and also when the tab it leads
    // to has nothing left to claim.
    btn_Arrow_L->Object().SetActive(selectPage != kDailyTab && dailyLeft > 0);
    btn_Arrow_R->Object().SetActive(selectPage != kReturnTab && returnLeft > 0);
    for (std::size_t i = 0; i < list_Navi.size(); ++i) {
        // Index 0 follows the daily track and every other index the comeback track, by the same
        // counts as the arrows.
        list_Navi[i]->Object().SetActive(i == kDailyTab ? dailyLeft > 0 : returnLeft > 0);
        list_Navi[i]->color = Config::GetColorFromHex(static_cast<int>(i) == selectPage ? "#F2695C" : "#D8C8B0");
    }
    if (selectPage != kDailyTab) {
        DrawReturnUser();
    } else {
        DrawDaily();
    }
}

void PageAttendance::ShowPageRoot(int page) {
    for (std::size_t i = 0; i < list_PageObj.size(); ++i) list_PageObj[i]->SetActive(static_cast<int>(i) == page);
}

// Shows days 1 to 7 until all seven are claimed, then days 8 to 14. Unlocking is not enough: with
// `AttIdx` 9 and day 5 unclaimed the first week stays, so day 5 can still be reached.
void PageAttendance::DrawDaily() {
    GameRoot::GameNotification().UpdateNotification(Category::Attendance);
    ShowPageRoot(kDailyTab);
    const AttendanceData& track = GameRoot::UserData().AttData;
    bool firstWeekDone = true;
    for (int day = 1; day <= WeekCount; ++day) firstWeekDone = firstWeekDone && Claimed(track, day);
    const int first = firstWeekDone ? WeekCount + 1 : 1;
    descText->SetKey(firstWeekDone ? "str_attendance_desc_2" : "str_attendance_desc");
    int day = first;
    // Ordinary cells take consecutive days from the start of the week and the big cell its
    // seventh. With six ordinary cells the second week gives them days 8 to 13 and the big cell
    // 14.
    for (const Ref<ItemAttendance>& cell : AttItems) {
        cell->clickCb = {this, &PageAttendance::GetAttReward};
        cell->Set(day++, false);
    }
    const int bigDay = first + WeekCount - 1;
    for (std::size_t i = 0; i < BigAttItems.size(); ++i) {
        // There is one big cell per week, picked by whole division: day 7 gives 6 / 7 = 0, day 14
        // gives 13 / 7 = 1.
        const bool shown = static_cast<int>(i) == (bigDay - 1) / WeekCount;
        BigAttItems[i]->Object().SetActive(shown);
        if (!shown) continue;
        BigAttItems[i]->clickCb = {this, &PageAttendance::GetAttReward};
        BigAttItems[i]->Set(bigDay, false);
    }
}

// This track has a single screen. Its days run through the ordinary cells, and the big cell takes
// the next number: 7 after six cells.
void PageAttendance::DrawReturnUser() {
    GameRoot::GameNotification().UpdateNotification(Category::Attendance_Return);
    ShowPageRoot(kReturnTab);
    int day = 1;
    for (const Ref<ItemAttendance>& cell : ReturnUser_AttItems) {
        cell->clickCb = {this, &PageAttendance::GetReturnUserAttReward};
        cell->Set(day++, true);
    }
    ReturnUser_BigAttItem->clickCb = {this, &PageAttendance::GetReturnUserAttReward};
    ReturnUser_BigAttItem->Set(day, true);
}

// A negative type grants nothing.
void PageAttendance::SetReward(int type, int idx, int grade, const BigInt& count) {
    if (type < 0) return;
    ProjectUtility::SetRewardWithCostume(type, idx, grade, count, 0);
}

void PageAttendance::ShowReward(Vec2 pos, int type, int idx, int grade, const BigInt& count) {
    ProjectUtility::PlayRewardEffect(pos, type, idx, grade, count, {}, 0, false, false);
    // What has a place on the HUD flies on there from the day's cell; it was granted already.
    const Vec2 none{0, 0};
    // A zero vector from `GetRewardEndPos` means the HUD has no place for this reward, so the
    // second flight is left out. Costumes skip it in any case.
    if (type != static_cast<int>(Config::RewardType::Costume) && GameRoot::GetRewardEndPos(type, idx) != none) {
        ProjectUtility::PlayGoodsEffect(pos, type, idx, grade, count, false, {}, 0, {}, false, false);
    }
}

// Checks only that the row exists. The caller must already know that the day is unlocked and
// unclaimed, as `OnClickItem` does.
void PageAttendance::GetAttReward(int day, Vec2 pos) {
    const auto row = Morvasta::Attendance::GetData(day);
    if (!row) return;
    const BigInt count(row->reward_count);
    SetReward(row->reward_type, row->reward_idx, row->reward_grade, count);
    UserDataSystem& user = GameRoot::UserData();
    // The claim is recorded before the cells, the notification and the HUD button are refreshed,
    // because all of them judge by the save.
    user.AttData.RewardIdx.Add(day);
    SoundPlayer::PlaySound("effect_attendance_claim");
    ShowReward(pos, row->reward_type, row->reward_idx, row->reward_grade, count);
    // Saving after both the grant and the record puts the two into the same save.
    user.Save(false);
    // The cells refresh without being bound to new days, so claiming day 7 leaves the first week
    // on screen until the next `DrawDaily`.
    for (const Ref<ItemAttendance>& cell : AttItems) cell->UpdateStatus();
    for (const Ref<ItemAttendanceBig>& cell : BigAttItems) cell->UpdateStatus();
    GameRoot::GameNotification().UpdateNotification(Category::Attendance);
    LogStageEvent("m_attendance", {{"idx", day}});
    // Early days also add one to the invite bonus. With the define at 3, days 1 to 3 each add one
    // and day 4 none; without the define the limit is 0 and no day qualifies.
    if (day <= Morvasta::Define::ValueOr("attendance_bonus_invite_day", 0)) {
        user.AddRecordCount(Config::RecordCountKeys::InviteBonusGem, 1);
        GameRoot::GameNotification().UpdateNotification(Category::Invite);
    }
    RefreshHudButton();
}

// Follows the same order as `GetAttReward` on the comeback track, but adds nothing to the invite
// bonus.
void PageAttendance::GetReturnUserAttReward(int day, Vec2 pos) {
    const auto row = Morvasta::ReturnUserAttendance::GetData(day);
    if (!row) return;
    const BigInt count(row->reward_count);
    SetReward(row->reward_type, row->reward_idx, row->reward_grade, count);
    UserDataSystem& user = GameRoot::UserData();
    user.ReturnUserAttData.RewardIdx.Add(day);
    SoundPlayer::PlaySound("effect_attendance_claim");
    ShowReward(pos, row->reward_type, row->reward_idx, row->reward_grade, count);
    user.Save(false);
    for (const Ref<ItemAttendance>& cell : ReturnUser_AttItems) cell->UpdateStatus();
    ReturnUser_BigAttItem->UpdateStatus();
    GameRoot::GameNotification().UpdateNotification(Category::Attendance_Return);
    LogStageEvent("m_comeback_gift", {{"day", day}});
    RefreshHudButton();
}

// Either the HUD or its button may be missing, and then nothing happens. Called after a claim, it
// hides the button once the last open day is taken.
void PageAttendance::RefreshHudButton() {
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) {
        if (const Ref<SceneObject> button = hud->FindPart("attendance")) button->SetActive(AttendanceButtonShows());
    }
}

// Called when a countdown runs out. The cells keep the days they were bound to and read their
// state again.
void PageAttendance::RefreshAttendance() {
    const auto& cells = selectPage == kDailyTab ? AttItems : ReturnUser_AttItems;
    for (const Ref<ItemAttendance>& cell : cells) cell->UpdateStatus();
}

// Steps back and wraps around: from tab 0 to 1. `ShowAtt` then falls back to the daily tab if the
// comeback track is not active.
void PageAttendance::OnClick_L() {
    selectPage = selectPage - 1 < 0 ? kTabCount - 1 : selectPage - 1;
    ShowAtt(selectPage);
}

void PageAttendance::OnClick_R() {
    selectPage = selectPage + 1 >= kTabCount ? 0 : selectPage + 1;
    ShowAtt(selectPage);
}

// The double reward

void PopupAttDoubleReward::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("NormalReward", NormalReward);
    fields.Link("DoubleReward", DoubleReward);
    fields.Link("NormalRewardBtn", NormalRewardBtn);
    fields.Link("DoubleRewardBtn", DoubleRewardBtn);
}

void PopupAttDoubleReward::OnCreate() {
    UIBase::OnCreate();
    NormalRewardBtn->onClick.Add(this, &PopupAttDoubleReward::OnClickReward);
    DoubleRewardBtn->onClick.Add(this, &PopupAttDoubleReward::OnClickDoubleReward);
}

// Draws the two amounts and keeps the callback; the popup itself grants nothing, the callback does
// so from the multiplier it is told.
void PopupAttDoubleReward::Show(int rewardCount, Callback<int> attAction) {
    NormalReward->SetText(std::to_string(rewardCount));
    // Doubling is done in 64 bits, since a count above 1,073,741,823 would overflow an int.
    DoubleReward->SetText(std::to_string(static_cast<long long>(rewardCount) * 2));
    GetAtt = std::move(attAction);
}

void PopupAttDoubleReward::OnClickReward() {
    GetAtt(1);
    Hide();
}

void PopupAttDoubleReward::OnClickDoubleReward() {
    // The grant holds its own copy of the callback, so it does not depend on the popup still
    // existing. Closing the popup is bound to the popup itself.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::AttDoubleGem,
                                                      [take = GetAtt] { take(2); }, {this, [this] { Hide(); }});
}
