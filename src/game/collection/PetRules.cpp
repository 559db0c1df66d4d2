/*
 * Draws pet pieces and fish cookies by weight, books them on the player, and unlocks and levels
 * pets. PetGachaReward first collects the draws of an opening, then applies the pieces in the same
 * order, and returns lists that tie each entry to its draw. Filling a pet does not unlock it:
 * PetGetUnlock does that at level 0, and PetUpgrade works from level 1 on. Each of these changes
 * the user data first, then saves, and then refreshes the pet notification.
 */
#include "game/collection/PetRules.h"

#include <algorithm>

#include "core/Random.h"
#include "game/adventure/DailyAdventureQuestSystem.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

constexpr int kPetReward = 7;
constexpr int kGachaPet = 1;
constexpr int kNormalGrade = 1;
constexpr int kRareGrade = 2;

/// The first row of the group whose running sum of weights passes a roll below the total.
template <class Row>
const Row* Weighted(const std::vector<const Row*>& rows) {
    int total = 0;
    // Negative weights count as 0 here and in the second loop alike; the two sums must agree for
    // the roll to land on a row.
    for (const Row* row : rows) total += std::max(row->ratio, 0);
    if (total <= 0) return nullptr;
    const int roll = Random::Range(0, total);
    int sum = 0;
    for (const Row* row : rows) {
        sum += std::max(row->ratio, 0);
        // With weights 10, 30 and 60, rolls 0 to 9 take the first row, 10 to 39 the second and 40
        // to 99 the third. The strict comparison keeps a row of weight 0 from being drawn.
        if (sum > roll) return row;
    }
    return nullptr;
}

bool IsReady(const PetData& pet, const Morvasta::PetInfoData& info) {
    // An unlocked pet counts whatever its piece count; a locked one must hold all its pieces.
    return pet.level.Value() > 0 || pet.count >= info.pet_need_count;
}

/// A pet of the gacha, beside the tutorial's, that the player has unlocked or filled.
bool HasGachaPet(int tutorialPet) {
    const UserDataSystem& user = GameRoot::UserData();
    return std::ranges::any_of(Morvasta::PetInfo::DataList(), [&](const Morvasta::PetInfoData& info) {
        if (info.get_type != kGachaPet || info.idx == tutorialPet) return false;
        const auto pet = user.FindPet(info.idx);
        return pet && IsReady(*pet, info);
    });
}

// All three values must match exactly; without such a row the result is null and the draw brings
// no pieces.
const Morvasta::PetRatioData* RowOf(int group, int pet, int pieces) {
    return Morvasta::PetRatio::Find([&](const Morvasta::PetRatioData& row) {
               return row.group == group && row.pet_idx == pet && row.piece_value == pieces;
           })
        .Get();
}

/// Adds a draw's pieces, turning what overfills a pet into fish cookies.
void Apply(const Morvasta::PetRatioData& row, std::vector<Config::RewardItemData>& entries) {
    const auto info = Morvasta::PetInfo::GetData(row.pet_idx);
    if (!info) return;
    UserDataSystem& user = GameRoot::UserData();
    const int k = row.piece_value;
    const int need = info->pet_need_count;
    const auto pet = user.FindPet(row.pet_idx);
    const int c = pet ? pet->count : 0;
    // A pet not held yet takes the draw as one entry, whatever its size.
    if (!pet || c + k < need) {
        entries.push_back({kPetReward, row.pet_idx, BigInt(k)});
    } else {
        // Holding 45 of 50 and drawing 10 gives an entry of 5 and one of -5, and with a multiple
        // of 3 the surplus pays 15 cookies. A pet already at 50 gives just the entry of -10,
        // paying 30.
        if (need - c > 0) entries.push_back({kPetReward, row.pet_idx, BigInt(need - c)});
        const int surplus = c + k - need;
        if (surplus > 0) {
            entries.push_back({kPetReward, row.pet_idx, BigInt(-surplus)});
            const char* multiple =
                info->pet_grade == kNormalGrade ? "common_pet_fish_multiple" : "rare_pet_fish_multiple";
            user.SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::PetUpgradeCost),
                           BigInt(surplus * Morvasta::Define::Value(multiple)), true);
        }
    }
    user.AddPet(row.pet_idx, k);
}

}  // namespace

const Morvasta::PetRatioData* ProjectUtility::PetGacha(int group) {
    return Weighted(Morvasta::PetRatio::FindAll([group](const auto& row) { return row.group == group; }));
}

const Morvasta::PetFishRatioData* ProjectUtility::PetUpgradeCostGacha(int group) {
    return Weighted(Morvasta::PetFishRatio::FindAll([group](const auto& row) { return row.group == group; }));
}

