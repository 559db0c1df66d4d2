/*
 * Caches one value per ability, worked out from the player's level and the ability table, and
 * passes changes on to the boost and buff systems. `Init` fills the cache and then watches the
 * records; a new record or a changed level leads back to `UpdateAbility`, where the values are
 * written. `GetAbilityBuffValue` and `isThrowTip` read that cache, not the records.
 */
#include "game/progression/AbilitySystem.h"

#include "core/Random.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr int kFirstType = 1;
constexpr int kLastType = 9;

std::shared_ptr<AbilityData> FindRecord(int type) {
    for (const auto& record : GameRoot::UserData().AbilityData) {
        if (record->Idx == type) return record;
    }
    return nullptr;
}

}  // namespace

bool AbilitySystem::IsOwned(AbilityType type) {
    return FindRecord(static_cast<int>(type)) != nullptr;
}

// With a `value` of 10 and a `value_add` of 5, level 3 gives 10 + 5 * 2 = 20. An unknown ability
// gives 0.
int AbilitySystem::ValueAt(int ability, int level) {
    const auto row = Morvasta::AbilityInfo::GetData(ability);
    if (!row) return 0;
    return row->value + row->value_add * (level - 1);
}

int AbilitySystem::CostAt(int ability, int level) {
    const auto row = Morvasta::AbilityInfo::GetData(ability);
    if (!row) return 0;
    // With an `upgrade_cost` of 20 and an `upgrade_cost_add` of 10, going from level 1 costs 20
    // and from level 3 costs 40; level 0 pays `unlock_cost` alone.
    return level < 1 ? row->unlock_cost : row->upgrade_cost + row->upgrade_cost_add * (level - 1);
}

void AbilitySystem::Init() {
    // A reload brings another player's records: nothing of the last ones may linger.
    records.Clear();
    AbilityValues.clear();
    tip_value = Morvasta::Define::Value("tip_value");
    for (int type = kFirstType; type <= kLastType; ++type) UpdateAbility(type);
    UserDataSystem& user = GameRoot::UserData();
    // An ability bought later has no record yet, so its level can be followed only from the moment
    // the record is added.
    user.AbilityData.added.Add(records, [this](const std::shared_ptr<AbilityData>& record) {
        UpdateAbility(record->Idx);
        FollowLevel(record->Idx, record->LevelProperty);
    });
    for (const auto& record : user.AbilityData) FollowLevel(record->Idx, record->LevelProperty);
}

void AbilitySystem::FollowLevel(int type, const Reactive<int>& level) {
    level.Subscribe(records, [this, type] { UpdateAbility(type); });
}

void AbilitySystem::UpdateAbility(int type) {
    const auto key = static_cast<AbilityType>(type);
    // An ability not bought still gets an entry of 0, which the `CustomerSpeed` case below reads.
    if (!AbilityValues.contains(key)) AbilityValues[key] = 0;
    const auto record = FindRecord(type);
    if (record && Morvasta::AbilityInfo::GetData(type)) {
        AbilityValues[key] = static_cast<float>(ValueAt(type, record->Level()));
    }
    switch (key) {
        case AbilityType::BoosterValue: GameRoot::BoostSystem().UpdateBoostValue(); break;
        case AbilityType::BoosterTime: GameRoot::BoostSystem().UpdateBoostIncreamentTime(); break;
        case AbilityType::CustomerSpeed: {
            ::BuffSystem& buffs = GameRoot::BuffSystem();
            // The old buff goes first so that the previous level's speed does not stay beside the
            // new one.
            buffs.RemoveBuff(BuffSystem::AbilityCustomerSpeed, -1);
            buffs.AddBuff(BuffSystem::BuffType::CustomerSpeed, BuffSystem::AbilityCustomerSpeed, AbilityValues[key],
                          BuffSystem::BuffTarget::AllCostumer, -1, 0, false);
            break;
        }
        default: break;
    }
}

float AbilitySystem::GetAbilityBuffValue(AbilityType type) const {
    if (GameRoot::CurGameType() == GameType::DailyAdventure) return 0;
    const auto found = AbilityValues.find(type);
    if (found == AbilityValues.end()) return 0;
    // These two are kept as percentages and handed out as fractions, 25 becoming 0.25; the others
    // leave as stored.
    if (type == AbilityType::OfflineRewardValue || type == AbilityType::TipValue) {
        return found->second / 100.0f;
    }
    return found->second;
}

bool AbilitySystem::isThrowTip() {
    // Good for one tip: the flag is spent here and wins over any ratio, even 0.
    if (forceTip) {
        forceTip = false;
        return true;
    }
    float ratio = ValueOr(AbilityValues, AbilityType::TipRatio, 0.0f);
    if (GameRoot::CurGameType() == GameType::DailyAdventure) {
        ratio = GameRoot::DailyAdventureSystem().GetTipRatio();
    }
    // A ratio of 30 wins on a draw of 29 and loses on 30.
    return ratio > 0 && ratio > static_cast<float>(Random::Range(0, 100));
}
