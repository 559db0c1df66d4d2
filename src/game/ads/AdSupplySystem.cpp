/*
 * Runs the offer of a reward for an ad. A one-second tick alternates between a hidden cooldown and
 * a shown offer, and rolls gems or coins as each offer appears. ShowAd leads to Pay, which empties
 * the offer, credits it and starts the cooldown again. A second clock counts down to the daily
 * reset, which clears the count behind the bonus steps. Init has to read the settings before
 * Create, which takes the cooldown from them.
 */
#include "game/ads/AdSupplySystem.h"

#include "core/Random.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

REGISTER_SYSTEM(AdSupplySystem, {.init = [] { GameRoot::AdSupplySystem().Init(); },
                                 .tick = [] { GameRoot::AdSupplySystem().UpdateOneSeconds(); }});

::AdSupplySystem& GameRoot::AdSupplySystem() {
    return SystemBook::Get<::AdSupplySystem>();
}

namespace {

/// The machine whose first open slot the offer waits for.
constexpr int kFirstMachine = 1;
/// Percent of coin income an offer pays when the ability adds nothing.
constexpr int kPlainMoneyPercent = 100;
constexpr int kGemRatioAbility = 2;

int Define(const char* key) {
    return Morvasta::Define::ValueOr(key, 0);
}

int Ability(AbilitySystem::AbilityType type) {
    // The fraction is dropped: a buff of 12.9 counts as 12.
    return static_cast<int>(GameRoot::AbilitySystem().GetAbilityBuffValue(type));
}

int AbilityLevel(int idx) {
    const auto ability = FindRecord(GameRoot::UserData().AbilityData, &AbilityData::Idx, idx);
    return ability ? ability->Level() : 0;
}

}  // namespace

void AdSupplySystem::Init() {
    supply_ad_appear_cooltime = Define("supply_ad_appear_cooltime");
    supply_ad_appear_holdtime = Define("supply_ad_appear_holdtime");
    supply_ad_money_value = Define("supply_ad_money_value");
    supply_ad_gem_value = Define("supply_ad_gem_value");
    const DateTime lastLogin = GameRoot::UserData().mainData->LastLoginTime;
    // A default login time means there is no earlier login to compare with, so the count is left
    // alone.
    if (lastLogin != DateTime() && ProjectUtility::GetDay_Subtract(lastLogin) > 0) ResetReward();
    Create();
}

bool AdSupplySystem::ContentOpen() const {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::adsupply, false);
}

// Starts the offer over for the current mode's stage. It can be called again: both scopes are
// cleared before new watches go in.
void AdSupplySystem::Create() {
    disposables.Clear();
    RemainTimeProperty = supply_ad_appear_cooltime;
    AdSupplyProperty = Status::Hide;
    // The ladder starts over first: a reset that passed while the tick stood still must not be carried on.
    if (AdSupplyRewardResetTime != DateTime() && AdSupplyRewardResetTime <= TimeSystem::GetCurTime()) ResetReward();
    // This moves the reset time into the future, which would hide a missed reset from the check
    // above if it came first.
    RefreshAdSupplyReward();

    StageData& stage = GameRoot::UserData().CurMode->StageData;
    // With the first machine on record, the offer needs both the content unlocked and an open
    // slot. Without that record, the unlock alone decides.
    if (const std::shared_ptr<SlotData> slot = ValueOr(stage.SlotState, kFirstMachine)) {
        bPossible = ContentOpen() && slot->SlotCount() > 0;
        if (!bPossible) CheckOpenStage();
        if (slot->SlotCount() <= 0) {
            slot->SlotCountProperty.OnChange(disposables, [this](int count) {
                if (count < 1) return;
                bPossible = ContentOpen();
                // One clear drops this watch together with the one from CheckOpenStage, since
                // neither has anything left to wait for.
                if (bPossible) disposables.Clear();
            });
        }
    } else {
        bPossible = ContentOpen();
    }

    // These watches have their own scope because `disposables` is cleared as soon as the offer
    // opens, while the coin sum must go on following boosts and machine levels.
    rewardDisposables.Clear();
    GameRoot::BoostSystem().BoostIncreamentValueTopUI.OnChange(rewardDisposables,
                                                               [this](float) { SetMoneyRewardValue(); });
    for (const auto& [machine, slot] : stage.SlotState) {
        slot->LevelProperty.OnChange(rewardDisposables, [this](int) { SetMoneyRewardValue(); });
    }
}

