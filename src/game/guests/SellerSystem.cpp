/*
 * Stocks the seller, prices the offers and hands over what is bought. Init and the tick compare
 * the saved SellerTime with the current time, and once it has passed, Refresh replaces the stock
 * with one offer for each SellerList row, in table order. An offer keeps only its item, its grade
 * or group and the order of its discount row; GemPrice works out the price from these and the
 * tables when asked. BuyOffer grants the goods and marks the offer as sold, but takes no gems
 * itself, so payment is up to its caller.
 */
#include "game/guests/SellerSystem.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "game/collection/CostumeMerge.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/SpecialSaleSystem.h"

namespace {

constexpr SystemBook::Hooks kSellerSteps{
    .init = [] { GameRoot::SellerSystem().Init(); },
    .tick = [] { GameRoot::SellerSystem().UpdateOneSeconds(); },
};

/// A costume that the player owns, by design and grade.
using Owned = std::pair<int, int>;  // grade, costume idx

/// The owned costumes up to `maxGrade`, counted, highest grade first and then by design.
std::vector<std::pair<Owned, int>> CountOwned(int maxGrade) {
    // Two copies of costume 7 at grade 2 become one entry, {2, 7} with count 2.
    std::map<Owned, int> counts;
    for (const auto& costume : GameRoot::UserData().CostumeData) {
        if (costume && costume->CostumeGrade <= maxGrade) ++counts[{costume->CostumeGrade, costume->CostumeIdx}];
    }
    std::vector<std::pair<Owned, int>> ordered(counts.begin(), counts.end());
    // Gives, for example, {3, 1}, {2, 4}, {2, 7}. Refresh keeps this order in its lists, so when
    // there are few costume rows the highest grades are offered first.
    std::ranges::stable_sort(ordered, [](const auto& a, const auto& b) {
        if (a.first.first != b.first.first) return a.first.first > b.first.first;
        return a.first.second < b.first.second;
    });
    return ordered;
}

/// A weighted draw: the first row at which what is left of r falls below its weight.
template <class Rows, class Weight, class Result>
auto Weighted(const Rows& rows, Weight weight, Result result, decltype(result(*rows.front())) none) {
    int sum = 0;
    for (const auto* row : rows) sum += std::max(0, weight(*row));
    // With weights 50, 30 and 20, r runs from 0 to 99: an r of 65 passes the first row, leaves 15
    // and picks the second. Negative weights count as 0, and if no row has a positive weight the
    // loop picks nothing and `none` is returned.
    int r = Random::Range(0, sum);
    for (const auto* row : rows) {
        const int w = std::max(0, weight(*row));
        if (r < w) return result(*row);
        r -= w;
    }
    return none;
}

}  // namespace

REGISTER_SYSTEM(SellerSystem, kSellerSteps);

::SellerSystem& GameRoot::SellerSystem() {
    return SystemBook::Get<::SellerSystem>();
}

void SellerSystem::Init() {
    // The same check as the tick, so a reset that passed while the game was closed is caught at
    // the start, and a stock that is still current is kept.
    UpdateOneSeconds();
}

void SellerSystem::UpdateOneSeconds() {
    if (GameRoot::UserData().SellerTime < TimeSystem::GetCurTime()) Refresh();
}

