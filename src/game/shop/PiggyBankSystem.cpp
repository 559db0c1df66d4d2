/*
 * Loads the counts of the player's piggy bank level and runs the countdown that empties a full
 * bank. `Init` copies the level's table row into the reactive fields and then lets `InitReset`
 * derive the remaining seconds from the saved reset time; `UpdateOneSecond` derives them anew on
 * each tick. The saved time is the only source of the countdown, so time spent outside the game
 * counts too. A bank whose time has passed is emptied by `ResetPiggy`, but only while the time
 * limit is switched on in the defines.
 */
#include "game/shop/PiggyBankSystem.h"

#include "core/Numbers.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr int kFirstLevel = 1;
constexpr int kOldUserLevel = 2;
constexpr int kOldUserFollowingLevel = 3;

constexpr SystemBook::Hooks kPiggyBankSteps{
    .init = [] { GameRoot::PiggyBankSystem().Init(); },
    .tick = [] { GameRoot::PiggyBankSystem().UpdateOneSecond(); },
};

bool TimeLimited() {
    return Morvasta::Define::ValueOr("piggybank_limit_time_apply", 0) > 0;
}

// Zero or negative once `time` has passed.
int SecondsUntil(DateTime time) {
    // Saturates: a date from a save may lie centuries away.
    return ToInt((time - TimeSystem::GetCurTime()).TotalSeconds());
}

}  // namespace

REGISTER_SYSTEM(PiggyBankSystem, kPiggyBankSteps);

::PiggyBankSystem& GameRoot::PiggyBankSystem() {
    return SystemBook::Get<::PiggyBankSystem>();
}

int PiggyBankSystem::LastLevel() {
    const auto rows = Morvasta::Piggybank::DataList();
    // Relies on the table's rows standing in ascending order of level.
    return rows.empty() ? kFirstLevel : rows.back().level;
}

bool PiggyBankSystem::CanPurchase() const {
    return GameRoot::UserData().PiggyCash >= piggybank_purchase_min_count.Value();
}

void PiggyBankSystem::Init() {
    UserDataSystem& user = GameRoot::UserData();
    PiggyBankData& data = user.piggyBankData;
    const auto row = Morvasta::Piggybank::GetData(data.piggyBankLevel);
    // A level without a row keeps the earlier counts and leaves the countdown untouched.
    if (!row) return;
    piggybank_get_count = row->get_gem_count;
    piggybank_purchase_min_count = row->min_gem_count;
    piggybank_full_count = row->max_gem_count;
    piggybank_product_id = row->shop_etc_idx;
    if (data.piggyBankLevel == kFirstLevel) {
        // A first-level bank can't hold more than its full count: 120 gems with a maximum of 100
        // become 100.
        if (user.PiggyCash > row->max_gem_count) user.PiggyCash = row->max_gem_count;
        data.oldUser = false;
    } else if (data.oldUser && data.GetPiggyBankReward(kOldUserLevel) &&
               !data.GetPiggyBankReward(kOldUserFollowingLevel)) {
        // An old record took its level-2 reward when that also stood for level 3.
        data.SetPiggyBankReward(kOldUserFollowingLevel);
        user.Save(false);
    }
    // Every level restores the countdown of a full bank, so that a restart neither loses nor stops it.
    InitReset();
}

void PiggyBankSystem::InitReset() {
    UserDataSystem& user = GameRoot::UserData();
    // A default `DateTime` stands for no countdown; `ResetPiggy` writes the same value.
    if (user.PiggyResetTime == DateTime()) {
        piggybank_remain_reset_time = 0;
        return;
    }
    const int left = SecondsUntil(user.PiggyResetTime);
    if (left > 0) {
        piggybank_remain_reset_time = left;
        return;
    }
    piggybank_remain_reset_time = 0;
    // Without the time limit the gems and the passed reset time stay as they are, and only the
    // countdown shows 0.
    if (TimeLimited()) ResetPiggy();
}

void PiggyBankSystem::UpdateOneSecond() {
    if (piggybank_remain_reset_time.Value() < 1) return;
    const int left = SecondsUntil(GameRoot::UserData().PiggyResetTime);
    // `left` is taken before the reset, which clears the time it is computed from. The countdown
    // is published last, so its followers find the bank already emptied, and a value of 0 or less
    // stops the next tick at the guard above.
    if (left <= 0 && TimeLimited()) ResetPiggy();
    piggybank_remain_reset_time = left;
}

// Leaves `piggybank_remain_reset_time` to the callers, which both set it themselves.
void PiggyBankSystem::ResetPiggy() {
    UserDataSystem& user = GameRoot::UserData();
    user.PiggyResetTime = DateTime();
    user.PiggyCash = 0;
    user.PiggyPopupTime = DateTime();
    user.Save(false);
}
