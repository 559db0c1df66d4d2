/*
 * Draws costumes from a box and moves the two counters in the save that steer the next draw.
 * GetRandomGachaList works out the guaranteed grade from the offer's opening count, has
 * RandomBoxGacha make the costume, then raises the opening count and the box's experience before
 * it looks at the next one. That order lets a guarantee fall due, or the box level rise, in the
 * middle of one purchase. Small draws are granted one by one, batches together at the end.
 */
#include "game/collection/SuitcaseDraw.h"

#include <algorithm>

#include "core/Random.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/tutorial/TutorialSystem.h"

namespace {

constexpr int kGrades = 11;
/// From this many costumes a batch is numbered on from the highest id and granted in one go.
constexpr int kBatchFrom = 5;
constexpr int kNoGuarantee = -1;
constexpr int kBoxLogPlace = 2;

using RecordCountKeys = Config::RecordCountKeys;

int Weight(const Morvasta::SuitcaseUpgradeData& row, int grade) {
    const int weights[kGrades] = {row.grade1_ratio, row.grade2_ratio,  row.grade3_ratio, row.grade4_ratio,
                                  row.grade5_ratio, row.grade6_ratio,  row.grade7_ratio, row.grade8_ratio,
                                  row.grade9_ratio, row.grade10_ratio, row.grade11_ratio};
    return weights[grade - 1];
}

/// Whether the coming opening, the one after `opened`, is a multiple of the period.
bool FallsDue(int period, int opened) {
    // Period 10 with 9 opened gives 10 - 9 = 1, so the tenth opening is due. Period 1 is due at
    // every opening, and a period of 0 is stopped before the modulo could divide by it.
    return period >= 1 && period - opened % period == 1;
}

/// The guaranteed grade of the next opening of the offer, or -1.
int GuaranteeDue(const Morvasta::SuitcaseData& box, int shopBoxIdx) {
    const int opened = GameRoot::UserData().GetRecordCount(RecordCountKeys::OpenSuitCase, shopBoxIdx);
    int grade = kNoGuarantee;
    if (FallsDue(box.fixed_count, opened)) grade = box.fixed_grade;
    // Checked last, so the second grade wins when both periods meet: with 10 and 50, the fiftieth
    // opening gets fixed_grade2.
    if (FallsDue(box.fixed_count2, opened)) grade = box.fixed_grade2;
    return grade;
}

// One event covers all the hits of a period in one purchase; a purchase without hits logs nothing.
void LogGuarantee(int boxIdx, int period, int count) {
    if (count < 1) return;
    LogStageEvent("m_suitcase_guarantee", {{"buy_type", boxIdx}, {"fixed_count", period}, {"cnt", count}});
}

/// The first box tutorial hands out the costumes its talk is about.
void ApplyTutorialCostume(CostumeData& costume, int position) {
    if (!GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Costume)) return;
    // Position 0 gets the first costume, every later one the second. Only the costume and its
    // grade are replaced, and the opening still counts.
    const bool first = position == 0;
    costume.CostumeIdx = Morvasta::Define::Value(first ? "first_gacha_costume_idx" : "second_gacha_costume_idx");
    costume.CostumeGrade = Morvasta::Define::Value(first ? "first_gacha_costume_grade" : "second_gacha_costume_grade");
}

int HighestOwnedId() {
    int highest = 0;
    for (const auto& owned : GameRoot::UserData().CostumeData) highest = std::max(highest, owned->Idx);
    return highest;
}

}  // namespace

int ProjectUtility::GetSuitcaseLevel(int suitcaseIdx, int& exp) {
    exp = GameRoot::UserData().GetRecordCount(RecordCountKeys::SuitCaseLevelExp, suitcaseIdx);
    const auto rows = Morvasta::SuitcaseUpgrade::FindAll(
        [&](const Morvasta::SuitcaseUpgradeData& row) { return row.idx == suitcaseIdx; });
    if (rows.empty()) return 0;
    int level = rows.front()->level;
    // Experience pays for the levels in row order, so the rows must come in rising level. If
    // levels 1 and 2 need 10 and 20, a total of 15 leaves 5 at level 2.
    for (const auto* row : rows) {
        if (exp < row->upgrade_count) break;
        exp -= row->upgrade_count;
        level = row->level + 1;
    }
    // The loop can step past the last row, so the level is cut back to the top one.
    if (level >= rows.back()->level) {
        level = rows.back()->level;
        exp = -1;
    }
    return level;
}

