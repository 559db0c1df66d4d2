/*
 * Keeps one observable flag for each red dot category, or for each target of a category, and runs
 * the registered rule that works a flag out. `Create` drops the old watches, makes the entries
 * dark, subscribes to the data the flags depend on and then runs the rules in passes. After that a
 * change in the data calls `UpdateNotification`, which looks up the rule, and the rule writes its
 * result back through `ChangeOnceNotification`. Entries outlive a rebuild, so whoever holds one
 * keeps seeing its changes.
 */
#include "game/ui/reddot/GameNotificationSystem.h"

#include <array>

#include "game/data/tables/CoreTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/Reddots.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using BuffType = BuffSystem::BuffType;

/// The rules, by category; written while the program starts and only read afterwards.
std::array<GameNotificationSystem::Rule, GameNotificationSystem::kCategoryCount>& Rules() {
    // Being local to the function, the array is constructed on first use. Rules register from
    // static initializers in other source files, whose order relative to this one is not fixed.
    static std::array<GameNotificationSystem::Rule, GameNotificationSystem::kCategoryCount> rules{};
    return rules;
}

// The targets for this category run from 0 to 5, while those of the customer kinds below run from
// 1 to 3.
constexpr int kReservationEntries = 6;
constexpr int kUniqueCustomerKinds = 3;

/// The order in which `Create` works the flags out; the rest wait for their features to ask.
constexpr Category kFirstPass[] = {
    Category::SlotGroupOpen,     Category::NextStageOpen,     Category::EnableStageUpgrade,
    Category::EnableSlotUpgrade, Category::BoostEnabled,      Category::EnableCostumeMerge,
    Category::BetterCostume,     Category::HaveItem,          Category::OppositeGameTypeOfflineBoost,
    Category::Attendance,        Category::Attendance_Return, Category::Helper,
    Category::ChapterPass};
constexpr Category kSecondPass[] = {Category::HudEventQuest,
                                    Category::StaffSkin_New,
                                    Category::StaffSkin_Unlock,
                                    Category::StaffSkin_Event,
                                    Category::OneTimeEventAtt,
                                    Category::BlackFriday_Daily,
                                    Category::EcpmNoti,
                                    Category::Anniversary_Att,
                                    Category::EnableDailyAdventureUpgrade,
                                    Category::EnableDailyAdventureBuff,
                                    Category::SNS_Event,
                                    Category::OfferWall,
                                    Category::OfferWallMoreGem,
                                    Category::CurOneTimeUniqueCustomer,
                                    Category::UniqueCustomerUpgradable};
constexpr Category kLastPass[] = {Category::HasSellerAd,
                                  Category::HasSellerOpen,
                                  Category::CheckLogin,
                                  Category::TreatAd,
                                  Category::Marcketing,
                                  Category::EventWeekFirstEnter,
                                  Category::Invite,
                                  Category::CatDayReward,
                                  Category::ReservationReward,
                                  Category::SpecialSaleAllBuyGift,
                                  Category::MiniGameStepByStep,
                                  Category::PetGettable,
                                  Category::OneTimeLevelUpAvailable,
                                  Category::MergeGameShop,
                                  Category::MergeGameFreeHeart,
                                  Category::Festival,
                                  Category::DailyAdventureHud,
                                  Category::OpenSlotAd,
                                  Category::PiggyBank};
/// Every flag is made dark again by a rebuild, and a flag's rule holds its own watches: these categories, which their
/// features work out only when something changes, are worked out once more by `Create` so that a dot that was lit
/// before a start, a stage clear or a change of mode is lit after it.
constexpr Category kRuledOnChange[] = {Category::HavePost,          Category::OneTimeEventGoodsShop,
                                       Category::IsBlackFridaySkin, Category::EquipCostumeUpgradable,
                                       Category::GemMileage,        Category::CriticInvitable,
                                       Category::BadgeUpgradable,   Category::FirstEpicPack,
                                       Category::LegendJumpPack,    Category::BlackFriday_1,
                                       Category::BlackFriday_2};

}  // namespace

// A second rule for the same category replaces the first. `at` throws for a category outside the
// array, whereas `Find` answers null for one.
bool GameNotificationSystem::RuleBook::Add(NotificationCategory category, Rule rule) {
    Rules().at(static_cast<std::size_t>(category)) = rule;
    return true;
}

GameNotificationSystem::Rule GameNotificationSystem::RuleBook::Find(NotificationCategory category) {
    // A negative category becomes a very large index here, so the one upper bound check rejects it
    // too.
    const auto index = static_cast<std::size_t>(category);
    return index < Rules().size() ? Rules()[index] : nullptr;
}

