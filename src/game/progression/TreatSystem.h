#pragma once

#include <memory>
#include <vector>

#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/data/tables/StageTables.h"

struct TreatData;

/// The timed boosters: one per `TreatList` row, each placing its buffs while it runs, counted down in play time. Also
/// the appearance cycle of the unified treat's HUD button and its automatic use.
class TreatSystem : public Tracked {
public:
    static constexpr int UnitiedTreatIdx = 104;
    static constexpr int MoneyBoost_X2 = 202;
    static constexpr int MoneyBoost_X5 = 203;
    static constexpr int CriticTreatIdx = 901;
    static constexpr int CriticTreatType = 77777;
    static constexpr int UnifiedTreatType = 88888;
    static constexpr int MoneyTimeTravelType = 99999;

    enum class Status { Hide = 0, Show = 1 };

    /// One treat and its time.
    class TreatInfo : public Tracked {
    public:
        TreatInfo(const Morvasta::TreatListData& row, std::shared_ptr<TreatData> data);

        void Init(bool firstInit);
        void UseTreat(bool isAd, bool isBonus);
        void ForceEndTreat();
        /// Takes the treat's buffs off, and puts them back while it runs.
        void ApplyTreat();
        void DoAutoTreat();

        int idx;
        float value = 0;
        const Morvasta::TreatListData& treatTable;
        std::shared_ptr<TreatData> treatData;
        Reactive<int> remainTimeProperty{0};
        Reactive<bool> isActive{false};
        Reactive<bool> isBonusProperty{false};
        Scope disposables;  // the automatic use
    };
    using TreatPtr = std::shared_ptr<TreatInfo>;

    /// Rebuilds the treats from the table and the save; on start-up, every mode change and a reload.
    void Init();
    void UpdateOneSeconds();
    void UseTreat(int treatIdx, bool isAd, bool isBonus);
    void ForceEndTreat(int treatIdx);
    void ApplyTreatBuff();
    void CheckAutoTreat();
    void ResetAppearCoolTime();
    void SetDirectAppearanceUnifiedTreat();
    void Clear();

    /// The treat of that id, or null.
    TreatPtr Find(int treatIdx) const;

    // Buying a treat, in whichever way its row allows. The treat popup, the unified treat's popup and the tutorials'
    // treat step all buy here, so each way is paid, logged and started by one rule.
    /// The ways to pay, as the bits of a row's `purchase_type`.
    enum class Payment { Ad = 1, Gems = 2, Token = 4 };
    /// What became of a purchase; anything but `Bought` changed nothing.
    enum class BuyResult { Bought, NoTreat, NotOffered, NoToken, GemsShort, Cooling };
    bool Offers(int treatIdx, Payment payment) const;
    /// The token items held that each buy one use of the treat.
    int TokenCount(int treatIdx) const;
    /// The treat's ad was watched too lately to be watched again.
    bool IsAdCooling(int treatIdx) const;
    /// The unified treat's next use is its bonus one, which is free.
    bool IsBonusUseDue(int treatIdx) const;
    BuyResult BuyWithToken(int treatIdx);
    BuyResult BuyWithGems(int treatIdx);
    /// The unified treat's free bonus use.
    BuyResult UseBonus(int treatIdx);
    /// Plays the treat's rewarded ad, when it may be watched (`Bought` says the ad was asked for). Once the ad is
    /// watched the treat starts, whatever became of the screen that asked, and then `onApplied` runs while its owner
    /// lives.
    BuyResult BuyWithAd(int treatIdx, Callback<> onApplied);

    bool AutoTreat = false;
    std::vector<TreatPtr> treatInfoList;
    int speedUp_appear_cooltime = 0;
    int speedUp_appear_holdtime = 0;
    int speedUp_appear_init_cooltime = 0;
    Reactive<int> UnifiedTreatRemainTimeProperty{-1};
    Reactive<Status> UnifiedTreatProperty{Status::Hide};
    bool isOpenPopup = false;
    /// The treat popup has not built its list in this run yet: held treats wait behind a red dot.
    bool hasNotOpen = true;
    bool isContentsOpen = false;
    bool isInit = false;

private:
    void AdvanceAppearance();
    /// Starts a use that has been paid for; `logType` is the analytics' name for the payment, 0 for the bonus use.
    void StartBought(int treatIdx, bool isAd, int logType);
};

namespace ProjectUtility {

/// Where the next use of the unified treat stands in its bonus cycle, from 0 to the row's `bonus_count`.
int GetUnifiedTreatCount();

}  // namespace ProjectUtility
