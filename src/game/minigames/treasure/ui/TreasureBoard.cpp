/*
 * Draws and plays the treasure hunt's digging board over one shared record, whose map holds a
 * number per cell: 0 for nothing, 1 to 99 for an ornament, above 100 for a reward row. An opened
 * cell is negative, or kOpenedEmpty if it held nothing. A tap on a cell spends one action item,
 * flips its number and branches on what was there. An ornament makes the board open its remaining
 * cells, then flies to the page and ends in Reset, which counts the clear, pays a finished cycle
 * and opens the clear popup, whose callback builds the next board. Init must have run before cells
 * can be tapped or looked up.
 */
#include "game/minigames/treasure/ui/TreasureBoard.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/minigames/treasure/ui/PageMiniGame.h"
#include "game/minigames/treasure/ui/PopupMiniGameClear.h"
#include "game/minigames/treasure/ui/PopupMiniGameShop.h"
#include "game/minigames/ui/MiniGamePopups.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/services/Analytics.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"
#include "game/ui/widgets/ProgressText.h"

REGISTER_COMPONENT(ItemMiniGameReward);
REGISTER_COMPONENT(Treasure);
REGISTER_COMPONENT(MiniGameTreasureHunt);

// One lock for all cells, so a second cell cannot be dug while the first is still resolving.
// OnClickOpen takes it; UnlockSoon and the board's OnCreate and OnActivate release it.
bool Treasure::openLock = false;

namespace {

using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;
using Morvasta::Define;

TreasureHuntGame* Game() {
    return GameRoot::MiniGameSystem().GetMiniGame<TreasureHuntGame>();
}

/// The played game's record and row, or null.
MiniGameData* Record() {
    TreasureHuntGame* game = Game();
    return game && game->curTreasureHunt ? game->curTreasureHunt.get() : nullptr;
}

/// The idle income of some seconds, while the restaurant has a slot at work.
std::optional<BigInt> OfflineValue(int seconds) {
    const auto& slots = GameRoot::UserData().CurMode->StageData.SlotState;
    const bool working = std::ranges::any_of(slots, [](const auto& entry) { return entry.second->SlotCount() > 0; });
    if (!working) return std::nullopt;
    return ProjectUtility::GetOfflineValue(seconds, false);
}

std::string Plus(const BigInt& amount) {
    return "+" + Morvasta::MvUtility::CalculateMoneyToString(amount);
}

Sprite Icon(int type, int idx) {
    return ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(type), idx, -1);
}

// For money, the counts in the reward rows are seconds of idle income rather than an amount, so
// callers test this before they use a count.
bool IsMoney(int type, int idx) {
    return type == static_cast<int>(Config::RewardType::Currency) && idx == static_cast<int>(Config::CurrencyID::Money);
}

// The two map values whose reward the limited drop can replace. Both lie above 100, in the range
// of map rewards.
constexpr int kFirstLimitedCell = 103;
constexpr int kSecondLimitedCell = 107;

}  // namespace

// The miss count is a number of seconds. With 600 and a slot at work the reward is 600 seconds of
// idle income; with no slot at work it is the fixed value. At zero or below, misses pay nothing
// and the count stays 0.
TreasureRewards::Reward TreasureRewards::Miss() {
    Reward reward{Define::Value("minigame_treasurehunt_miss_reward_type"),
                  Define::Value("minigame_treasurehunt_miss_reward_idx"), BigInt(0)};
    const int seconds = Define::Value("minigame_treasurehunt_miss_reward_count");
    if (seconds <= 0) return reward;
    reward.count =
        OfflineValue(seconds).value_or(BigInt(Define::Value("minigame_treasurehunt_miss_reward_fixed_value")));
    return reward;
}

