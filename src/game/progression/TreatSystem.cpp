/*
 * Keeps one TreatInfo for each table row, counts its time down and places or removes its buffs.
 * Init pairs the rows with the saved data, and from then on UpdateOneSeconds is the clock: each
 * call takes one second off, switches treats on and off, and moves the unified treat's button
 * between hidden and shown. A use adds seconds to the saved data, recomputes remainTimeProperty
 * from it and then reapplies the buffs, in that order, because the buffs take their length from
 * the property. The TreatData objects are shared with the save's list, so changes made here are
 * what gets saved.
 */
#include "game/progression/TreatSystem.h"

#include <cmath>

#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

using BuffType = BuffSystem::BuffType;
using BuffTarget = BuffSystem::BuffTarget;

constexpr int kBoostType = static_cast<int>(BuffType::Boost);

bool IsSet(DateTime time) {
    return time != DateTime();
}

int UnifiedUses() {
    return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount);
}

/// The bonus cycle of the unified treat: `bonus_count` normal uses, then one bonus use.
int CycleLength(const Morvasta::TreatListData& row) {
    // The lower bound keeps the length at 1 or more, so it can be used as a divisor. A bonus_count
    // of 0 makes every use a bonus one, and a negative count never matches a position in the
    // cycle.
    return std::max(row.bonus_count, 0) + 1;
}

/// Whole seconds from now to `end`, saturating.
int SecondsUntil(DateTime end) {
    const double seconds = std::trunc((end - TimeSystem::GetCurTime()).TotalSeconds());
    // Converting a double outside the range of int is undefined in C++, hence the clamp before the
    // cast.
    return static_cast<int>(std::clamp(seconds, -2147483648.0, 2147483647.0));
}

}  // namespace

// treatTable is a reference to the table's own row, so the table has to stay in place for as long
// as the treat lives.
TreatSystem::TreatInfo::TreatInfo(const Morvasta::TreatListData& row, std::shared_ptr<TreatData> data)
    : idx(row.idx), treatTable(row), treatData(std::move(data)) {}

void TreatSystem::TreatInfo::Init(bool firstInit) {
    if (!treatData) return;
    // Boosts are stored as percentages and used as factors: a buff_value of 200 becomes 2.0. Other
    // types keep the raw number.
    value = treatTable.buff_type == kBoostType ? static_cast<float>(treatTable.buff_value) / 100.0f
                                               : static_cast<float>(treatTable.buff_value);
    DateTime end = treatData->buffEndTime;
    if (treatData->buffRemainTime >= 1) end += TimeSpan::FromSeconds(treatData->buffRemainTime);
    // Stored seconds are laid on top of the end time. With buffEndTime 60 seconds ahead and 300
    // stored, 360 remain; with an end time long past, the sum is past too and the stored 300 are
    // used as they are.
    remainTimeProperty = end > TimeSystem::GetCurTime() ? SecondsUntil(end) : treatData->buffRemainTime;
    // Works out after a rebuild whether the latest use was a bonus one, hence uses - 1. With a
    // bonus_count of 3, 4 uses give 3 % 4 = 3, a bonus, and 5 give 0, a normal use. Later calls
    // skip this because UseTreat has set the flag itself and the use count may not be raised yet.
    if (idx == UnitiedTreatIdx && firstInit) {
        const int uses = UnifiedUses();
        isBonusProperty = uses >= 1 && std::max(0, uses - 1) % CycleLength(treatTable) == treatTable.bonus_count;
    }
}

void TreatSystem::TreatInfo::UseTreat(bool isAd, bool isBonus) {
    if (!treatData) return;
    isBonusProperty = isBonus;
    const std::int64_t added = isBonus ? treatTable.bonus_time : treatTable.active_time;
    // Time left over is kept: 120 seconds left plus an active_time of 300 make 420. The sum is
    // made in 64 bits and capped, so heavy stacking can't overflow the int.
    const std::int64_t total = added + std::max(0, treatData->buffRemainTime);
    treatData->buffRemainTime = static_cast<int>(std::min<std::int64_t>(total, 2147483647));
    // A treat with stackable 0 starts its cooldown however it was paid for; the others do so when
    // isAd is set.
    if (isAd || treatTable.stackable == 0) treatData->adUseTime = TimeSystem::GetCurTime();
    // Init has to come before ApplyTreat, which reads remainTimeProperty and not the stored
    // seconds. isActive is left for the next UpdateOneSeconds to switch on.
    Init(false);
    ApplyTreat();
}

void TreatSystem::TreatInfo::ForceEndTreat() {
    if (!treatData) return;
    treatData->buffRemainTime = 0;
    Init(false);
    ApplyTreat();
}

