// How the staff skins come to the player: tutorial "23" once the upgrade that opens them is bought (or on the next
// visit, when it was missed), and the red dots of a new skin, a skin that may be taken, and an event skin on offer.

#include "game/collection/StaffSkinRules.h"
#include "game/data/tables/CollectionTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using Config::ContentsOpenType;

constexpr int kFreePrice = 0;
constexpr int kItemPrice = 3;
constexpr int kEventUnlock = 4;

bool SkinsOpen() {
    return ProjectUtility::ContentsOpenCheck(ContentsOpenType::staffskin, false);
}

bool TutorialDue() {
    return ProjectUtility::ContentsOpenCheck(ContentsOpenType::staffskin, true) &&
           !GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_StaffSkin);
}

REGISTER_CONTENT_INTRODUCTION(
    "staffskin",
    .due = [](int bought) { return ContentIntroductions::OpensWith(ContentsOpenType::staffskin, bought, false); },
    .introduce =
        [] {
            ContentIntroductions::AfterUpgradesClose(
                "staffskin", [] { GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_StaffSkin, true); });
        });

REGISTER_STAGE_ENTRY(
    "staff skins tutorial", .joins = [](const InGameSystem&, int) { return TutorialDue(); },
    .run = [](InGameSystem& flow) { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_StaffSkin); });

void StaffSkinNew(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::StaffSkin_New,
                                  SkinsOpen() && !GameRoot::UserData().StaffSkinData.newReddot.empty());
}

/// The first unowned skin that may be taken decides: a free one lights the dot, an item-priced one lights it when its
/// items are held; skins of other prices are passed over.
bool SkinToTake() {
    UserDataSystem& user = GameRoot::UserData();
    for (const Morvasta::StaffSkinData& row : Morvasta::StaffSkin::DataList()) {
        if (user.StaffSkinData.IsSkin(row.idx) || !ProjectUtility::IsUnlockStaffSkin(row.idx)) continue;
        if (row.price_type <= kFreePrice) return true;
        if (row.price_type != kItemPrice) continue;
        const auto held = FindRecord(user.ItemData, &ItemData::ItemIdx, row.price_idx);
        if (!held) continue;
        return held->ItemCount() >= row.price_value &&
               (row.unlock_type != kEventUnlock || GameRoot::OneTimeEventSystem().IsSkinLevelReached());
    }
    return false;
}

void StaffSkinUnlock(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::StaffSkin_Unlock, SkinsOpen() && SkinToTake());
}

void StaffSkinEvent(GameNotificationSystem& system) {
    bool on = false;
    if (SkinsOpen()) {
        const DateTime now = TimeSystem::GetCurTime();
        const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
        for (const Morvasta::StaffSkinData& row : Morvasta::StaffSkin::DataList()) {
            if (skins.IsSkin(row.idx) || row.unlock_type != kEventUnlock || row.start_date.empty()) continue;
            if (TimeSystem::GetConvertUSTimeFromString(row.start_date) <= now &&
                now < TimeSystem::GetConvertUSTimeFromString(row.end_date)) {
                on = true;
                break;
            }
        }
    }
    system.ChangeOnceNotification(Category::StaffSkin_Event, on);
}

const bool kRegistered = [] {
    using Book = GameNotificationSystem::RuleBook;
    Book::Add(Category::StaffSkin_New, StaffSkinNew);
    Book::Add(Category::StaffSkin_Unlock, StaffSkinUnlock);
    return Book::Add(Category::StaffSkin_Event, StaffSkinEvent);
}();

}  // namespace
