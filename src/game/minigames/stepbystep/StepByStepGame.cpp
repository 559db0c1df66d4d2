/*
 * Runs a step-by-step mini game that is bound to either a one-time event or the festival.
 * CreareData puts a record in the user data; the binding methods look that record up and give up
 * without it, so it has to exist before Init binds. From then on the record held in curMgsbs and
 * the table row in curTb are the shared state: the one-second update refills plays through them,
 * and RecordScore adds boosted scores to the record. Closing the bound event leads to End.
 */
#include "game/minigames/stepbystep/StepByStepGame.h"

#include <algorithm>
#include <limits>

#include "game/data/ConfigEnums.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/stepbystep/ui/PageMiniGame_StepByStep.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Festival = Config::E_SPECIAL_EVENT;
constexpr int kFestival = static_cast<int>(Festival::FESTIVAL);
constexpr int kRefillHour = 12;

// Null entries in the list are skipped. The caller shares ownership of the record it gets, and
// null means none has that idx.
std::shared_ptr<MiniGameStepByStepData> FindRecord(int idx) {
    for (const auto& record : GameRoot::UserData().MiniGameStepByStepDatas) {
        if (record && record->idx == idx) return record;
    }
    return nullptr;
}

// A key missing from the table reads as 0, so callers that multiply by the result have to guard
// against it.
int Define(const char* key) {
    return Morvasta::Define::ValueOr(key, 0);
}

// Null when no festival is active or its row is absent; the pass, booster and binding code all
// rely on that to bail out.
const Morvasta::SpecialEvent_InfoData* ActiveFestivalRow() {
    const auto row = Morvasta::SpecialEvent_Info::GetData(
        kFestival, GameRoot::SpecialEventSystem().GetActiveEventIdx(Festival::FESTIVAL));
    return row ? row.Get() : nullptr;
}

}  // namespace

REGISTER_MINI_GAME(Config::MiniGameType::StepByStep, MiniGameSystem::StepByStepGame);

StepByStepGame* StepByStepGame::Current() {
    return GameRoot::MiniGameSystem().GetMiniGame<StepByStepGame>();
}

void StepByStepGame::CreareData(int idx) {
    if (FindRecord(idx)) return;
    auto record = std::make_shared<MiniGameStepByStepData>();
    record->idx = idx;
    // Starting the refill clock now makes the first refill wait for the next reset, since the
    // plays are filled just below.
    record->refreshTime = TimeSystem::GetCurTime();
    record->attLastTime = record->refreshTime;
    UserDataSystem& user = GameRoot::UserData();
    user.MiniGameStepByStepDatas.push_back(record);
    user.SetRecordValue(Config::RecordKeys::MiniGameStepByStepActionCount, 0);
    user.SetRecordValue(Config::RecordKeys::MiniGameStepByStepStopCount, 0);
    if (const auto game = Morvasta::MiniGameList::GetData(idx)) {
        user.GetItemData(game->action_item)->ResetItemCount(Define("stepbystep_daily_play_count"));
    }
    user.Save(false);
}

void StepByStepGame::Init(InitType type) {
    MiniGameBase::Init(type);
    stepbystep_daily_play_count = Define("stepbystep_daily_play_count");
    stepbystep_additional_play_count = Define("stepbystep_additional_play_count");
    stepbystep_limit_time = Define("stepbystep_limit_time");
    stepbystep_goal_count = Define("stepbystep_goal_count");
    stepbystep_continue_gem = Define("stepbystep_continue_gem");
    stepbystep_continue_limit_time = Define("stepbystep_continue_limit_time");
    stepbystep_continue_additional_time = Define("stepbystep_continue_additional_time");
    stepbystep_score_time_multiply = Define("stepbystep_score_time_multiply");
    stepbystep_score_clear_bonus = Define("stepbystep_score_clear_bonus");
    stepbystep_score_multiply = Define("stepbystep_score_multiply");
    stepbystep_minus_time = Define("stepbystep_minus_time");
    Binding();
    // Binding may have left no record, in which case there is no idx to look up and curTb keeps
    // its value.
    if (curMgsbs) {
        const auto row = Morvasta::MiniGameList::GetData(curMgsbs->idx);
        curTb = row ? row.Get() : nullptr;
    }
    // The plays' red dot follows the plays while the game is bound.
    if (isPlayable.Value() && curTb) {
        // Both binding methods clear disposables on entry, so this subscription has to come after
        // Binding or it would be dropped at once.
        GameRoot::UserData().GetItemData(curTb->action_item)->CountProperty.Subscribe(disposables, [] {
            GameRoot::GameNotification().UpdateNotification(
                GameNotificationSystem::NotificationCategory::MiniGameStepByStep);
        });
    }
}

