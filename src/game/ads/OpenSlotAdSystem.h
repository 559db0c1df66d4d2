#pragma once

#include <memory>

#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "core/ReactiveMap.h"

/// The gem pot of new machines: opening a machine's last slot banks a small gem offer, up to a most; one rewarded ad
/// pays the whole pot. Each banked offer keeps the time it was made in the save; its timer only decides whether a
/// rebuilt slot shows its gem again.
class OpenSlotAdSystem : public Tracked {
public:
    OpenSlotAdSystem() = default;
    OpenSlotAdSystem(const OpenSlotAdSystem&) = delete;

    /// Reads the constants and follows the saved offers; at start-up and on every reload of the game.
    void Init();
    void SetTime();
    /// The tick leaves the timers alone: they are worked out again from the saved times at start-up and on resume.
    void UpdateOneSeconds() {}
    void TimeRefresh();
    void OnAdd(int menu);
    void OnRemove(int menu);

    /// Banks the offer of a machine's menu, while the content is open and the pot has room.
    void ShowOpenSlotAd(int menuIdx);
    bool OpenGemCheck(int idx) const;
    void ResetReward();
    /// Empties the pot after its ad and tells how many offers it held.
    int TakePot();

    int MaxGem() const { return machineopen_ad_gem_count * machineopen_ad_gem_max; }
    /// The gems that the pot pays now.
    int PotGems() const { return RemainTimeProperty.Count() * machineopen_ad_gem_count; }

    int machineopen_ad_gem_count = 5;
    int machineopen_ad_gem_limit_time = 120;
    int machineopen_ad_gem_max = 10;
    /// Seconds left of each banked offer's timer, by menu index.
    ReactiveMap<int, std::shared_ptr<Reactive<int>>> RemainTimeProperty;

private:
    int TimeLeft(int menu) const;

    Scope Disposables;
};

namespace GameRoot {
::OpenSlotAdSystem& OpenSlotAdSystem();
}  // namespace GameRoot
