/*
 * Puts the daily adventure's button into the left side of the HUD and decides whether it shows
 * open, locked or not at all. The part's shows check asks the two static tests, a tap either opens
 * the map page or explains the lock in a toast, and OnActivate draws the matching look. That look
 * is chosen once per activation; after that only the ticket count follows the save.
 */
#include "game/adventure/ui/HudDailyAdventureButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/adventure/ui/PageContentMap.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(HudDailyAdventureButton);

namespace {

using Config::ContentsOpenType;

/// On the stage that opens the adventure, the button waits for the upgrade that opens it.
bool WaitsForItsUpgrade() {
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(ContentsOpenType::daily_adventure));
    const IUserDataMode& main = *GameRoot::UserData().mainData;
    // True only while the main restaurant is on exactly the opening stage, that stage's opening
    // upgrade is not in UpdatedData and the adventure was never marked opened. With open_stage 3,
    // stages 2 and 4 both give false, as does a missing table row.
    return row && main.StageData.StageIdx == row->open_stage && !main.UpdatedData.Contains(row->open_upgrade_order) &&
           !GameRoot::UserData().dailyAdventureData->opened;
}

void OnTap() {
    if (HudDailyAdventureButton::IsOpen()) {
        LogEvent("m_dungeon_tab", MvAnalyticsProp::GetBaseParam());
        GameRoot::UISystem().OpenUI<PageContentMap>();
        return;
    }
    // A tap on the locked button never reaches the page; it only tells the player the condition
    // for opening.
    GameRoot::UISystem().OpenUI<PopupToastEventUnfulfilled>(
        {GameRoot::Lifetime(), [](PopupToastEventUnfulfilled& toast) {
             toast.ShowDailyAdventureToast(LocalizeExtention::GetString("str_tItle_daily_dungeon"),
                                           LocalizeExtention::GetString("str_toast_daily_adventure_open_condition"));
         }});
}

REGISTER_HUD_PART(
    "daily adventure", .place = HudPlace::Left, .path = "UI/HUD/DailyAdventureButton",
    .shows = [] { return HudDailyAdventureButton::IsOpen() || HudDailyAdventureButton::IsLockShown(); }, .tap = OnTap);

}  // namespace

bool HudDailyAdventureButton::IsOpen() {
    // The opening flight shows it first: until then the button waits.
    return ProjectUtility::ContentsOpenCheck(ContentsOpenType::daily_adventure, true) &&
           GameRoot::UserData().dailyAdventureData->opened;
}

// Never true together with IsOpen, since the two need opposite results for daily_adventure. When
// the content is open but the opened flag is not yet set, both are false and the button stays
// away.
bool HudDailyAdventureButton::IsLockShown() {
    return !ProjectUtility::ContentsOpenCheck(ContentsOpenType::daily_adventure, true) &&
           ProjectUtility::ContentsOpenCheck(ContentsOpenType::daily_adventure_lock_open, true) &&
           !WaitsForItsUpgrade();
}

void HudDailyAdventureButton::Describe(Fields& fields) {
    fields.Link("mapIcon", mapIcon);
    fields.Link("obj_DailyAdventure_Ticket", obj_DailyAdventure_Ticket);
    fields.Link("text_DailyAdventure_Ticket", text_DailyAdventure_Ticket);
    fields.Link("lockMark", lockMark);
}

void HudDailyAdventureButton::OnActivate() {
    // Drops the earlier ticket subscription first, so a repeated activation doesn't leave two of
    // them behind.
    watch.Clear();
    const bool open = IsOpen();
    mapIcon->SetSprite(Config::GetHUDImage(open ? "HUD_ContentMap" : "HUD_ContentMap_Lock"));
    lockMark->SetActive(!open);
    obj_DailyAdventure_Ticket->SetActive(false);
    if (!open) return;
    GameRoot::UserData()
        .GetItemData(Config::ItemIdx::DailyAdventureTicket)
        ->CountProperty.Subscribe(watch, [this](int tickets) {
            obj_DailyAdventure_Ticket->SetActive(tickets > 0);
            text_DailyAdventure_Ticket->SetText(std::to_string(tickets));
        });
}
