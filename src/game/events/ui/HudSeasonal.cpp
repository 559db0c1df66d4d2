/*
 * Runs three HUD parts of the seasonal event: the button on the main stage that leads to it, and
 * on the event stage the mission panel and the rapid cat button. Each part is registered with a
 * static test for showing, subscribes to EventSystem and the saved event data when it is
 * activated, and drops those subscriptions when it is deactivated. The opened event's index and
 * type steer the main-stage button, while the theme and the saved mission order pick what the
 * panel draws. The panel also holds the way back, which changes the game mode to the main stage.
 */
#include "game/events/ui/HudSeasonal.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/HudEventMissionWidgets.h"
#include "game/events/ui/PageEventMap.h"
#include "game/events/ui/PageSeasonPass.h"
#include "game/events/ui/PopupEventQuest.h"
#include "game/events/ui/PopupEventRemaining.h"
#include "game/events/ui/PopupRapidCat.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/HudStageQuest.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ImageColorSetting.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(HudSeasonalButton);
REGISTER_COMPONENT(HudEventMission);
REGISTER_HUD_PART("seasonal event", .place = HudPlace::Right, .path = "UI/HUD/SeasonalButton",
                  .shows = &HudSeasonalButton::Shows, .tap = &HudSeasonalButton::OnClickSeasonal);
REGISTER_HUD_PART("event mission", .place = HudPlace::Middle, .path = "UI/HUD/EventMission",
                  .shows = &HudEventMission::Shows);
REGISTER_COMPONENT(HudRapidCat);
REGISTER_HUD_PART("rapid cats", .place = HudPlace::Right, .path = "UI/HUD/RapidCatButton",
                  .shows = &HudRapidCat::Shows);

namespace {

using Config::ContentsOpenType;
using Morvasta::EventSystem;

constexpr const char* kFallbackIcon = "HUD_Icon_EventStart_10000";
constexpr const char* kWholeThemeIcon = "Dynamic_Icon_EventQuest08";

EventSystem& Events() {
    return GameRoot::EventSystem();
}

/// The stage from which the button shows, locked until its upgrade is bought; a content that never opens has none.
int OpenStage() {
    const auto row = Morvasta::ContentsOpen::GetData(ContentsOpenType::eventopen);
    return row ? row->open_stage : -1;
}

bool GateOpen() {
    return ProjectUtility::ContentsOpenCheck(ContentsOpenType::eventopen, true);
}

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

EventData& Saved() {
    return *GameRoot::UserData().userEventData;
}

// The saved order counts from 0 and the table from 1, so order 4 reads mission 5 of the theme.
// Null means there is no such mission; UpdateMission draws that as the theme being finished.
const Morvasta::EventMissionData* CurrentMission(int missionOrder) {
    const auto row = Morvasta::EventMission::GetData(Events().CurOpenedEventTheme, missionOrder + 1);
    return row.Get();
}

}  // namespace

void HudSeasonalButton::Describe(Fields& fields) {
    fields.Link("SeasonalIcon", SeasonalIcon);
    fields.Link("SeasonalTime", SeasonalTime);
    fields.Link("SeasonalNotOpenObj", SeasonalNotOpenObj);
    fields.Link("SeasonalLockImg", SeasonalLockImg);
}

// Decides whether the button has a place at all; the tests run from the broadest to the event's
// own. With an open stage of 3, a player on main stage 2 is turned away before any event is looked
// at.
bool HudSeasonalButton::Shows() {
    if (GameRoot::CurGameType() != GameType::Main) return false;
    const int openStage = OpenStage();
    if (openStage < 1 || MainStage() < openStage) return false;
    const EventSystem& events = Events();
    // Has to come before the index tests: they ask for an opened event and would hide the button
    // during the wait for a new one.
    if (events.isWaitNewEvent()) return true;
    if (events.CurOpenedEventIdx.Value() >= 1 && events.GetEventType() == Config::EventType::Quest) {
        return ProjectUtility::ContentsOpenCheck(ContentsOpenType::eventquest, true);
    }
    const Config::EventType type = events.GetEventType();
    // An event that can be entered shows the button even with the gate still closed; OnActivate
    // then puts the lock on it.
    return events.CurOpenedEventIdx.Value() >= 1 &&
           (type == Config::EventType::StageMap || type == Config::EventType::Sewing) &&
           (GateOpen() || events.isEnableEnter());
}

