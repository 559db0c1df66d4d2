// The red dots of the badges: a badge that its pieces can unlock, level or rank up, unused gem mileage, and a critic
// that can be invited.

#include "game/data/ConfigEnums.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

/// Whether a badge's pieces pay for its next step. At the top rank's last level there is none.
bool CanAct(const BadgeData::Badge& badge) {
    const auto row = Morvasta::BadgeList::GetData(badge.idx);
    const auto rank = Morvasta::BadgeRank::GetData(badge.rank);
    if (!row || !rank) return false;
    if (badge.level == 0) return badge.count >= row->unlock_value;
    if (badge.level < rank->max_lv) return badge.count >= BadgeSystem::LevelUpCost(badge);
    if (!Morvasta::BadgeRank::GetData(badge.rank + 1)) return false;
    return badge.count >= rank->rank_up_cost;
}

void BadgeUpgradable(GameNotificationSystem& system) {
    bool on = false;
    for (const auto& badge : GameRoot::UserData().badgeData.listBadge) {
        if (badge && CanAct(*badge)) {
            on = true;
            break;
        }
    }
    system.ChangeOnceNotification(Category::BadgeUpgradable, on);
}

void GemMileage(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::GemMileage, GameRoot::UserData().badgeData.unUseMileage.Value() > 0);
}

void CriticInvitable(GameNotificationSystem& system) {
    const UserDataSystem& user = GameRoot::UserData();
    const ::BadgeSystem& badges = GameRoot::BadgeSystem();
    const bool on = !user.dailyRefreshReddot.count(static_cast<int>(Category::CriticInvitable)) &&
                    ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::badge, true) &&
                    user.badgeData.mileage.Value() >= badges.badge_mileage && !badges.isActive.Value();
    system.ChangeOnceNotification(Category::CriticInvitable, on);
}

const bool kRegistered = [] {
    GameNotificationSystem::RuleBook::Add(Category::BadgeUpgradable, BadgeUpgradable);
    GameNotificationSystem::RuleBook::Add(Category::GemMileage, GemMileage);
    return GameNotificationSystem::RuleBook::Add(Category::CriticInvitable, CriticInvitable);
}();

}  // namespace
