#include "game/guests/HelperSystem.h"

#include <algorithm>
#include <limits>

#include "core/DateTime.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Random.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

constexpr SystemBook::Hooks kHelperSteps{
    .init = [] { GameRoot::HelperSystem().Init(); },
    .tick = [] { GameRoot::HelperSystem().UpdateOneSeconds(); },
};

HelperData& Saved() {
    return GameRoot::UserData().HelperData;
}

bool HasCycle() {
    return Saved().ResetTime != DateTime();
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool TutorialDone() {
    return GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Helper);
}

}  // namespace

REGISTER_SYSTEM(HelperSystem, kHelperSteps);

::HelperSystem& GameRoot::HelperSystem() {
    return SystemBook::Get<::HelperSystem>();
}

HelperSystem::HelperSystem() = default;

std::int64_t HelperSystem::SecondsSince(const DateTime& time) {
    return (TimeSystem::GetCurTime() - time).Ticks() / TimeSpan::kTicksPerSecond;
}

std::shared_ptr<HelperInfoData> HelperSystem::FindListEntry(int index) {
    for (const auto& entry : Saved().InviteList) {
        if (entry && entry->Index == index) return entry;
    }
    return nullptr;
}

void HelperSystem::SetDefineData() {
    using Morvasta::Define;
    const auto read = [](const char* key, int& field) { field = Define::ValueOr(key, field); };
    read("tier1_min_count", tier1_min_count);
    read("tier1_max_count", tier1_max_count);
    read("tier2_min_count", tier2_min_count);
    read("tier2_max_count", tier2_max_count);
    read("tier3_min_count", tier3_min_count);
    read("tier3_max_count", tier3_max_count);
    read("helped_reward_gem", helped_reward_gem);
    read("helped_min_count", helped_min_count);
    read("helped_max_count", helped_max_count);
    read("invite_appear_timer", invite_appear_timer);
    read("invite_appear_cooltime", invite_appear_cooltime);
    read("helper_costume_min_grade", helper_costume_min_grade);
    read("helper_costume_min_level", helper_costume_min_level);
    read("ad_helper_appear_cooltime", helper_appear_cooltime);
    read("ad_helper_appear_holdtime", helper_appear_holdtime);
    read("ad_helper_appear_active_time", helper_appear_init_cooltime);
}

void HelperSystem::Init() {
    isInit = false;
    isAdsWaitContinue = false;
    isResetWait = false;
    SetDefineData();
    open_disposables.Clear();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::helper, true)) {
        isOpened = true;
        if (Saved().InviteHelperProperty.Value() >= 1) CalculateOfflineTime();
        if (!HasCycle() && Saved().InviteList.empty()) Create();
    } else {
        isOpened = false;
        SubscribeOpen();
    }
    auto& timed = GameRoot::AdsContentsList();
    if (std::ranges::find(timed, this) == timed.end()) timed.push_back(this);
    ResetAppearCoolTime();
    isInit = true;
}

void HelperSystem::Create() {
    open_disposables.Clear();
    isOpened = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::helper, true);
    if (!isOpened) {
        SubscribeOpen();
        return;
    }
    if (!HasCycle() && Saved().InviteHelperProperty.Value() == -1) {
        GameRoot::UserData().LastHelpedTime = TimeSystem::GetCurTime();
        ResetInvite();
    }
}

void HelperSystem::SubscribeOpen() {
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::helper));
    if (!row) {
        Log::Warning("ContentsOpen has no row for the helper cats");
        return;
    }
    UserDataSystem& user = GameRoot::UserData();
    if (user.CurMode->StageData.StageIdx != row->open_stage || row->open_upgrade_order < 1) return;
    const int order = row->open_upgrade_order;
    user.CurMode->UpdatedData.added.Add(open_disposables, [this, order](int bought) {
        if (bought != order) return;
        isOpened = true;
        GameRoot::UserData().LastHelpedTime = TimeSystem::GetCurTime();
        ResetInvite();
    });
}

