#pragma once

#include <string_view>
#include <vector>

#include "game/events/EventEntry.h"
#include "game/ui/framework/UIBase.h"

class Animator;
class Button;
class Image;
class Label;
class EventMapInfo;
class ScrollView;

/// One theme on the event map: played and cleared, the one to play now with its enter button, or still to come.
class ItemEventMap : public Component, public Morvasta::ILocalizeRefresh {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemEventMap";
    enum class State { Cleared, Current, Locked };

    void Describe(Fields& fields) override;

    /// Draws the theme; a theme of -1 is a node for the themes that come later.
    void Init(int theme, Callback<> onEnter, Callback<int, float> onInfo = {});
    void Set(State state, bool lastNode);
    /// The road on to the next theme: lit once the player has come this far.
    void LightLine(bool lit);
    /// The hand-over from a cleared theme: this node takes its tick, then its road lights up to the next.
    void SetComplete(Callback<> done);
    void ShowRoad(Callback<> done);
    /// The next theme opens; `fairy` when the theme left is the tutorial's, whose successor waits on the map.
    void SetAble(bool fairy, Callback<> done);
    int Theme() const { return theme; }
    /// Where a bubble about this theme opens: just under the node, as a height on the page.
    float InfoHeight() const;
    /// The revenue bonus is built in code: it is written again in the new language.
    void RefreshText() override;

private:
    /// The label of a theme still to come is dimmer than the others.
    void SetLabelColour(bool ahead);
    void OnCreate() override;
    void OnDeactivate() override;
    /// The time the theme to play has left, or before its start the time until it opens.
    void WatchTime();
    /// Runs `done` once the animator has left `state`, or at once without such a state.
    void AfterState(Animator& animator, std::string_view state, Callback<> done);

    Ref<Animator> anim;
    Ref<Animator> road;
    Scope watch;
    Ref<Image> icon;
    Ref<Label> title;
    Ref<Label> desc;
    Ref<SceneObject> lockObj;
    Ref<SceneObject> clearObj;
    Ref<SceneObject> currentObj;
    Ref<SceneObject> offlineReddot;
    Ref<SceneObject> timeRoot;
    Ref<Label> remainTime;
    Ref<Label> revenue;
    Scope timeWatch;
    Ref<Image> line;
    Ref<Button> enterBtn;
    Ref<Button> infoBtn;
    int theme = -1;
    State state = State::Locked;
    Callback<> onEnter;
    /// Asks for the bubble of a theme still to come, at the node's height on the page.
    Callback<int, float> onInfo;
};

/// The seasonal themes in the order they are played, as a road from the bottom up. The theme being played is entered
/// from here, and a cleared theme hands over to the next.
class PageEventMap : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageEventMap"};

    void Describe(Fields& fields) override;

    /// How the player came to the map, handed to the entry check.
    void Init(ProjectUtility::EventEnterType enterType) { eventEnterType = enterType; }
    /// Moves on from a cleared theme, when a later one can open.
    void OpenNextTheme();
    /// Closing the map in the event while the first regular theme waits to be entered goes back to the restaurant:
    /// the scene is still the finished theme's.
    void Hide() override;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void Redraw();
    void OnClickShowInfo(int theme, float yH);
    void Enter();
    /// Rests the map on the theme to play next, at once.
    void Focus();
    /// The end of the hand-over: the calendar moves on to the next theme.
    void FinishHandOver();
    void SetCloseButton(bool shown, bool answers);

    Ref<ScrollView> scroll;
    Ref<SceneObject> list;
    Ref<Button> scheduleBtn;
    Ref<Label> remainTime;
    Ref<Label> waitText;
    Ref<EventMapInfo> mapInfo;
    std::vector<Ref<ItemEventMap>> nodes;
    Scope timeDisposables;
    /// Keeps the bubble under its node while the map glides to it.
    Scope infoFollow;
    bool entering = false;
    /// The hand-over under way, counted so that one cut short by a hide never finishes later.
    int handOver = 0;
    bool handingOver = false;
    /// The theme the last hand-over opened, or -1: the first regular theme opened from the tutorial's is loaded
    /// wholesale when entered, whichever scene stands behind the map.
    int nextThemeInfo = -1;
    ProjectUtility::EventEnterType eventEnterType = ProjectUtility::EventEnterType::icon;
};