void TreatSystem::TreatInfo::ApplyTreat() {
    ::BuffSystem& buffs = GameRoot::BuffSystem();
    // Removing first makes repeated calls harmless: the buffs are replaced, not added a second
    // time.
    buffs.RemoveBuffFind(BuffSystem::Treat, idx);
    const int remain = remainTimeProperty.Value();
    if (remain < 1) isBonusProperty = false;
    if (remain >= 1) {
        const auto add = [&](BuffType type, BuffTarget target, float amount) {
            buffs.AddBuff(type, BuffSystem::Treat, amount, target, idx, remain, true);
        };
        switch (treatTable.buff_type) {
            case kBoostType: add(BuffType::Boost, BuffTarget::SlotGroupAll, value); break;
            case static_cast<int>(BuffType::CustomerSpeed):
                add(BuffType::CustomerSpeed, BuffTarget::AllCostumer, value);
                break;
            case static_cast<int>(BuffType::AllStaffProductSpeed):
                add(BuffType::AllStaffProductSpeed, BuffTarget::AllStaff, value);
                break;
            case static_cast<int>(BuffType::AllStaffMoveSpeed):
                add(BuffType::AllStaffMoveSpeed, BuffTarget::AllStaff, value);
                break;
            case CriticTreatType:
                add(BuffType::AllStaffProductSpeed, BuffTarget::AllStaff, value);
                add(BuffType::AllStaffMoveSpeed, BuffTarget::AllStaff, value);
                break;
            case UnifiedTreatType: {
                // The bonus scales the strength: a bonus_value of 150 gives 1.5, so a value of 100
                // acts as 150. Without a bonus_value the factor stays 1 and a bonus use differs by
                // its bonus_time alone.
                const float bonus = isBonusProperty.Value() && treatTable.bonus_value >= 1
                                        ? static_cast<float>(treatTable.bonus_value) * 0.01f
                                        : 1.0f;
                add(BuffType::AllStaffProductSpeed, BuffTarget::AllStaff, value * bonus);
                add(BuffType::AllStaffMoveSpeed, BuffTarget::AllStaff, value * bonus);
                add(BuffType::CustomerSpeed, BuffTarget::AllCostumer, value * bonus);
                break;
            }
            default: break;
        }
    }
    // Runs after a removal as well, so that the boost total also drops when the treat ends.
    if (treatTable.buff_type == kBoostType) GameRoot::BoostSystem().UpdateBoostValue();
}

void TreatSystem::TreatInfo::DoAutoTreat() {
    // Dropping the earlier subscription lets this be called again without the treat being used
    // twice for one cooldown.
    disposables.Clear();
    std::shared_ptr<TreatData> data = treatData;
    data->isCoolTime.Subscribe(disposables, [this] {
        // UpdateOneSeconds updates isActive before isCoolTime, so a treat that runs out on the
        // same tick as its cooldown is already inactive here.
        if (isActive.Value() || treatData->isCoolTime.Value()) return;
        // Read before the count is raised at the end of this callback, as in StartBought.
        const bool isBonus = ProjectUtility::GetUnifiedTreatCount() == treatTable.bonus_count;
        UseTreat(true, isBonus);
        if (PopupTreat* popup = GameRoot::UISystem().GetUI<PopupTreat>()) {
            popup->UnifiedTreatActiveAnim(remainTimeProperty.Value());
        }
        GameRoot::UserData().AddRecordCount(Config::RecordCountKeys::UnifiedTreatCount, 1);
    });
}

void TreatSystem::Clear() {
    // The watched data also belongs to the save's list and outlives the treats. Cutting the
    // subscriptions here stops a discarded treat that is still held through a TreatPtr from using
    // itself.
    for (const TreatPtr& treat : treatInfoList) treat->disposables.Clear();
    treatInfoList.clear();
}

TreatSystem::TreatPtr TreatSystem::Find(int treatIdx) const {
    for (const TreatPtr& treat : treatInfoList) {
        if (treat->idx == treatIdx) return treat;
    }
    return nullptr;
}

void TreatSystem::Init() {
    Clear();
    // In this mode the list stays empty, so Find returns null for every id and the buying calls
    // answer NoTreat.
    if (GameRoot::CurGameType() == GameType::DailyAdventure) return;
    speedUp_appear_cooltime = Morvasta::Define::Value("ad_speedup_appear_cooltime");
    speedUp_appear_holdtime = Morvasta::Define::Value("ad_speedup_appear_holdtime");
    speedUp_appear_init_cooltime = Morvasta::Define::Value("ad_speedup_appear_active_time");
    UnifiedTreatRemainTimeProperty = speedUp_appear_cooltime;
    UnifiedTreatProperty = Status::Hide;
    isContentsOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::treat, true);
    UserDataSystem& user = GameRoot::UserData();
    for (const Morvasta::TreatListData& row : Morvasta::TreatList::DataList()) {
        std::shared_ptr<TreatData> data;
        for (const auto& saved : user.TreatDataList) {
            if (saved->idx == row.idx) {
                data = saved;
                break;
            }
        }
        // A row without saved data gets a fresh entry, which joins the save's list at once so that
        // its progress is kept.
        if (!data) {
            data = std::make_shared<TreatData>();
            data->idx = row.idx;
            user.TreatDataList.push_back(data);
        }
        auto treat = std::make_shared<TreatInfo>(row, data);
        treat->Init(true);
        treatInfoList.push_back(std::move(treat));
    }
    const DateTime now = TimeSystem::GetCurTime();
    for (const auto& token : user.BoostTokenData) {
        // A boost token that is still running hands its end time to the treat with the same id and
        // is then cleared, so the next Init doesn't hand it over again.
        if (!(token->TokenEndtime > now)) continue;
        if (const TreatPtr treat = Find(token->TokenIdx)) {
            treat->treatData->buffEndTime = token->TokenEndtime;
            treat->Init(false);
        }
        token->TokenEndtime = DateTime();
        token->TokenBoostOn = false;
    }
    // The first tick sets isActive and isCoolTime from the saved times, so the automatic use is
    // hooked up to current flags. ResetAppearCoolTime must run before isInit is set, since that is
    // how it picks the first wait.
    UpdateOneSeconds();
    ApplyTreatBuff();
    CheckAutoTreat();
    ResetAppearCoolTime();
    isInit = true;
}

