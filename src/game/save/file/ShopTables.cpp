/*
 * Pairs the shop, its packages and offers, and the piggy bank with their tables. MapShop carries
 * the root's fields and reaches the rest from there. Where a member's shape does not fit the
 * table, a function copies it into local lists, carries those, and on a load rebuilds the member
 * from them. In that pattern the member is expected to be empty before a load, because carried
 * items are appended to whatever the local lists already hold.
 */
#include "game/save/file/SaveTables.h"

namespace SaveFormat {

static void Map(Link<Data::PackageData>& link, PackageData& package) {
    FIELD(index, package.PackageIdx);
    FIELD(rewardgroup, package.PackagedRewardGroup);
    FIELD(starttime, package.StartTime);
    FIELD(buycount, package.BuyCount);
}

static void Map(Link<Data::ShopData>& link, ShopData& shop) {
    FIELD(freeopentime, shop.AdCreateTime);
    FIELD(lastpurchasepackage, shop.LastPurchasePackage);
    FIELD(purchasedpackages, shop.PurchasePackages);
    FIELD(dailybuytime, shop.DailyBuyTime);
    FIELD(loginshowpopuptime, shop.LoginShowPopupTime);
    FIELD(loginshowpopuplastidx, shop.LoginShowPopupLastIdx);
    FIELD(adopencount, shop.AdBoxCount);
    FIELD(adopenchargetime, shop.AdBoxChargeTime);
    FIELD(freeboxopen, shop.FreeBoxProperty);
    FIELD(suitcasereward, shop.SuitCaseRewardSteps);
    FIELD(noadsdicountcooltime, shop.NoAdsDiscountCoolTime);
    FIELD(getfreegem, shop.FreeGemProperty);
}

// The table has no list of rewards but four lists of numbers, in which the same position belongs
// to the same reward. Rewards of type 1 and 2 with values 10 and 20 are stored as the types 1, 2
// and the values 10, 20.
static void MapExtraRewards(Link<Data::LimitPackageData>& link, std::vector<GameRewardData>& rewards) {
    std::vector<int> types, indices, values, grades;
    for (const GameRewardData& reward : rewards) {
        types.push_back(reward.type);
        indices.push_back(reward.idx);
        values.push_back(reward.value);
        grades.push_back(reward.grade);
    }
    FIELD(rewardtype, types, UnlessEmpty{});
    FIELD(rewardidx, indices, UnlessEmpty{});
    FIELD(rewardvalue, values, UnlessEmpty{});
    FIELD(rewardgrade, grades, UnlessEmpty{});
    if (!link.Reading()) return;
    // Nothing in the file forces the lists to be equally long, so only positions present in all
    // four become rewards. Lengths of 3, 3, 2 and 3 give two rewards, and an absent list gives
    // none.
    const std::size_t count = std::min({types.size(), indices.size(), values.size(), grades.size()});
    for (std::size_t i = 0; i < count; ++i) rewards.emplace_back(types[i], indices[i], values[i], grades[i]);
}

static void Map(Link<Data::LimitPackageData>& link, LimitPackageInfo& offer) {
    FIELD(packagedata, offer.packageData);
    MapExtraRewards(link, offer.list_RewardData);
    FIELD(showcooltime, offer.showCoolTime);
    FIELD(shoptype, offer.shopType);
}

static void MapLimitPackages(Link<Data::UserData>& link, LimitPackageData& packages) {
    // A copy is carried, so that a load does not append to the member's own list but passes each
    // offer through SetLimitPackageInfo.
    std::vector<LimitPackageData::Offer> offers = packages.list_Infos;
    FIELD(limitpackagedatas, offers);
    if (!link.Reading()) return;
    for (const LimitPackageData::Offer& offer : offers) packages.SetLimitPackageInfo(offer);
}

static void Map(Link<Data::ChapterPassData>& link, ChapterPassData& pass) {
    FIELD(receivestage, pass.ReceiveStagePass);
    FIELD(receivebonuschapter, pass.ReceiveBonus);
    FIELD(receivestagenormal, pass.ReceiveStageNormal);
}

static void Map(Link<Data::BlackFridayData>& link, BlackFridayData& sale) {
    FIELD(dailyrewardcount, sale.dailyRewardCount);
    FIELD(dailyrewardtime, sale.dailyRewardTime);
    FIELD(enterpopupcount, sale.enterPopupCount);
    FIELD(enterpopuptime, sale.enterPopupTime);
}

static void Map(Link<Data::WorldShopDayLimitData>& link, WorldShopDayLimitData& offer) {
    FIELD(idx, offer.itemIdx);
    FIELD(soldout, offer.soldOut);
}

// This table names its fields level and getreward, so the shared Map for pairs does not fit it.
static void Map(Link<Data::PiggyBankRewardData>& link, std::pair<int, bool>& entry) {
    FIELD(level, entry.first);
    FIELD(getreward, entry.second);
}

static void Map(Link<Data::PiggyBankData>& link, PiggyBankData& bank) {
    FIELD(piggybanklevel, bank.piggyBankLevel);
    FIELD(piggybankreward, bank.piggyBankRewards);
    FIELD(olduser, bank.oldUser);
    // The level is at least 1 after a load: 0 and -2 become 1, and 4 stays 4. This runs only if
    // the save holds a piggy bank table.
    if (link.Reading()) bank.piggyBankLevel = std::max(bank.piggyBankLevel, 1);
}

// The dictionary is stored as two lists, one of slots and one of times, matched by position.
static void Map(Link<Data::OpenSlotAdData>& link, OpenSlotAdData& offers) {
    std::vector<int> slots;
    std::vector<DateTime> times;
    for (const auto& [slot, time] : offers.OpenTimeDict) {
        slots.push_back(slot);
        times.push_back(time);
    }
    FIELD(opentimedictkey, slots);
    FIELD(opentimedictvalue, times);
    if (!link.Reading()) return;
    // A slot without a time, or a time without a slot, is dropped by stopping at the shorter list.
    for (std::size_t i = 0; i < std::min(slots.size(), times.size()); ++i) {
        // The first time for a slot wins. Slots 4, 7, 4 with times A, B, C give A for slot 4 and B
        // for slot 7.
        if (!offers.OpenTimeDict.Contains(slots[i])) offers.OpenTimeDict.Set(slots[i], times[i]);
    }
}

static void Map(Link<Data::ShowNoAdsPackData>& link, ShowNoAdsPackData& offer) {
    FIELD(adsshowcount, offer.adsShowCount);
    FIELD(lastshowtime, offer.lastShowTime);
    FIELD(isshowfirsttime, offer.isShowFirstTime);
}

void MapShop(Link<Data::UserData>& link, PlayerState& state) {
    FIELD(shopdatas, state.ShopData);
    // The packages belong to the shop's record, but their list lies in the root next to shopdatas.
    // A save always writes it, while a load takes it only if the shop's own table is there too.
    if (!link.Reading() || link.Reading()->shopdatas()) FIELD(packagedatas, state.ShopData.timePackageDatas);
    MapLimitPackages(link, state.LimitPackageData);
    FIELD(chapterpassdata, state.ChapterPassData);
    FIELD(blackfridaydata, state.BlackFridayData);
    FIELD(worldshopdaylimit, state.WorldShopDayLimitDatas);
    FIELD(piggybankdata, state.piggyBankData);
    FIELD(piggycash, state.PiggyCash);
    FIELD(piggycount, state.PiggyCount);
    FIELD(piggyresettime, state.PiggyResetTime);
    FIELD(piggypopuptime, state.PiggyPopupTime);
    FIELD(openslotaddata, state.OpenSlotAdData);
    FIELD(shownoadspackdata, state.ShowNoAdsPackData);
    FIELD(ecpmadstime, state.EcpmAdsTime);
    FIELD(ecpmadsnoti, state.EcpmAdsNoti);
}

}  // namespace SaveFormat