// With reveal the cell is opened by a clear instead of a dig. Money without a working slot then
// counts 0, which GetRemainReward leaves out, while a dug cell falls back to the fixed miss value.
TreasureRewards::Reward TreasureRewards::MapReward(int minigameIdx, int value, bool reveal) {
    const auto row = Morvasta::MiniGameMapReward::GetData(minigameIdx, value);
    if (!row) return {};
    Reward reward{row->reward_type, row->reward_idx, BigInt(row->reward_count)};
    // The table's stand-in for the running one-time event's own item.
    const auto* event = GameRoot::OneTimeEventSystem().CurEvent;
    if (event && reward.idx == Define::Value("onetime_item")) reward.idx = event->need_item_idx;
    if (IsMoney(row->reward_type, row->reward_idx)) {
        const auto income = OfflineValue(row->reward_count);
        reward.count = income   ? *income
                       : reveal ? BigInt(0)
                                : BigInt(Define::Value("minigame_treasurehunt_miss_reward_fixed_value"));
    }
    return reward;
}

// A money count is taken as seconds of idle income, and as the plain amount when no slot is at
// work. Other rewards use the count as it stands.
TreasureRewards::Reward TreasureRewards::LimitedDrop() {
    const int count = Define::Value("minigame_treasurehunt_drop_limit_reward_count");
    const int type = Define::Value("minigame_treasurehunt_drop_limit_reward_type");
    const int idx = Define::Value("minigame_treasurehunt_drop_limit_reward_idx");
    return {type, idx, IsMoney(type, idx) ? OfflineValue(count).value_or(BigInt(count)) : BigInt(count)};
}

// The drop needs one of the two limited values and an event total that has reached
// totalNeedItemCount; without event user data the total counts as 0. A dug cell also needs
// GetMaxLevelNeedItemCount to be down to zero, a condition that a reveal skips.
bool TreasureRewards::TakesLimitedDrop(int value, bool reveal) {
    if (value != kFirstLimitedCell && value != kSecondLimitedCell) return false;
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    const int earned = events.CurUserData ? events.CurUserData->totalItemCount : 0;
    if (earned < events.totalNeedItemCount) return false;
    return reveal || events.GetMaxLevelNeedItemCount() <= 0;
}

// ---- the core

void MiniGameCore::Describe(Fields& fields) {
    fields.Link("nameText", nameText);
    fields.Link("infoBtn", infoBtn);
}

void MiniGameCore::OnCreate() {
    infoBtn->onClick.Add(this, &MiniGameCore::OnClickInfo);
}

void MiniGameCore::OnClickInfo() {
    GameRoot::UISystem().OpenUI<PopupMiniGameInfo>(
        {this, [this](PopupMiniGameInfo& popup) { popup.ShowInfo(minigameIdx); }});
}

// ---- the cycle track

void ItemMiniGameReward::Describe(Fields& fields) {
    fields.Link("index", index);
    fields.Link("itemArticle", itemArticle);
    fields.Link("checkObj", checkObj);
}

// Keeps a pointer to the row, not a copy, so the row must outlive this entry. The loop row, with
// idx -1, leaves the number label as it was.
void ItemMiniGameReward::Init(const Morvasta::MiniGameRewardData& row, bool mainReward) {
    data = &row;
    isMainReward = mainReward;
    if (row.idx > 0) index->SetText(std::to_string(row.idx));
    itemArticle->Set(row.reward_type, row.reward_idx, row.reward_grade, BigInt(row.reward_count));
    Refresh();
}

// Does nothing while the entry is inactive, so it must be switched on before Init for its check
// mark to be set.
void ItemMiniGameReward::Refresh() {
    if (!Object().IsActiveInHierarchy() || !data) return;
    const TreasureHuntGame* game = Game();
    // The test for idx of at least 1 keeps the loop row unchecked: its -1 would otherwise count as
    // reached at any number of cycles.
    checkObj->SetActive(data->idx >= 1 && game && game->Cycles() >= data->idx);
}

// ---- a cell

void Treasure::Describe(Fields& fields) {
    fields.Link("btn", btn);
    fields.Link("bodyImg", bodyImg);
    fields.Link("head", head);
    fields.Link("fxObj", fxObj);
    fields.Link("rewardObj", rewardObj);
    fields.Link("rewardImg", rewardImg);
    fields.Link("rewardText", rewardText);
}