ProjectUtility::PetGachaResult ProjectUtility::PetGachaReward(int clocheIdx, int group, int count, bool isFree) {
    static_cast<void>(clocheIdx);  // the opening's outcome does not depend on which offer bought it
    UserDataSystem& user = GameRoot::UserData();
    user.AddRecordCount(Config::RecordCountKeys::PetGachaCount, 1);
    // Read after the count was raised, so the first opening is number 1.
    const int opening = user.GetRecordCount(Config::RecordCountKeys::PetGachaCount);
    const int tutorialPet = Morvasta::Define::Value("tutorial_pet_idx");
    const int correctionPet = Morvasta::Define::Value("gacha_correction_pet_idx");
    const int correctionPieces = Morvasta::Define::Value("gacha_correction_pet_piece_value");
    // Decided once, before any draw is applied. A corrected opening therefore uses the correction
    // row for each of its draws.
    const bool corrected = !HasGachaPet(tutorialPet) && (opening == Morvasta::Define::Value("gacha_correction_1") ||
                                                         opening == Morvasta::Define::Value("gacha_correction_2") ||
                                                         opening == Morvasta::Define::Value("gacha_correction_3"));
    std::vector<std::pair<int, const Morvasta::PetRatioData*>> drawn;
    std::vector<int> fish;
    for (int draw = 0; draw < count; ++draw) {
        const Morvasta::PetRatioData* row = nullptr;
        // The free opening comes before the correction. It looks for the row that holds the
        // tutorial pet's full piece count, so one draw fills the pet.
        if (isFree) {
            const auto info = Morvasta::PetInfo::GetData(tutorialPet);
            row = info ? RowOf(group, tutorialPet, info->pet_need_count) : nullptr;
        } else if (corrected) {
            row = RowOf(group, correctionPet, correctionPieces);
        } else {
            row = PetGacha(group);
        }
        // The draw's number is kept with the row, since draws without a row are left out and
        // positions in this list may lag behind.
        if (row) drawn.emplace_back(draw, row);
        const Morvasta::PetFishRatioData* cookies = PetUpgradeCostGacha(group);
        // A draw without cookies still stores 0, which keeps the index in this list equal to the
        // draw's number.
        fish.push_back(cookies ? cookies->reward_value : 0);
        if (cookies) user.SetReward(cookies->reward_type, cookies->reward_idx, BigInt(cookies->reward_value), true);
    }
    std::vector<Config::RewardItemData> entries;
    std::vector<int> drawOf;
    for (const auto& [draw, row] : drawn) {
        // Applied one by one, so that a pet drawn twice has its second draw split against the
        // count the first one left.
        Apply(*row, entries);
        // Just the newly added entries receive this draw's number: one entry from draw 0 and two
        // from draw 1 give 0, 1, 1.
        drawOf.resize(entries.size(), draw);
    }
    // The pieces are the player's now: they ask for a write of their own.
    user.Save(false);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::PetGettable);
    return {entries, fish, drawOf};
}

void ProjectUtility::PetGetUnlock(int petIdx) {
    const auto info = Morvasta::PetInfo::GetData(petIdx);
    UserDataSystem& user = GameRoot::UserData();
    const auto pet = user.FindPet(petIdx);
    // The level test makes a repeated call harmless to the quests below, as an unlocked pet
    // returns before anything is reported.
    if (!info || !pet || pet->level.Value() >= 1 || pet->count < info->pet_need_count) return;
    pet->level = 1;
    // The cached total has to follow a level change, and does so before the save.
    user.RefreshPetTotalValue();
    user.Save(false);
    LogStageEvent("m_pet_get", {{"idx", petIdx}, {"grade", info->pet_grade}});
    DailyAdventureQuestSystem& quests = GameRoot::DailyAdventureQuestSystem();
    if (info->pet_grade == kNormalGrade)
        quests.ReportQuest(DailyAdventureQuestSystem::QuestType::NomalPetCount, 1, true);
    if (info->pet_grade == kRareGrade) quests.ReportQuest(DailyAdventureQuestSystem::QuestType::RarePetCount, 1, true);
    quests.UpdatePetQuest();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::PetGettable);
}

int ProjectUtility::PetMaxLevel(int grade) {
    int top = 0;
    for (const Morvasta::PetUpgradeData& row : Morvasta::PetUpgrade::DataList()) {
        if (row.grade == grade) top = std::max(top, row.level);
    }
    return top;
}

ProjectUtility::PetLevelUp ProjectUtility::PetUpgrade(int petIdx) {
    UserDataSystem& user = GameRoot::UserData();
    const auto pet = user.FindPet(petIdx);
    const auto info = Morvasta::PetInfo::GetData(petIdx);
    if (!pet || !info || pet->level.Value() == 0) return PetLevelUp::NotUnlocked;
    const int level = pet->level.Value();
    // The row of the current level prices the step to the next one: at level 3 the row of level 3
    // is charged and the pet reaches 4.
    const auto step = Morvasta::PetUpgrade::GetData(info->pet_grade, level);
    if (!step) return PetLevelUp::NotUnlocked;
    const int top = PetMaxLevel(info->pet_grade);
    // Checked before the cost, so a pet at the top is never charged, even if its last level has a
    // priced row.
    if (level >= top) return PetLevelUp::AtTop;
    if (!ProjectUtility::CheckCost(step->cost_type, step->cost_idx, BigInt(step->cost_value))) {
        return PetLevelUp::ShortOfCost;
    }
    // A negative reward takes the cost away. CheckCost has passed by now, and nothing between here
    // and the new level can return early.
    user.SetReward(step->cost_type, step->cost_idx, BigInt(-step->cost_value), true);
    pet->level = level + 1;
    user.RefreshPetTotalValue();
    user.Save(false);
    DailyAdventureQuestSystem& quests = GameRoot::DailyAdventureQuestSystem();
    // The amount reported is what the step cost, not 1 per level.
    quests.ReportQuest(DailyAdventureQuestSystem::QuestType::PetUpgradeCount, step->cost_value, true);
    // `level` still holds the value from before the raise. A pet already at the top has returned
    // above, so these quests are reported on the step that reaches it.
    if (level + 1 == top) {
        if (info->pet_grade == kRareGrade)
            quests.ReportQuest(DailyAdventureQuestSystem::QuestType::RarePetMax, 1, true);
        if (info->pet_grade == kNormalGrade) {
            quests.ReportQuest(DailyAdventureQuestSystem::QuestType::NormalPetMax, 1, true);
        }
        quests.ReportQuest(DailyAdventureQuestSystem::QuestType::MaxPetCount, 1, true);
    }
    LogStageEvent("m_pet_lv", {{"idx", petIdx}, {"lv", level + 1}});
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::PetGettable);
    return PetLevelUp::Done;
}
