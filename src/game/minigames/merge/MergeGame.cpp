/*
 * Keeps the running festival's merge record at hand and moves its clocks. CreareData() writes the
 * starting record, BindingByFestival() takes it up as curMerge while the festival is open, and
 * from then on UpdateOneSecond() drives Tick(), which resets the daily counters and pays out
 * energy. End() lets go of curMerge but leaves the record in the user's MiniGameDatas, where a
 * later binding finds it again. The pop-ups reach the same record through Record() and see the
 * resets there.
 */
#include "game/minigames/merge/MergeGame.h"

#include <algorithm>

#include "game/data/ConfigEnums.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/merge/MergeBoard.h"
#include "game/minigames/merge/ui/PageMiniGame_Merge.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/framework/UISystem.h"

namespace {

using Festival = Config::E_SPECIAL_EVENT;
constexpr int kEnergyItem = static_cast<int>(Config::ItemIdx::MiniGame_24_HalloWeen_Energy);
constexpr int kDailyResetHour = 9;

std::shared_ptr<MiniGameData> FindRecord(int idx) {
    for (const auto& record : GameRoot::UserData().MiniGameDatas) {
        if (record && record->idx == idx) return record;
    }
    return nullptr;
}

int ActiveFestival() {
    return GameRoot::SpecialEventSystem().GetActiveEventIdx(Festival::FESTIVAL);
}

bool Bought(int shopEtc) {
    const auto row = Morvasta::ShopEtc::GetData(shopEtc);
    return row && ProjectUtility::IsBuyInappCheck(row->product_id);
}

}  // namespace

REGISTER_MINI_GAME(Config::MiniGameType::Merge, MiniGameSystem::MergeGame);

MergeGame* MergeGame::Current() {
    return GameRoot::MiniGameSystem().GetMiniGame<MergeGame>();
}

// Both guards matter for a repeated call: an existing record would otherwise be doubled and its
// energy set back to the maximum.
void MergeGame::CreareData(int idx) {
    const auto game = Morvasta::MiniGameList::GetData(idx);
    if (!game || FindRecord(idx)) return;
    auto record = std::make_shared<MiniGameData>();
    record->idx = idx;
    for (const auto& cell : Morvasta::MinigameMergeBoard::DataList()) {
        // The order of the rows becomes the cell index. A food_idx of 104 with status 23 gives
        // 23104, which the layout of Cell::Code() reads as a full cell, a box, type 1, level 4.
        record->map.push_back(cell.food_idx + cell.status * 1000);
    }
    record->progressOrder = {0, 1, 2};
    UserDataSystem& user = GameRoot::UserData();
    user.MiniGameDatas.push_back(record);
    user.GetItemData(game->action_item)->ResetItemCount(Morvasta::Define::ValueOr("minigame_merge_energy_max", 0));
    user.SetRecordValue(Config::RecordKeys::MiniGameMergeEnergyHaveLacked, 0);
    user.Save(false);
}

void MergeGame::Init(InitType type) {
    MiniGameBase::Init(type);
    Binding();
    minigame_merge_energy_value_time = Morvasta::Define::ValueOr("minigame_merge_energy_value_time", 0);
    minigame_merge_energy_max = Morvasta::Define::ValueOr("minigame_merge_energy_max", 0);
    minigame_merge_energy_decrease = Morvasta::Define::ValueOr("minigame_merge_energy_decrease", 1);
}

// Drops the old handler before the early returns, so binding twice does not leave two of them
// calling End(). Those returns leave curMerge as it was.
void MergeGame::BindingByFestival() {
    disposables.Clear();
    SpecialEventSystem& events = GameRoot::SpecialEventSystem();
    if (!events.IsActiveEventType(Festival::FESTIVAL) || !GameRoot::FestivalSystem().IsOpen()) return;
    const auto row = Morvasta::SpecialEvent_Info::GetData(static_cast<int>(Festival::FESTIVAL), ActiveFestival());
    if (!row) return;
    auto record = FindRecord(row->minigame_idx);
    if (!record) return;
    curMerge = std::move(record);
    isPlayable = true;
    events.ActiveEvents.removed.Add(disposables, [this](int type, int idx) {
        if (type != static_cast<int>(Festival::FESTIVAL) || !curMerge) return;
        const auto ended = Morvasta::SpecialEvent_Info::GetData(type, idx);
        // A festival that ends with another mini game's idx leaves the bound one running.
        if (ended && ended->minigame_idx == curMerge->idx) End();
    });
}