void Treasure::OnCreate() {
    btn->onClick.Add(this, &Treasure::OnClickOpen);
}

// Paints the cell's content in advance and leaves it hidden, so that opening the cell only has to
// switch objects on and off. A cell beyond the map is left unpainted.
void Treasure::Init(int cell, Callback<> clear, Callback<> remain) {
    idx = cell;
    clearAction = std::move(clear);
    remainAction = std::move(remain);
    fxObj->SetActive(false);
    // Must come before the lines that hide the reward: Refresh switches the reward on for an
    // opened cell, and a cell opened earlier should show up open but without it.
    Refresh(false, false);
    const MiniGameData* record = Record();
    if (!record || idx >= static_cast<int>(record->map.size())) return;
    const int value = record->map[static_cast<size_t>(idx)];
    rewardObj->SetActive(false);
    rewardObj->SetLocalScale(1);
    bodyImg->Object().SetActive(false);
    // -2147483648 has no positive twin: tested before it is negated.
    if (value == 0 || value == MiniGameData::kOpenedEmpty) {
        const auto miss = TreasureRewards::Miss();
        rewardImg->SetSprite(Icon(miss.type, miss.idx));
        rewardText->SetText(Plus(miss.count));
        return;
    }
    // Opened and closed cells share the painting: both -103 and 103 are looked up as map reward
    // 103, both -7 and 7 as ornament 7.
    const int held = value < 0 ? -value : value;
    if (held > 100) {
        const auto reward = TreasureRewards::MapReward(record->idx, held, false);
        rewardText->SetText(Plus(reward.count));
        rewardImg->SetSprite(Icon(reward.type, reward.idx));
    } else {
        rewardText->SetText("");
        rewardImg->SetSprite(Icon(static_cast<int>(Config::RewardType::TreasureHuntOrnament), held));
    }
}

// Brings the cell in line with the record, so the record must be flipped first. A closed cell only
// gets its cover back. With replace, the limited drop is painted over the reward that Init had
// prepared.
void Treasure::Refresh(bool fxOn, bool replace) {
    const MiniGameData* record = Record();
    if (!record || idx >= static_cast<int>(record->map.size())) return;
    const int value = record->map[static_cast<size_t>(idx)];
    if (value >= 0) {
        head->SetActive(true);
        return;
    }
    head->SetActive(false);
    if (fxOn) {
        // The burst plays again from its start.
        fxObj->SetActive(false);
        fxObj->SetActive(true);
    }
    if (value == MiniGameData::kOpenedEmpty) {
        // A miss that pays nothing has no reward to show, so the opened cell stays bare.
        rewardObj->SetActive(Define::Value("minigame_treasurehunt_miss_reward_count") > 0);
        return;
    }
    if (replace) {
        const auto drop = TreasureRewards::LimitedDrop();
        rewardText->SetText(Plus(drop.count));
        rewardImg->SetSprite(Icon(drop.type, drop.idx));
    }
    rewardObj->SetActive(true);
    // Values from -99 to -1 are ornaments and are drawn half as large again as other rewards.
    rewardObj->SetLocalScale(value >= -99 ? Vec2{1.5f, 1.5f} : Vec2{1, 1});
}

// Init hides this image on each cell within the map, so hints must be set after the cells' Init.
void Treasure::SetHint() {
    bodyImg->Object().SetActive(true);
}