void AdSupplySystem::CheckOpenStage() {
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::adsupply));
    // The upgrade watch is set in the unlocking stage alone, where a new upgrade may be what opens
    // the content.
    if (!row || GameRoot::UserData().CurMode->StageData.StageIdx != row->open_stage) return;
    GameRoot::UserData().CurMode->UpdatedData.added.Add(disposables, [this](int) {
        if (!bPossible) bPossible = ContentOpen();
    });
}

void AdSupplySystem::UpdateOneSeconds() {
    // These gates stop the daily clock too, which is why Create checks for a reset that passed
    // meanwhile.
    if (!bPossible || GameRoot::TutorialSystem().IsActive("11", false) || GameRoot::IsLoading()) return;
    // An open popup freezes the offer's own clock, so the offer does not run out while the player
    // looks at it. The daily countdown below goes on.
    if (!isOpenPopup) {
        RemainTimeProperty -= 1;
        // With a cooldown of 3, the ticks leave 2, 1 and 0, and the offer appears on the third.
        if (RemainTimeProperty < 1) {
            if (AdSupplyProperty == Status::Show) {
                AdSupplyProperty = Status::Hide;
                RemainTimeProperty = supply_ad_appear_cooltime;
            } else {
                // The reward is set before the status, so that whoever reacts to Show finds the
                // new reward.
                SetReward();
                AdSupplyProperty = Status::Show;
                RemainTimeProperty = supply_ad_appear_holdtime;
            }
        }
    }
    // A reset can fire slightly early: 0.4 seconds left is cut to 0, and the refresh after it may
    // find the same reset hour still ahead and give 0 again. This branch then takes the next time
    // without clearing the count twice.
    if (AdSupplyRewardResetTimeProperty < 1) {
        RefreshAdSupplyReward();
    } else {
        UpdateRewardTime();
    }
}

BigInt AdSupplySystem::MoneyRewardValue() const {
    int percent = Ability(AbilitySystem::AbilityType::AdSupplyMoneyValue);
    // An ability of zero or less means the plain 100 percent, not an empty reward.
    if (percent <= 0) percent = kPlainMoneyPercent;
    // The boost stretches the time, not the resulting sum. An ability of 150, a setting of 600 and
    // a boost of 2 give 150 * 600 / 100 * 2 = 1800 seconds of income.
    const float seconds = static_cast<float>(percent) * static_cast<float>(supply_ad_money_value) / 100.0f *
                          GameRoot::BoostSystem().GetBoostValueWithBadge();
    return ProjectUtility::GetOfflineValue(static_cast<int>(seconds), false);
}

int AdSupplySystem::EventBonusItem() {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    // Zero stands for no bonus item: there is no current event, it is neither opened nor unlocked,
    // or it wants no goods.
    if (!events.CurEvent || !(events.IsOpened.Value() || events.IsLockOpen.Value()) || !events.WantsGoods()) return 0;
    return events.CurEvent->need_item_idx;
}

int AdSupplySystem::EventBonusCount() {
    return Morvasta::Define::ValueOr("event_cat_day_ad_value", 0);
}

void AdSupplySystem::SetReward() {
    const int roll = Random::Range(0, 100);
    const auto currency = static_cast<int>(Config::RewardType::Currency);
    // An ability of 30 wins on rolls 0 to 29. At zero no roll is low enough, so the offer is
    // coins.
    if (Ability(AbilitySystem::AbilityType::AdSupplyGemRatio) > roll) {
        AdSupplyReward =
            Config::RewardItemData{currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(supply_ad_gem_value)};
        return;
    }
    AdSupplyReward = Config::RewardItemData{currency, static_cast<int>(Config::CurrencyID::Money), MoneyRewardValue()};
}

