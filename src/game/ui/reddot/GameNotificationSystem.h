#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/EnumNames.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "core/Signal.h"

/// The game's red dots: one reactive flag per category and, for a few categories, per target (a machine, an item, a
/// kind of customer). Nothing is saved: each flag is worked out again from the player's state, by the category's
/// rule, whenever a feature that changed that state asks for it (`UpdateNotification`).
///
/// Each feature keeps the rules of its own categories in a file of its own, and adds them with `RuleBook::Add`;
/// RestaurantReddots.cpp holds the restaurant's and the economy's.
class GameNotificationSystem : public Tracked {
public:
    NAMED_ENUM(NotificationType, Once, Passive);

    // clang-format off
    NAMED_ENUM(NotificationCategory,
        SlotGroupOpen, NextStageOpen, EnableStageUpgrade, EnableSlotUpgrade, BoostEnabled, EnableCostumeMerge,
        BetterCostume, HaveItem, OppositeGameTypeOfflineBoost, QuickUpgrade, Attendance, Helper, HasSellerAd,
        HasSellerOpen, ChapterPass, HavePost, CheckLogin, TreatAd, TreatItem, EnableSewing, NewSewingCostume,
        UniqueCustomer, Marcketing, EventWeekFirstEnter, Invite, CatDayReward, CatDayAd, HudEventQuest,
        HudEventQuestReward, EventQuestShopAd, FirstEpicPack, LegendJumpPack, OneTimeEventGoodsShop, StaffSkin_New,
        StaffSkin_Unlock, StaffSkin_Event, OneTimeEventAtt, BlackFriday_1, BlackFriday_2, IsBlackFridaySkin,
        BlackFriday_Daily, MiniGamePlayable, MiniGameAd, ReservationReward, SpecialSaleAllBuyGift, EcpmNoti,
        TipCollecter, Anniversary_Att, MiniGameStepByStep, EnableDailyAdventureUpgrade, EnableDailyAdventureBuff,
        PetGettable, OneTimeLevelUpAvailable, Attendance_Return, SNS_Event, EquipCostumeUpgradable, BadgeUpgradable,
        GemMileage, OfferWall, CriticInvitable, CurOneTimeUniqueCustomer, UniqueCustomerUpgradable, OfferWallMoreGem,
        MergeGameEnergy, MergeGameShop, MergeGameFreeHeart, Festival, DailyAdventureHud, OpenSlotAd, PiggyBank);
    // clang-format on
    static constexpr int kCategoryCount = 70;

    /// One red dot: a category's flag, for one target or (-1) for all.
    struct NotificationData {
        NotificationType type = NotificationType::Once;
        NotificationCategory category = NotificationCategory::SlotGroupOpen;
        int targetIdx = -1;
        int targetSubIdx = -1;
        Reactive<bool> on{false};
    };
    using Entry = std::shared_ptr<NotificationData>;

    /// Works out one category's flags. `Create` and `UpdateNotification` call it.
    using Rule = void (*)(GameNotificationSystem& system);
    /// The rules, filled as the program starts by each feature's own file and only read after that.
    struct RuleBook {
        static bool Add(NotificationCategory category, Rule rule);
        static Rule Find(NotificationCategory category);
    };

    // The table
    /// Builds every flag again from the player's state, with the watches that keep them up to date.
    void Create();
    /// Empties the table: until the next `Create` there are no flags.
    void Clear();
    /// The flag of a category and target, or null.
    Entry GetData(NotificationCategory category, int targetIdx = -1, int targetSubIdx = -1) const;
    std::vector<Entry> GetAll(NotificationCategory category) const;
    bool IsOn(NotificationCategory category, int targetIdx = -1) const;

    // Changing flags
    /// Works the category out again by its rule. A category that its owner sets directly has none.
    void UpdateNotification(NotificationCategory category);
    void ChangeOnceNotification(NotificationCategory category, bool value, int targetIdx = -1);
    /// Lights the flag, or leaves it as it is.
    void CheckChangeOnceNotification(NotificationCategory category, bool value, int targetIdx = -1);
    bool IsPassive(NotificationCategory) const { return false; }
    void UpdateOneSeconds();

    /// Whether the player dismissed the category's dot for the rest of the day.
    static bool IsDismissedToday(NotificationCategory category);

    // For the rules
    /// Empties a category's list and gives it one flag for each target.
    void SetTargets(NotificationCategory category, const std::vector<int>& targets);
    /// Runs each second until removed, for a rule that waits on the clock.
    HandlerId EverySecond(Callback<> action) { return ActionUpdateOneSecond.Add(std::move(action)); }
    void StopEverySecond(HandlerId id) { ActionUpdateOneSecond.Remove(id); }
    /// A scope for a rule's own watches: emptied when the rule runs again, and by `Clear`.
    Scope& RuleScope(NotificationCategory category);
    /// Follows the one-time event's treasure hunt into its dots: the flag of a waiting dig, and the shop's ad
    /// (MiniGameReddots.cpp). The game calls it as it binds.
    void InitMiniGame();
    Scope minigameInitDisposable;
    /// What `Create` and `Clear` end.
    Scope disposables;

    /// The order of the next stage upgrade that the current mode has not bought, or -1.
    Reactive<int> quickUpgradeOrder{-1};
    void RefreshQuickUpgrade();
    float decreaseSlotUpgradePriceBuffValue = 0;
    /// Re-checks that run when a price buff comes or goes, under the buff's type.
    std::map<int, std::vector<Callback<>>> buffEventDic;

private:
    void MakeEntries();
    void ReadPriceBuffs();
    void RunBuffEvents(int buffType);

    std::map<NotificationCategory, std::vector<Entry>> notifications;
    /// Every flag that has ever been made, so that a dot that bound to one keeps following it across rebuilds.
    std::map<std::pair<NotificationCategory, int>, Entry> made;
    std::map<NotificationCategory, Scope> ruleScopes;
    bool sellerRecheckDue = false;
    Signal<> ActionUpdateOneSecond;
};

using NotificationCategory = GameNotificationSystem::NotificationCategory;