// Takes the lock, pays, flips the record and then branches on the flipped number. An empty cell
// and a map reward release the lock shortly after; an ornament leaves it held for the clear that
// follows.
void Treasure::OnClickOpen() {
    if (openLock) return;
    TreasureHuntGame* game = Game();
    MiniGameData* record = Record();
    if (!game || !record || record->map.empty() || idx < 0 || idx >= static_cast<int>(record->map.size())) return;
    if (record->map[static_cast<size_t>(idx)] < 0) return;
    const auto row = Morvasta::MiniGameList::GetData(record->idx);
    if (!row) return;
    if (!ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Item), row->action_item, BigInt(1))) {
        GameRoot::UISystem().OpenUI<PopupMiniGameShop>();
        return;
    }
    // Taken only after the last early return, so a tap that leads to the shop or to nothing leaves
    // the board free.
    openLock = true;
    SoundPlayer::PlaySound("effect_minigame_action", SoundLayer::MiniGame);
    UserDataSystem& user = GameRoot::UserData();
    // A full stock starts its first step from this dig.
    if (user.GetItemData(row->action_item)->ItemCount() == game->minigame_treasurehunt_max_value) {
        record->refreshTime = TimeSystem::GetCurTime();
    }
    user.SetReward(Config::RewardType::Item, row->action_item, BigInt(-1), true);
    // Read before the flip, as the clears finished so far. With 5 ornaments to a set, 12 clears
    // give lv 2 and exp 2.
    const int clearedBefore = game->ClearCount();
    record->Flip(idx);
    const int value = record->map[static_cast<size_t>(idx)];
    // At least 1, so that the division and remainder below hold even when max_ornament is 0.
    const int ornaments = std::max(game->max_ornament, 1);
    LogStageEvent("m_minigame_open",
                  {{"lv", clearedBefore / ornaments},
                   {"exp", clearedBefore % ornaments},
                   {"slot", idx},
                   {"reward", value == MiniGameData::kOpenedEmpty ? std::string("-999") : std::to_string(-value)},
                   {"idx", 1}});
    // From here, -103 goes to OpenMapReward as 103 and -7 to OpenOrnament as 7.
    if (value == MiniGameData::kOpenedEmpty) return OpenEmpty();
    if (-value > 100) return OpenMapReward(-value);
    OpenOrnament(-value, clearedBefore);
}

// The wait is tied to GameRoot's lifetime instead of this cell's, because the lock it releases
// belongs to the whole board.
void Treasure::UnlockSoon() {
    GameRoot::WaitTimeAndCallback(0.3f, {GameRoot::Lifetime(), [] { openLock = false; }});
}

void Treasure::OpenEmpty() {
    const auto miss = TreasureRewards::Miss();
    if (Define::Value("minigame_treasurehunt_miss_reward_count") > 0) {
        ProjectUtility::PlayGoodsEffect(Object().Position(), miss.type, miss.idx, -1, miss.count, false,
                                        {this, [this] { rewardObj->SetActive(false); }});
    }
    Refresh(true, false);
    UnlockSoon();
    GameRoot::UserData().Save();
}

// A value without a reward row pays nothing, yet the cell still opens, the lock is still released
// and the record is still saved.
void Treasure::OpenMapReward(int value) {
    const MiniGameData* record = Record();
    if (record && Morvasta::MiniGameMapReward::GetData(record->idx, value)) {
        const bool limited = TreasureRewards::TakesLimitedDrop(value, false);
        const auto reward =
            limited ? TreasureRewards::LimitedDrop() : TreasureRewards::MapReward(record->idx, value, false);
        const auto row = Morvasta::MiniGameMapReward::GetData(record->idx, value);
        GameRoot::UserData().SetReward(reward.type, reward.idx, reward.count, true);
        ProjectUtility::RewardGetEffectMiniGame(Object().Position(), reward.type, reward.idx,
                                                limited ? -1 : row->reward_grade, reward.count,
                                                {this, [this] { rewardObj->SetActive(false); }});
    }
    Refresh(true, false);
    // Refresh has just switched the reward on. It is hidden again because the reward effect
    // already shows it leaving the cell.
    rewardObj->SetActive(false);
    UnlockSoon();
    GameRoot::UserData().Save();
}

