#include "game/events/ui/PageEventMap.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/events/EventEntry.h"
#include "game/events/EventSystem.h"
#include "game/events/EventThemeWidgets.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(ItemEventMap);
REGISTER_COMPONENT(PageEventMap);

namespace {

using Morvasta::EventSystem;

EventSystem& Events() {
    return GameRoot::EventSystem();
}

void Toast(const std::string& title, const std::string& text) {
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [title, text](PopupToastmessage& toast) { toast.Show(title, text); }});
}

/// A tapped theme still to come glides into view in a fifth of a second, a little above the map's middle.
constexpr float kInfoScrollSpeed = 5;
constexpr float kInfoScrollOffset = 0.06f;
/// The hand-over waits for the map to settle, and rests a second on the theme it opened.
constexpr float kHandOverSettle = 0.05f;
constexpr float kHandOverRest = 1;

}  // namespace

void ItemEventMap::Describe(Fields& fields) {
    fields.Link("anim", anim);
    fields.Link("road", road);
    fields.Link("icon", icon);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("lockObj", lockObj);
    fields.Link("clearObj", clearObj);
    fields.Link("currentObj", currentObj);
    fields.Link("offlineReddot", offlineReddot);
    fields.Link("timeRoot", timeRoot);
    fields.Link("remainTime", remainTime);
    fields.Link("revenue", revenue);
    fields.Link("line", line);
    fields.Link("enterBtn", enterBtn);
    fields.Link("infoBtn", infoBtn);
}

void ItemEventMap::OnCreate() {
    enterBtn->onClick.Add(this, [this] {
        if (onEnter) onEnter();
    });
    infoBtn->onClick.Add(this, [this] {
        if (theme < 0) return;
        // The whole node of the theme to play enters it, until the last theme's missions are all done.
        if (state == State::Current && onEnter) {
            const bool last =
                !Morvasta::EventMap::DataList().empty() && Morvasta::EventMap::DataList().back().theme == theme;
            const bool done = last && GameRoot::UserData().GetRecordValue(Config::RecordKeys::SeasonalMissionClear,
                                                                          theme) >= EventSystem::MissionCount(theme);
            if (!done) onEnter();
            return;
        }
        if (state == State::Locked && onInfo) onInfo(theme, InfoHeight());
    });
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

void ItemEventMap::OnDeactivate() {
    timeWatch.Clear();
}

void ItemEventMap::RefreshText() {
    const auto row = Morvasta::EventMap::GetData(theme);
    if (!row) return revenue->SetText("");
    revenue->SetText(ThemeRevenueText(row->revenue));
}

void ItemEventMap::WatchTime() {
    Events().EventTimeProperty.Subscribe(timeWatch, [this](int seconds) {
        const std::string time = Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(seconds, 0));
        remainTime->SetText(LocalizeExtention::GetFormat(
            Events().isEnableEnter() ? "str_event_remaining_time" : "str_event_start_time", time));
    });
}

float ItemEventMap::InfoHeight() const {
    // In the bubble layer's own terms, measured from its middle.
    const SceneObject& page = *Object().GetInParents<Morvasta::UIBase>()->Object().FindDescendant("mapInfo");
    const Vec2 under = page.ToLocal(infoBtn->Object().ToWorld({0, -infoBtn->Object().Size().y / 2}));
    return under.y - page.Size().y / 2;
}

void ItemEventMap::LightLine(bool lit) {
    road->Play(lit ? "On" : "Off");
}

void ItemEventMap::AfterState(Animator& animator, std::string_view state, Callback<> done) {
    watch.Clear();
    if (!animator.HasState(state)) return done();
    animator.stateExited.Add(watch, [this, name = std::string(state), done](const AnimatorStateInfo& left) {
        if (left.name != name) return;
        watch.Clear();
        done();
    });
}

void ItemEventMap::SetComplete(Callback<> done) {
    state = State::Cleared;
    lockObj->SetActive(false);
    currentObj->SetActive(false);
    enterBtn->Object().SetActive(false);
    revenue->Object().SetActive(false);
    timeRoot->SetActive(false);
    timeWatch.Clear();
    clearObj->SetActive(true);
    anim->SetTrigger("Complete");
    AfterState(*anim, "Complete_Show", std::move(done));
}

void ItemEventMap::ShowRoad(Callback<> done) {
    road->PlayFromStart("Show");
    AfterState(*road, "Show", std::move(done));
}

void ItemEventMap::SetLabelColour(bool ahead) {
    if (auto* label = infoBtn->Object().Get<Image>()) {
        label->color = Config::GetImageColor(ahead ? "Event_Stage_UnNotify" : "Default_White");
    }
}

void ItemEventMap::SetAble(bool fairy, Callback<> done) {
    state = State::Current;
    icon->grey = false;
    SetLabelColour(false);
    lockObj->SetActive(false);
    currentObj->SetActive(true);
    revenue->Object().SetActive(true);
    // The first regular theme is entered from here once the hand-over is done; a later one loads by itself.
    enterBtn->Object().SetActive(fairy);
    anim->SetTrigger(fairy ? "AbleFairy" : "Able");
    AfterState(*anim, fairy ? "Entrance_Stage2Show" : "Entrance_Show", std::move(done));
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
    RefreshText();
}