void AdSupplySystem::SetMoneyRewardValue() {
    // Gem offers have a fixed sum and are left alone, as is an offer already paid.
    if (!AdSupplyReward || AdSupplyReward->rewardIdx != static_cast<int>(Config::CurrencyID::Money)) return;
    AdSupplyReward->rewardValue = MoneyRewardValue();
    // The HUD is told after the new value is stored, and may not be there at all.
    if (const Ref<HUDTotal> hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->UpdateAdSupplyRewardText();
}

// Puts up a gem offer at once, without the roll and whatever is left of the cooldown.
void AdSupplySystem::SetDirectGemSupply() {
    AdSupplyReward = Config::RewardItemData{static_cast<int>(Config::RewardType::Currency),
                                            static_cast<int>(Config::CurrencyID::Cash), BigInt(supply_ad_gem_value)};
    AdSupplyProperty = Status::Show;
    RemainTimeProperty = supply_ad_appear_holdtime;
}

// Withdraws the offer unpaid and starts a full cooldown; the tick rolls a new reward when that
// ends.
void AdSupplySystem::CancelSupply() {
    AdSupplyProperty = Status::Hide;
    RemainTimeProperty = supply_ad_appear_cooltime;
}

void AdSupplySystem::SetAppearCoolTime() {
    RemainTimeProperty = supply_ad_appear_cooltime;
    AdSupplyProperty = Status::Hide;
}

void AdSupplySystem::RefreshAdSupplyReward() {
    const DateTime now = TimeSystem::GetCurTime();
    AdSupplyRewardResetTime = ProjectUtility::GetNextResetTime(now, ProjectUtility::kDailyResetHour);
    AdSupplyRewardResetTimeProperty = static_cast<int>((AdSupplyRewardResetTime - now).TotalSeconds());
}

void AdSupplySystem::UpdateRewardTime() {
    // Measured from the clock rather than counted down, so that ticks missed while the gates were
    // closed do not leave it behind.
    AdSupplyRewardResetTimeProperty =
        static_cast<int>((AdSupplyRewardResetTime - TimeSystem::GetCurTime()).TotalSeconds());
    if (AdSupplyRewardResetTimeProperty < 1) {
        ResetReward();
        RefreshAdSupplyReward();
    }
}

void AdSupplySystem::ResetReward() {
    UserDataSystem& user = GameRoot::UserData();
    const int count = user.GetRecordCount(Config::RecordCountKeys::AdSupplyRewardCount);
    // Clears the record by adding its negative, so 3 becomes 3 - 3 = 0; an empty record is not
    // written.
    if (count > 0) user.AddRecordCount(Config::RecordCountKeys::AdSupplyRewardCount, -count);
}

// Works out the bonus for the coming watch and changes nothing itself. Since it adds one, it must
// run before that watch is counted. With a limit of 5 and a first step at 3, a count of 2 gives
// the first bonus, while a count of 5 makes 6 and gives nothing.
int AdSupplySystem::AddGemLog() const {
    const int next = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::AdSupplyRewardCount) + 1;
    if (next > Define("ad_supply_watch_cnt")) return 0;
    if (next == Define("ad_supply_watch_reward_1")) return Define("ad_supply_watch_reward_1_value");
    if (next == Define("ad_supply_watch_reward_2")) return Define("ad_supply_watch_reward_2_value");
    return 0;
}

void AdSupplySystem::ShowAd(Callback<int, const BigInt&> callback) {
    if (!AdSupplyReward) return;
    // During this tutorial the reward is paid directly, with no ad.
    if (GameRoot::TutorialSystem().IsActive("11", false)) return Pay(std::move(callback));
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::AdSupply,
                                                      [callback] { GameRoot::AdSupplySystem().Pay(callback); });
}

void AdSupplySystem::Pay(Callback<int, const BigInt&> callback) {
    // A second result, or a tap after the offer was paid, finds nothing to pay.
    if (!AdSupplyReward) return;
    // The offer is emptied before anything is credited, so a call back into Pay from here on stops
    // at the check above.
    const Config::RewardItemData reward = *std::exchange(AdSupplyReward, std::nullopt);
    UserDataSystem& user = GameRoot::UserData();
    user.SetReward(reward.rewardType, reward.rewardIdx, reward.rewardValue, false, false);
    // Read before the callback, so that nothing the callback does to the count can shift the
    // logged bonus.
    const int bonus = AddGemLog();
    callback(reward.rewardIdx, reward.rewardValue);
    RemainTimeProperty = supply_ad_appear_cooltime;
    AdSupplyProperty = Status::Hide;

    const bool gems = reward.rewardIdx == static_cast<int>(Config::CurrencyID::Cash);
    const bool isMain = GameRoot::CurGameType() == GameType::Main;
    // The logged gems join bonus and offer: a bonus of 5 gives 5 with a coin offer, and 15 with an
    // offer of 10 gems.
    LogEvent("m_adsupply_reward", {{"type", isMain ? "main" : "event"},
                                   {"stage", user.CurMode->StageData.StageIdx},
                                   {"main_stage", user.mainData->StageData.StageIdx},
                                   {"reward_type", reward.rewardIdx - 1},
                                   {"ability_lv", AbilityLevel(kGemRatioAbility)},
                                   {"gem_value", bonus + (gems ? static_cast<int>(reward.rewardValue.ToInt64()) : 0)},
                                   {"mission", isMain ? -1 : user.userEventData->MissionOrderProperty.Value()},
                                   {"upgrade", user.CurMode->UpdatedData.Count()},
                                   {"bouns", bonus > 0 ? 1 : 0}});
}
