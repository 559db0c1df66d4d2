// The red dots of the mini games and the festival.

#include <algorithm>

#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;
using StepByStepGame = MiniGameSystem::StepByStepGame;
using MergeGame = MiniGameSystem::MergeGame;
constexpr int kFestivalType = static_cast<int>(Config::E_SPECIAL_EVENT::FESTIVAL);
// MergeGameShop compares whole seconds with a strict less-than, so the shop dot can be quiet only
// while at least 86400 full seconds of the festival remain.
constexpr int kQuietSeconds = 86399;

// Null when no game is bound to the one-time event and also when the bound game is of another
// class, so callers test the result first.
TreasureHuntGame* OneTimeHunt() {
    return GameRoot::MiniGameSystem().GetMiniGame<TreasureHuntGame>(MiniGameSystem::InitType::OneTimeEvent);
}

/// Whether the one-time event's treasure hunt invites a dig: playable, a full stock of action items, its first
/// tutorial done and the dot not dismissed today.
bool HuntWaits(const TreasureHuntGame& hunt) {
    // The table row is tested before anything else is read, because the next line takes the action
    // item from it.
    if (!hunt.isPlayable.Value() || !hunt.curTb) return false;
    const int count = GameRoot::UserData().GetItemData(hunt.curTb->action_item)->ItemCount();
    // The limit itself counts as full: with a limit of 10, a stock of 10 passes and 9 does not.
    return count >= hunt.minigame_treasurehunt_max_value &&
           GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Minigame_Treasure) &&
           !GameRoot::UserData().dailyRefreshReddot.contains(static_cast<int>(Category::MiniGamePlayable));
}

// Without a hunt the dot is left as it stands. Putting it out when a hunt closes is the work of
// the listener in InitMiniGame.
void MiniGamePlayable(GameNotificationSystem& system) {
    if (const TreasureHuntGame* hunt = OneTimeHunt()) {
        system.ChangeOnceNotification(Category::MiniGamePlayable, HuntWaits(*hunt));
    }
}

// Lights the shop dot while the festival's mini game still has goods to buy. A reddot record above
// 0 keeps it dark until the festival's last day, when the record no longer counts. A missing event
// row puts the dot out, whereas a missing festival save leaves it unchanged.
void MergeGameShop(GameNotificationSystem& system) {
    SpecialEventSystem& events = GameRoot::SpecialEventSystem();
    const int active = events.GetActiveEventIdx(Config::E_SPECIAL_EVENT::FESTIVAL);
    const auto info = Morvasta::SpecialEvent_Info::GetData(kFestivalType, active);
    if (!info) return system.ChangeOnceNotification(Category::MergeGameShop, false);
    const auto save = GameRoot::FestivalSystem().GetUserData(info->idx);
    if (!save) return;
    // Now minus the end, so the value is negative while the festival runs. With 100000 seconds
    // left it is -100000, below -86399, and the record can silence the dot; with 50000 left it
    // cannot.
    const double untilEnd = (TimeSystem::GetCurTime() - events.GetEventEndDate(kFestivalType, active)).TotalSeconds();
    const bool quiet = static_cast<long long>(untilEnd) < -kQuietSeconds &&
                       GameRoot::UserData().GetRecordValue(Config::RecordKeys::MergeGameShopReddot) > 0;
    const auto goods = Morvasta::MiniGameGoodsShop::FindAll([&info](const Morvasta::MiniGameGoodsShopData& row) {
        return row.minigame_idx == info->minigame_idx && row.get_type == 1;
    });
    // A row is left while its idx stands in the bought list fewer times than its limit: two
    // entries under a limit of 3 leave one, three leave none.
    const bool left = std::ranges::any_of(goods, [&save](const Morvasta::MiniGameGoodsShopData* row) {
        return std::ranges::count(save->BuyGoodsIdxList, row->idx) < row->limit_count;
    });
    system.ChangeOnceNotification(Category::MergeGameShop, !quiet && left);
}

