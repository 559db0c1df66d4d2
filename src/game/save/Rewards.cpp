/*
 * Pays rewards into the player's state and takes costs out of it, a cost being a negative count.
 * The SetReward overloads all end in one dispatcher, which looks up the grant registered for the
 * reward's type, runs it on the user data and then, if asked, copies the balances to the HUD. The
 * grants are registered at static initialisation, before any reward can be paid. Whether a grant
 * saves is its own affair: currency and items ask for a save here, while several others only
 * change state and refresh notifications. Event items and the piggy bank have their own entry
 * points and bypass the dispatcher.
 */
#include "game/ads/NoAds.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/save/FindRecord.h"
#include "game/save/RewardGrants.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/ui/reddot/GameNotificationSystem.h"

using Config::CurrencyID;
using Config::RewardType;

namespace {

constexpr int kMultiRevenueProduct = 99999;  // a ShopEtc row

// Keeps one stack per item index by adding to the existing one first. A cost of -3 for an item
// without a stack changes nothing, so no negative stack is created.
void AddToStack(ReactiveList<std::shared_ptr<ItemData>>& stacks, int itemIdx, int amount) {
    if (const auto stack = FindRecord(stacks, &ItemData::ItemIdx, itemIdx)) {
        stack->AddCount(amount);
    } else if (amount > 0) {
        stacks.Add(std::make_shared<ItemData>(itemIdx, amount));
    }
}

void GrantCurrency(UserDataSystem& user, const RewardGrants::Reward& reward) {
    user.AddCurrency(static_cast<CurrencyID>(reward.idx), reward.count, reward.isCostumeUpgradeGem);
    user.Save(false);
}

void GrantItem(UserDataSystem& user, const RewardGrants::Reward& reward) {
    const int amount = reward.count.ToInt();
    AddToStack(user.ItemData, reward.idx, amount);
    user.RefreshOneTimeEventItemValue(reward.idx, amount);
    user.Save(false);
}

// A guest that the tables don't know is passed over. The state is set before the notification is
// updated.
void GrantUniqueCustomer(PlayerState& player, int customer) {
    if (!Morvasta::Customer_Info::GetData(customer)) return;
    player.UniqueCustomerData.SetUniqueCustomer(customer, true);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::UniqueCustomer);
}

void GrantBadge(PlayerState& player, int badge, int pieces) {
    player.badgeData.AddBadge(badge, pieces);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::BadgeUpgradable);
}

void GrantNoAds(PlayerState& player) {
    ProjectUtility::SetNoAds();
    const std::string product = Morvasta::InAppPurchaseManager::NoAds_productID;
    // A repeated grant, such as a restored purchase, leaves a single entry for the product.
    if (!player.BuyInappIds.Contains(product)) player.BuyInappIds.Add(product);
}

void GrantMultiRevenue(PlayerState& player) {
    const auto row = Morvasta::ShopEtc::GetData(kMultiRevenueProduct);
    if (!row) return;
    player.BuyInappIds.Add(row->product_id);
    GameRoot::BoostSystem().UpdateMultiRevenue();
    GameRoot::BoostSystem().UpdateBoostValue();
}

void GrantChapterPass(PlayerState& player, int pass) {
    // The reward's index is matched against the pass column, not the row's own key. A pass without
    // a row grants nothing.
    const auto row = Morvasta::ChapterPass::Find([pass](const auto& chapter) { return chapter.pass == pass; });
    if (!row) return;
    player.BuyInappIds.Add(row->product_id);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::ChapterPass);
}

// The player state's own types. Costumes go through AddCostume; the treasure hunt's ornaments and the packages are
// their features' to grant.
REGISTER_REWARD_GRANT(RewardType::Currency, GrantCurrency);
// The order of registrations doesn't matter, but each type may have one grant: Find logs an error
// on a second and uses the one added last.
REGISTER_REWARD_GRANT(RewardType::Item, GrantItem);
REGISTER_REWARD_GRANT(RewardType::UniqueCoustomer, [](UserDataSystem& user, const RewardGrants::Reward& reward) {
    GrantUniqueCustomer(user, reward.idx);
});
// The count is ignored here: a skin is added by its index alone.
REGISTER_REWARD_GRANT(RewardType::Skin, [](UserDataSystem& user, const RewardGrants::Reward& reward) {
    user.StaffSkinData.AddSkin(reward.idx, true);
});
REGISTER_REWARD_GRANT(RewardType::Pet, [](UserDataSystem& user, const RewardGrants::Reward& reward) {
    user.AddPet(reward.idx, reward.count.ToInt());
});
REGISTER_REWARD_GRANT(RewardType::Badge, [](UserDataSystem& user, const RewardGrants::Reward& reward) {
    GrantBadge(user, reward.idx, reward.count.ToInt());
});
REGISTER_REWARD_GRANT(RewardType::NoAds, [](UserDataSystem& user, const RewardGrants::Reward&) { GrantNoAds(user); });
REGISTER_REWARD_GRANT(RewardType::MultiRevenue,
                      [](UserDataSystem& user, const RewardGrants::Reward&) { GrantMultiRevenue(user); });
REGISTER_REWARD_GRANT(RewardType::ChapterPass, [](UserDataSystem& user, const RewardGrants::Reward& reward) {
    GrantChapterPass(user, reward.idx);
});
REGISTER_REWARD_GRANT(RewardType::NoAdsLite,
                      [](UserDataSystem&, const RewardGrants::Reward&) { ProjectUtility::SetNoAdsLite(false); });
