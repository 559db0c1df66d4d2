#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/data/Table.h"
#include "game/data/tables/GuestTables.h"
#include "game/save/records/BadgeData.h"

/// The badges' rules and the state of a critic's visit. Badges level and rank up with their pieces, and together
/// make one bonus on the value of every machine; critics, invited with fed gem mileage, bring the pieces.
class BadgeSystem : public Tracked {
public:
    /// Why an invitation was refused, or `None` when it went ahead.
    enum class InviteRefusal { None, Mileage, Visiting, NoCritic, NoReward, NoMachine };
    /// The `package_type`s of a badge's packages: the pieces that unlock it, and those that grow it.
    static constexpr int kUnlockPackageType = 6;
    static constexpr int kGrowthPackageType = 7;

    /// Reads the constants, chooses the critic and rebuilds the bonus; it also ends a visit that was under way.
    void Init();
    /// Chooses the current critic from the invitations made, and ends the visit.
    void InitCritic();
    /// Rebuilds the badges' bonus in the buff list.
    void InitBuff();

    /// The multiplier part of one badge at a level; past its rank's last level, what the next rank would give.
    static float CalcValue(const BadgeData::Badge* badge, int level);
    /// The pieces measure of a badge state, and of its top (the last rank at its last level).
    static int GetBadgeGetCount(int badgeIdx, int rank, int level) {
        return BadgeData::GetBadgeGetCount(badgeIdx, rank, level);
    }
    /// Pieces that the next level (or the unlock, at level 0) costs, or -1 without the rank's row.
    static int LevelUpCost(const BadgeData::Badge& badge);
    /// Whether a reward row can still give something: its badge is not held up to its top.
    static bool IsOpenReward(const Morvasta::BadgeCriticRewardData& row);
    /// Whether a badge's held pieces cover every piece that its remaining levels and ranks cost.
    static bool IsComplete(const BadgeData::Badge& badge);
    /// The current critic's reward rows that are still open, in table order.
    std::vector<const Morvasta::BadgeCriticRewardData*> OpenRewards() const;

    /// The next customer that the restaurant makes becomes the critic.
    void ReadySpawnCritic();
    /// The reward of an invitation: fixed for the first four, drawn by weight afterwards; (0, 0) without a candidate.
    std::pair<int, int> GetCriticRandomReward() const;
    bool BadgeLevelUp(int badgeIdx);
    bool BadgeRankUp(int badgeIdx);

    /// Whether an invitation can be made now, and why not.
    InviteRefusal CanInvite() const;
    /// Spends the fed mileage on an invitation, grants its pieces and sends the critic in (or, on a drive-through
    /// stage, leaves the visit to the presentation). Charges nothing when refused.
    InviteRefusal Invite();
    /// Whether the current stage is a drive-through, where the critic is only presented.
    static bool IsDriveThruStage();
    /// Whether a machine of the restaurant can serve a critic.
    static bool HasUsableMachine();

    static Color GetBadgeColor(int grade);
    static std::string GetBadgeGradeText(int grade);
    /// The critics' invitations in total, over which `step` never goes.
    static int TotalUnlockCount();

    int badge_mileage = 0;
    Morvasta::RowRef<Morvasta::BadgeCriticData> curCritic;  // null without critics
    Reactive<bool> isActive{false};
    bool waitSwpawn = false;
    std::pair<int, int> tempRewrad{0, 0};
    int lastAssignedPackageIdx = 0;
};

namespace GameRoot {
/// The running game's badges and critics.
::BadgeSystem& BadgeSystem();
}  // namespace GameRoot