// The checks run left to right, so the item is looked up only for a game that has its table row.
// One action item is enough to light the dot.
void StepByStepPlays(GameNotificationSystem& system) {
    const StepByStepGame* game = GameRoot::MiniGameSystem().GetMiniGame<StepByStepGame>();
    const bool plays =
        game && game->Row() && GameRoot::UserData().GetItemData(game->Row()->action_item)->ItemCount() > 0;
    system.ChangeOnceNotification(Category::MiniGameStepByStep, plays);
}

// A stock above the maximum also counts as full. Without a merge game the dot goes out.
void MergeEnergyFull(GameNotificationSystem& system) {
    const bool full = GameRoot::MiniGameSystem().GetMiniGame<MergeGame>() &&
                      GameRoot::UserData().GetItemData(Config::ItemIdx::MiniGame_24_HalloWeen_Energy)->ItemCount() >=
                          Morvasta::Define::Value("minigame_merge_energy_max");
    system.ChangeOnceNotification(Category::MergeGameEnergy, full);
}

// A missing game and a missing record both end as a null record, which puts the dot out instead of
// leaving it.
void MergeFreeHeart(GameNotificationSystem& system) {
    const MergeGame* game = GameRoot::MiniGameSystem().GetMiniGame<MergeGame>();
    const MiniGameData* record = game ? game->Record() : nullptr;
    system.ChangeOnceNotification(
        Category::MergeGameFreeHeart,
        record && TimeSystem::GetCurTime() > ProjectUtility::GetNextResetTime(record->adCoolTime));
}

// Initialising this constant adds the rules while the program starts. The chain stops at the first
// Add that returns false.
const bool kRegistered = GameNotificationSystem::RuleBook::Add(Category::MiniGamePlayable, MiniGamePlayable) &&
                         GameNotificationSystem::RuleBook::Add(Category::MergeGameShop, MergeGameShop) &&
                         GameNotificationSystem::RuleBook::Add(Category::MiniGameStepByStep, StepByStepPlays) &&
                         GameNotificationSystem::RuleBook::Add(Category::MergeGameEnergy, MergeEnergyFull) &&
                         GameNotificationSystem::RuleBook::Add(Category::MergeGameFreeHeart, MergeFreeHeart);

}  // namespace

// Keeps the hunt's two dots current between rule runs. It either waits for the hunt to become
// playable or listens to its flag, its item count and its ad shop, with every subscription held in
// one scope.
void GameNotificationSystem::InitMiniGame() {
    Scope& scope = minigameInitDisposable;
    // Clearing first lets the method be repeated without doubling the listeners.
    scope.Clear();
    TreasureHuntGame* hunt = OneTimeHunt();
    if (!hunt) return;
    if (!hunt->isPlayable.Value()) {
        // Becoming playable runs the method again, which replaces this waiting listener with the
        // full set.
        hunt->isPlayable.OnChange(scope, [this](bool playable) {
            if (playable) InitMiniGame();
        });
        return;
    }
    // MiniGameBase::End sets the flag to false, which leads here. The clear also drops the item
    // and shop listeners, so the captured hunt pointer is not used after the game has ended. It
    // comes last because it removes the very listener that is running.
    hunt->isPlayable.OnChange(scope, [this](bool playable) {
        if (playable) return;
        ChangeOnceNotification(Category::MiniGamePlayable, false);
        ChangeOnceNotification(Category::MiniGameAd, false);
        minigameInitDisposable.Clear();
    });
    GameRoot::UserData().GetItemData(hunt->curTb->action_item)->CountProperty.Subscribe(scope, [this, hunt](int) {
        ChangeOnceNotification(Category::MiniGamePlayable, HuntWaits(*hunt));
    });
    // The shop's ad dot follows the game's own flag.
    hunt->IsAdShop.Subscribe(scope, [this](bool open) { ChangeOnceNotification(Category::MiniGameAd, open); });
}
