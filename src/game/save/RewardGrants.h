#pragma once

#include "game/data/ConfigEnums.h"

class BigInt;
class UserDataSystem;

/// How the reward dispatcher (`UserDataSystem::SetReward`) grants each type of reward. The player state's own types
/// are granted in Rewards.cpp; a feature whose rewards are its own adds their grant from its own source file, once:
///
///     void GrantOrnament(UserDataSystem& user, const RewardGrants::Reward& reward) { ... }
///     REGISTER_REWARD_GRANT(Config::RewardType::TreasureHuntOrnament, GrantOrnament);
///
/// A type with no grant is passed over, as a reward that its feature, still to come, would pay.
namespace RewardGrants {

struct Reward {
    int idx = 0;
    /// Negative for a cost, which the caller has checked.
    const BigInt& count;
    /// Gems spent on costume upgrades, which the badges count apart.
    bool isCostumeUpgradeGem = false;
};
using Grant = void (*)(UserDataSystem& user, const Reward& reward);

// Adding, at static initialisation: use REGISTER_REWARD_GRANT.
bool Add(Config::RewardType type, Grant grant);
/// The grant of a type, or null.
Grant Find(Config::RewardType type);

}  // namespace RewardGrants

#define VRISKORN_GRANT_JOIN_INNER(a, b) a##b
#define VRISKORN_GRANT_JOIN(a, b) VRISKORN_GRANT_JOIN_INNER(a, b)

#define REGISTER_REWARD_GRANT(type, grant) \
    [[maybe_unused]] static const bool VRISKORN_GRANT_JOIN(kGrantAdded, __COUNTER__) = RewardGrants::Add(type, grant)
