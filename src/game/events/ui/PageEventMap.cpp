#include "game/events/ui/PageEventMap.h"

#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/events/EventEntry.h"
#include "game/events/EventSystem.h"
#include "game/events/EventThemeWidgets.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(ItemEventMap);
REGISTER_COMPONENT(PageEventMap);

namespace {

using Morvasta::EventSystem;

EventSystem& Events() {
    return GameRoot::EventSystem();
}

}  // namespace

void ItemEventMap::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("lockObj", lockObj);
    fields.Link("clearObj", clearObj);
    fields.Link("currentObj", currentObj);
    fields.Link("line", line);
    fields.Link("enterBtn", enterBtn);
    fields.Link("infoBtn", infoBtn);
}

void ItemEventMap::OnCreate() {
    enterBtn->onClick.Add(this, [this] {
        if (onEnter) onEnter();
    });
    infoBtn->onClick.Add(this, [this] {
        if (state != State::Locked || theme < 0 || !onInfo) return;
        // The bubble opens just under the node, in the page's own terms.
        const SceneObject& page = *Object().GetInParents<Morvasta::UIBase>()->Object().FindDescendant("mapInfo");
        const Vec2 under = page.ToLocal(infoBtn->Object().ToWorld({0, -infoBtn->Object().Size().y / 2}));
        onInfo(theme, under.y - page.Size().y / 2);
    });
}

void ItemEventMap::Init(int mapTheme, Callback<> enter, Callback<int, float> info) {
    theme = mapTheme;
    onEnter = std::move(enter);
    onInfo = std::move(info);
    const auto row = Morvasta::EventMap::GetData(theme);
    if (!row) {
        title->SetKey("str_event_map_soon");
        desc->SetText("");
        icon->SetSprite(Config::GetHUDImage("Event_Icon_Prepare"));
        return;
    }
    title->SetKey(row->name);
    desc->SetKey(row->desc);
    icon->SetSprite(Config::GetHUDImage(row->map_icon));
}

void ItemEventMap::Set(State drawn, bool lastNode) {
    state = drawn;
    lockObj->SetActive(state == State::Locked);
    clearObj->SetActive(state == State::Cleared);
    currentObj->SetActive(state == State::Current);
    const bool enters = state == State::Current && theme > 0;
    enterBtn->Object().SetActive(enters);
    // The guide points at the button of the theme to play, not at those of the others.
    if (auto* target = enterBtn->Object().Get<TutorialRegister>(); target && enters) {
        target->AddData(TutorialIdent::PageEventMap_EnterBtn);
    }
    line->SetActive(!lastNode);
}

void PageEventMap::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("list", list);
    fields.Link("scheduleBtn", scheduleBtn);
    fields.Link("remainTime", remainTime);
    fields.Link("waitText", waitText);
    fields.Link("mapInfo", mapInfo);
}

void PageEventMap::OnCreate() {
    UIBase::OnCreate();
    // The calendar: this period and the next.
    scheduleBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupEventTeaser>(); });
    for (const Morvasta::EventMapData& row : Morvasta::EventMap::DataList()) {
        auto* node = Templates::Instantiate(ItemEventMap::kTemplate, list.Get()).Get<ItemEventMap>();
        node->Init(row.theme, {this, [this] { Enter(); }},
                   {this, [this](int theme, float yH) { OnClickShowInfo(theme, yH); }});
        nodes.emplace_back(node);
    }
    // The themes still to come stand at the end of the road.
    auto* later = Templates::Instantiate(ItemEventMap::kTemplate, list.Get()).Get<ItemEventMap>();
    later->Init(-1, {});
    nodes.emplace_back(later);
}

void PageEventMap::OnShowBefore() {
    UIBase::OnShowBefore();
    timeDisposables.Clear();
    Events().EventTimeProperty.Subscribe(timeDisposables, [this](int seconds) {
        remainTime->SetText(LocalizeExtention::GetFormat(
            "str_event_remaining_time", Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0))));
    });
    if (ProjectUtility::CheckNextTheme()) return OpenNextTheme();
    Redraw();
}

void PageEventMap::OnHideAfter() {
    UIBase::OnHideAfter();
    mapInfo->Hide();
}

void PageEventMap::OnClickShowInfo(int theme, float yH) {
    mapInfo->Show(theme, yH);
}

void PageEventMap::Redraw() {
    const EventSystem& events = Events();
    const bool waiting = events.isWaitNewEvent() || !events.isEnableEnter();
    waitText->SetActive(waiting);
    remainTime->Object().SetActive(!waiting);
    bool reached = false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        ItemEventMap& node = *nodes[i];
        const bool last = i + 1 == nodes.size();
        if (node.Theme() < 0) {
            node.Set(ItemEventMap::State::Locked, last);
            continue;
        }
        const bool current = !waiting && node.Theme() == events.CurOpenedEventTheme;
        if (current) reached = true;
        const bool cleared = EventSystem::IsThemeCleared(node.Theme()) ||
                             (node.Theme() == EventSystem::TutorialEventTheme &&
                              GameRoot::UserData().GetRecordValue(Config::RecordKeys::SeasonalMissionClear,
                                                                  EventSystem::FirstEventTheme) >= 1);
        node.Set(current                                         ? ItemEventMap::State::Current
                 : (cleared && !reached) || (waiting && cleared) ? ItemEventMap::State::Cleared
                                                                 : ItemEventMap::State::Locked,
                 last);
    }
}

void PageEventMap::OpenNextTheme() {
    if (!ProjectUtility::CheckNextTheme()) return Redraw();
    const int cleared = Events().CurOpenedEventTheme;
    ProjectUtility::NextTheme();
    // The first regular theme waits on the map to be entered; any other loads at once.
    if (Events().CurOpenedEventTheme == EventSystem::FirstEventTheme || cleared == Events().CurOpenedEventTheme) {
        Redraw();
    } else {
        Hide();
    }
}

void PageEventMap::Hide() {
    UIBase::Hide();
    if (entering || GameRoot::CurGameType() != GameType::Event) return;
    const auto row = Morvasta::EventMap::GetData(Events().CurOpenedEventTheme);
    if (!row || row->theme != EventSystem::FirstEventTheme) return;
    GameRoot::InGameSystem().ChangeInGameMode(
        GameType::Main, false, {GameRoot::Lifetime(), [] { GameRoot::OneTimeEventSystem().CheckTip(); }}, 0);
}

void PageEventMap::Enter() {
    entering = true;
    Hide();
    entering = false;
    ProjectUtility::CheckEventContinue(ProjectUtility::EventEnterType::icon);
}
