/*
 * Runs the treasure hunt minigame's data side: it creates the saved record, ties it to the current
 * one-time event, and refills the action item and the ad offer as time passes. Bind() sets the
 * record, table row and board limits that the other methods read, and End() clears them when the
 * event closes. The once-a-second update works only while a record is bound and isPlayable is set.
 * The clear count alone decides the player's cycle, place and repeat state.
 */
#include "game/minigames/treasure/TreasureHuntGame.h"

#include <algorithm>
#include <cmath>

#include "game/data/tables/Define.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/treasure/ui/PageMiniGame.h"
#include "game/minigames/treasure/ui/PopupMiniGameShop.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;

REGISTER_MINI_GAME(Config::MiniGameType::Treasure, MiniGameSystem::TreasureHuntGame);

void TreasureHuntGame::CreareData(int idx) {
    const auto row = Morvasta::MiniGameList::GetData(idx);
    if (!row) return;
    UserDataSystem& user = GameRoot::UserData();
    // An existing record ends the call, so the starting items are given once per minigame and
    // later calls cannot reset progress.
    if (FindRecord(user.MiniGameDatas, &MiniGameData::idx, idx)) return;
    auto record = std::make_shared<MiniGameData>();
    record->idx = idx;
    record->ResetMap();
    user.MiniGameDatas.push_back(record);
    // Sets the count instead of adding to it, so leftovers of the same item are overwritten.
    user.GetItemData(row->action_item)->ResetItemCount(Morvasta::Define::Value("minigame_treasurehunt_init_value"));
    user.SetRecordValue(Config::RecordKeys::MiniGameTreasureActionCount, 0);
    user.Save();
}

void TreasureHuntGame::Init(InitType type) {
    MiniGameBase::Init(type);
    minigame_treasurehunt_value_time = Morvasta::Define::Value("minigame_treasurehunt_value_time");
    minigame_treasurehunt_value = Morvasta::Define::Value("minigame_treasurehunt_value");
    minigame_treasurehunt_max_value = Morvasta::Define::Value("minigame_treasurehunt_max_value");
    minigame_treasurehunt_ad_count = Morvasta::Define::Value("minigame_treasurehunt_ad_count");
    // Comes last, so the limits read above are in place before the game is bound.
    Binding();
}

void TreasureHuntGame::BindingByOnetime() {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (events.CurEvent) return Bind(events.CurEvent->minigame, events.IsOpened);
    disposables.Clear();
    isPlayable = false;
}

void TreasureHuntGame::Bind(int minigameIdx, const Reactive<bool>& eventOpened) {
    // Drops the earlier subscription first; otherwise the close of a previously bound event could
    // still call End() on the new binding.
    disposables.Clear();
    if (minigameIdx < 1 || !eventOpened.Value()) {
        isPlayable = false;
        return;
    }
    if (const auto record = FindRecord(GameRoot::UserData().MiniGameDatas, &MiniGameData::idx, minigameIdx)) {
        const auto row = Morvasta::MiniGameList::GetData(minigameIdx);
        curTreasureHunt = record;
        curTb = row ? row.Get() : nullptr;
        max_ornament = MiniGameData::OrnamentCount(minigameIdx);
        last_rewardIdx = MiniGameData::LastRewardIdx(minigameIdx);
        // A record without its table row cannot be played, since the action item comes from that
        // row.
        isPlayable = curTb != nullptr;
        eventOpened.OnChange(disposables, [this](bool opened) {
            if (!opened) End();
        });
    }
    GameRoot::GameNotification().InitMiniGame();
}

void TreasureHuntGame::End() {
    MiniGameBase::End();
    curTreasureHunt = nullptr;
    curTb = nullptr;
    max_ornament = 0;
    last_rewardIdx = 0;
    IsAdShop = false;
}