// Logs the find, opens the rest of the board and sends the ornament to the page. The clear itself
// waits in the landed callback, which ends in the board's Reset.
void Treasure::OpenOrnament(int value, int clearedBefore) {
    TreasureHuntGame* game = Game();
    MiniGameData* record = Record();
    const int ornaments = std::max(game->max_ornament, 1);
    const int target = clearedBefore % ornaments;
    // Counts the opened cells, this one included. It must run before remainAction, which opens the
    // whole board and would make the number the map's size.
    const int opened = static_cast<int>(std::ranges::count_if(record->map, [](int cell) { return cell < 0; }));
    LogStageEvent("m_minigame_mid",
                  {{"lv", clearedBefore / ornaments}, {"exp", clearedBefore % ornaments}, {"cnt", opened}, {"idx", 1}});
    UserDataSystem& user = GameRoot::UserData();
    // Adds up the digs over the boards of one set and returns to 0 with the set's last ornament. A
    // negative stored value counts as 0.
    const int counted = std::max(user.GetRecordValue(Config::RecordKeys::MiniGameTreasureActionCount), 0) + opened;
    user.SetRecordValue(Config::RecordKeys::MiniGameTreasureActionCount, counted);
    if (clearedBefore >= 1 && target == game->max_ornament - 1) {
        LogStageEvent("m_minigame_clear", {{"lv", clearedBefore / ornaments}, {"cnt", counted}, {"idx", 1}});
        user.SetRecordValue(Config::RecordKeys::MiniGameTreasureActionCount, 0);
    }
    SoundPlayer::PlaySound("effect_sewing_clothget", SoundLayer::MiniGame);
    // Ornament rows are numbered from 1 while target starts at 0, hence the added one.
    const auto ornamentRow = Morvasta::MiniGameOrnament::GetData(record->idx, target + 1);
    const Sprite icon = Config::GetMiniGameImage(record->idx, ornamentRow ? ornamentRow->icon : std::string());
    Refresh(true, false);
    // The callback is moved out before it is called, so it runs at most once for each Init.
    // clearAction below is handled the same way.
    if (remainAction) std::exchange(remainAction, {})();

    PageMiniGame* page = GameRoot::UISystem().GetUI<PageMiniGame>();
    // On a repeat board with 5 ornaments to a set and a last reward of 10, the first 50 clears fly
    // to the ornament slots. Later ones fly to the box, unless the game is seasonal.
    const bool normalPhase = !game->IsRepeatBoard() || clearedBefore < game->max_ornament * game->last_rewardIdx;
    Vec2 destination = Object().Position();
    if (page) {
        destination = normalPhase || game->IsSeasonal() ? page->GetOrnamentPos(target) : page->GetBoxPos();
    }
    (void)value;
    Callback<> landed{this, [this, target] {
                          // The page is looked up again at landing, as it may have closed during
                          // the flight.
                          if (PageMiniGame* shown = GameRoot::UISystem().GetUI<PageMiniGame>()) {
                              shown->SetOrnamentOn(target);
                          }
                          if (clearAction) std::exchange(clearAction, {})();
                      }};
    // The flight's end carries the clear, and a flight needs a restaurant on screen to land.
    if (ProjectUtility::HasRewardScene()) {
        ProjectUtility::IconGetEffect(Object().Position(), destination, icon, std::move(landed), true, "Show", {},
                                      32767);
    } else {
        landed();
    }
    // While a flight is under way the saved record holds an opened ornament without its clear. The
    // board's Init recognises such a value and finishes the clear.
    GameRoot::UserData().Save();
}

// ---- the board

void MiniGameTreasureHunt::Describe(Fields& fields) {
    MiniGameCore::Describe(fields);
    fields.Link("stage", stage);
    fields.Link("itemImg", itemImg);
    fields.Link("actionCount", actionCount);
    fields.Link("actionShopBtn", actionShopBtn);
    fields.Link("timeObj", timeObj);
    fields.Link("rechargeTimeText", rechargeTimeText);
    fields.Link("scrollRect", scrollRect);
    fields.Link("rewardRoot", rewardRoot);
    fields.Link("mainReward", mainReward);
    fields.Link("loopReward", loopReward);
    fields.Link("loopRewardRoot", loopRewardRoot);
    fields.Link("placeRoot", placeRoot);
}