// May be called again, and has to be when the mode changes, since the watches below hold on to the
// slots and data of the mode that is current now. Entries must exist before any rule runs: with
// none, `UpdateNotification` returns at once and `ChangeOnceNotification` finds nothing to set.
void GameNotificationSystem::Create() {
    Clear();
    MakeEntries();
    ReadPriceBuffs();
    // Gaining and losing a buff are handled alike, because either can change a price.
    const auto onBuff = [this](const BuffSystem::BuffPtr& buff) {
        if (buff) RunBuffEvents(static_cast<int>(buff->BuffType));
    };
    GameRoot::BuffSystem().BuffList().added.Add(disposables, onBuff);
    GameRoot::BuffSystem().BuffList().removed.Add(disposables, onBuff);

    for (const Category category : kFirstPass) UpdateNotification(category);
    UpdateNotification(Category::UniqueCustomer);
    for (const Category category : kSecondPass) UpdateNotification(category);

    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    // Two steps lead to the quick upgrade dot: new upgrade data changes `quickUpgradeOrder`, and
    // that in turn runs the rule. Slot levels run the rule directly.
    mode.UpdatedData.added.Add(disposables, [this] { RefreshQuickUpgrade(); });
    RefreshQuickUpgrade();
    quickUpgradeOrder.Subscribe(disposables, [this] { UpdateNotification(Category::QuickUpgrade); });
    for (const auto& [group, slot] : mode.StageData.SlotState) {
        slot->LevelProperty.Subscribe(disposables, [this] { UpdateNotification(Category::QuickUpgrade); });
    }
    UserDataSystem& user = GameRoot::UserData();
    // A renewal adds every offer in one go: the seller's dots are worked out once, when the burst is over.
    user.SellerItemData.added.Add(disposables, [this](const auto&) {
        // When five offers arrive in one frame, the first books the recheck and the other four
        // return here.
        if (sellerRecheckDue) return;
        sellerRecheckDue = true;
        GameRoot::WaitEndFrameCallback({this, [this] {
                                            // Lowered before the rules run, so an offer added from
                                            // then on books a new recheck.
                                            sellerRecheckDue = false;
                                            UpdateNotification(Category::HasSellerAd);
                                            UpdateNotification(Category::HasSellerOpen);
                                        }});
    });
    // Looked up in the list, so that asking adds no empty stack for an item never held.
    const bool held = std::ranges::any_of(Morvasta::TreatList::DataList(), [&user](const auto& row) {
        return std::ranges::any_of(
            user.ItemData, [&row](const auto& item) { return item->ItemIdx == row.item_idx && item->ItemCount() > 0; });
    });
    // All three conditions must hold: a treat item in stock, the treat feature open and something
    // left to open. They are tested in that order, so the later ones are not asked when no item is
    // held.
    ChangeOnceNotification(Category::TreatItem,
                           held && ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::treat, true) &&
                               GameRoot::TreatSystem().hasNotOpen);
    // Follows the treats that are in the list at this moment; they are gone through again at the
    // next `Create`.
    for (const TreatSystem::TreatPtr& treat : GameRoot::TreatSystem().treatInfoList) {
        treat->treatData->isCoolTime.OnChange(disposables, [this] { UpdateNotification(Category::TreatAd); });
    }
    GameRoot::OneTimeEventSystem().AdOn.Subscribe(disposables,
                                                  [this](bool on) { ChangeOnceNotification(Category::CatDayAd, on); });
    GameRoot::EventSystem().QuestAdOn.Subscribe(
        disposables, [this](bool on) { ChangeOnceNotification(Category::EventQuestShopAd, on); });
    // The guests' tickets: a stack that comes later is followed from then on.
    const auto followTickets = [this](const std::shared_ptr<::ItemData>& item) {
        // Other items are ignored, so the handler can be given every stack without filtering
        // first.
        if (!item || item->ItemIdx != static_cast<int>(Config::ItemIdx::CustomerUpgradeTicket)) return;
        item->CountProperty.OnChange(disposables, [this] { UpdateNotification(Category::UniqueCustomerUpgradable); });
        UpdateNotification(Category::UniqueCustomerUpgradable);
    };
    // The stacks already held are followed by the loop and later ones through `added`; leaving out
    // either would miss changes in the ticket count.
    for (const auto& item : user.ItemData) followTickets(item);
    user.ItemData.added.Add(disposables, followTickets);
    InitMiniGame();
    // The merge board's energy: a stack that comes later is followed from then on.
    const auto followEnergy = [this](const std::shared_ptr<::ItemData>& item) {
        if (!item || item->ItemIdx != static_cast<int>(Config::ItemIdx::MiniGame_24_HalloWeen_Energy)) return;
        item->CountProperty.OnChange(disposables, [this] { UpdateNotification(Category::MergeGameEnergy); });
        UpdateNotification(Category::MergeGameEnergy);
    };
    for (const auto& item : user.ItemData) followEnergy(item);
    user.ItemData.added.Add(disposables, followEnergy);
    // The two counters drive different dots: the unused mileage the gem dot, the total mileage the
    // critic's, which also depends on whether the badge system is active.
    user.badgeData.unUseMileage.OnChange(disposables, [this] { UpdateNotification(Category::GemMileage); });
    user.badgeData.mileage.OnChange(disposables, [this] { UpdateNotification(Category::CriticInvitable); });
    GameRoot::BadgeSystem().isActive.OnChange(disposables, [this] { UpdateNotification(Category::CriticInvitable); });
    for (const Category category : kRuledOnChange) UpdateNotification(category);
    for (const Category category : kLastPass) UpdateNotification(category);
}