void HudSeasonalButton::OnActivate() {
    // Clearing first leaves one set of subscriptions, however often the button is activated.
    eventDisposables.Clear();
    // The lock is drawn once per activation; none of the subscriptions below touch it.
    SeasonalLockImg->SetActive(!GateOpen());
    EventSystem& events = Events();
    events.CurOpenedEventIdx.Subscribe(eventDisposables, [this](int idx) { UpdateEvent(idx); });
    events.EventTimeProperty.Subscribe(eventDisposables, [this](int seconds) { UpdateSeasonalTime(seconds); });
    events.EventOpenProperty.Subscribe(eventDisposables, [this](bool open) { UpdateEventOpened(open); });
}

void HudSeasonalButton::OnDeactivate() {
    eventDisposables.Clear();
}

// Picks the icon by the kind of event. Quest and sewing weeks have fixed icons, and the rest take
// theirs from the theme's map row, or the fallback icon when the theme has no row.
void HudSeasonalButton::UpdateEvent(int eventIdx) {
    if (eventIdx < 0) {
        SeasonalIcon->SetSprite(Config::GetHUDImage("Event_Icon_Prepare"));
        // This text stays until an event opens, since UpdateSeasonalTime writes nothing at an
        // index of 0 or below.
        SeasonalTime->SetKey("str_event");
        return;
    }
    if (Events().GetEventType() == Config::EventType::Quest) {
        SeasonalIcon->SetSprite(Config::GetHUDImage("HUD_Icon_EventQuest"));
        return;
    }
    if (Events().GetEventType() == Config::EventType::Sewing) {
        SeasonalIcon->SetSprite(Config::GetHUDImage("HUD_Icon_EventStart_Sewing"));
        return;
    }
    const auto map = Morvasta::EventMap::GetData(Events().CurOpenedEventTheme);
    SeasonalIcon->SetSprite(Config::GetHUDImage(map ? std::string_view(map->icon) : std::string_view(kFallbackIcon)));
}

// Shows either the time or the not-open mark, never both. With an event opened the passed flag
// decides; without one the button counts as active while a new event is awaited.
void HudSeasonalButton::UpdateEventOpened(bool isOpened) {
    bool active = Events().CurOpenedEventIdx.Value() > 0 ? isOpened : Events().isWaitNewEvent();
    // A sewing week opens its button with the first cloth that a car brings.
    if (Events().CurOpenedEventIdx.Value() > 0 && Events().GetEventType() == Config::EventType::Sewing) {
        active = active && GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Sewing);
    }
    SeasonalNotOpenObj->SetActive(!active);
    SeasonalTime->Object().SetActive(active);
}

namespace {

// Finds the button by the name it was registered under, so the text here and in REGISTER_HUD_PART
// must stay the same. Without a HUD the result is empty, and both callers then do nothing.
Ref<SceneObject> SeasonalPart() {
    const HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    return hud ? hud->FindPart("seasonal event") : Ref<SceneObject>();
}

}  // namespace

// True is only a request, as Shows still has the last word; false hides the button in any case.
void HudSeasonalButton::ShowSeasonalBtn(bool value) {
    if (const Ref<SceneObject> part = SeasonalPart()) part->SetActive(value && Shows());
}

// Sets by hand the same pair of objects that UpdateEventOpened drives, so the next change of the
// open state overwrites what is set here.
void HudSeasonalButton::ActiveEventBtn(bool value) {
    const Ref<SceneObject> part = SeasonalPart();
    HudSeasonalButton* button = part ? part->Get<HudSeasonalButton>() : nullptr;
    if (!button) return;
    button->SeasonalNotOpenObj->SetActive(!value);
    button->SeasonalTime->Object().SetActive(value);
}

void HudSeasonalButton::UpdateSeasonalTime(int remainTime) {
    // Without an opened event the label holds the text that UpdateEvent gave it, which a countdown
    // must not replace.
    if (Events().CurOpenedEventIdx.Value() <= 0) return;
    SeasonalTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(remainTime, 0)));
}

