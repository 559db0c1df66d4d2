/*
 * Offers the cross-promotions in a popup and lights the red dot while one still has a bonus to
 * give. Table rows say which entries are active for the player's language, and the user's records
 * say how far each has got. The first promotion joins the stage entries and the second follows the
 * purchase of an upgrade, but both open through OpenInhouseReservationOnce, which keeps either
 * from showing twice.
 */
#include "game/services/CrossPromotion.h"

#include "engine/ui/Button.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupReservation.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(Inhouse);

void Inhouse::Describe(Fields& fields) {
    fields.Value("ir", ir);
    fields.Link("btn", btn);
}

namespace ProjectUtility {

bool IsInhouseReservationActive(const Morvasta::InhouseReservationData* row) {
    // A missing row counts as inactive, so callers may pass the result of a failed lookup.
    if (!row || row->active < 1) return false;
    const bool korean = GameRoot::UserData().Language == Config::Language::ko;
    // A row can be on for Korean players and off for others, or the other way round.
    return (korean ? row->ko : row->other) != 0;
}

bool IsInhouseAfterPreservation(const Morvasta::InhouseReservationData* row) {
    if (!row || row->after_preservation_define.empty()) return true;
    const auto define = Morvasta::Define::GetData(row->after_preservation_define);
    // Only a named define that exists and holds 0 means that the promoted game is not out yet. No
    // row, no name or no such define all count as out.
    return !define || define->value != 0;
}

const Morvasta::InhouseReservationData* FirstActiveInhouseReservation(Config::ContentsOpenType content) {
    for (const Morvasta::InhouseReservationData& row : Morvasta::InhouseReservation::DataList()) {
        // When several rows are active for the same content, the first in table order wins.
        if (row.content_open == static_cast<int>(content) && IsInhouseReservationActive(&row)) return &row;
    }
    return nullptr;
}

void OpenInhouseReservationOnce(const Morvasta::InhouseReservationData& row, Callback<> onClose) {
    const auto entry = static_cast<Config::E_INHOUSE_RESERVATION>(row.idx);
    UserDataSystem& user = GameRoot::UserData();
    // The link count is negative until the popup has been opened, and 0 once it has. On a repeat
    // nothing opens, but onClose still runs, so a flow that waits for it can go on.
    if (user.GetRecordValue(Config::RecordKeys::InHouseLinkCount, entry) >= 0) return onClose();
    // The mark is set before the popup opens, so closing it without following the link does not
    // bring it back.
    user.SetRecordValue(Config::RecordKeys::InHouseLinkCount, 0, entry);
    GameRoot::UISystem().OpenUI<PopupReservation>(
        {GameRoot::Lifetime(), [entry](PopupReservation& popup) { popup.Init(entry); }}, std::move(onClose));
}

}  // namespace ProjectUtility

namespace {

using Category = GameNotificationSystem::NotificationCategory;

/// Lit while an entry still pays a bonus: its link, and before the game is out its share too.
void ReservationReward(GameNotificationSystem& system) {
    const UserDataSystem& user = GameRoot::UserData();
    for (const GameNotificationSystem::Entry& entry : system.GetAll(Category::ReservationReward)) {
        const auto ir = static_cast<Config::E_INHOUSE_RESERVATION>(entry->targetIdx);
        const auto row = Morvasta::InhouseReservation::GetData(entry->targetIdx);
        bool on = false;
        if (ProjectUtility::IsInhouseReservationActive(row.Get())) {
            // Both counts are below 1 while their bonus is due, so a popup merely shown, with a
            // link count of 0, still lights the dot.
            const bool linkDue = user.GetRecordValue(Config::RecordKeys::InHouseLinkCount, ir) < 1;
            const bool shareDue = user.GetRecordValue(Config::RecordKeys::InHouseShareCount, ir) < 1;
            // With the link followed and the share not yet done, the dot stays lit before the game
            // is out and goes dark afterwards.
            on = linkDue || (!ProjectUtility::IsInhouseAfterPreservation(row.Get()) && shareDue);
        }
        // The result is reported for inactive entries too, so that a dot lit earlier goes out.
        system.ChangeOnceNotification(Category::ReservationReward, on, entry->targetIdx);
    }
}

// The constant exists for its initializer, which adds the rule to the book as the program starts.
const bool kRegistered = GameNotificationSystem::RuleBook::Add(Category::ReservationReward, ReservationReward);

// The second cross-promotion opens, once, as the upgrade that opens it is bought.
REGISTER_CONTENT_INTRODUCTION(
    "inhouse_reservation_popup2",
    .due =
        [](int bought) {
            return ContentIntroductions::OpensWith(Config::ContentsOpenType::inhouse_reservation_popup2, bought, true,
                                                   true);
        },
    .introduce =
        [] {
            // The due test looks only at the content and not at the rows, so there may be no
            // active row here, and then nothing opens.
            if (const auto* row = ProjectUtility::FirstActiveInhouseReservation(
                    Config::ContentsOpenType::inhouse_reservation_popup2)) {
                ProjectUtility::OpenInhouseReservationOnce(*row);
            }
        });

const Morvasta::InhouseReservationData* FirstReservation() {
    return ProjectUtility::FirstActiveInhouseReservation(Config::ContentsOpenType::inhouse_reservation_popup1);
}

/// The first cross-promotion opens on a stage entry once its content is open, until its link has been followed.
REGISTER_STAGE_ENTRY(
    "cross promotion",
    .joins =
        [](const InGameSystem&, int) {
            const auto* row = FirstReservation();
            // The content check comes with two more conditions: an active row, and a link count
            // still negative. The count becomes 0 as the popup opens, so this entry joins only
            // until the first showing.
            return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::inhouse_reservation_popup1, true) &&
                   row &&
                   GameRoot::UserData().GetRecordValue(Config::RecordKeys::InHouseLinkCount,
                                                       static_cast<Config::E_INHOUSE_RESERVATION>(row->idx)) < 0;
        },
    .run =
        [](InGameSystem& flow) {
            const auto* row = FirstReservation();
            // Each path has to lead to NextEntry, or the stage's remaining entries would never
            // run. Without a row it is called at once; otherwise it goes along as onClose and runs
            // when the popup closes, or straight away if it was shown before.
            if (!row) return flow.NextEntry()();
            ProjectUtility::OpenInhouseReservationOnce(*row, flow.NextEntry());
        });

}  // namespace
