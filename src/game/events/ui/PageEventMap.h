#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class EventMapInfo;
class ScrollView;

/// One theme on the event map: played and cleared, the one to play now with its enter button, or still to come.
class ItemEventMap : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemEventMap";
    enum class State { Cleared, Current, Locked };

    void Describe(Fields& fields) override;

    /// Draws the theme; a theme of -1 is a node for the themes that come later.
    void Init(int theme, Callback<> onEnter, Callback<int, float> onInfo = {});
    void Set(State state, bool lastNode);
    /// Lit while the road it leads along has been reached.
    void LightLine(bool lit);
    int Theme() const { return theme; }
    /// Where a bubble about this theme opens: just under the node, as a height on the page.
    float InfoHeight() const;

private:
    void OnCreate() override;

    Ref<Image> icon;
    Ref<Label> title;
    Ref<Label> desc;
    Ref<SceneObject> lockObj;
    Ref<SceneObject> clearObj;
    Ref<SceneObject> currentObj;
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
};