void HelperSystem::ResetInvite() {
    isResetWait = false;
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        if (IStaff* staff = restaurant->FindHelperStaff()) {
            if (!staff->isHelperRemoveable()) {
                isResetWait = true;
                return;
            }
            staff->RemoveStaff();
        }
    }
    isAdsWaitContinue = false;
    CreateList();
    ResetAppearCoolTime();
    HelperData& saved = Saved();
    saved.ResetTime = {};
    saved.ContinueTime = {};
    saved.InviteHelperProperty = -2;
    saved.IsAdsContinue = false;
    ResetTimeProperty = 0;
    GameRoot::UserData().Save();
}

void HelperSystem::AddHelper(const Morvasta::HelperData& row, const int (&grades)[3], const int (&levels)[3]) {
    auto info = std::make_shared<HelperInfoData>();
    info->Index = row.idx;
    const int parts[3] = {row.costume_head, row.costume_body, row.costume_hand};
    for (int slot = 0; slot < 3; ++slot) {
        auto costume = std::make_shared<CostumeData>();
        costume->CostumeIdx = parts[slot];
        int grade = grades[slot] + Random::Range(row.costume_grade_min, row.costume_grade_max);
        int level = levels[slot] + Random::Range(row.costume_lv_min, row.costume_lv_max);
        grade = std::min(std::max(grade, helper_costume_min_grade), kMaxHelperGrade);
        level = std::max(level, helper_costume_min_level);
        if (const auto upgrade = Morvasta::CostumeUpgrade::GetData(grade)) level = std::min(level, upgrade->max_level);
        costume->CostumeGrade = grade;
        costume->CostumeLevel = level;
        info->EquipCostumes.push_back(std::move(costume));
    }
    Saved().InviteList.push_back(std::move(info));
}

void HelperSystem::CreateList() {
    HelperData& saved = Saved();
    saved.InviteList.clear();
    const int baseGrades[3] = {0, 0, 0};
    const int baseLevels[3] = {1, 1, 1};
    if (!TutorialDone()) {
        const auto first = Morvasta::Helper::GetData(kTutorialHelperIdx);
        if (first) {
            AddHelper(*first, baseGrades, baseLevels);
        } else {
            Log::Warning(Format("Helper has no row {0}", kTutorialHelperIdx));
        }
        GameRoot::UserData().Save();
        return;
    }
    const int c1 = Random::Range(tier1_min_count, tier1_max_count + 1);
    const int c2 = Random::Range(tier2_min_count, tier2_max_count + 1);
    const int c3 = Random::Range(tier3_min_count, tier3_max_count + 1);
    std::vector<const Morvasta::HelperData*> pools[3];
    for (const Morvasta::HelperData& row : Morvasta::Helper::DataList()) {
        if (row.tier == 1 && row.idx < kTutorialHelperIdx) pools[0].push_back(&row);
        if (row.tier == 2) pools[1].push_back(&row);
        if (row.tier == 3) pools[2].push_back(&row);
    }

    int grades[3] = {0, 0, 0};
    int levels[3] = {1, 1, 1};
    const UserDataSystem& user = GameRoot::UserData();
    for (const int worn : user.EquipCostumes) {
        const auto owned =
            std::ranges::find_if(user.CostumeData, [worn](const auto& c) { return c && c->Idx == worn; });
        if (owned == user.CostumeData.end()) continue;
        const auto info = Morvasta::CostumeInfo::GetData((*owned)->CostumeIdx);
        if (!info || info->parts < 1 || info->parts > 3) continue;
        grades[info->parts - 1] = (*owned)->CostumeGrade;
        levels[info->parts - 1] = (*owned)->CostumeLevel;
    }

    const auto pick = [](const std::vector<const Morvasta::HelperData*>& pool, int count) {
        if (pool.empty() || count < 1) return std::vector<int>{};
        return Morvasta::MvUtility::GetRandListExceptDuplication(0, static_cast<int>(pool.size()) - 1, count);
    };
    const std::vector<int> picks[3] = {pick(pools[0], c1), pick(pools[1], c2), pick(pools[2], c3)};
    for (const int tier : {2, 1, 0}) {
        for (const int position : picks[tier]) AddHelper(*pools[tier][position], grades, levels);
    }
    RandomShuffleList(saved.InviteList);
    GameRoot::UserData().Save();
}