int MergeGame::Energy() const {
    return GameRoot::UserData().GetItemData(kEnergyItem)->ItemCount();
}

void MergeGame::UpdateOneSecond() {
    if (!curMerge || !isPlayable.Value()) return;
    Tick(TimeSystem::GetCurTime());
}

void MergeGame::Tick(DateTime now) {
    MiniGameData& record = *curMerge;
    // Moving adTime to now puts the next reset ahead again, so the block runs once per reset. An
    // adCount of 0 takes the energy shop back to its base price.
    if (ProjectUtility::GetNextResetTime(record.adTime, kDailyResetHour) <= now) {
        record.adCount = 0;
        record.adTime = now;
    }
    if (ProjectUtility::GetNextResetTime(record.bubbleAdTime, kDailyResetHour) <= now) {
        record.BubbleResetAdsCount();
        record.bubbleAdTime = now;
        UserDataSystem& user = GameRoot::UserData();
        user.SetRecordValue(Config::RecordKeys::MergeGameShopReddot, 0);
        // Offers the energy shop's rewarded ad again, which that shop hides once this record
        // reaches 1.
        user.SetRecordValue(Config::RecordKeys::MergeGameEnergyAd, 0);
    }
    // A refresh time never set is 64 bits of seconds away.
    const auto elapsed = static_cast<long long>((now - record.refreshTime).TotalSeconds());
    if (minigame_merge_energy_value_time <= 0 || elapsed < minigame_merge_energy_value_time) return;
    // Moves on a payout, not on each tick, or elapsed would not grow to a whole interval. At 300
    // seconds per point, 650 seconds give 2 points. It moves at full energy too, so time spent at
    // the cap is not paid out later.
    record.refreshTime = now;
    auto energy = GameRoot::UserData().GetItemData(kEnergyItem);
    energy->ResetItemCount(Merge::RegeneratedEnergy(energy->ItemCount(), elapsed, minigame_merge_energy_value_time,
                                                    minigame_merge_energy_max));
}

// The base Play() is called without the flag, so it travels to OpenPage() through `forced` and is
// cleared afterwards for the next plain Play().
void MergeGame::Play(bool isForce) {
    forced = isForce;
    MiniGameBase::Play();
    forced = false;
}

std::optional<int> MergeGame::FestivalDay() {
    const int festival = GameRoot::FestivalSystem().CurActiveIdx();
    if (festival <= 0) return std::nullopt;
    const auto save = GameRoot::FestivalSystem().GetUserData(festival);
    return save ? save->AttendanceCount : 0;
}

void MergeGame::OpenPage() {
    const bool isForce = forced;
    GameRoot::UISystem().OpenUI<PageMiniGame_Merge>({this, [this](PageMiniGame_Merge& page) { page.Init(*this); }});
    const int festival = ActiveFestival();
    const auto save = GameRoot::FestivalSystem().GetUserData(festival);
    int passType = 0;
    if (const auto row = Morvasta::SpecialEvent_Info::GetData(static_cast<int>(Festival::FESTIVAL), festival)) {
        // The two purchases are separate bits: inapp_id adds 1 and inapp_id2 adds 2, so having
        // both logs 3.
        if (Bought(row->inapp_id)) passType |= 1;
        if (Bought(row->inapp_id2)) passType |= 2;
    }
    LogStageEvent("m_merge_enter",
                  {{"day", save ? save->AttendanceCount : 0}, {"pass_type", passType}, {"is_forced", isForce ? 1 : 0}});
}

void MergeGame::End() {
    MiniGameBase::End();
    curMerge = nullptr;
    GameRoot::MiniGameSystem().EndGame(initType);
}
