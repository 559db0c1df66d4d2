/*
 * Builds a table of buff and price per grade and level from the upgrade rows, and answers
 * questions about buffs, card colours, worn parts and refunds. CalculateUpgradeTable fills a cache
 * kept per running app and has to run before GetUpgradeData, which finds nothing in an empty
 * cache. The buff total and the refund sum pass over a missing entry, so an unfilled table shows
 * up as 0 and not as a failure. A refund takes two calls: one adds up the gems, the other grants
 * them.
 */
#include "game/collection/CostumeRules.h"

#include "core/AppScope.h"
#include "core/EnumNames.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr int kTopGrade = 11;
/// Above this the base buff counts twice, as the top grade's own ability doubles it.
constexpr int kDoubledAbove = 10;

}  // namespace

namespace Morvasta {

std::map<int, std::map<int, CostumeUpgradeExtention::Entry>>& CostumeUpgradeExtention::cachedCostumeUpgradeDatas() {
    // The running app's, so that a game started again in the same process begins without one.
    struct Cache {
        std::map<int, std::map<int, Entry>> grades;
    };
    return PerApp<Cache>().grades;
}

void CostumeUpgradeExtention::CalculateUpgradeTable() {
    auto& cache = cachedCostumeUpgradeDatas();
    // Starting empty keeps grades and levels that have left the rows from surviving a second
    // calculation.
    cache.clear();
    for (const CostumeUpgradeData& row : CostumeUpgrade::DataList()) {
        auto& levels = cache[row.grade];
        auto entry = std::make_shared<CostumeUpgradeAlreadyData>();
        entry->BuffValue = row.value;
        entry->UpgradePrice = row.upgrade_cost;
        // Level 1 carries the row's base numbers and each later level adds one step: value 10,
        // value_add 5 and max_level 3 give 10, 15 and 20.
        levels[1] = entry;
        for (int level = 2; level <= row.max_level; ++level) {
            // The map stores shared pointers, so each level needs its own copy; raising one shared
            // entry would change the levels already stored.
            entry = entry->Clone();
            entry->level = level;
            entry->BuffValue += row.value_add;
            entry->UpgradePrice += row.upgrade_cost_add;
            levels[level] = entry;
        }
    }
}

CostumeUpgradeExtention::Entry CostumeUpgradeExtention::GetUpgradeData(int grade, int level) {
    const auto& cache = cachedCostumeUpgradeDatas();
    const auto levels = cache.find(grade);
    if (levels == cache.end()) return nullptr;
    if (const auto found = levels->second.find(level); found != levels->second.end()) return found->second;
    const auto row = CostumeUpgrade::GetData(grade);
    // With max_level 5, level 7 falls through to the entry of level 5, while level 0 gives null.
    if (!row || level <= row->max_level) return nullptr;
    const auto last = levels->second.find(row->max_level);
    return last == levels->second.end() ? nullptr : last->second;
}

}  // namespace Morvasta

int ProjectUtility::GetCostumeBuffValue(bool costumeOnly) {
    const UserDataSystem& user = GameRoot::UserData();
    int total = 0;
    for (const int id : user.EquipCostumes.Items()) {
        const auto costume = user.FindCostume(id);
        if (!costume) continue;
        const auto entry =
            Morvasta::CostumeUpgradeExtention::GetUpgradeData(costume->CostumeGrade, costume->CostumeLevel);
        if (!entry) continue;
        // An entry of 30 adds 30 at grade 10 and 60 at grade 11.
        total += costume->CostumeGrade > kDoubledAbove ? 2 * entry->BuffValue : entry->BuffValue;
    }
    if (!costumeOnly) total += user.StaffSkinData.GetSkinTotalValue() + user.petTotalValue();
    return total;
}

std::string ProjectUtility::GetCostumeGradeColor(int grade) {
    Config::CostumeGrade named = Config::CostumeGrade::Common;
    // The steps ascend, so the last one not above the grade wins: 5 gives 4, 9 gives 7, 12 gives
    // 11, and anything below 1 stays Common.
    for (const int step : {1, 2, 3, 4, 7, 11}) {
        if (step <= grade && step <= kTopGrade) named = static_cast<Config::CostumeGrade>(step);
    }
    return "CostumeBg_" + EnumName(named);
}

std::vector<std::shared_ptr<CostumeData>> ProjectUtility::FirstOfEachPart(
    const std::vector<std::shared_ptr<CostumeData>>& costumes) {
    std::vector<std::shared_ptr<CostumeData>> worn;
    for (const auto part : {Config::CostumeParts::Hair, Config::CostumeParts::Body, Config::CostumeParts::Hand}) {
        for (const auto& costume : costumes) {
            const auto info = costume ? Morvasta::CostumeInfo::GetData(costume->CostumeIdx) : nullptr;
            if (!info || info->parts != static_cast<int>(part)) continue;
            worn.push_back(costume);
            break;
        }
    }
    return worn;
}

int ProjectUtility::GetCostumeLevelRefund(int grade, int level) {
    int gems = 0;
    // A costume at level 4 adds up the prices stored at 1, 2 and 3; one at level 1 gives 0.
    for (int l = 1; l < level; ++l) {
        const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(grade, l);
        if (entry) gems += entry->UpgradePrice;
    }
    return gems;
}

void ProjectUtility::GrantCostumeLevelRefund(int gems) {
    UserDataSystem& user = GameRoot::UserData();
    user.SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(gems), true, false);
    if (ContentsOpenCheck(Config::ContentsOpenType::badge, true)) user.badgeData.debtGem += gems;
}