std::shared_ptr<CostumeData> Morvasta::SuitcaseExtention::RandomBoxGacha(int boxIdx, int fixedGrade, int RandSeed) {
    int grade = fixedGrade;
    if (fixedGrade < 1) {
        int exp = 0;
        const int level = ProjectUtility::GetSuitcaseLevel(boxIdx, exp);
        const auto& row = *SuitcaseUpgrade::GetData(boxIdx, level);
        int total = 0;
        for (int g = 1; g <= kGrades; ++g) total += Weight(row, g);
        // Only a weighted draw uses the seed; a fixed grade leaves the generator's state alone.
        if (RandSeed >= 1) Random::Seed(static_cast<std::uint64_t>(RandSeed));
        // The upper bound is taken as exclusive. Weights 60, 30 and 10 give rolls 0 to 99: a roll
        // of 60 misses grade 1 and falls under 90, the running sum of grade 2.
        const int roll = Random::Range(0, total);
        grade = 1;
        int cumulative = 0;
        for (int g = 1; g <= kGrades; ++g) {
            cumulative += Weight(row, g);
            if (Weight(row, g) >= 1 && cumulative >= 1 && roll < cumulative) {
                grade = g;
                break;
            }
        }
    }
    // All boxes share one pool with even chances; the box affects only the grade. The call to at()
    // throws if the pool is empty.
    const auto candidates = CostumeInfo::FindAll([](const CostumeInfoData& row) { return row.used_in_suitcase; });
    const auto* picked = candidates.at(Random::Range(0, static_cast<int>(candidates.size())));
    auto costume = std::make_shared<CostumeData>();
    costume->CostumeIdx = picked->idx;
    costume->CostumeGrade = grade;
    costume->CostumeLevel = 1;
    return costume;
}

std::vector<std::shared_ptr<CostumeData>> ProjectUtility::GetRandomGachaList(int ShopBoxIdx, int boxIdx, int count,
                                                                             std::vector<int>& fixedList) {
    UserDataSystem& user = GameRoot::UserData();
    std::vector<std::shared_ptr<CostumeData>> drawn;
    drawn.reserve(static_cast<std::size_t>(std::max(count, 0)));
    fixedList.clear();
    const auto& box = *Morvasta::Suitcase::GetData(boxIdx);
    const bool batch = count >= kBatchFrom;
    // Read once, because a batch reaches the save only after the loop: with 40 as the highest id,
    // the batch starts at 41.
    int nextId = batch ? HighestOwnedId() : 0;
    int tier1 = 0;
    int tier2 = 0;

    int guarantee = GuaranteeDue(box, ShopBoxIdx);
    for (int i = 0; i < count; ++i) {
        if (guarantee != kNoGuarantee) {
            fixedList.push_back(i);
            if (guarantee == box.fixed_grade)
                ++tier1;
            else if (guarantee == box.fixed_grade2)
                ++tier2;
        }
        auto costume = Morvasta::SuitcaseExtention::RandomBoxGacha(boxIdx, guarantee, -1);
        ApplyTutorialCostume(*costume, i);
        user.AddRecordCount(RecordCountKeys::OpenSuitCase, 1, ShopBoxIdx);
        user.AddRecordCount(RecordCountKeys::SuitCaseLevelExp, 1, boxIdx);
        if (batch) {
            costume->Idx = ++nextId;
        } else {
            user.AddCostume(costume, kBoxLogPlace, true);
        }
        drawn.push_back(costume);
        guarantee = GuaranteeDue(box, ShopBoxIdx);
    }
    LogGuarantee(boxIdx, box.fixed_count, tier1);
    LogGuarantee(boxIdx, box.fixed_count2, tier2);
    if (batch) user.AddCostume(drawn, kBoxLogPlace);
    return drawn;
}