// Sends the tap on by the event's state: first no event, then a quest week, then a stage map. The
// two kinds of event share the popup with the remaining time for as long as they cannot be
// entered.
void HudSeasonalButton::OnClickSeasonal() {
    EventSystem& events = Events();
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (events.CurOpenedEventIdx.Value() < 0) {
        if (events.isWaitNewEvent()) ui.OpenUI<PageEventMap>();
        return;
    }
    if (events.GetEventType() == Config::EventType::Quest) {
        if (!events.isEnableEnter()) {
            ui.OpenUI<PopupEventRemaining>(
                {GameRoot::Lifetime(), [](PopupEventRemaining& popup) { popup.InitRemaining(); }});
        } else if (ProjectUtility::ContentsOpenCheck(ContentsOpenType::eventquest, true)) {
            ui.OpenUI<PopupEventQuest>({GameRoot::Lifetime(), [](PopupEventQuest& popup) { popup.Init(); }});
        }
        return;
    }
    // Only stage maps go on from here; for any other type the tap ends without a page.
    if (events.GetEventType() != Config::EventType::StageMap) return;
    if (!events.isEnableEnter()) {
        // Not started yet: how long until it does.
        ui.OpenUI<PopupEventRemaining>(
            {GameRoot::Lifetime(), [](PopupEventRemaining& popup) { popup.InitRemaining(); }});
        return;
    }
    if (GateOpen()) {
        ui.OpenUI<PageEventMap>(
            {GameRoot::Lifetime(), [](PageEventMap& map) { map.Init(ProjectUtility::EventEnterType::icon); }});
        return;
    }
    const auto row = Morvasta::ContentsOpen::GetData(ContentsOpenType::eventopen);
    // The event can be entered but the gate is closed, so the toast is given the upgrade that
    // opens it. If either table row is missing, nothing opens.
    const auto upgrade = row ? Morvasta::StageUpgrade::GetData(row->open_stage, row->open_upgrade_order) : nullptr;
    if (!upgrade) return;
    // The callback keeps a bare pointer to the table row, so the row must stay in place until the
    // toast has opened.
    ui.OpenUI<PopupToastEventUnfulfilled>(
        {GameRoot::Lifetime(), [row = upgrade.Get()](PopupToastEventUnfulfilled& toast) { toast.ShowToast(*row); }});
}

void HudEventMission::Describe(Fields& fields) {
    fields.Link("MainBtn", MainBtn);
    fields.Link("MissionBtn", MissionBtn);
    fields.Link("MissionNaviBtn", MissionNaviBtn);
    fields.Link("MissionTargetImg", MissionTargetImg);
    fields.Link("MissionName", MissionName);
    fields.Link("MissionSeasonalTime", MissionSeasonalTime);
    fields.Link("MissionReward", MissionReward);
    fields.Link("MissionRewardRoot", MissionRewardRoot);
    fields.Link("MissionPassRoot", MissionPassRoot);
    fields.Link("MissionNormalPassObj", MissionNormalPassObj);
    fields.Link("MissionPremiumPassObj", MissionPremiumPassObj);
    fields.Link("MissionOrderRoot", MissionOrderRoot);
    fields.Link("MissionOrderObj", MissionOrderObj);
}

bool HudEventMission::Shows() {
    return GameRoot::CurGameType() == GameType::Event;
}

void HudEventMission::OnCreate() {
    MainBtn->onClick.Add(this, &HudEventMission::OnClickMain);
    MissionBtn->onClick.Add(this, &HudEventMission::OnClickMission);
    MissionNaviBtn->onClick.Add(this, &HudEventMission::OnClickMissionNavi);
    // This object is the pattern that DrawMissionOrder clones. It stays hidden itself, and each
    // clone is switched on separately.
    MissionOrderObj->SetActive(false);
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

void HudEventMission::OnActivate() {
    eventDisposables.Clear();
    // The markers must exist before the mission order is followed, because DrawLadder only walks
    // those already in the ladder.
    DrawMissionOrder();
    EventSystem& events = Events();
    events.EventTimeProperty.Subscribe(eventDisposables, [this](int seconds) {
        MissionSeasonalTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0)));
    });
    Saved().MissionOrderProperty.Subscribe(eventDisposables, [this](int order) { UpdateMission(order); });
    Saved().PremiumPassProperty.Subscribe(eventDisposables, [this](bool pass) { UpdatePass(pass); });
    ClearSideColumn(true);
}

void HudEventMission::OnDeactivate() {
    eventDisposables.Clear();
    // UpdateMission keeps its watches on the machine levels in this second scope, so it has to be
    // emptied as well.
    missionDisposables.Clear();
    ClearSideColumn(false);
}