void SellerSystem::Refresh() {
    UserDataSystem& user = GameRoot::UserData();
    // Moving the time on is what keeps the next tick from replacing the stock again.
    user.SellerTime = ProjectUtility::GetNextResetHour(Morvasta::Define::ValueOr("seller_refresh_time", -1));
    user.SellerItemData.Clear();
    user.SetRecordValue(Config::RecordKeys::OpenSeller, 0);
    const auto open = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::seller));
    // The alarm is only ever raised here. Without a row, or with an `open_stage` below 1, it stays
    // as it was.
    if (open && open->open_stage >= 1 && user.mainData->StageData.StageIdx >= open->open_stage) isHudAlarm = true;

    // Costumes above this grade are left out of both lists below. The random picks do not use this
    // limit; their grade comes from the SellerGroup table.
    const auto owned = CountOwned(Morvasta::Define::ValueOr("seller_max_grade", 0));
    std::vector<Owned> merges;
    std::set<Owned> merging;
    std::vector<Owned> singles;
    using Query = ProjectUtility::CostumeCounts::Query;
    const ProjectUtility::CostumeCounts counts;
    for (const auto& [costume, count] : owned) {
        // Keeps the costumes that the merge counts call insufficient as a merge target. The vector
        // holds the order of the offers, and the set serves the lookup in the next loop.
        if (!counts.TargetHolds(Query::Insufficient, costume.first, costume.second)) continue;
        merges.push_back(costume);
        merging.insert(costume);
    }
    for (const auto& [costume, count] : owned) {
        // A single is owned exactly once, is not in the list above and cannot serve as an
        // ingredient now, so no costume stands in both lists.
        if (count != 1 || merging.contains(costume)) continue;
        if (!counts.IngredientHolds(Query::Enable, costume.first, costume.second)) singles.push_back(costume);
    }

    std::size_t costumeRows = 0;
    std::size_t nextSingle = 0;
    for (const Morvasta::SellerListData& row : Morvasta::SellerList::DataList()) {
        auto offer = std::make_shared<SellerItemData>();
        offer->idx = row.idx;
        offer->itemIdx = -1;
        if (row.reward_type == static_cast<int>(Config::RewardType::Costume)) {
            // Counts costume rows only, so goods in between use up no pick. With one merge, two
            // singles and four costume rows, the rows get the merge, the two singles and then a
            // random costume.
            const std::size_t k = costumeRows++;
            Owned pick;
            if (k < merges.size()) {
                pick = merges[k];
            } else if (nextSingle < singles.size()) {
                pick = singles[nextSingle++];
            } else {
                // Design and grade are drawn separately, without a look at the other offers, so a
                // random costume may equal one already offered.
                pick.second = GetRandomCostumeIdx();
                pick.first = GetRandomGrade();
            }
            offer->itemIdx = pick.second;
            offer->grade = pick.first;
        } else {
            // Goods other than costumes have no grade; the field holds a group number instead,
            // under which their discounts stand in the SellerOff table.
            offer->grade = row.reward_type == static_cast<int>(Config::RewardType::Item) ? kItemGroup : kOtherGroup;
        }
        // Needs the grade set above, since the discount is drawn among the rows of that grade. A
        // result of 0 stands for no row drawn.
        offer->offOrder = GetOffer(offer->grade);
        user.SellerItemData.Add(std::move(offer));
    }
}

int SellerSystem::GetOffer(int grade) const {
    std::vector<const Morvasta::SellerOffData*> rows;
    for (const Morvasta::SellerOffData& row : Morvasta::SellerOff::DataList()) {
        if (row.grade == grade) rows.push_back(&row);
    }
    return Weighted(
        rows, [](const Morvasta::SellerOffData& row) { return row.rate; },
        [](const Morvasta::SellerOffData& row) { return row.order; }, 0);
}

int SellerSystem::GetRandomCostumeIdx() const {
    const auto& rows = Morvasta::CostumeInfo::DataList();
    if (rows.empty()) return -1;
    // The upper bound is not drawn, so the result is always a valid position; the empty table is
    // handled before.
    return rows[Random::Range(0, static_cast<int>(rows.size()))].idx;
}

int SellerSystem::GetRandomGrade() const {
    std::vector<const Morvasta::SellerGroupData*> rows;
    for (const Morvasta::SellerGroupData& row : Morvasta::SellerGroup::DataList()) rows.push_back(&row);
    return Weighted(
        rows, [](const Morvasta::SellerGroupData& row) { return row.rate; },
        [](const Morvasta::SellerGroupData& row) { return row.grade; }, 0);
}