// The treasure hunt's ornaments are found on its board and shown there: they are never paid.

}  // namespace

// Every other SetReward overload ends here. A type without a grant changes no balance, yet the HUD
// step still runs when asked for.
void UserDataSystem::SetReward(RewardType rewardType, int rewardIdx, const BigInt& rewardCnt, bool hudRefresh,
                               bool isCostumeUpgradeGem) {
    if (const RewardGrants::Grant grant = RewardGrants::Find(rewardType)) {
        // The reward refers to the caller's count instead of copying it, so a grant must not keep
        // the reward beyond its call.
        grant(*this, {rewardIdx, rewardCnt, isCostumeUpgradeGem});
    }
    // Has to follow the grant, since it copies the balances as they stand. Without the refresh the
    // HUD keeps its old figures until a later sync.
    if (hudRefresh) SyncHUDCurrency(rewardIdx);
}

void UserDataSystem::SetReward(int rewardType, int rewardIdx, const BigInt& rewardCnt, bool hudRefresh,
                               bool isCostumeUpgradeGem) {
    SetReward(static_cast<RewardType>(rewardType), rewardIdx, rewardCnt, hudRefresh, isCostumeUpgradeGem);
}

void UserDataSystem::SetReward(CurrencyID currency, const BigInt& amount, bool hudRefresh, bool isCostumeUpgradeGem) {
    SetReward(RewardType::Currency, static_cast<int>(currency), amount, hudRefresh, isCostumeUpgradeGem);
}

void UserDataSystem::SetReward(Config::ItemIdx item, int amount) {
    SetReward(RewardType::Item, static_cast<int>(item), amount, false);
}

// Changes the balance without saving, which GrantCurrency does afterwards. Money belongs to the
// restaurant now being played, whereas gems and event quest points are held once for the player. A
// currency not listed here is left alone.
void UserDataSystem::AddCurrency(CurrencyID currency, const BigInt& amount, bool isCostumeUpgradeGem) {
    switch (currency) {
        case CurrencyID::Money: CurMode->Money += amount; break;
        case CurrencyID::Cash:
            Cash += amount.ToInt();
            // Only spending counts towards the badges, and only once their content is open. An
            // amount of -50 takes 50 gems and reports 50 as spent, with the sign turned.
            if (amount < 0 && ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::badge, true)) {
                badgeData.AddSpentGems(-amount.ToInt(), isCostumeUpgradeGem);
            }
            break;
        case CurrencyID::EventQuestPoint: userEventData->QuestPoint += amount.ToInt(); break;
    }
}

void UserDataSystem::RefreshOneTimeEventItemValue(int idx, int value) {
    GameRoot::OneTimeEventSystem().CountEarnedItem(idx, value);
}

void UserDataSystem::SetEventReward(int rewardType, int rewardIdx, const BigInt& rewardCnt) {
    // Event rewards of other types are dropped without a save. Items go to the sewing event's own
    // stacks, apart from the player's ItemData.
    if (static_cast<RewardType>(rewardType) != RewardType::Item) return;
    AddToStack(userEventData->SewingEventData.ClothDatas, rewardIdx, rewardCnt.ToInt());
    Save(false);
}

// A negative currency refreshes both figures, as needed after a change of mode, when CurMode
// points to another restaurant's money.
void UserDataSystem::SyncHUDCurrency(int currency) {
    if (currency < 0 || currency == static_cast<int>(CurrencyID::Money)) HUDMoney = CurMode->Money;
    if (currency < 0 || currency == static_cast<int>(CurrencyID::Cash)) HUDCash = Cash;
}

// A row in ShopPackage settles the answer even if its product isn't owned; ShopEtc is asked only
// when there is no such row. An index in neither table counts as not owned.
bool UserDataSystem::OwnsPackage(int packageIdx) const {
    if (const auto package = Morvasta::ShopPackage::GetData(packageIdx))
        return BuyInappIds.Contains(package->product_id);
    const auto other = Morvasta::ShopEtc::GetData(packageIdx);
    return other && BuyInappIds.Contains(other->product_id);
}

void UserDataSystem::AddPiggyCash(int gemsPerFill, int fullCount) {
    // A full bank returns here, so further fills can't restart the reset time set when it filled
    // up.
    if (PiggyCash >= fullCount) return;
    // The last fill is cut to fit: 95 gems plus 10 with a limit of 100 gives 100, which also makes
    // the equality test below reliable.
    PiggyCash = std::min(PiggyCash + gemsPerFill, fullCount);
    if (PiggyCash == fullCount) {
        using Morvasta::Define;
        const bool empties = Define::Value("piggybank_limit_time_apply") >= 1;
        // Set before InitReset and the save, so that both work with the new time. An empty
        // DateTime means that the full bank has no time limit.
        PiggyResetTime =
            empties ? TimeSystem::GetCurTime().AddSeconds(Define::Value("piggybank_limit_time_value")) : DateTime();
        GameRoot::PiggyBankSystem().InitReset();
        // Only the fill that completes the bank saves; smaller ones stay in memory until something
        // else asks for a save.
        Save(false);
    }
    HudPiggyBank::RedrawOnHud();
}
