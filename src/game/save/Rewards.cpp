#include "game/ads/NoAds.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/ui/reddot/GameNotificationSystem.h"

using Config::CurrencyID;
using Config::RewardType;

namespace {

constexpr int kMultiRevenueProduct = 99999;  // a ShopEtc row

void AddToStack(ReactiveList<std::shared_ptr<ItemData>>& stacks, int itemIdx, int amount) {
    if (const auto stack = FindRecord(stacks, &ItemData::ItemIdx, itemIdx)) {
        stack->AddCount(amount);
    } else if (amount > 0) {
        stacks.Add(std::make_shared<ItemData>(itemIdx, amount));
    }
}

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
    const auto row = Morvasta::ChapterPass::Find([pass](const auto& chapter) { return chapter.pass == pass; });
    if (!row) return;
    player.BuyInappIds.Add(row->product_id);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::ChapterPass);
}

}  // namespace

void UserDataSystem::SetReward(RewardType rewardType, int rewardIdx, const BigInt& rewardCnt, bool hudRefresh,
                               bool isCostumeUpgradeGem) {
    const int amount = rewardCnt.ToInt();
    switch (rewardType) {
        case RewardType::Currency:
            AddCurrency(static_cast<CurrencyID>(rewardIdx), rewardCnt, isCostumeUpgradeGem);
            Save(false);
            break;
        case RewardType::Item:
            AddToStack(ItemData, rewardIdx, amount);
            RefreshOneTimeEventItemValue(rewardIdx, amount);
            Save(false);
            break;
        case RewardType::UniqueCoustomer: GrantUniqueCustomer(*this, rewardIdx); break;
        case RewardType::Skin: StaffSkinData.AddSkin(rewardIdx, true); break;
        case RewardType::Pet: AddPet(rewardIdx, amount); break;
        case RewardType::Badge: GrantBadge(*this, rewardIdx, amount); break;
        case RewardType::NoAds: GrantNoAds(*this); break;
        case RewardType::MultiRevenue: GrantMultiRevenue(*this); break;
        case RewardType::ChapterPass: GrantChapterPass(*this, rewardIdx); break;
        case RewardType::NoAdsLite: ProjectUtility::SetNoAdsLite(false); break;
        case RewardType::Costume:
        case RewardType::TreasureHuntOrnament:
        case RewardType::Package: break;  // their features grant these themselves
    }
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

void UserDataSystem::AddCurrency(CurrencyID currency, const BigInt& amount, bool isCostumeUpgradeGem) {
    switch (currency) {
        case CurrencyID::Money: CurMode->Money += amount; break;
        case CurrencyID::Cash:
            Cash += amount.ToInt();
            if (amount < 0 && ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::badge, true)) {
                badgeData.AddSpentGems(-amount.ToInt(), isCostumeUpgradeGem);
            }
            break;
        case CurrencyID::EventQuestPoint: userEventData->QuestPoint += amount.ToInt(); break;
    }
}

void UserDataSystem::RefreshOneTimeEventItemValue([[maybe_unused]] int idx, int value) {
    if (value < 0) return;
    // TODO(events): if ContentsOpenCheck(onetimeevent, true), OneTimeEventSystem has a CurEvent that IsOpened or
    // IsLockOpen, and idx is its need_item_idx: CurUserData->totalItemCount += value
}

void UserDataSystem::SetEventReward(int rewardType, int rewardIdx, const BigInt& rewardCnt) {
    if (static_cast<RewardType>(rewardType) != RewardType::Item) return;
    AddToStack(userEventData->SewingEventData.ClothDatas, rewardIdx, rewardCnt.ToInt());
    Save(false);
}

void UserDataSystem::SyncHUDCurrency(int currency) {
    if (currency < 0 || currency == static_cast<int>(CurrencyID::Money)) HUDMoney = CurMode->Money;
    if (currency < 0 || currency == static_cast<int>(CurrencyID::Cash)) HUDCash = Cash;
}

bool UserDataSystem::OwnsPackage(int packageIdx) const {
    if (const auto package = Morvasta::ShopPackage::GetData(packageIdx))
        return BuyInappIds.Contains(package->product_id);
    const auto other = Morvasta::ShopEtc::GetData(packageIdx);
    return other && BuyInappIds.Contains(other->product_id);
}

void UserDataSystem::AddPiggyCash(int gemsPerFill, int fullCount) {
    if (PiggyCash >= fullCount) return;
    PiggyCash = std::min(PiggyCash + gemsPerFill, fullCount);
    if (PiggyCash == fullCount) {
        using Morvasta::Define;
        const bool empties = Define::Value("piggybank_limit_time_apply") >= 1;
        PiggyResetTime =
            empties ? TimeSystem::GetCurTime().AddSeconds(Define::Value("piggybank_limit_time_value")) : DateTime();
        // TODO(shop): PiggyBankSystem::InitReset()
        Save(false);
    }
    // TODO(shop): HudPiggyBank::RedrawPiggyBank() when the HUD is open
}