std::shared_ptr<SellerItemData> SellerSystem::Offer(int rowIdx) {
    const auto& offers = GameRoot::UserData().SellerItemData;
    // Row numbers start at 1 and positions at 0, and Refresh adds one offer per row, so row 1 is
    // position 0. This holds only while the table numbers its rows from 1 without gaps; a number
    // outside the stock gives null.
    const int position = rowIdx - 1;
    if (position < 0 || position >= offers.Count()) return nullptr;
    return offers[position];
}

Morvasta::RowRef<Morvasta::SellerOffData> SellerSystem::OffRow(const SellerItemData& offer) {
    return Morvasta::SellerOff::GetData(offer.grade, offer.offOrder);
}

int SellerSystem::GemCost(const Morvasta::SellerListData& row, const SellerItemData& offer) {
    // A costume is priced by its grade, any other good by its own row. A grade without an upgrade
    // row costs 0.
    if (row.reward_type != static_cast<int>(Config::RewardType::Costume)) return row.cost;
    const auto upgrade = Morvasta::CostumeUpgrade::GetData(offer.grade);
    return upgrade ? upgrade->seller_cost : 0;
}

int SellerSystem::GemPrice(const Morvasta::SellerListData& row, const SellerItemData& offer) {
    const auto off = OffRow(offer);
    const int discount = off ? off->off : 0;
    const int cost = GemCost(row, offer);
    // Discounts are shares of `kWholePrice`, and the fraction is dropped after each step: a cost
    // of 99 with a tenth off is 89.1, so 89, and a sale of another tenth makes it 80.
    int price = static_cast<int>(static_cast<float>(kWholePrice - discount) * static_cast<float>(cost) /
                                 static_cast<float>(kWholePrice));
    if (GameRoot::SpecialSaleSystem().IsSeller.Value()) {
        const int sale = Morvasta::Define::ValueOr("black_sale_seller_off", 0);
        price = static_cast<int>(static_cast<float>(kWholePrice - sale) * static_cast<float>(price) /
                                 static_cast<float>(kWholePrice));
    }
    // A discount above the whole price would turn the result negative.
    return std::max(price, 0);
}

bool SellerSystem::BuyOffer(const std::shared_ptr<SellerItemData>& offer) {
    if (!offer) return false;
    const auto row = Morvasta::SellerList::GetData(offer->idx);
    if (!row) return false;
    UserDataSystem& user = GameRoot::UserData();
    switch (static_cast<Config::RewardType>(row->reward_type)) {
        case Config::RewardType::Costume: {
            auto costume = std::make_shared<CostumeData>();
            // Design and grade come from the offer, not the row, because Refresh chose them for
            // this stock.
            costume->CostumeIdx = offer->itemIdx;
            costume->CostumeGrade = offer->grade;
            costume->CostumeLevel = 1;
            user.AddCostume(std::move(costume), 3, true);
            break;
        }
        case Config::RewardType::Item:
            user.SetReward(Config::RewardType::Item, row->reward_idx, row->reward_count);
            break;
        case Config::RewardType::Currency: {
            const bool money = row->reward_idx == static_cast<int>(Config::CurrencyID::Money);
            // For money, `reward_count` is passed to GetOfflineValue, which gives the amount at
            // the time of purchase; any other currency is granted as the plain count.
            const BigInt amount =
                money ? ProjectUtility::GetOfflineValue(row->reward_count, false) : BigInt(row->reward_count);
            user.SetReward(Config::RewardType::Currency, row->reward_idx, amount);
            break;
        }
        // Returns before the offer is marked or saved, so a reward type that is not handled leaves
        // the stock unchanged.
        default: return false;
    }
    // An offer obtained through Offer is the same object that the user data holds, so setting the
    // flag here changes the stock that is saved next.
    offer->soldOut = true;
    user.Save();
    return true;
}
