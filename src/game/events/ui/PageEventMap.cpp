#include "game/events/ui/PageEventMap.h"

#include <algorithm>

#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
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

/// A tapped theme still to come glides into view in a fifth of a second, a little above the map's middle.
constexpr float kInfoScrollSpeed = 5;
constexpr float kInfoScrollOffset = 0.06f;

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
        onInfo(theme, InfoHeight());
    });
}

float ItemEventMap::InfoHeight() const {
    // In the bubble layer's own terms, measured from its middle.
    const SceneObject& page = *Object().GetInParents<Morvasta::UIBase>()->Object().FindDescendant("mapInfo");
    const Vec2 under = page.ToLocal(infoBtn->Object().ToWorld({0, -infoBtn->Object().Size().y / 2}));
    return under.y - page.Size().y / 2;
}

void ItemEventMap::LightLine(bool lit) {
    line->color = lit ? Color::White() : Color{1, 1, 1, 0.35f};
    line->grey = !lit;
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
    // The road leads on from every node but the last, at the top.
    line->Object().Parent()->SetActive(!lastNode);
}

void PageEventMap::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Scroll", scroll);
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
    // The road runs up the page: each node goes above the one before it.
    for (const Morvasta::EventMapData& row : Morvasta::EventMap::DataList()) {
        auto* node = Templates::Instantiate(ItemEventMap::kTemplate, list.Get()).Get<ItemEventMap>();
        node->Object().SetSiblingIndex(0);
        node->Init(row.theme, {this, [this] { Enter(); }},
                   {this, [this](int theme, float yH) { OnClickShowInfo(theme, yH); }});
        nodes.emplace_back(node);
    }
    // The themes still to come stand at the end of the road.
    auto* later = Templates::Instantiate(ItemEventMap::kTemplate, list.Get()).Get<ItemEventMap>();
    later->Object().SetSiblingIndex(0);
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
    if (ProjectUtility::CheckNextTheme()) {
        OpenNextTheme();
    } else {
        Redraw();
    }
    Focus();
}

void PageEventMap::OnHideAfter() {
    UIBase::OnHideAfter();
    infoFollow.Clear();
    mapInfo->Hide();
}

void PageEventMap::Focus() {
    const EventSystem& events = Events();
    // The theme after the cleared ones, or the one after the current theme once all of its missions are done.
    int focus = events.AllClearEventCount;
    const int theme = events.CurOpenedEventTheme;
    if (events.CurOpenedEventIdx.Value() > 0 && theme > 0 &&
        GameRoot::UserData().userEventData->MissionOrderProperty.Value() >= EventSystem::MissionCount(theme)) {
        ++focus;
    }
    const int themes = static_cast<int>(nodes.size()) - 1;
    if (focus >= themes - 1) {
        scroll->SetVerticalPosition(1);
    } else if (focus <= 0) {
        scroll->SetVerticalPosition(0);
    } else {
        scroll->ScrollTo(nodes[static_cast<std::size_t>(focus)]->Object());
    }
}

void PageEventMap::OnClickShowInfo(int theme, float yH) {
    mapInfo->Show(theme, yH);
    infoFollow.Clear();
    const auto node =
        std::ranges::find_if(nodes, [theme](const Ref<ItemEventMap>& item) { return item->Theme() == theme; });
    if (node == nodes.end()) return;
    // The map glides the node a little above the middle, and the bubble goes along under it.
    const Ref<ItemEventMap> shown = *node;
    scroll->onValueChanged.Add(infoFollow, [this, shown](Vec2) {
        if (shown) mapInfo->MoveTo(shown->InfoHeight());
    });
    scroll->ScrollTo(shown->Object(), kInfoScrollSpeed, {0, kInfoScrollOffset * scroll->Object().Size().y});
}

void PageEventMap::Redraw() {
    const EventSystem& events = Events();
    const bool waiting = events.isWaitNewEvent() || !events.isEnableEnter();
    waitText->SetActive(waiting);
    remainTime->Object().SetActive(!waiting);
    bool reached = false;
    // The road is lit up to the current theme.
    const auto lit = std::ranges::count_if(
        Morvasta::EventMap::DataList(),
        [&events](const Morvasta::EventMapData& row) { return row.theme <= events.CurOpenedEventTheme; });
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        ItemEventMap& node = *nodes[i];
        const bool last = i + 1 == nodes.size();
        node.LightLine(static_cast<std::ptrdiff_t>(i) < lit - 1);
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
