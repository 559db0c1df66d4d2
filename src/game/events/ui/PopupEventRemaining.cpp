/*
 * Shows a popup counting down to the start or end of the current event, and registers the stage
 * entry that brings it up as a reminder. The entry's join test decides whether a reminder is due
 * and marks it as used; its run step opens the popup, has InitRemaining fill it and saves the
 * mark. InitRemaining subscribes to the event's countdown first and then dresses the popup by
 * event type, while InitUniqueCustomer is a separate way to fill it for stage map themes. Both
 * fill the same widgets and share one subscription scope, which each clears before use.
 */
#include "game/events/ui/PopupEventRemaining.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/EventTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PageEventMap.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupEventRemaining);

namespace {

using Morvasta::EventSystem;
using Type = Config::EventType;

/// One day: with more than this left the stage map invites, with less it reminds that it closes.
constexpr int kLastDaySeconds = 86400;

EventSystem& Events() {
    return GameRoot::EventSystem();
}

// Until this tutorial is cleared, an open sewing event shows an explanation in place of its
// countdown.
bool SewingExplained() {
    return GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Sewing);
}

}  // namespace

void PopupEventRemaining::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Title", Title);
    fields.Link("desc", desc);
    fields.Link("Img", Img);
    fields.Link("startRemain", startRemain);
    fields.Link("endRemain", endRemain);
    fields.Link("EnterBtn", EnterBtn);
}

void PopupEventRemaining::OnCreate() {
    UIBase::OnCreate();
    EnterBtn->onClick.Add(this, &PopupEventRemaining::OnClickEnter);
}

// Ends the countdown subscription with the popup, so later ticks do not write to a hidden one.
void PopupEventRemaining::OnDeactivate() {
    UIBase::OnDeactivate();
    disposables.Clear();
}

// Negative seconds are shown as 0, which covers a tick that arrives after the moment has passed.
void PopupEventRemaining::RefreshRemainTime(int seconds) {
    endRemain->SetText(LocalizeExtention::GetFormat(
        "str_event_remaining_time", Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0))));
}

void PopupEventRemaining::RefreshStartTime(int seconds) {
    startRemain->SetText(LocalizeExtention::GetFormat(
        "str_event_start_time", Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0))));
}

// Fills the popup by event type and keeps it in step with the countdown. The subscription is made
// before the type's own setup, so the labels which that setup shows or hides have the last word
// when the popup opens.
void PopupEventRemaining::InitRemaining() {
    disposables.Clear();
    EventSystem& events = Events();
    // Remembers which event the popup was opened for; a tick that finds another index closes it.
    const int period = events.CurOpenedEventIdx.Value();
    const Type type = events.GetEventType();
    // Borrows the start label for the explanation and hides the end label. No countdown may stay
    // subscribed alongside it, as the next tick would write over the text.
    const auto explainSewing = [this] {
        startRemain->SetKey("str_sewing_explain");
        startRemain->Object().SetActive(true);
        endRemain->Object().SetActive(false);
    };
    if (type == Type::Sewing && events.isEnableEnter() && !SewingExplained()) {
        explainSewing();
    } else {
        events.EventTimeProperty.Subscribe(disposables, [this, period, explainSewing](int seconds) {
            // Both labels get the time on each tick; which of them the player sees is settled by
            // their visibility alone.
            RefreshRemainTime(seconds);
            RefreshStartTime(seconds);
            EventSystem& now = Events();
            if (seconds < 1 && now.GetEventType() == Type::Sewing) {
                // When the countdown reaches zero a sewing event switches from the start label to
                // the end label. One second of slack absorbs rounding: with a start at 12:00:00 it
                // already counts as open at 11:59:59.
                const bool open = now.startDate.AddSeconds(-1) <= TimeSystem::GetCurTime();
                startRemain->Object().SetActive(!open);
                endRemain->Object().SetActive(open);
                if (open && !SewingExplained()) {
                    // The subscription goes first, because its next tick would replace the
                    // explanation with a time.
                    disposables.Clear();
                    explainSewing();
                }
            }
            if (now.CurOpenedEventIdx.Value() != period) {
                disposables.Clear();
                Hide();
            }
        });
    }
    switch (type) {
        case Type::Sewing: return InitSewing();
        case Type::Quest: return InitQuest();
        case Type::StageMap: return Init();
        case Type::None: return;
    }
}

