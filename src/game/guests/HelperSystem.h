#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/frame/IAdTimeContents.h"

struct HelperInfoData;
namespace Morvasta {
struct HelperData;
}

/// The helper cats: a list of visiting cats on offer, one of whom the player may invite to work in the restaurant for
/// a while, wearing three costumes modelled on the player's own. After an invitation the list stays locked for a
/// cooldown counted from it; a visit that ends early enough in that cooldown may be extended once by a watched ad.
/// Apart from the visits, a button in the treat slot shows and hides in a loop while no cycle runs.
class HelperSystem final : public Tracked, public Morvasta::IAdTimeContents {
public:
    enum class Status { Hide = 0, Show = 1 };

    /// The least cooldown that must remain for an ended visit to be offered its extension.
    static constexpr int minWaitTime = 300;
    /// The helper offered alone until its tutorial is done.
    static constexpr int kTutorialHelperIdx = 10000;
    /// Helper costumes stop below the costumes' own top grade.
    static constexpr int kMaxHelperGrade = 10;

    HelperSystem();

    // Life cycle
    void SetDefineData();
    /// Start-up and reload: catches up the visit and draws a first list once the content is open.
    void Init();
    /// After a mode change or the move to the next stage.
    void Create();
    void UpdateOneSeconds();

    // The player's choices
    bool EnableInvite() const;
    /// Invites the helper of that `Helper` row; false, with nothing changed, when it cannot be invited now.
    bool CreateHelper(int index);
    /// The extension's ad has paid: the helper works once more for a visit's length.
    void SetContinue();
    /// The player lets the waiting helper go.
    void SetEndInvite();
    /// Whether the ended visit waits for the player's decision on an extension.
    bool IsCheckContinue();
    bool IsAdsWaitContinue() const { return isAdsWaitContinue; }
    void AddAdTimes() override;

    // The treat slot's button
    void ResetAppearCoolTime();
    void SetDirectAppearanceHelper();

    /// The list entry of the helper `index`, or null.
    static std::shared_ptr<HelperInfoData> FindListEntry(int index);
    /// The seconds from `time` to the game clock's now; never overflows.
    static std::int64_t SecondsSince(const DateTime& time);

    // Settings (Define)
    int tier1_min_count = 2, tier1_max_count = 2;
    int tier2_min_count = 2, tier2_max_count = 3;
    int tier3_min_count = 0, tier3_max_count = 1;
    int helped_reward_gem = 1, helped_min_count = 4, helped_max_count = 6;
    int invite_appear_timer = 300;
    int invite_appear_cooltime = 1800;
    int helper_costume_min_grade = 1;
    int helper_costume_min_level = 1;
    int helper_appear_cooltime = 0;
    int helper_appear_holdtime = 0;
    int helper_appear_init_cooltime = 0;

    /// Seconds left of the visit, then of the cooldown; 0 once a fresh list is offered.
    Reactive<int> ResetTimeProperty{-1};
    Reactive<Status> HelperProperty{Status::Hide};
    /// Seconds left in the treat-slot button's phase.
    Reactive<int> RemainTimeProperty{-1};

    bool isOpened = false;
    /// The helper's popup is open, which stops the button's count.
    bool isOpenPopup = false;
    bool isResetWait = false;
    bool isMinWaitTime = false;
    int backupHelperIdx = -1;
    bool isInit = false;

private:
    void ResetInvite();
    void EndInvite();
    void CreateList();
    void AddHelper(const Morvasta::HelperData& row, const int (&grades)[3], const int (&levels)[3]);
    static void RandomShuffleList(std::vector<std::shared_ptr<HelperInfoData>>& list);
    void CalculateOfflineTime();
    void SubscribeOpen();
    void TickAppearance();
    void TickCycle();
    /// The remaining cooldown counted from the invitation.
    bool CooldownLeavesWait() const;
    /// Puts the invited helper to work in the restaurant, when one is loaded.
    void CreateHelperStaff() const;
    /// Takes the helper cat out of the restaurant, when it can leave now.
    static void RemoveHelperStaff();
    static void RedrawHud();

    bool isAdsWaitContinue = false;
    Scope open_disposables;
};

namespace GameRoot {
/// The running game's helper cats.
::HelperSystem& HelperSystem();
}  // namespace GameRoot