// Raises the bottom of the HUD's side column above this panel, or puts it back. Only the lower
// edge moves. Without a HUD above the panel or without the column, nothing happens.
void HudEventMission::ClearSideColumn(bool lift) {
    auto* hud = Object().GetInParents<HUDTotal>();
    SceneObject* column = hud ? hud->Object().FindDescendant("Area_SideBtnWrapper") : nullptr;
    if (!column) return;
    Vec2 bottom = column->OffsetMin();
    if (lift) {
        // The way home stands at the panel's left end, where the column's last buttons would otherwise be: those
        // go on in the column's second row instead.
        constexpr float kGap = 24;
        // Kept from the first lift only: a second lift would otherwise take the raised edge for
        // the resting one, and the column could not return to its place.
        if (!sideColumnBottom) sideColumnBottom = bottom.y;
        // The panel's top edge plus the gap, but never lower than the resting bottom. With the
        // anchor at 100, a height of 200 and a pivot of 0.5 the top is 200, so a bottom of 150
        // rises to 224 while one of 300 stays.
        bottom.y = std::max(*sideColumnBottom,
                            Object().AnchoredPosition().y + Object().Size().y * (1 - Object().Pivot().y) + kGap);
    } else {
        if (!sideColumnBottom) return;
        // Taking the value out empties the store, so a second lowering does nothing and the next
        // lift records the edge afresh.
        bottom.y = *std::exchange(sideColumnBottom, std::nullopt);
    }
    column->SetOffsets(bottom, column->OffsetMax());
}

// The mission's name is set as finished text and not as a key, so it has to be built again from
// the saved order. An inactive panel is left alone.
void HudEventMission::RefreshText() {
    if (Object().IsActive()) UpdateMission(Saved().MissionOrderProperty.Value());
}

// Brings the ladder to at least one marker per mission and hides the surplus. If 8 markers are
// left from a longer theme and this one has 6 missions, nothing is cloned and the markers at 6 and
// 7 are hidden.
void HudEventMission::DrawMissionOrder() {
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    HudEventComponent& ladder = *MissionOrderRoot->Get<HudEventComponent>();
    while (static_cast<int>(ladder.Markers().size()) < missions) {
        SceneObject& row = MissionOrderObj->Clone(MissionOrderRoot.Get());
        row.SetActive(true);
        ladder.Add(row);
    }
    for (std::size_t i = 0; i < ladder.Markers().size(); ++i) {
        if (ladder.Markers()[i]) ladder.Markers()[i]->SetActive(static_cast<int>(i) < missions);
    }
}

// Draws the whole panel for one mission order: name, picture, reward and ladder. It is the one
// place for this, and the order, the pass and RefreshText all lead here.
void HudEventMission::UpdateMission(int missionOrder) {
    const int stage = GameRoot::UserData().CurMode->StageData.StageIdx;
    const Morvasta::EventMissionData* mission = CurrentMission(missionOrder);
    // The last mission's level watches must go before new ones are added, or they would write its
    // text over the new name.
    missionDisposables.Clear();
    if (mission) {
        // Holds the stage and the row by value, so that later level changes can write the text
        // without looking the mission up again.
        const auto write = [this, stage, mission] {
            MissionName->SetText(ProjectUtility::GetEventMissionText(
                stage, mission->mission_type, mission->mission_target, mission->mission_count, true));
        };
        // The text of this mission type depends on the levels of all machines, so each slot is
        // watched. For the other types the single write below is enough.
        if (mission->mission_type == static_cast<int>(EventSystem::E_EventMission::AllMachineLevelSum)) {
            for (const auto& [number, slot] : GameRoot::UserData().CurMode->StageData.SlotState) {
                slot->LevelProperty.OnChange(missionDisposables, [write](int) { write(); });
            }
        }
        write();
        // Compares by order, not by equality: AllMachineLevel and each type numbered above it
        // count as missions for the whole stage. A new type for a single machine must therefore be
        // numbered below it.
        const bool wholeStage = mission->mission_type >= static_cast<int>(EventSystem::E_EventMission::AllMachineLevel);
        // For a single machine the picture is that of its food: the target gives the machine, the
        // machine its menu, the menu the icon. If a row is missing on the way, the theme's common
        // icon stands in.
        const auto machine = Morvasta::StageMachine::GetData(stage, mission->mission_target);
        const auto food = machine ? Morvasta::Food::GetData(machine->menu_idx) : nullptr;
        MissionTargetImg->SetSprite(wholeStage || !food ? Config::GetDynamicImg(kWholeThemeIcon)
                                                        : Config::GetFoodImage(food->icon));
        MissionTargetImg->Object().SetActive(true);
        // The way to the machine works only if the mission names one; targets count from 1, so 0
        // names none.
        MissionNaviBtn->SetInteractable(!wholeStage && mission->mission_target >= 1);
        // The pass decides which of the mission's two rewards is shown, here and in the ladder's
        // badge alike.
        const bool pass = Saved().PremiumPassProperty.Value();
        MissionReward->Set(pass ? mission->premium_element_type : mission->normal_element_type,
                           pass ? mission->premium_element_idx : mission->normal_element_idx,
                           pass ? mission->premium_element_grade : mission->normal_element_grade,
                           BigInt(pass ? mission->premium_element_count : mission->normal_element_count));
        MissionRewardRoot->SetActive(true);
        MissionPassRoot->SetActive(false);
    } else {
        MissionName->SetKey("str_desc_event_mission_end");
        MissionTargetImg->Object().SetActive(false);
        MissionNaviBtn->SetInteractable(false);
        MissionRewardRoot->SetActive(false);
        // With no mission left, the pass button takes the place of the reward.
        MissionPassRoot->SetActive(true);
    }
    DrawLadder(missionOrder, mission);
}

