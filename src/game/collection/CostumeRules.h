#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct CostumeData;

namespace Morvasta {

/// A costume's base buff and level-up price at one grade and level.
struct CostumeUpgradeAlreadyData {
    std::shared_ptr<CostumeUpgradeAlreadyData> Clone() const {
        return std::make_shared<CostumeUpgradeAlreadyData>(*this);
    }

    int level = 1;
    int BuffValue = 0;     // percent
    int UpgradePrice = 0;  // gems to the next level
};

/// The costume upgrade curve, worked out once from the grades' rows.
class CostumeUpgradeExtention {
public:
    using Entry = std::shared_ptr<const CostumeUpgradeAlreadyData>;

    static void CalculateUpgradeTable();
    /// The entry of a grade and level; a level past the grade's last gives the last, and none below 1.
    static Entry GetUpgradeData(int grade, int level);

    static std::map<int, std::map<int, Entry>>& cachedCostumeUpgradeDatas();
};

}  // namespace Morvasta

namespace ProjectUtility {

/// The buff of the worn costumes in percent, with the staff skins' and the pets' unless `costumeOnly`.
int GetCostumeBuffValue(bool costumeOnly);
/// The colour key of a grade's card: "CostumeBg_" and the name of its named grade.
std::string GetCostumeGradeColor(int grade);
/// The gems that a costume's levels cost at its grade: every level-up price from level 1 to the one below `level`.
int GetCostumeLevelRefund(int grade, int level);
/// Gives back gems that costume levels cost; while badges are open they stay owed, so that spending them on levels
/// again earns no gem mileage.
void GrantCostumeLevelRefund(int gems);
/// What a list of costumes (a helper's) puts on: the first of each part, hair, body and hand in that order; a part
/// with none in the list is left out.
std::vector<std::shared_ptr<CostumeData>> FirstOfEachPart(const std::vector<std::shared_ptr<CostumeData>>& costumes);

}  // namespace ProjectUtility
