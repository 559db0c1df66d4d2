// The pets' red dot: a pet whose pieces are all in and waits to be unlocked, or one whose next level the fish cookies
// pay for.

#include "game/collection/PetRules.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

bool PetToRaise() {
    const UserDataSystem& user = GameRoot::UserData();
    const auto stack = FindRecord(user.ItemData, &ItemData::ItemIdx, static_cast<int>(Config::ItemIdx::PetUpgradeCost));
    const int cookies = stack ? stack->ItemCount() : 0;
    for (const auto& pet : user.PetData) {
        const auto info = Morvasta::PetInfo::GetData(pet->idx);
        if (!info) continue;
        const int level = pet->level.Value();
        if (level == 0 && pet->count == info->pet_need_count) return true;
        if (level == 0) continue;
        const auto step = Morvasta::PetUpgrade::GetData(info->pet_grade, level);
        if (step && step->cost_value > 0 && cookies >= step->cost_value) return true;
    }
    return false;
}

void PetGettable(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::PetGettable, PetToRaise());
}

const bool kRegistered = GameNotificationSystem::RuleBook::Add(Category::PetGettable, PetGettable);

}  // namespace