void HelperSystem::RandomShuffleList(std::vector<std::shared_ptr<HelperInfoData>>& list) {
    const int n = static_cast<int>(list.size());
    // Every step draws over the whole list, as the lists on offer have always been mixed.
    for (int k = n - 1; k >= 1; --k) std::swap(list[Random::Range(0, n)], list[k]);
}

bool HelperSystem::EnableInvite() const {
    return Saved().InviteHelperProperty.Value() < 0 && !HasCycle();
}

bool HelperSystem::CreateHelper(int index) {
    // An invitation needs a helper on offer, a free list and a restaurant to work in.
    if (!EnableInvite() || !FindListEntry(index) || !InGameRestaurant::Current()) return false;
    HelperData& saved = Saved();
    saved.ResetTime = TimeSystem::GetCurTime();
    saved.InviteHelperProperty = index;
    ResetTimeProperty = invite_appear_cooltime;
    CreateHelperStaff();
    GameRoot::UserData().Save();
    UpdateOneSeconds();
    return true;
}

void HelperSystem::CreateHelperStaff() const {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return;
    const auto type =
        restaurant->StageType == Config::StageType::Diner ? Config::StaffType::Cashier : Config::StaffType::Chef;
    restaurant->CreateStaff(static_cast<int>(type), 0, -1, false, false, true);
}

void HelperSystem::RemoveHelperStaff() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return;
    IStaff* staff = restaurant->FindHelperStaff();
    if (staff && staff->isHelperRemoveable()) staff->RemoveStaff();
}

void HelperSystem::RedrawHud() {
    if (HudHelperTimer* timer = HudHelperTimer::Current()) timer->DrawHelper();
}

bool HelperSystem::CooldownLeavesWait() const {
    return invite_appear_cooltime - SecondsSince(Saved().ResetTime) >= minWaitTime;
}

void HelperSystem::UpdateOneSeconds() {
    if (!isOpened || GameRoot::IsLoading()) return;
    if (!HasCycle()) {
        TickAppearance();
    } else {
        TickCycle();
    }
}

void HelperSystem::TickAppearance() {
    if (isAdsWaitContinue || GameRoot::CurGameType() == GameType::DailyAdventure || isOpenPopup) return;
    if (GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Helper, true)) return;
    RemainTimeProperty = RemainTimeProperty.Value() - 1;
    if (RemainTimeProperty.Value() >= 1) return;
    if (HelperProperty.Value() == Status::Show) {
        HelperProperty = Status::Hide;
        RemainTimeProperty = helper_appear_cooltime;
    } else {
        HelperProperty = Status::Show;
        RemainTimeProperty = helper_appear_holdtime;
    }
}

void HelperSystem::TickCycle() {
    HelperData& saved = Saved();
    std::int64_t elapsed = SecondsSince(saved.ResetTime);
    if (saved.InviteHelperProperty.Value() < 0) {
        ResetTimeProperty = ClampToInt(invite_appear_cooltime - elapsed);
        if (ResetTimeProperty.Value() <= 0) ResetInvite();
        return;
    }
    isMinWaitTime = invite_appear_cooltime - elapsed >= minWaitTime;
    if (saved.IsAdsContinue) elapsed = SecondsSince(saved.ContinueTime);
    const std::int64_t visitLeft = invite_appear_timer - elapsed;
    // The slot's continue button shows when the count reaches 0, so the 0 is always delivered.
    ResetTimeProperty.SetAndNotify(visitLeft < 1 ? 0 : ClampToInt(visitLeft));
    if (isAdsWaitContinue) {
        ResetTimeProperty = ClampToInt(invite_appear_cooltime - elapsed);
        if (ResetTimeProperty.Value() <= 0) {
            ResetInvite();
        } else if (!isMinWaitTime) {
            isAdsWaitContinue = false;
        }
        return;
    }
    if (visitLeft > 0) return;
    ResetTimeProperty = ClampToInt(invite_appear_cooltime - elapsed);
    EndInvite();
    if (ResetTimeProperty.Value() <= 0) ResetInvite();
}