void TreatSystem::UpdateOneSeconds() {
    if (GameRoot::IsLoading()) return;
    const DateTime now = TimeSystem::GetCurTime();
    for (const TreatPtr& treat : treatInfoList) {
        TreatData& data = *treat->treatData;
        if (treat->remainTimeProperty.Value() > 0) {
            treat->remainTimeProperty = treat->remainTimeProperty.Value() - 1;
            // Time up to buffEndTime runs off first; the stored seconds start to drop once that
            // moment has passed.
            if (data.buffEndTime < now) --data.buffRemainTime;
        }
        if (treat->remainTimeProperty.Value() < 1) {
            treat->remainTimeProperty = 0;
            data.buffRemainTime = 0;
            if (treat->isActive.Value()) {
                treat->isActive = false;
                // With no time left, this call just takes the buffs off.
                treat->ApplyTreat();
            }
        } else if (!treat->isActive.Value()) {
            treat->isActive = true;
        }
        if (IsSet(data.adUseTime)) {
            data.isCoolTime = data.adUseTime + TimeSpan::FromSeconds(treat->treatTable.ad_cooltime) >= now;
        }
    }
    if (GameRoot::CurGameType() != GameType::DailyAdventure) AdvanceAppearance();
}

void TreatSystem::AdvanceAppearance() {
    const TreatPtr unified = Find(UnitiedTreatIdx);
    // The button's timer pauses under these conditions and goes on later from where it stood. With
    // a cooltime of 60 and a holdtime of 20, the button is hidden for 60 counted ticks, shown for
    // 20, then hidden again.
    if (!unified || unified->isActive.Value() || unified->treatData->isCoolTime.Value() || isOpenPopup ||
        !isContentsOpen)
        return;
    UnifiedTreatRemainTimeProperty = UnifiedTreatRemainTimeProperty.Value() - 1;
    if (UnifiedTreatRemainTimeProperty.Value() > 0) return;
    if (UnifiedTreatProperty.Value() == Status::Show) {
        UnifiedTreatRemainTimeProperty = speedUp_appear_cooltime;
        UnifiedTreatProperty = Status::Hide;
    } else {
        UnifiedTreatRemainTimeProperty = speedUp_appear_holdtime;
        UnifiedTreatProperty = Status::Show;
    }
}

// Starts a use without payment, log entry or a step in the bonus cycle, unlike StartBought.
void TreatSystem::UseTreat(int treatIdx, bool isAd, bool isBonus) {
    const TreatPtr treat = Find(treatIdx);
    if (!treat) return;
    treat->UseTreat(isAd, isBonus);
    GameRoot::UserData().Save();
}

void TreatSystem::ForceEndTreat(int treatIdx) {
    const TreatPtr treat = Find(treatIdx);
    if (!treat) return;
    treat->ForceEndTreat();
    GameRoot::UserData().Save();
}

void TreatSystem::ApplyTreatBuff() {
    for (const TreatPtr& treat : treatInfoList) treat->ApplyTreat();
}

void TreatSystem::CheckAutoTreat() {
    // While the content is locked nothing is subscribed, so this has to be called again once it
    // opens.
    if (!AutoTreat || !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::treat, false)) return;
    if (const TreatPtr unified = Find(UnitiedTreatIdx)) unified->DoAutoTreat();
}

void TreatSystem::ResetAppearCoolTime() {
    UnifiedTreatProperty = Status::Hide;
    UnifiedTreatRemainTimeProperty = isInit ? speedUp_appear_cooltime : speedUp_appear_init_cooltime;
    if (!isContentsOpen) isContentsOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::treat, true);
}

void TreatSystem::SetDirectAppearanceUnifiedTreat() {
    UnifiedTreatRemainTimeProperty = speedUp_appear_holdtime;
    // The hold time is set first, so that listeners told of the change already read the full time.
    UnifiedTreatProperty.SetAndNotify(Status::Show);
}

namespace ProjectUtility {

int GetUnifiedTreatCount() {
    const auto row = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx);
    if (!row) return 0;
    // With a bonus_count of 3, the saved uses 0, 1, 2, 3 and 4 give 0, 1, 2, 3 and 0; the use made
    // at 3 is the bonus one.
    return std::max(0, UnifiedUses()) % CycleLength(*row);
}

}  // namespace ProjectUtility