// Adds action items for the whole time steps passed since refreshTime. With a step of 600 seconds
// worth 1 item and a cap of 10, a count of 7 after 1500 seconds becomes 9.
void TreasureHuntGame::UpdateOneSecond() {
    if (!curTreasureHunt || !curTb || !isPlayable.Value()) return;
    UpdateAdShop();
    // A step time of zero or less turns the refill off and keeps the division below valid. The ad
    // check above runs regardless.
    if (minigame_treasurehunt_value_time <= 0) return;
    const DateTime now = TimeSystem::GetCurTime();
    // From a record's zero time this is some 6.4e10 seconds: kept wide.
    const double elapsed = (now - curTreasureHunt->refreshTime).TotalSeconds();
    if (elapsed < minigame_treasurehunt_value_time) return;
    // The time base moves on also at the cap, and what is left past the last whole step is dropped.
    curTreasureHunt->refreshTime = now;
    const auto item = GameRoot::UserData().GetItemData(curTb->action_item);
    const long long count = item->ItemCount();
    // A count already over the cap is left as it is, not cut down to it.
    if (count >= minigame_treasurehunt_max_value) return;
    const double steps = std::floor(elapsed / minigame_treasurehunt_value_time);
    const double raised = static_cast<double>(count) + steps * minigame_treasurehunt_value;
    // The cap is applied while the value is still a double, because the steps counted from a zero
    // time could overflow an int.
    item->ResetItemCount(static_cast<int>(std::min(raised, static_cast<double>(minigame_treasurehunt_max_value))));
}

void TreasureHuntGame::UpdateAdShop() {
    if (!isPlayable.Value() || !curTreasureHunt) return;
    const DateTime now = TimeSystem::GetCurTime();
    // The daily reset is due once the first reset hour after adTime has passed. Moving adTime to
    // now keeps it from repeating until the next one.
    if (ProjectUtility::GetNextResetTime(curTreasureHunt->adTime, ProjectUtility::kDailyResetHour) <= now) {
        curTreasureHunt->ResetAdsCount();
        curTreasureHunt->adTime = now;
        if (auto* shop = GameRoot::UISystem().GetShownUI<PopupMiniGameShop>()) shop->SetAd();
    }
    // This only raises the flag, when ads are left for the day and the cooldown is over; End()
    // lowers it.
    if (curTreasureHunt->adCount < minigame_treasurehunt_ad_count && curTreasureHunt->adCoolTime <= now) {
        IsAdShop = true;
    }
}

// Saves after both changes, so the stored count and the stored board belong together.
void TreasureHuntGame::Clear() {
    if (!curTreasureHunt) return;
    curTreasureHunt->clearCount += 1;
    curTreasureHunt->ResetMap();
    GameRoot::UserData().Save();
}

int TreasureHuntGame::GetItemIdx() const {
    return curTb ? curTb->action_item : 0;
}

int TreasureHuntGame::ClearCount() const {
    return curTreasureHunt ? curTreasureHunt->clearCount.Value() : 0;
}

// Full rounds of max_ornament clears. With 4 per round, 9 clears give 2 cycles and a CyclePlace()
// of 1; with no limit bound, the place is the plain count.
int TreasureHuntGame::Cycles() const {
    return max_ornament > 0 ? ClearCount() / max_ornament : 0;
}

int TreasureHuntGame::CyclePlace() const {
    return max_ornament > 0 ? ClearCount() % max_ornament : ClearCount();
}

// True from the first board after all rewarded rounds: with 4 per round and 3 rounds, from 12
// clears on. The product is widened to avoid int overflow.
bool TreasureHuntGame::IsRepeatBoard() const {
    return static_cast<long long>(ClearCount()) >= static_cast<long long>(max_ornament) * last_rewardIdx;
}

// Starts one clear later than IsRepeatBoard(): in the same example at 13, when a repeat board has
// been finished. With nothing bound this is false, while IsRepeatBoard() is true.
bool TreasureHuntGame::IsRepeatState() const {
    return static_cast<long long>(ClearCount()) > static_cast<long long>(max_ornament) * last_rewardIdx;
}

bool TreasureHuntGame::IsSeasonal() const {
    return curTb && curTb->season >= 1;
}

void TreasureHuntGame::OpenPage() {
    // The page receives this game through the callback, so its Init() runs when the UI system
    // hands the page over.
    GameRoot::UISystem().OpenUI<PageMiniGame>({this, [this](PageMiniGame& page) { page.Init(*this); }});
}