void ItemEventMap::Set(State drawn, bool lastNode) {
    state = drawn;
    // A theme still to come is shown in grey, on a dimmer label.
    icon->grey = state == State::Locked && theme > 0;
    SetLabelColour(icon->grey);
    lockObj->SetActive(state == State::Locked);
    clearObj->SetActive(state == State::Cleared);
    currentObj->SetActive(state == State::Current);
    const bool enters = state == State::Current && theme > 0;
    enterBtn->Object().SetActive(enters);
    // The theme to play counts down its own time and tells its bonus.
    timeWatch.Clear();
    timeRoot->SetActive(enters);
    revenue->Object().SetActive(enters);
    if (enters) WatchTime();
    // The stage of the theme to play holds all the idle earnings it can: time to go back in.
    const DateTime left = GameRoot::UserData().eventData->LastLoginTime;
    offlineReddot->SetActive(enters && left != DateTime() &&
                             (TimeSystem::GetCurTime() - left).TotalSeconds() >=
                                 Morvasta::Define::ValueOr("offline_reward_max_time", 0));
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
    // The period ending under the map, or turning into another kind of event, takes the map away.
    if (Events().CurOpenedEventIdx.Value() > 0) {
        Events().CurOpenedEventIdx.OnChange(timeDisposables, [this](int) {
            if (!Events().isEnableEnter() || Events().GetEventType() != Config::EventType::StageMap) Hide();
        });
    }
    if (ProjectUtility::CheckNextTheme()) {
        OpenNextTheme();
    } else {
        Redraw();
    }
    Focus();
}

void PageEventMap::OnHideAfter() {
    UIBase::OnHideAfter();
    // A hand-over cut short starts again the next time the map shows.
    ++handOver;
    handingOver = false;
    SetCloseButton(true, true);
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
    if (!ProjectUtility::CheckNextTheme()) {
        // Nothing opens after this theme yet, or its missions are not all done.
        Toast("", LocalizeExtention::GetString("str_event_last_clear_info"));
        SetCloseButton(true, true);
        return Redraw();
    }
    if (handingOver) return;
    Redraw();
    const int k = Events().AllClearEventCount;
    const auto rows = Morvasta::EventMap::DataList();
    nextThemeInfo =
        k + 1 >= 0 && static_cast<std::size_t>(k + 1) < rows.size() ? rows[static_cast<std::size_t>(k + 1)].theme : -1;
    const int themes = static_cast<int>(nodes.size()) - 1;
    // Without both nodes there is nothing to show: the calendar moves on all the same.
    if (k < 0 || k + 1 >= themes) return FinishHandOver();
    ItemEventMap* from = nodes[static_cast<std::size_t>(k)].Get();
    ItemEventMap* to = nodes[static_cast<std::size_t>(k) + 1].Get();
    const bool fairy = Events().CurOpenedEventTheme == EventSystem::TutorialEventTheme;
    handingOver = true;
    const int run = ++handOver;
    SetCloseButton(false, false);
    // Each step goes on only while this hand-over is the page's own.
    const auto step = [this, run](auto then) {
        return Callback<>{this, [this, run, then] {
                              if (run == handOver) then();
                          }};
    };
    WaitCallback(kHandOverSettle, step([this, from, to, fairy, step] {
                     from->SetComplete(step([this, from, to, fairy, step] {
                         from->ShowRoad(step([this, to, fairy, step] {
                             to->SetAble(fairy, step([this, fairy, step] {
                                             if (fairy) SetCloseButton(true, false);
                                             WaitCallback(kHandOverRest, step([this] { FinishHandOver(); }));
                                         }));
                         }));
                     }));
                 }));
}

void PageEventMap::FinishHandOver() {
    handingOver = false;
    const int cleared = Events().CurOpenedEventTheme;
    // A later theme loads at once: its stage tells of the hand-over once it is on screen.
    const auto rows = Morvasta::EventMap::DataList();
    const auto next = static_cast<std::size_t>(Events().AllClearEventCount + 1);
    if (next < rows.size() && rows[next].theme != EventSystem::FirstEventTheme) Events().HandedOverFrom = cleared;
    ProjectUtility::NextTheme();
    SetCloseButton(true, true);
    // The first regular theme waits on the map to be entered; any other loads at once.
    if (Events().CurOpenedEventTheme == EventSystem::FirstEventTheme || cleared == Events().CurOpenedEventTheme) {
        Redraw();
    } else {
        Hide();
    }
}

void PageEventMap::SetCloseButton(bool shown, bool answers) {
    if (!closeBtn) return;
    closeBtn->Object().SetActive(shown);
    closeBtn->SetInteractable(answers);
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
    // The theme opening on the map is entered once its opening is over.
    if (handingOver) return;
    entering = true;
    Hide();
    entering = false;
    // Just opened from the tutorial's theme, the first regular theme has no run to settle yet, and the tutorial's
    // scene may still stand behind the map.
    if (nextThemeInfo == EventSystem::FirstEventTheme && Events().CurOpenedEventTheme == EventSystem::FirstEventTheme &&
        GameRoot::UserData().userEventData->EventTheme != EventSystem::FirstEventTheme) {
        return ProjectUtility::LoadTheme();
    }
    ProjectUtility::CheckEventContinue(eventEnterType);
}