void StepByStepGame::BindingByOnetime() {
    // Drops the previous binding's subscriptions, so an event bound earlier can no longer end this
    // one.
    disposables.Clear();
    isPlayable = false;
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (!events.CurEvent || !events.IsOpened || events.CurEvent->minigame < 1) return;
    auto record = FindRecord(events.CurEvent->minigame);
    if (!record) return;
    curMgsbs = std::move(record);
    isPlayable = true;
    events.IsOpened.OnChange(disposables, [this](bool opened) {
        if (!opened) End();
    });
}

void StepByStepGame::BindingByFestival() {
    disposables.Clear();
    SpecialEventSystem& events = GameRoot::SpecialEventSystem();
    if (!events.IsActiveEventType(Festival::FESTIVAL) || !GameRoot::FestivalSystem().IsOpen()) return;
    const auto* row = ActiveFestivalRow();
    if (!row) return;
    auto record = FindRecord(row->minigame_idx);
    if (!record) return;
    curMgsbs = std::move(record);
    isPlayable = true;
    // Other event types can be removed while the festival runs; they must not end the game.
    events.ActiveEvents.removed.Add(disposables, [this](int type, int) {
        if (type == kFestival) End();
    });
}

void StepByStepGame::End() {
    MiniGameBase::End();
}

bool StepByStepGame::PassOwned() {
    const auto* row = ActiveFestivalRow();
    if (!row) return false;
    const auto pass = Morvasta::ShopEtc::GetData(row->inapp_id);
    return pass && ProjectUtility::IsBuyInappCheck(pass->product_id);
}

int StepByStepGame::ActionItem() const {
    return curTb ? curTb->action_item : 0;
}

int StepByStepGame::Plays() const {
    return curTb ? GameRoot::UserData().GetItemData(curTb->action_item)->ItemCount() : 0;
}

// The pass adds plays in a festival binding alone. With 3 daily and 2 additional plays, a pass
// owner gets 5 there and 3 in a one-time event.
int StepByStepGame::DailyPlays() const {
    const bool pass = initType == InitType::Festival && PassOwned();
    return stepbystep_daily_play_count + (pass ? stepbystep_additional_play_count : 0);
}

void StepByStepGame::UpdateOneSecond() {
    // A record whose game row is gone has no plays to refill.
    if (!curMgsbs || !isPlayable.Value() || !curTb) return;
    const DateTime now = TimeSystem::GetCurTime();
    // The reset is counted from the last refill: a stamp of Monday 15:00 comes due after Tuesday
    // 12:00. Several missed days give a single refill, because the stamp then jumps to now.
    if (!(now > ProjectUtility::GetNextResetTime(curMgsbs->refreshTime, kRefillHour))) return;
    curMgsbs->refreshTime = now;
    auto plays = GameRoot::UserData().GetItemData(curTb->action_item);
    // Tops up without adding or taking away: with 5 daily plays, 2 left become 5, while 8 stay 8.
    if (plays->ItemCount() < DailyPlays()) plays->ResetItemCount(DailyPlays());
}

int StepByStepGame::GetBuffValue() const {
    const auto* row = ActiveFestivalRow();
    if (!row) return 1;
    const auto pass = Morvasta::ShopEtc::GetData(row->inapp_id);
    if (!pass) return 1;
    // The floor of 1 keeps a missing or zero booster value from wiping out the score it
    // multiplies.
    if (ProjectUtility::IsBuyInappCheck(pass->product_id)) return std::max(Define("stepbystep_inapp_booster"), 1);
    if (curMgsbs && curMgsbs->attBuffEndTime > TimeSystem::GetCurTime()) {
        return std::max(Define("stepbystep_attend_booster"), 1);
    }
    return 1;
}

void StepByStepGame::RecordScore(int score) {
    if (curMgsbs) {
        // The booster applies to the new score, not to the total already stored. The sum is made
        // in 64 bits and then clamped: 2,000,000,000 plus 100,000,000 doubled would overflow an
        // int, so it is stored as 2,147,483,647. A negative sum is stored as 0.
        const long long total =
            static_cast<long long>(curMgsbs->totalScore) + static_cast<long long>(score) * GetBuffValue();
        curMgsbs->totalScore = static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
    }
    GameRoot::UserData().Save(false);
}

void StepByStepGame::OpenPage() {
    GameRoot::UISystem().OpenUI<PageMiniGame_StepByStep>(
        {this, [this](PageMiniGame_StepByStep& page) { page.Init(this); }});
    LogStageEvent("m_1st_anniv_enter");
}
