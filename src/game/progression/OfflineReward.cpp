/*
 * Prices time away and offers it in a popup when the player returns to the stage. The price is
 * built in steps: BaseValue takes the idle income times RevenueFactor, RewardOf applies the
 * ability and the offline percentage, and BonusOf works on that result. Show limits the time to
 * Cap before the popup receives it, and the stage entry at the end supplies the time since the
 * last login.
 */
#include "game/progression/OfflineReward.h"

#include <algorithm>
#include <cmath>

#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

namespace OfflineReward {

namespace {

int SecondsOf(double seconds) {
    return static_cast<int>(std::clamp(std::trunc(seconds), 0.0, 2147483647.0));
}

}  // namespace

// The ability replaces the full 100 percent and is not added to it: with a longest time of 7200
// seconds, 150 gives 10800. Without the ability the longest time stands.
int Cap() {
    const int longest = Morvasta::Define::Value("offline_reward_max_time");
    // The ability's own value, a percentage: not the scaled form that GetAbilityBuffValue gives.
    const float ability =
        ValueOr(GameRoot::AbilitySystem().AbilityValues, AbilitySystem::AbilityType::OfflineTime, 0.0f);
    if (!(ability > 0)) return longest;
    const float capped = ability * static_cast<float>(longest) / 100.0f;
    return capped >= 2147483647.0f ? 2147483647 : static_cast<int>(capped);
}

// The fraction is dropped after multiplying: a badge buff of 1.5 gives 1 alone but 3 with a
// revenue factor of 2.
int RevenueFactor() {
    const float badge = GameRoot::BuffSystem().GetBuffValue(BuffSystem::Badge, BuffSystem::BuffType::TotalValueMultifly,
                                                            BuffSystem::BuffTarget::SlotGroupAll);
    return static_cast<int>(badge * static_cast<float>(GameRoot::BoostSystem().multiRevenue.Value()));
}

BigInt BaseValue(int seconds) {
    return ProjectUtility::GetOfflineValue(seconds, false) * RevenueFactor();
}

// Each step divides by 100 and drops the remainder. A base of 1000 with an ability of 1.5 becomes
// 1500, and an offline percentage of 50 leaves 750.
BigInt RewardOf(const BigInt& base) {
    const float ability = GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::OfflineRewardValue);
    BigInt value = base;
    if (ability > 0) value = value * static_cast<std::int64_t>(ability * 100.0f) / 100;
    return value * Morvasta::Define::Value("offline_reward_value") / 100;
}

BigInt BonusOf(const BigInt& reward) {
    return reward * Morvasta::Define::Value("offline_ad_multiple") / 100;
}

bool IsEarned(double awaySeconds) {
    const UserDataSystem& user = GameRoot::UserData();
    if (user.CurMode->LastLoginTime == DateTime()) return false;
    // Looks at the main restaurant even when an event is being played.
    if (user.mainData->StageData.StageIdx == 1) return false;
    if (GameRoot::TutorialSystem().IsActive()) return false;
    const bool hasOpenMachine = std::ranges::any_of(
        user.CurMode->StageData.SlotState, [](const auto& machine) { return machine.second->SlotCount() > 0; });
    // Strictly longer: with a minimum of 300 seconds, exactly 300 earns nothing.
    return hasOpenMachine && awaySeconds > Morvasta::Define::Value("offline_reward_min_time");
}

void Show(double awaySeconds, Callback<> onClose) {
    const int span = SecondsOf(awaySeconds);
    const int cap = Cap();
    if (PopupOfflineReward* shown = GameRoot::UISystem().GetUI<PopupOfflineReward>(); shown && shown->IsShown()) {
        // A second absence while the first is still on screen adds to it, up to the cap.
        const int total = SecondsOf(static_cast<double>(shown->offlineTime) + span);
        // With a cap of 7200, 7000 showing and 500 more away, the popup gets 7200 to pay and 7500
        // as the whole absence. IsEarned is not asked again, so a short second absence counts too.
        if (shown->offlineTime < cap) shown->Set(std::min(total, cap), total);
        onClose();
        return;
    }
    if (!IsEarned(awaySeconds)) {
        onClose();
        return;
    }
    GameRoot::UISystem().OpenUI<PopupOfflineReward>(
        {GameRoot::Lifetime(), [span, cap](PopupOfflineReward& popup) { popup.Set(std::min(span, cap), span); }},
        std::move(onClose));
}

}  // namespace OfflineReward

namespace {

// A return to the stage, not a stage cleared on the way, offers what was earned meanwhile.
REGISTER_STAGE_ENTRY(
    "offline reward",
    .joins = [](const InGameSystem& flow,
                int) { return !flow.firstInit && !flow.isOpenAdventureLobby && !flow.isAdventureShortCut; },
    .run =
        [](InGameSystem& flow) {
            const DateTime last = GameRoot::UserData().CurMode->LastLoginTime;
            // NextEntry is passed as onClose, so the following stage entry waits for the popup, or
            // runs at once when none opens.
            OfflineReward::Show((TimeSystem::GetCurTime() - last).TotalSeconds(), flow.NextEntry());
        });

}  // namespace