// Sorts the markers around the current order. With 5 missions and order 2, markers 0 and 1 are
// checked, the badge stands in for marker 2, and 3 and 4 are drawn empty.
void HudEventMission::DrawLadder(int missionOrder, const Morvasta::EventMissionData* mission) {
    HudEventComponent& ladder = *MissionOrderRoot->Get<HudEventComponent>();
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    // Off to begin with, as a finished theme has no current mission to switch it on again.
    ladder.Badge()->SetActive(false);
    for (std::size_t i = 0; i < ladder.Markers().size(); ++i) {
        if (!ladder.Markers()[i]) continue;
        SceneObject& row = *ladder.Markers()[i];
        const int index = static_cast<int>(i);
        HudMissionItem& item = *row.Get<HudMissionItem>();
        item.SetCheck(false);
        row.SetActive(index < missions);
        if (index == missionOrder) {
            // The current mission's place holds the badge of its reward.
            row.SetActive(false);
            // Reached with the order past the last mission when a surplus marker has that index:
            // it stays hidden and no badge is drawn.
            if (!mission) continue;
            ladder.Badge()->SetActive(true);
            // The hidden marker keeps its place among its siblings, and the badge is moved to that
            // index to stand where the marker stood.
            ladder.Badge()->SetSiblingIndex(row.SiblingIndex());
            const bool pass = Saved().PremiumPassProperty.Value();
            ladder.SetReward(pass ? mission->premium_element_type : mission->normal_element_type,
                             pass ? mission->premium_element_idx : mission->normal_element_idx,
                             pass ? mission->premium_element_grade : mission->normal_element_grade,
                             pass ? mission->premium_element_count : mission->normal_element_count);
            continue;
        }
        if (auto* colour = row.GetInChildren<ImageColorSetting>()) {
            // Setting the key is not enough by itself; UpdateColor applies it to the image.
            colour->keyColor = index < missionOrder ? "Event_Mission_On" : "Event_Mission_Empty";
            colour->UpdateColor();
        }
        item.SetCheck(index < missionOrder);
    }
}

// The mission is drawn again too, since both the reward and the badge depend on the pass.
void HudEventMission::UpdatePass(bool isPass) {
    MissionPremiumPassObj->SetActive(isPass);
    MissionNormalPassObj->SetActive(!isPass);
    UpdateMission(Saved().MissionOrderProperty.Value());
}