void MiniGameTreasureHunt::OnCreate() {
    MiniGameCore::OnCreate();
    actionShopBtn->onClick.Add(this, &MiniGameTreasureHunt::OnClickActionShop);
    miniGameType = Config::MiniGameType::Treasure;
    Treasure::openLock = false;
}

void MiniGameTreasureHunt::OnActivate() {
    // Frees a lock still held from the last visit, which would otherwise block every cell.
    Treasure::openLock = false;
    // The track scrolls once its layout has settled.
    scrollFrames = 2;
}

// Ends the item count subscription; Init makes a new one.
void MiniGameTreasureHunt::OnDeactivate() {
    disposables.Clear();
}

void MiniGameTreasureHunt::OnFrame() {
    // From 2, the counter passes two frames, scrolls on the third and then rests at -1.
    if (scrollFrames >= 0 && scrollFrames-- == 0) {
        const TreasureHuntGame* game = Game();
        if (game && game->isPlayable.Value()) {
            // A track of two entries or fewer has nowhere to scroll.
            const int span = game->last_rewardIdx - 2;
            // With a last reward of 10 the span is 8: 4 cycles scroll to 0.5, and 8 or more to the
            // end.
            scrollRect->SetHorizontalPosition(span > 0 ? std::min(1.0f, static_cast<float>(game->Cycles()) / span) : 0);
        }
    }
    deltaTime -= Time::Delta();
    if (deltaTime < 0) {
        deltaTime = 1;
        TimerStep();
    }
}

// Rebuilds everything from the record and can run repeatedly, as it does after each clear. Old
// subscriptions and cell references are dropped first, so the count label is not subscribed twice.
void MiniGameTreasureHunt::Init() {
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    disposables.Clear();
    treasures.clear();
    if (firstInit) {
        firstInit = false;
        stage->Init(true);
    }
    for (Treasure* cell : placeRoot->GetAllInChildren<Treasure>(Search::IncludeInactive)) {
        cell->Object().SetActive(false);
        treasures.emplace_back(cell);
    }
    const MiniGameData& record = *game->curTreasureHunt;
    const int cells = static_cast<int>(record.map.size());
    if (cells > static_cast<int>(treasures.size())) {
        // Map cells without an object are still opened and counted by GetRemainReward; they are
        // just not drawn.
        Log::Warning(Format("The treasure board has {0} cells for a map of {1}", treasures.size(), cells));
    }
    for (int i = 0; i < cells && i < static_cast<int>(treasures.size()); ++i) {
        treasures[static_cast<size_t>(i)]->Object().SetActive(true);
        treasures[static_cast<size_t>(i)]->Init(i, {this, [this] { Reset(); }}, {this, [this] { GetRemainReward(); }});
    }
    int hidden = -1;
    for (int i = 0; i < cells; ++i) {
        const int value = record.map[static_cast<size_t>(i)];
        if (value >= -99 && value <= -1) {
            // An ornament found in a clear that did not finish: the clear completes now, over the rest of the board,
            // which is drawn as usual.
            hidden = -1;
            Reset();
            break;
        }
        // Remembers where the unopened ornament lies, for the hints on its neighbours below.
        if (value >= 1 && value <= 99) hidden = i;
    }
    const auto row = Morvasta::MiniGameList::GetData(record.idx);
    if (hidden >= 0 && row) {
        // The number of cells in a row, so one side up or down is the neighbour above or below.
        const int side = row->argument1;
        const auto hint = [this, cells](int cell) {
            if (cell >= 0 && cell < cells && cell < static_cast<int>(treasures.size())) {
                treasures[static_cast<size_t>(cell)]->SetHint();
            }
        };
        hint(hidden - side);
        hint(hidden + side);
        // The division keeps the hint in the same row: with a side of 5 and the ornament at 10,
        // cell 9 is in the row above and is passed over. The test against 0 is needed for cell 0,
        // since -1 / 5 is also 0.
        if (side > 0 && (hidden - 1) / side == hidden / side && hidden - 1 >= 0) hint(hidden - 1);
        if (side > 0 && (hidden + 1) / side == hidden / side) hint(hidden + 1);
    }
    if (!row) return;
    nameText->SetText(LocalizeExtention::GetString(row->minigame_popup_title));
    itemImg->SetSprite(Icon(static_cast<int>(Config::RewardType::Item), row->action_item));
    GameRoot::UserData().GetItemData(row->action_item)->CountProperty.Subscribe(disposables, [this](int count) {
        actionCount->SetValue(std::to_string(count), std::to_string(Define::Value("minigame_treasurehunt_max_value")));
    });

    rewards.clear();
    for (ItemMiniGameReward* entry : rewardRoot->GetAllInChildren<ItemMiniGameReward>(Search::IncludeInactive)) {
        entry->Object().SetActive(false);
        rewards.emplace_back(entry);
    }
    const auto rows = Morvasta::MiniGameReward::FindAll([&record](const Morvasta::MiniGameRewardData& reward) {
        return reward.minigame == record.idx && reward.idx > 0;
    });
    // The last row goes to mainReward, so 10 rows fill 9 track entries. Writing i + 1 on the left
    // keeps an empty list from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (i >= rewards.size()) {
            Log::Warning(Format("The treasure track has {0} entries for {1} cycles", rewards.size(), rows.size()));
            break;
        }
        // Switched on before Init, whose Refresh skips inactive entries.
        rewards[i]->Object().SetActive(true);
        rewards[i]->Init(*rows[i], false);
    }
    if (!rows.empty()) mainReward->Init(*rows.back(), true);
    // Key -1 is the reward repeated for cycles past the last numbered one.
    if (const auto loop = Morvasta::MiniGameReward::GetData(record.idx, -1)) {
        loopReward->Object().SetActive(true);
        loopReward->Init(*loop.Get(), false);
    }
    loopRewardRoot->SetActive(game->Cycles() >= game->last_rewardIdx);
    deltaTime = 0;
    TimerStep();
}

