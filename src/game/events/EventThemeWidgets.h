#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameType.h"

class Button;
class Image;
class Label;

// The event stage reuses the restaurant's scene and pages and dresses them in the look of the theme being played. Each
// of these sits on an object of a layout with a table of per-theme values; outside the event they leave the object as
// it is, unless `force` is set.

/// Shows its object only in one game mode, or, with `reverse`, in every other one. It looks once, when created.
class EnableByGameMode : public Component {
public:
    void Describe(Fields& fields) override;

    GameType targetType = GameType::Event;
    bool reverse = false;

private:
    void OnCreate() override;
};

/// Tints its image (or sprite), or else its text, with the colour that the theme names.
class EventColorChanger : public Component {
public:
    /// "theme=colour key", as in 9000=Event_Harvest_Panel.
    struct EventData {
        int eventIdx = 0;
        std::string colorKey;
    };

    void Describe(Fields& fields) override;
    virtual void Change();

    std::vector<EventData> eventDatas;
    bool force = false;
    bool ChangeOnEnable = false;

protected:
    /// Applies the first entry of `key`, if any: the image colour, or the text colour on an object without a picture.
    void Apply(int key) const;

private:
    void OnCreate() override;
    void OnActivate() override;
};

/// Tints its image with the colour that the running one-time event names, keyed on the event's idx, in every game mode;
/// it never colours a text.
class OneTimeEventColorChanger : public EventColorChanger {
public:
    void Change() override;
};

/// Gives its image (or sprite) the theme's own picture, keeping the layout's for the themes it names none for.
class EventImageChanger : public Component {
public:
    /// "theme=sprite", as in 10000=Atlas_UI_Event/Lantern.
    struct EventData {
        int eventIdx = 0;
        Sprite img;
    };

    void Describe(Fields& fields) override;

    std::vector<EventData> eventDatas;
    bool force = false;
    /// Looks again each time the object shows, and puts the layout's picture back outside the event.
    bool allEnableCheck = false;
    /// Keys on the player's own event theme instead of the one being played.
    bool UserTheme = false;
    /// The layout's picture, taken when the changer is created.
    Sprite originSprite;

private:
    void OnCreate() override;
    void OnActivate() override;
    int Theme() const;
    const EventData* Find(int theme) const;
    bool HasPicture() const;
    void SetPicture(const Sprite& sprite) const;
};

/// Shows the objects that the theme lists and hides those listed for the other themes.
class EventObjectActive : public Component {
public:
    /// "theme=name,name": objects by their path below this one, as in 20000=Petals,Arch/Blossoms.
    struct EventData {
        int eventIdx = 0;
        std::vector<std::string> objs;
    };

    void Describe(Fields& fields) override;
    void Change();

    std::vector<EventData> eventDatas;
    bool force = false;
    bool ChangeOnEnable = false;

private:
    void OnCreate() override;
    void OnActivate() override;
};

/// Gives its text the key `keyStr` followed by the theme's number, as in str_event_motto_10000.
class EventTextChanger : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Change();

    std::string keyStr;
    bool force = false;
    bool ChangeOnEnable = false;

private:
    void OnCreate() override;
    void OnActivate() override;
};

/// "Recommended revenue +N%": what a theme's stage earns over the restaurant's.
std::string ThemeRevenueText(int revenue);

/// The event map's bubble about a theme still to come: its name, what it is about, its bonus and a preview, pointing
/// at the theme's node from whichever side the node stands on.
class EventMapInfo : public Component {
public:
    void Describe(Fields& fields) override;

    /// Opens the bubble for `theme` at the height `yH` (its anchored y); a theme with no row only moves it.
    void Show(int theme, float yH);
    /// Follows its node to a new height.
    void MoveTo(float yH);
    void Hide();

private:
    void OnCreate() override;

    Ref<Button> backDim;
    Ref<SceneObject> rect;
    Ref<Label> notice;
    Ref<Label> title;
    Ref<Label> desc;
    Ref<Label> revenue;
    Ref<Image> img;
    Ref<SceneObject> leftTail;
    Ref<SceneObject> rightTail;
};

bool ParseField(std::string_view text, EventColorChanger::EventData& value);
bool ParseField(std::string_view text, EventImageChanger::EventData& value);
bool ParseField(std::string_view text, EventObjectActive::EventData& value);