void HudEventMission::OnClickMain() {
    UserDataSystem& user = GameRoot::UserData();
    // Logged before the mode changes, while the theme and mission order are still those of the
    // event being left. The stage, by contrast, is the main one.
    LogEvent("m_season_exit", {{"theme", Events().CurOpenedEventTheme},
                               {"count", user.GetRecordCount(Config::RecordCountKeys::EventJoinCnt)},
                               {"level", Saved().MissionOrderProperty.Value()},
                               {"stage", user.mainData->StageData.StageIdx},
                               {"place", 0}});
    InGameSystem& flow = GameRoot::InGameSystem();
    // Set ahead of the call, so the flag is already up when the mode change begins.
    flow.isEventChange = true;
    flow.ChangeInGameMode(GameType::Main, false,
                          {GameRoot::Lifetime(), [] { GameRoot::OneTimeEventSystem().CheckTip(); }}, 0);
    GameRoot::PluginSystem().ShowBanner(MvMaxProp::BannerPosition::BottomCenter);
}

void HudEventMission::OnClickMission() {
    GameRoot::UISystem().OpenUI<PageSeasonPass>({this, [](PageSeasonPass& page) { page.SetList(false); }});
}

void HudEventMission::OnClickMissionNavi() {
    const Morvasta::EventMissionData* mission = CurrentMission(Saved().MissionOrderProperty.Value());
    // Targets count from 1 and the machines here from 0, so target 3 focuses machine 2. The check
    // also keeps a target of 0 from turning into -1.
    if (mission && mission->mission_target >= 1) HudStageQuest::FocusMachine(mission->mission_target - 1, true);
}

void HudRapidCat::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("RapidCatObj", RapidCatObj);
    fields.Link("RapidCatBtn", RapidCatBtn);
    fields.Link("PurchaseCatCount", PurchaseCatCount);
    fields.Link("img_RapidIcon_On", img_RapidIcon_On);
    fields.Link("img_RapidIcon_Off", img_RapidIcon_Off);
}

bool HudRapidCat::Shows() {
    return GameRoot::CurGameType() == GameType::Event;
}

void HudRapidCat::OnClickRapidCat() {
    GameRoot::UISystem().OpenUI<PopupRapidCat>();
}

void HudRapidCat::OnCreate() {
    RapidCatBtn->onClick.Add(this, [] { OnClickRapidCat(); });
}

void HudRapidCat::OnActivate() {
    SetRapidCat();
}

void HudRapidCat::OnDeactivate() {
    rapidCatDisposables.Clear();
}

void HudRapidCat::SetRapidCat() {
    // Dropped before the test, so that a button which no longer belongs here keeps no watches
    // either.
    rapidCatDisposables.Clear();
    if (!Shows()) {
        RapidCatObj->SetActive(false);
        return;
    }
    // Three things can alter the count or the button: a hire added, a hire removed, and the
    // event's staff switch. Each leads to the same redraw.
    const auto& hires = Saved().EventStaffs;
    hires.added.Add(rapidCatDisposables, [this](const auto&) { UpdateRapidCatCount(); });
    hires.removed.Add(rapidCatDisposables, [this](const auto&) { UpdateRapidCatCount(); });
    Events().EventStaffProperty.OnChange(rapidCatDisposables, [this](const bool&) { UpdateRapidCatCount(); });
    // The watches above answer to changes only, so the present state is drawn once by hand.
    UpdateRapidCatCount();
}

void HudRapidCat::UpdateRapidCatCount() {
    const auto& hires = Saved().EventStaffs;
    // One special hire is enough to replace the count with the free text, and it shows the button
    // even when the staff switch is off. Empty entries in the list are skipped.
    if (std::ranges::any_of(hires, [](const auto& hire) { return hire && hire->IsSpecialRapid; })) {
        RapidCatObj->SetActive(true);
        PurchaseCatCount->SetKey("str_rapidcat_free");
        PurchaseCatCount->color = Config::GetTextColor("Default_Brown");
        img_RapidIcon_On->SetActive(true);
        img_RapidIcon_Off->SetActive(false);
        return;
    }
    RapidCatObj->SetActive(Events().EventStaffProperty.Value());
    const int count = hires.Count();
    img_RapidIcon_On->SetActive(count > 0);
    img_RapidIcon_Off->SetActive(count < 1);
    // With a maximum of 3, no hires read "0/3" in red with the off icon, and two read "2/3" in
    // brown with the on icon.
    PurchaseCatCount->SetText(Format("{0}/{1}", count, Events().event_rapidcat_max_count));
    PurchaseCatCount->color = Config::GetTextColor(count < 1 ? "Default_Red" : "Default_Brown");
}
