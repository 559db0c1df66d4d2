/*
 * Keeps the clock of the revenue boost and turns it into multipliers and seconds per ad. The
 * player's time left lies in two places, an end date and a count of stored seconds;
 * `UpdateOneSeconds` joins them into `RemainBoostTime`, and `FollowRemainTime` derives `IsBoost`
 * from it, refreshing the values when it flips. `AddEndTime` adds to one of the two stores, then
 * runs the clock and the values again before it logs and saves.
 */
#include "game/progression/BoostSystem.h"

#include <cmath>
#include <limits>

#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BuffSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
/// How long a no-ads owner's boost lasts.
constexpr int kEndlessYears = 1000;

bool OwnsNoAds() {
    return GameRoot::ShopSystem().NoAds;
}

// Converting a double beyond the range of int is undefined in C++, so both ends are clamped before
// the cast.
int SaturatedSeconds(double seconds) {
    if (seconds >= kIntMax) return kIntMax;
    if (seconds <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

// The result is a whole multiplier in percent, not a bonus: a base of 200 and an ability of 50
// make 250, which callers divide into x2.5.
int BoosterPercent(const BoostSystem& boost) {
    const float ability = GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::BoosterValue);
    return boost.booster_increment_value + static_cast<int>(ability);
}

}  // namespace

void BoostSystem::Init() {
    // Both base figures must be loaded first, as the updates below compute from them.
    // `UpdateMultiRevenue` likewise comes before `UpdateBoostValue`, which multiplies by its
    // result.
    booster_increment_value = Morvasta::Define::Value("booster_ad_value");
    booster_click_increment_time = Morvasta::Define::Value("booster_ad_time");
    UpdateOneSeconds();
    UpdateMultiRevenue();
    UpdateBoostValue();
    UpdateBoostIncreamentTime();
}

void BoostSystem::UpdateOneSeconds() {
    // The clock stands still during loading, so no stored second is spent.
    if (GameRoot::IsLoading()) return;
    UserDataSystem& user = GameRoot::UserData();
    const DateTime now = TimeSystem::GetCurTime();
    // While the end date lies ahead, stored seconds are added but not spent: 90 seconds to the end
    // and 30 stored show as 120.
    if (user.BoostEndTime >= now) {
        // A no-ads owner's end lies a thousand years away: the seconds saturate rather than wrap.
        RemainBoostTime = SaturatedSeconds(std::trunc((user.BoostEndTime - now).TotalSeconds()) +
                                           static_cast<double>(user.BoostRemainTime));
        FollowRemainTime(RemainBoostTime.Value() < 0);
        return;
    }
    if (user.BoostRemainTime < 1) {
        FollowRemainTime(true);
        RemainBoostTime = -1;
        return;
    }
    const GameType mode = GameRoot::CurGameType();
    // Stored seconds run down only in these two modes; elsewhere the count is shown but holds. One
    // call takes one second, whatever time has really passed.
    if (mode == GameType::Main || mode == GameType::Event) --user.BoostRemainTime;
    RemainBoostTime = user.BoostRemainTime;
    FollowRemainTime(RemainBoostTime.Value() < 1);
}

void BoostSystem::FollowRemainTime(bool hasEnded) {
    // Leaves early when nothing flipped, so the values are not worked out again on every tick.
    if (IsBoost.Value() == !hasEnded) return;
    IsBoost = !hasEnded;
    // The value follows at once either way, so that a boost never runs at the old price for a tick.
    UpdateBoostValue();
}

void BoostSystem::UpdateMultiRevenue() {
    const bool bought =
        GameRoot::UserData().BuyInappIds.Contains(Morvasta::InAppPurchaseManager::MultiRevenue_productID);
    multiRevenue = bought ? 2 : 1;
}

bool BoostSystem::IsBoostingNow() const {
    // Either source is enough. The end date is compared directly, so it counts even before the
    // clock has written it into `RemainBoostTime`.
    return GameRoot::UserData().BoostEndTime > TimeSystem::GetCurTime() || RemainBoostTime.Value() >= 1;
}