// Only draws the countdown and adds no items. A full stock hides it.
void MiniGameTreasureHunt::TimerStep() {
    const TreasureHuntGame* game = Game();
    if (!game || !game->curTb || !game->curTreasureHunt) return;
    const int count = GameRoot::UserData().GetItemData(game->curTb->action_item)->ItemCount();
    if (count >= game->minigame_treasurehunt_max_value) {
        timeObj->SetActive(false);
        return;
    }
    const double elapsed = (TimeSystem::GetCurTime() - game->curTreasureHunt->refreshTime).TotalSeconds();
    // With a step of 600 seconds and 45.7 elapsed, 555 are left. The clamp below shows an overdue
    // step as 0 and keeps the number within int before the cast.
    const double left = game->minigame_treasurehunt_value_time - std::floor(elapsed);
    rechargeTimeText->SetText(
        Morvasta::MvUtility::GetTimeStringFormattingShort(static_cast<int>(std::clamp(left, 0.0, 2147483647.0))));
    timeObj->SetActive(true);
}

// Ends a clear, either when the ornament lands or when Init finds one left unfinished. Does
// nothing without a running hunt or its list row.
void MiniGameTreasureHunt::Reset() {
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    const int minigame = game->curTreasureHunt->idx;
    if (!Morvasta::MiniGameList::GetData(minigame)) return;
    // Has to come before ClearCount and IsRepeatState are read, so that both include this clear.
    game->Clear();
    const int cleared = game->ClearCount();
    const Morvasta::MiniGameRewardData* reward = nullptr;
    if (game->max_ornament > 0 && cleared % game->max_ornament == 0) {
        // With 5 ornaments to a set and a last reward of 10, clear 15 pays row 3, while clear 55
        // is cycle 11 and pays the loop row. Clears within a set leave reward null.
        const int cycle = cleared / game->max_ornament;
        const auto row = Morvasta::MiniGameReward::GetData(minigame, cycle > game->last_rewardIdx ? -1 : cycle);
        if (row) {
            // The popup's callbacks keep this bare pointer, so the table row must stay in place
            // until they have run.
            reward = row.Get();
            ProjectUtility::SetRewardWithCostume(reward->reward_type, reward->reward_idx, reward->reward_grade,
                                                 BigInt(reward->reward_count), 0);
        } else {
            Log::Warning(Format("The treasure hunt {0} has no reward for cycle {1}", minigame, cycle));
        }
    }
    const bool isLoop = game->IsRepeatState();
    loopRewardRoot->SetActive(isLoop);
    GameRoot::UISystem().OpenUI<PopupMiniGameClear>(
        {this, [reward, isLoop](PopupMiniGameClear& popup) { popup.Init(reward, isLoop); }},
        {this, [this, reward] {
             Init();
             for (const auto& entry : rewards) entry->Refresh();
             mainReward->Refresh();
             // A clear within a set shows its find at once (a clear finished on a later visit had no flight to
             // show it); a set's reward is celebrated first, and the stage turns its slots as that ends.
             if (!reward) stage->RefreshSlots();
         }});
}