// Every category first gets a single entry with target -1, then five of them have that list
// replaced by one entry for each target. With slot groups 1 and 2 the slot categories end up with
// targets 1 and 2 and no -1, so their flags have to be set by target.
void GameNotificationSystem::MakeEntries() {
    for (int value = 0; value < kCategoryCount; ++value) SetTargets(static_cast<Category>(value), {-1});
    std::vector<int> slots;
    for (const auto& [group, slot] : GameRoot::UserData().CurMode->StageData.SlotState)
        slots.push_back(slot->SlotGroup);
    SetTargets(Category::SlotGroupOpen, slots);
    SetTargets(Category::EnableSlotUpgrade, slots);
    std::vector<int> items;
    for (const Morvasta::ItemInfoData& row : Morvasta::ItemInfo::DataList()) items.push_back(row.idx);
    SetTargets(Category::HaveItem, items);
    std::vector<int> entries;
    for (int i = 0; i < kReservationEntries; ++i) entries.push_back(i);
    SetTargets(Category::ReservationReward, entries);
    std::vector<int> kinds;
    for (int i = 1; i <= kUniqueCustomerKinds; ++i) kinds.push_back(i);
    SetTargets(Category::UniqueCustomer, kinds);
}

// Entries are kept in `made` by category and target and used again on a rebuild. An object that
// holds an entry from before therefore still sees the flag change, which a freshly made entry
// would not give it.
void GameNotificationSystem::SetTargets(NotificationCategory category, const std::vector<int>& targets) {
    std::vector<Entry>& list = notifications[category];
    list.clear();
    for (const int target : targets) {
        Entry& entry = made[{category, target}];
        if (!entry)
            entry = std::make_shared<NotificationData>(NotificationData{.category = category, .targetIdx = target});
        // Applies to reused entries too, so each rebuild starts from dark and the rules light what
        // still holds.
        entry->on = false;
        list.push_back(entry);
    }
}

void GameNotificationSystem::ReadPriceBuffs() {
    buffEventDic.clear();
    buffEventDic[static_cast<int>(BuffType::StageUpgradePrice)].push_back(
        {this, [this] { UpdateNotification(Category::QuickUpgrade); }});
    // Not a leftover: indexing creates an empty list for this buff type. `RunBuffEvents` returns
    // early for types without a list, so without this line the discount would not be read again
    // when such a buff comes or goes.
    buffEventDic[static_cast<int>(BuffType::DecreaseSlotUpgradePrice)];
    const BuffSystem& buffs = GameRoot::BuffSystem();
    decreaseSlotUpgradePriceBuffValue =
        buffs.GetBuffValue(BuffType::DecreaseSlotUpgradePrice, BuffSystem::BuffTarget::SlotGroupAll);
}

// A buff type without a list is ignored. The stage price type runs its action and skips the
// reading below; the slot price type reads the discount again and has no action of its own.
void GameNotificationSystem::RunBuffEvents(int buffType) {
    const auto found = buffEventDic.find(buffType);
    if (found == buffEventDic.end()) return;
    // The stage upgrades' discount is read where their price is worked out (`StageUpgrades::Price`).
    if (buffType != static_cast<int>(BuffType::StageUpgradePrice)) {
        decreaseSlotUpgradePriceBuffValue = GameRoot::BuffSystem().GetBuffValue(BuffType::DecreaseSlotUpgradePrice,
                                                                                BuffSystem::BuffTarget::SlotGroupAll);
    }
    // Goes through a copy of the list, so an action that changes or clears `buffEventDic` does not
    // invalidate the loop.
    for (const Callback<>& action : std::vector(found->second)) action();
}

