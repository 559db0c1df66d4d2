/*
 * Keeps the buffs of the running adventure as one list of records, built afresh for each run by
 * InitBuff. ApplyBuff switches a record on and gives it its time, and UpdateBuffRemainTime, called
 * with each played second, counts that time down and switches it off. GetDailyAdventureBuff reads
 * the value that counts right now, while the red dot functions look at the ad-paid records.
 */
#include "game/adventure/DailyAdventureQuestSystem.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/HUDDailyAdventure.h"
#include "game/data/tables/AdventureTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/ui/framework/UISystem.h"

// Replaces every record, so pointers handed out by FindBuffData or FindAdsBuffData for the run
// before must not be kept.
void DailyAdventureSystem::InitBuff(int adventure) {
    buffInfoList.clear();
    useBuffCounts.clear();
    for (const Morvasta::DailyAdventure_BuffData& row : Morvasta::DailyAdventure_Buff::DataList()) {
        if (row.dungeon_idx != adventure) continue;
        auto info = std::make_unique<DailyAdventureBuffInfo>();
        // Keeps the address of the table's row, so the record is good only while the rows stay
        // where they are.
        info->buffData = &row;
        info->type = row.buff_type;
        info->target = row.buff_target;
        info->value = row.buff_value;
        buffInfoList.push_back(std::move(info));
    }
}

// A row whose type has no record in this run is ignored, with no quest report and no log.
void DailyAdventureSystem::ApplyBuff(const Morvasta::DailyAdventure_BuffData& buffData) {
    DailyAdventureBuffInfo* info = FindBuffData(buffData.buff_type);
    if (!info) return;
    info->target = buffData.buff_target;
    info->value = buffData.buff_value;
    // A buff bought again starts its whole time anew.
    info->remainTimeProperty = buffData.buff_duration;
    // Set after the time, so a listener woken by this change already reads the full duration.
    info->isActive = true;
    ++info->activeCnt;
    if (HUDDailyAdventure* hud = GameRoot::UISystem().GetUI<HUDDailyAdventure>()) hud->SetFold(true);
    ReportQuest(static_cast<int>(DailyAdventureQuestSystem::QuestType::BuffUseCount));
    MvParameters params = MvAnalyticsProp::GetBaseParam();
    params.emplace_back("idx", buffData.buff_type);
    params.emplace_back("cnt", info->activeCnt);
    LogEvent("m_dungeon_buff", params);
}

// Adds one use; an index not seen in this run starts from 0. The counts go out with the clear and
// fail logs.
void DailyAdventureSystem::SetBuffCount(int buffIndex) {
    ++useBuffCounts[buffIndex];
}

// The first record of the type wins; null if the run has none. The list keeps ownership.
DailyAdventureSystem::DailyAdventureBuffInfo* DailyAdventureSystem::FindBuffData(int type) {
    for (const auto& info : buffInfoList) {
        if (info->buffData && info->buffData->buff_type == type) return info.get();
    }
    return nullptr;
}

std::vector<DailyAdventureSystem::DailyAdventureBuffInfo*> DailyAdventureSystem::FindAdsBuffData() {
    std::vector<DailyAdventureBuffInfo*> ads;
    for (const auto& info : buffInfoList) {
        if (info->buffData && info->buffData->price_type == kAdPaid) ads.push_back(info.get());
    }
    return ads;
}

bool DailyAdventureSystem::IsBuffAdsReddot() const {
    return std::ranges::any_of(buffInfoList, [](const auto& info) {
        return info->buffData && info->buffData->price_type == kAdPaid && !info->isActive.Value();
    });
}

// A duration of 2 goes to 1 and stays on, then to 0 and goes off. Records already at 0 are
// skipped.
void DailyAdventureSystem::UpdateBuffRemainTime() {
    for (const auto& info : buffInfoList) {
        if (info->remainTimeProperty.Value() < 1) continue;
        info->remainTimeProperty = info->remainTimeProperty.Value() - 1;
        if (info->remainTimeProperty.Value() < 1) info->isActive = false;
    }
}

void DailyAdventureSystem::AddTipRatio(float value) {
    if (userData) userData->tipRatio += value;
}

float DailyAdventureSystem::GetTipRatio() const {
    return userData ? userData->tipRatio : 0.0f;
}

int ProjectUtility::GetDailyAdventureBuff(Config::E_DAILYADVENTURE_BUFF_TYPE type, int target) {
    // Asked first, because reaching for the system would create it.
    if (GameRoot::CurGameType() != GameType::DailyAdventure) return 0;
    const DailyAdventureSystem::DailyAdventureBuffInfo* info = GameRoot::DailyAdventureSystem().FindBuffData(type);
    if (!info || !info->isActive.Value()) return 0;
    // A target below 1 matches any buff: one with target 2 answers for 0 and 2, but gives 0 for 3.
    if (target < 1 || target == info->target) return info->value;
    return 0;
}