// Opens each cell still closed and sums up what they held for one joint effect. Opened cells are
// negative and match neither branch, so they are not counted twice.
void MiniGameTreasureHunt::GetRemainReward() {
    MiniGameData* record = Record();
    if (!record) return;
    // By reward, in the order in which each first turned up.
    std::vector<TreasureRewards::Reward> totals;
    // Merges equal rewards: three misses of 50 money become one entry of 150. Type 0 stands for no
    // reward and is dropped.
    const auto add = [&totals](const TreasureRewards::Reward& reward) {
        if (reward.type == 0) return;
        const auto found = std::ranges::find_if(
            totals, [&reward](const auto& total) { return total.type == reward.type && total.idx == reward.idx; });
        if (found == totals.end()) {
            totals.push_back(reward);
        } else {
            found->count = found->count + reward.count;
        }
    };
    const bool misses = Define::Value("minigame_treasurehunt_miss_reward_count") > 0;
    for (int i = 0; i < static_cast<int>(record->map.size()); ++i) {
        const int value = record->map[static_cast<size_t>(i)];
        Treasure* cell = i < static_cast<int>(treasures.size()) ? treasures[static_cast<size_t>(i)].Get() : nullptr;
        if (value == 0) {
            if (misses) add(TreasureRewards::Miss());
            record->Flip(i);
            if (cell) cell->Refresh(true, false);
        } else if (value > 0) {
            bool replace = false;
            // A closed cell without a reward row, such as an ornament, is opened without adding
            // anything.
            if (Morvasta::MiniGameMapReward::GetData(record->idx, value)) {
                replace = TreasureRewards::TakesLimitedDrop(value, true);
                add(replace ? TreasureRewards::LimitedDrop() : TreasureRewards::MapReward(record->idx, value, true));
            }
            record->Flip(i);
            if (cell) cell->Refresh(true, replace);
        }
    }
    if (totals.empty()) return;
    std::vector<int> types, idxs, grades;
    std::vector<BigInt> counts;
    for (const auto& total : totals) {
        // Drops money that was revealed with no slot at work, whose count is 0. If nothing else
        // remains, no effect is played.
        if (total.count <= BigInt(0)) continue;
        types.push_back(total.type);
        idxs.push_back(total.idx);
        grades.push_back(-1);
        counts.push_back(total.count);
    }
    if (!types.empty()) ProjectUtility::PlayRewardEffect(Object().Position(), types, idxs, grades, counts);
}

void MiniGameTreasureHunt::OnClickActionShop() {
    GameRoot::UISystem().OpenUI<PopupMiniGameShop>();
}

// Gives null for a cell out of range, which includes every cell until Init has filled the list.
Button* MiniGameTreasureHunt::TreasureButton(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(treasures.size())) return nullptr;
    Treasure* found = treasures[static_cast<size_t>(cell)].Get();
    return found ? found->GetButton() : nullptr;
}
