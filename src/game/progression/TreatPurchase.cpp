/*
 * Takes payment for a treat by token, gems, rewarded ad or free bonus turn, and then starts it.
 * Each way first checks that the treat exists and that the way is open to it, and then hands over
 * to StartBought, which adds the time, counts and logs the use and saves. Tokens and gems are
 * taken before that call, while an ad reaches it through a callback that runs once the ad is
 * watched. The bonus turn is worked out from a saved use count, so StartBought has to read that
 * count before raising it.
 */
#include "core/BigInt.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"

namespace {

/// The analytics' names of the payments.
constexpr int kLoggedGems = 1;
constexpr int kLoggedAd = 2;
constexpr int kLoggedToken = 3;
constexpr int kLoggedBonus = 0;

// An id without a case here asks for its ad under None, so a treat newly sold for ads needs a case
// of its own.
MvMaxProp::AdRewardType AdPlacement(int idx) {
    switch (idx) {
        case 101: return MvMaxProp::AdRewardType::Treat101;
        case 102: return MvMaxProp::AdRewardType::Treat102;
        case 103: return MvMaxProp::AdRewardType::Treat103;
        case 104: return MvMaxProp::AdRewardType::Treat104;
        case 201: return MvMaxProp::AdRewardType::Treat201;
        default: return MvMaxProp::AdRewardType::None;
    }
}

LogCostCashType GemLogType(int idx) {
    switch (idx) {
        case 201: return LogCostCashType::Shop_BuyMoney;
        case TreatSystem::MoneyBoost_X2: return LogCostCashType::Shop_BoostTokenX2;
        case TreatSystem::MoneyBoost_X5: return LogCostCashType::Shop_BoostTokenX5;
        default: return LogCostCashType::Treat;
    }
}

void LogUse(int treatIdx, int logType) {
    UserDataSystem& user = GameRoot::UserData();
    const bool isMain = GameRoot::CurGameType() == GameType::Main;
    // userEventData is read outside the main mode only; in the main mode the mission is logged as
    // -1.
    const int mission = isMain ? -1 : user.userEventData->MissionOrderProperty.Value();
    // The bonus event carries no idx or type: UseBonus is its one source, and that accepts no
    // treat but the unified one.
    if (logType == kLoggedBonus) {
        LogEvent("m_treat_bonus", {{"stage", user.CurMode->StageData.StageIdx},
                                   {"main_stage", user.mainData->StageData.StageIdx},
                                   {"mission", mission}});
        return;
    }
    LogEvent("m_treat", {{"stage", user.CurMode->StageData.StageIdx},
                         {"main_stage", user.mainData->StageData.StageIdx},
                         {"mission", mission},
                         {"idx", treatIdx},
                         {"type", logType}});
}

}  // namespace

bool TreatSystem::Offers(int treatIdx, Payment payment) const {
    const TreatPtr treat = Find(treatIdx);
    // The payment's bit is tested against the row's mask: a purchase_type of 5 allows Ad (1) and
    // Token (4), while 5 & 2 is 0, so gems are refused.
    return treat && (treat->treatTable.purchase_type & static_cast<int>(payment)) != 0;
}

int TreatSystem::TokenCount(int treatIdx) const {
    const TreatPtr treat = Find(treatIdx);
    if (!treat) return 0;
    for (const auto& item : GameRoot::UserData().ItemData) {
        if (item->ItemIdx == treat->treatTable.item_idx) return item->ItemCount();
    }
    return 0;
}

bool TreatSystem::IsAdCooling(int treatIdx) const {
    const TreatPtr treat = Find(treatIdx);
    // A default adUseTime means that no cooldown was ever started.
    if (!treat || treat->treatData->adUseTime == DateTime()) return false;
    const DateTime available = treat->treatData->adUseTime + TimeSpan::FromSeconds(treat->treatTable.ad_cooltime);
    // The last second still counts as cooling, as it does in UpdateOneSeconds. With an ad_cooltime
    // of 300 and a use at 12:00:00, the treat is still cooling at 12:05:00 and free just after it.
    return !(TimeSystem::GetCurTime() > available);
}