float BoostSystem::GetBoostValueWithoutTreat() const {
    const float multi = static_cast<float>(multiRevenue.Value());
    if (!IsBoostingNow()) return multi;
    // The bought x2 multiplies the boost: 250 percent with a `multiRevenue` of 2 gives 5.0, and
    // without a boost just 2.0.
    return static_cast<float>(BoosterPercent(*this)) / 100.0f * multi;
}

float BoostSystem::GetBoostValueWithBadge() const {
    const float badge = GameRoot::BuffSystem().GetBuffValue(BuffSystem::Badge, BuffSystem::BuffType::TotalValueMultifly,
                                                            BuffSystem::BuffTarget::SlotGroupAll);
    return badge * GetBoostValueWithoutTreat();
}

void BoostSystem::UpdateBoostValue() {
    const float treat = GameRoot::BuffSystem().GetValue(BuffSystem::BuffType::Boost, BuffSystem::Treat);
    BoostIncreamentValue = GetBoostValueWithoutTreat();
    // Computed whether or not a boost runs, and without the bought x2, since it advertises what an
    // ad offers.
    BoostIncreamentValueButtomUI = static_cast<float>(BoosterPercent(*this)) / 100.0f;
    BoostIncreamentValueTopUI = treat * GetBoostValueWithoutTreat();
}

void BoostSystem::UpdateBoostIncreamentTime() {
    if (OwnsNoAds()) {
        BoostIncreamentTime = kIntMax;
        return;
    }
    const float ability = GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::BoosterTime);
    // The ability is a percentage of the base time: 600 seconds at 150 give 900. At 0, as when it
    // is not bought or in the daily adventure, the base time stands unscaled.
    BoostIncreamentTime = ability > 0
                              ? static_cast<int>(ability * static_cast<float>(booster_click_increment_time) / 100.0f)
                              : booster_click_increment_time;
}

void BoostSystem::AddEndTime(int types) {
    UserDataSystem& user = GameRoot::UserData();
    const double untilEnd = (user.BoostEndTime - TimeSystem::GetCurTime()).TotalSeconds();
    // With no end date set, or one already past, the ad's time goes into the stored seconds: 100
    // stored and 600 more make 700. Otherwise the end date itself moves later, since adding to a
    // past date could leave the boost still expired.
    if (user.BoostEndTime == DateTime::MinValue() || !std::isfinite(untilEnd) || untilEnd < 0) {
        // Summed in 64 bits because `BoostIncreamentTime` may be the largest int, and adding to
        // that in int would overflow.
        const std::int64_t total = static_cast<std::int64_t>(user.BoostRemainTime) + BoostIncreamentTime.Value();
        user.BoostRemainTime = static_cast<int>(std::min<std::int64_t>(total, kIntMax));
    } else {
        user.BoostEndTime += TimeSpan::FromSeconds(BoostIncreamentTime.Value());
    }
    // The clock goes first: the value and the logged time both read `RemainBoostTime`.
    UpdateOneSeconds();
    UpdateBoostValue();
    // The main game logs -1 and leaves `userEventData` unread; other modes log the event's mission
    // order.
    const bool isMain = GameRoot::CurGameType() == GameType::Main;
    LogEvent("m_booster_reward", {{"lv", user.CurMode->StageData.StageIdx},
                                  {"time", RemainBoostTime.Value()},
                                  {"mission", isMain ? -1 : user.userEventData->MissionOrderProperty.Value()},
                                  {"main_stage", user.mainData->StageData.StageIdx},
                                  {"types", types}});
    user.Save();
}

void BoostSystem::SetInfiniteBoost() {
    if (!OwnsNoAds()) return;
    GameRoot::UserData().BoostEndTime = TimeSystem::GetCurTime().AddYears(kEndlessYears);
    // Before loading completes only the end date is set and saved; the next run of the clock picks
    // it up.
    if (GameRoot::LoadComplete()) {
        UpdateOneSeconds();
        UpdateBoostValue();
        UpdateBoostIncreamentTime();
    }
    GameRoot::UserData().Save();
}