void HelperSystem::EndInvite() {
    HelperData& saved = Saved();
    UserDataSystem& user = GameRoot::UserData();
    if (saved.IsAdsContinue) {
        saved.InviteHelperProperty = -1;
        RemoveHelperStaff();
        UpdateOneSeconds();
        user.Save();
    } else if (!isMinWaitTime) {
        backupHelperIdx = saved.InviteHelperProperty.Value();
        saved.InviteHelperProperty = -1;
        UpdateOneSeconds();
        RemoveHelperStaff();
    } else if (isAdsWaitContinue) {
        user.Save();
    } else {
        isAdsWaitContinue = true;
        RedrawHud();
        if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
            IStaff* staff = restaurant->FindHelperStaff();
            if (staff && staff->isHelperRemoveable()) staff->SetWaitForHelper();
        }
        GameRoot::BuffSystem().RemoveHelperBuff();
        GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::Helper);
        UpdateOneSeconds();
        user.Save();
    }
}

void HelperSystem::SetContinue() {
    HelperData& saved = Saved();
    isAdsWaitContinue = false;
    if (saved.InviteHelperProperty.Value() < 0) saved.InviteHelperProperty = backupHelperIdx;
    const int invited = saved.InviteHelperProperty.Value();
    if (invited < 0 || !FindListEntry(invited)) return;
    saved.IsAdsContinue = true;
    saved.ContinueTime = TimeSystem::GetCurTime();
    ResetTimeProperty = invite_appear_cooltime;
    RedrawHud();
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        if (IStaff* staff = restaurant->FindHelperStaff()) {
            staff->SetHelperContinue();
        } else {
            CreateHelperStaff();
        }
    }
    GameRoot::BuffSystem().ReAddHelperBuff(invited);
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::Helper);
    UpdateOneSeconds();
    GameRoot::UserData().Save();
}

void HelperSystem::SetEndInvite() {
    HelperData& saved = Saved();
    isAdsWaitContinue = false;
    saved.InviteHelperProperty = -1;
    saved.IsAdsContinue = false;
    RemoveHelperStaff();
    GameRoot::UserData().Save();
    UpdateOneSeconds();
}

void HelperSystem::CalculateOfflineTime() {
    HelperData& saved = Saved();
    const DateTime now = TimeSystem::GetCurTime();
    const auto after = [](const DateTime& time, int seconds) { return time.AddSeconds(seconds); };
    if (now >= after(saved.ResetTime, invite_appear_timer + invite_appear_cooltime)) {
        ResetInvite();
        return;
    }
    const DateTime visitEnd = saved.IsAdsContinue ? after(saved.ContinueTime, invite_appear_timer)
                                                  : after(saved.ResetTime, invite_appear_timer);
    if (now < visitEnd) return;
    if (saved.IsAdsContinue) {
        saved.ResetTime = now.AddSeconds(-static_cast<double>(SecondsSince(visitEnd)));
        saved.InviteHelperProperty = -1;
        GameRoot::UserData().Save();
        return;
    }
    isMinWaitTime = CooldownLeavesWait();
    if (!isMinWaitTime) return;
    isAdsWaitContinue = true;
    GameRoot::UserData().Save();
}

bool HelperSystem::IsCheckContinue() {
    const HelperData& saved = Saved();
    if (!isInit) {
        // A new player's buffs are built before the first `Init`.
        SetDefineData();
        if (HasCycle() && saved.InviteHelperProperty.Value() >= 0) isMinWaitTime = CooldownLeavesWait();
    }
    if (!isMinWaitTime || saved.IsAdsContinue || saved.InviteHelperProperty.Value() < 1) return false;
    return invite_appear_timer - SecondsSince(saved.ResetTime) < 1 || isAdsWaitContinue;
}

void HelperSystem::AddAdTimes() {
    HelperData& saved = Saved();
    if (HasCycle() && saved.InviteHelperProperty.Value() >= 0 && !isAdsWaitContinue) {
        saved.ResetTime = saved.ResetTime.AddSeconds(IStaff::kAdExtraSeconds);
    }
    UpdateOneSeconds();
    GameRoot::UserData().Save();
}

void HelperSystem::ResetAppearCoolTime() {
    HelperProperty = Status::Hide;
    RemainTimeProperty = isInit ? helper_appear_cooltime : helper_appear_init_cooltime;
}

void HelperSystem::SetDirectAppearanceHelper() {
    HelperProperty = Status::Show;
    RemainTimeProperty = helper_appear_holdtime;
}