bool TreatSystem::IsBonusUseDue(int treatIdx) const {
    const TreatPtr treat = Find(treatIdx);
    return treat && treatIdx == UnitiedTreatIdx &&
           ProjectUtility::GetUnifiedTreatCount() == treat->treatTable.bonus_count;
}

TreatSystem::BuyResult TreatSystem::BuyWithToken(int treatIdx) {
    const TreatPtr treat = Find(treatIdx);
    if (!treat) return BuyResult::NoTreat;
    if (!Offers(treatIdx, Payment::Token)) return BuyResult::NotOffered;
    if (TokenCount(treatIdx) <= 0) return BuyResult::NoToken;
    // One use costs one item, taken as a reward of minus one.
    GameRoot::UserData().SetReward(Config::RewardType::Item, treat->treatTable.item_idx, BigInt(-1));
    StartBought(treatIdx, false, kLoggedToken);
    return BuyResult::Bought;
}

TreatSystem::BuyResult TreatSystem::BuyWithGems(int treatIdx) {
    const TreatPtr treat = Find(treatIdx);
    if (!treat) return BuyResult::NoTreat;
    if (!Offers(treatIdx, Payment::Gems)) return BuyResult::NotOffered;
    const int price = treat->treatTable.price;
    // The balance is checked before anything is deducted, so GemsShort leaves the gems untouched.
    if (!ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Currency),
                                   static_cast<int>(Config::CurrencyID::Cash), price))
        return BuyResult::GemsShort;
    GameRoot::UserData().SetReward(Config::CurrencyID::Cash, -price, true);
    ProjectUtility::ConsumeCashLog(price, GemLogType(treatIdx));
    StartBought(treatIdx, false, kLoggedGems);
    return BuyResult::Bought;
}

TreatSystem::BuyResult TreatSystem::UseBonus(int treatIdx) {
    if (!Find(treatIdx)) return BuyResult::NoTreat;
    if (!IsBonusUseDue(treatIdx)) return BuyResult::NotOffered;
    // Passing true for isAd makes the free use start the ad cooldown too, although no ad is shown.
    StartBought(treatIdx, true, kLoggedBonus);
    return BuyResult::Bought;
}

TreatSystem::BuyResult TreatSystem::BuyWithAd(int treatIdx, Callback<> onApplied) {
    if (!Find(treatIdx)) return BuyResult::NoTreat;
    if (!Offers(treatIdx, Payment::Ad)) return BuyResult::NotOffered;
    if (IsAdCooling(treatIdx)) return BuyResult::Cooling;
    // The callback captures the id and goes through GameRoot, so it holds no pointer to a treat or
    // to this system while the ad plays.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        AdPlacement(treatIdx), [treatIdx] { GameRoot::TreatSystem().StartBought(treatIdx, true, kLoggedAd); },
        std::move(onApplied));
    return BuyResult::Bought;
}

void TreatSystem::StartBought(int treatIdx, bool isAd, int logType) {
    // A reload while an ad played rebuilt the treats: the one asked for is found again by its id.
    const TreatPtr treat = Find(treatIdx);
    if (!treat) return;
    UserDataSystem& user = GameRoot::UserData();
    const Morvasta::TreatListData& row = treat->treatTable;
    const bool unified = treatIdx == UnitiedTreatIdx;
    // This must come before AddRecordCount below, which moves the cycle on. The way of paying
    // plays no part: a use bought with gems that falls on the bonus turn is a bonus use as well.
    const bool isBonus = unified && ProjectUtility::GetUnifiedTreatCount() == row.bonus_count;
    // This type pays out its money here at once. ApplyTreat has no case for it, so the UseTreat
    // call below adds time and may start the cooldown but places no buff.
    if (row.buff_type == MoneyTimeTravelType) {
        user.SetReward(Config::CurrencyID::Money, ProjectUtility::GetOfflineValue(row.buff_value, false), false);
    }
    treat->UseTreat(isAd, isBonus);
    if (unified) {
        user.AddRecordCount(Config::RecordCountKeys::UnifiedTreatCount, 1);
        GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::UnitiedTreat, 1);
    }
    LogUse(treatIdx, logType);
    // Saving last lets one save take in the payment, the added time and the raised use count.
    user.Save();
}