void PopupEventRemaining::InitSewing() {
    Img->SetSprite(Config::GetEventPreviewImage("Event_Preview_Sewing"));
    desc->Object().SetActive(false);
    EnterBtn->Object().SetActive(false);
    // False exactly when InitRemaining has just put up the explanation, whose label visibility
    // must then be left alone.
    if (!Events().isEnableEnter() || SewingExplained()) {
        const bool enterable = Events().isEnableEnter() && Events().GetEventType() == Type::Sewing;
        startRemain->Object().SetActive(!enterable);
        endRemain->Object().SetActive(enterable);
    }
    Title->SetKey("str_sewing_eventname");
}

void PopupEventRemaining::InitQuest() {
    Img->SetSprite(Config::GetEventPreviewImage("Event_Preview_QuestEvent"));
    desc->Object().SetActive(false);
    EnterBtn->Object().SetActive(false);
    if (!Events().isEnableEnter()) {
        startRemain->Object().SetActive(true);
        endRemain->Object().SetActive(false);
    }
    Title->SetKey("str_title_event_quest_open");
}

// Fills the popup for a stage map event. Without a theme, or without a table row for it, the
// method stops early and the remaining widgets stay as they are.
void PopupEventRemaining::Init() {
    const int theme = Events().CurOpenedEventTheme;
    if (theme < 1) return;
    Img->SetSprite(Config::GetEventPreviewImage(Format("Event_Preview_{0}", theme)));
    const auto map = Morvasta::EventMap::GetData(theme);
    if (!map) return;
    Title->SetKey(map->name);
    const bool enterable = Events().isEnableEnter() && Events().GetEventType() == Type::StageMap;
    const bool joined = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::EventJoinCnt) > 0;
    // The description is for players who have joined an event before, and only while the map can
    // be entered.
    desc->Object().SetActive(enterable && joined);
    startRemain->Object().SetActive(!enterable);
    endRemain->Object().SetActive(enterable);
    EnterBtn->Object().SetActive(enterable);
    const int left = Events().EventTimeProperty.Value();
    // Exactly 86400 seconds left already counts as the last day; 86401 does not.
    const bool lastDay = left <= kLastDaySeconds;
    desc->SetText(LocalizeExtention::GetFormat(lastDay ? "str_desc_event_close" : "str_desc_event_start",
                                               LocalizeExtention::GetString(map->name)));
    // Kept for OnClickEnter, which passes it on to tell an entry from the closing reminder from an
    // ordinary one.
    eventEnterType = lastDay ? ProjectUtility::EventEnterType::popup_end : ProjectUtility::EventEnterType::popup;
}

// Works with no theme running too: it then shows the next theme with the waiting text and a
// countdown to the start.
void PopupEventRemaining::InitUniqueCustomer() {
    disposables.Clear();
    const bool enterable = Events().IsEnableStageMapEnter();
    startRemain->Object().SetActive(!enterable);
    endRemain->Object().SetActive(enterable);
    // The way in is offered from the main game only; inside the event game the button stays hidden
    // even if the map is open.
    EnterBtn->Object().SetActive(enterable && GameRoot::CurGameType() == GameType::Main);
    int theme = Events().CurOpenedEventTheme;
    if (theme < 1) {
        const auto themes = Morvasta::EventMap::DataList();
        // The number of cleared themes doubles as the index of the next one: with 2 cleared,
        // themes[2], the third row, is shown. With all of them cleared nothing is left to
        // announce, so the popup hides.
        const int cleared = Events().AllClearEventCount;
        if (cleared >= static_cast<int>(themes.size())) return Hide();
        theme = cleared >= 0 ? themes[static_cast<std::size_t>(cleared)].theme : 0;
        if (theme < 1) return;
    }
    Title->SetKey("str_title_event_name");
    Img->SetSprite(Config::GetEventPreviewImage(Format("Event_Preview_{0}", theme)));
    const auto map = Morvasta::EventMap::GetData(theme);
    desc->Object().SetActive(true);
    desc->SetText(LocalizeExtention::GetFormat(enterable ? "str_desc_event_enter" : "str_desc_event_wait",
                                               map ? LocalizeExtention::GetString(map->name) : std::string()));
    Events().EventTimeProperty.Subscribe(disposables, [this](int seconds) {
        // Asked again on each tick, since the map may open while the popup is showing; the time
        // then goes to the end label instead of the start label.
        if (Events().IsEnableStageMapEnter()) {
            RefreshRemainTime(seconds);
        } else {
            RefreshStartTime(seconds);
        }
        if (seconds < 1) {
            disposables.Clear();
            Hide();
        }
    });
}