// Afterwards `UpdateNotification` does nothing until the next `Create`. `made` is left alone so
// that entries can be reused, and the rule scopes are emptied rather than erased because rules
// keep references to them.
void GameNotificationSystem::Clear() {
    notifications.clear();
    buffEventDic.clear();
    disposables.Clear();
    for (auto& [category, scope] : ruleScopes) scope.Clear();
    ActionUpdateOneSecond.Clear();
}

// Emptying the scope on each call lets a rule run many times without doubling its watches. A rule
// must therefore ask for it once per run and before subscribing; a second call would drop what was
// just added.
Scope& GameNotificationSystem::RuleScope(NotificationCategory category) {
    Scope& scope = ruleScopes[category];
    scope.Clear();
    return scope;
}

// Both indices must match. The result is null for an unknown category or target, so callers check
// it before use.
GameNotificationSystem::Entry GameNotificationSystem::GetData(NotificationCategory category, int targetIdx,
                                                              int targetSubIdx) const {
    const auto found = notifications.find(category);
    if (found == notifications.end()) return nullptr;
    for (const Entry& entry : found->second) {
        if (entry->targetIdx == targetIdx && entry->targetSubIdx == targetSubIdx) return entry;
    }
    return nullptr;
}

// Returns a copy whose shared pointers keep the entries alive. Setting a flag can notify
// listeners, and a rebuild started from there does not disturb a loop over the copy.
std::vector<GameNotificationSystem::Entry> GameNotificationSystem::GetAll(NotificationCategory category) const {
    const auto found = notifications.find(category);
    return found == notifications.end() ? std::vector<Entry>() : found->second;
}

bool GameNotificationSystem::IsOn(NotificationCategory category, int targetIdx) const {
    const Entry entry = GetData(category, targetIdx);
    // A missing entry counts as dark.
    return entry && entry->on.Value();
}

void GameNotificationSystem::UpdateNotification(NotificationCategory category) {
    // Before the first `Create` and after a `Clear` there is nothing to set.
    if (notifications.empty()) return;
    // A category with no registered rule is skipped and its flag keeps its value.
    if (const Rule rule = RuleBook::Find(category)) rule(*this);
}

// Sets the first entry with this target and stops. A target that has no entry is ignored, and none
// is created for it.
void GameNotificationSystem::ChangeOnceNotification(NotificationCategory category, bool value, int targetIdx) {
    for (const Entry& entry : GetAll(category)) {
        if (entry->targetIdx != targetIdx) continue;
        entry->on = value;
        return;
    }
}

// Can light a flag but not darken it: lit with false stays lit, and dark with true becomes lit.
// Use `ChangeOnceNotification` to put a dot out.
void GameNotificationSystem::CheckChangeOnceNotification(NotificationCategory category, bool value, int targetIdx) {
    for (const Entry& entry : GetAll(category)) {
        if (entry->targetIdx != targetIdx) continue;
        entry->on = entry->on.Value() || value;
        return;
    }
}

// The tip collector's rule is polled on each call only while its flag is dark; once lit it is left
// alone until something else turns it off.
void GameNotificationSystem::UpdateOneSeconds() {
    ActionUpdateOneSecond();
    const Entry tips = GetData(Category::TipCollecter);
    if (tips && !tips->on.Value()) UpdateNotification(Category::TipCollecter);
}

bool GameNotificationSystem::IsDismissedToday(NotificationCategory category) {
    return GameRoot::UserData().dailyRefreshReddot.count(static_cast<int>(category)) > 0;
}

// Assigning the value is what reaches the subscriber set up in `Create`, so the quick upgrade rule
// is not called from here.
void GameNotificationSystem::RefreshQuickUpgrade() {
    quickUpgradeOrder = StageUpgrades::FirstLeft();
}

// `b` is a fraction, cut to whole percents: 0.25 gives 25, and 0.005 gives 0 and thus the full
// cost. Multiplying before dividing keeps the precision, and the discount is rounded down: a cost
// of 199 at 25 percent loses 49 and becomes 150.
BigInt Reddots::DiscountedPrice(const BigInt& cost, float b) {
    if (b <= 0) return cost;
    const int percent = static_cast<int>(b * 100);
    return cost - cost * BigInt(percent) / BigInt(100);
}