void PopupEventRemaining::OnClickEnter() {
    ProjectUtility::CheckEventContinue(eventEnterType);
}

void PopupEventRemaining::OnClickEventMap() {
    GameRoot::UISystem().OpenUI<PageEventMap>();
}

namespace {

/// Whether the current theme still has missions to clear, or themes come after it.
bool ThemeNotFinished(int theme) {
    // False in one case only: the theme is the last row of the table and its cleared missions
    // equal its mission count. With themes 1 to 5, theme 3 gives true whatever was cleared; theme
    // 5 with 20 missions gives true at 19 cleared and false at 20.
    const auto& themes = Morvasta::EventMap::DataList();
    if (themes.empty() || themes.back().theme != theme) return true;
    return EventSystem::MissionCount(theme) !=
           GameRoot::UserData().GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme);
}

/// A player who has joined an event before hears of the live one once a week, and once on its last day. Asking spends
/// the day's or the week's reminder, whether or not it comes.
bool JoinsEventReminder(const InGameSystem&, int) {
    EventSystem& events = Events();
    UserDataSystem& user = GameRoot::UserData();
    // These tests come before any mark is set, so a player who fails them keeps the reminder for
    // later.
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventopen, true) ||
        events.CurOpenedEventIdx.Value() < 1 || user.GetRecordCount(Config::RecordCountKeys::EventJoinCnt) < 1) {
        return false;
    }
    const DateTime now = TimeSystem::GetCurTime();
    const bool lastDay = now > events.endDate.AddSeconds(-kLastDaySeconds);
    const auto row = Morvasta::EventInfo::GetData(events.CurOpenedEventIdx.Value());
    // Stays 0 in the middle of an event and when the table has no row. The last-day branch below
    // reads it and gives up on 0 without storing a view time.
    const int type = (now < events.startDate || lastDay) && row ? row->type : 0;
    const bool eventMode = GameRoot::CurGameType() == GameType::Event;
    const int theme = events.CurOpenedEventTheme;
    if (lastDay) {
        // A default time means no reminder was ever stored. Otherwise the last one holds until the
        // first reset after it.
        const bool viewed = user.LastScheduleViewTime != DateTime() &&
                            now < ProjectUtility::GetNextResetTime(user.LastScheduleViewTime, 9);
        if (type == 0 || viewed) return false;
        user.LastScheduleViewTime = now;
        return events.isEnableEnter() && events.GetEventType() == Type::StageMap && theme >= 1 && !eventMode &&
               ThemeNotFinished(theme);
    }
    EventData& saved = *user.userEventData;
    const Type live = events.GetEventType();
    // Leaving here does not spend the week's reminder: inside the event game, or for an event of
    // another type, the flag stays unset. Once it is set, only an already finished theme keeps the
    // popup away.
    if (saved.weekFirstEventRemaining || eventMode || (live != Type::StageMap && live != Type::Sewing)) return false;
    saved.weekFirstEventRemaining = true;
    return ThemeNotFinished(theme);
}

void RunEventReminder(InGameSystem& flow) {
    // Hands the flow's next entry to OpenUI along with the popup, so that the chain of stage
    // entries can go on from it.
    GameRoot::UISystem().OpenUI<PopupEventRemaining>(
        {GameRoot::Lifetime(), [](PopupEventRemaining& popup) { popup.InitRemaining(); }}, flow.NextEntry());
    // The join test changes the user data without saving, so the view time or weekly flag it set
    // is written here.
    GameRoot::UserData().Save(false);
}

}  // namespace

// The join test must run before the run step, which opens the popup without checking anything
// itself.
REGISTER_STAGE_ENTRY("event reminder", .joins = JoinsEventReminder, .run = RunEventReminder);
