/*
 * Dresses scene objects for the theme being played by searching small per-theme tables, which the
 * ParseField overloads build from text entries. The theme widgets pick their entry when created,
 * and those with an opt-in flag do so again on activation. Nothing here listens for a change of
 * theme, so an object that stays active keeps its look until one of these runs again. EventMapInfo
 * stands apart: it is driven by Show, MoveTo and Hide, and takes its content from the EventMap
 * table.
 */
#include "game/events/EventThemeWidgets.h"

#include <string>
#include <utility>

#include "core/Format.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/EventTables.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(EnableByGameMode);
REGISTER_COMPONENT(EventColorChanger);
REGISTER_COMPONENT(OneTimeEventColorChanger);
REGISTER_COMPONENT(EventImageChanger);
REGISTER_COMPONENT(EventObjectActive);
REGISTER_COMPONENT(EventTextChanger);
REGISTER_COMPONENT(EventMapInfo);

namespace {

bool InEvent() {
    return GameRoot::CurGameType() == GameType::Event;
}

// The value starts at -1 in EventSystem, so until a theme is set a lookup matches nothing unless
// an entry is keyed -1.
int CurrentTheme() {
    return GameRoot::EventSystem().CurOpenedEventTheme;
}

/// Splits "theme=rest" and reads the theme.
bool SplitEntry(std::string_view text, int& theme, std::string_view& rest) {
    // Only the first '=' divides the entry, so the rest may hold further ones. The theme is
    // written before the rest is found to be empty, so a false result can leave the output half
    // filled.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    if (!ParseField(Text::Trim(text.substr(0, equals)), theme)) return false;
    rest = Text::Trim(text.substr(equals + 1));
    return !rest.empty();
}

}  // namespace

bool ParseField(std::string_view text, EventColorChanger::EventData& value) {
    std::string_view rest;
    if (!SplitEntry(text, value.eventIdx, rest)) return false;
    value.colorKey = std::string(rest);
    return true;
}

bool ParseField(std::string_view text, EventImageChanger::EventData& value) {
    std::string_view rest;
    return SplitEntry(text, value.eventIdx, rest) && ParseField(rest, value.img);
}

bool ParseField(std::string_view text, EventObjectActive::EventData& value) {
    std::string_view rest;
    if (!SplitEntry(text, value.eventIdx, rest)) return false;
    // Clearing first keeps names from an earlier parse out when the same value is filled again.
    value.objs.clear();
    for (const std::string& name : Text::Split(rest, ',')) {
        if (!Text::Trim(name).empty()) value.objs.emplace_back(Text::Trim(name));
    }
    // Blank pieces were skipped above, so "20000=Petals,,Arch" gives two names, while a list of
    // nothing but commas is rejected.
    return !value.objs.empty();
}

void EnableByGameMode::Describe(Fields& fields) {
    fields.Value("targetType", targetType);
    fields.Value("reverse", reverse);
}

void EnableByGameMode::OnCreate() {
    // The inequality flips the match when reverse is set: with target Event in an event, true !=
    // false shows the object and true != true hides it.
    Object().SetActive((GameRoot::CurGameType() == targetType) != reverse);
}

void EventColorChanger::Describe(Fields& fields) {
    fields.Value("eventDatas", eventDatas);
    fields.Value("force", force);
    fields.Value("ChangeOnEnable", ChangeOnEnable);
}

void EventColorChanger::OnCreate() {
    Change();
}

void EventColorChanger::OnActivate() {
    if (ChangeOnEnable) Change();
}

void EventColorChanger::Change() {
    if (!InEvent() && !force) return;
    Apply(CurrentTheme());
}

// Reached through the base class's OnCreate and OnActivate, which call the virtual Change. This
// override checks neither the game mode nor force, and without an image, a running event or a
// matching entry the colour stays as it was.
void OneTimeEventColorChanger::Change() {
    Log::Info("OneTimeEventColorChanger Change");
    auto* image = Object().Get<Image>();
    const auto* event = GameRoot::OneTimeEventSystem().CurEvent;
    if (!image || !event) return;
    Log::Info(Format("OneTimeEventColorChanger curEvent = {0}", event->idx));
    for (const EventData& data : eventDatas) {
        if (data.eventIdx != event->idx) continue;
        image->color = Config::GetImageColor(data.colorKey);
        return;
    }
}

// One component at most is tinted, tried in the order image, sprite, label. Labels resolve the key
// through GetTextColor and the other two through GetImageColor, so the key has to suit the
// component on the object.
void EventColorChanger::Apply(int key) const {
    const EventData* entry = nullptr;
    for (const EventData& data : eventDatas) {
        if (data.eventIdx == key) {
            entry = &data;
            break;
        }
    }
    if (!entry) return;
    if (auto* image = Object().Get<Image>()) {
        image->color = Config::GetImageColor(entry->colorKey);
    } else if (auto* sprite = Object().Get<SpriteRenderer>()) {
        sprite->color = Config::GetImageColor(entry->colorKey);
    } else if (auto* label = Object().Get<Label>()) {
        label->color = Config::GetTextColor(entry->colorKey);
    }
}

void EventImageChanger::Describe(Fields& fields) {
    fields.Value("eventDatas", eventDatas);
    fields.Value("force", force);
    fields.Value("allEnableCheck", allEnableCheck);
    fields.Value("UserTheme", UserTheme);
}

int EventImageChanger::Theme() const {
    if (UserTheme) return GameRoot::UserData().userEventData->EventTheme;
    return CurrentTheme();
}

// With duplicate themes the first entry wins. The pointer leads into eventDatas and holds only
// while that vector is unchanged.
const EventImageChanger::EventData* EventImageChanger::Find(int theme) const {
    for (const EventData& data : eventDatas) {
        if (data.eventIdx == theme) return &data;
    }
    return nullptr;
}

bool EventImageChanger::HasPicture() const {
    return Object().Get<Image>() || Object().Get<SpriteRenderer>();
}

void EventImageChanger::SetPicture(const Sprite& sprite) const {
    if (auto* image = Object().Get<Image>()) {
        image->SetSprite(sprite);
    } else if (auto* renderer = Object().Get<SpriteRenderer>()) {
        renderer->sprite = sprite;
    }
}

void EventImageChanger::OnCreate() {
    // This check is what lets the next lines use the SpriteRenderer without a null test when there
    // is no Image.
    if (!HasPicture()) return;
    const auto* image = Object().Get<Image>();
    // Saved before the mode check and before any swap, so that OnActivate has the layout's picture
    // to restore even if the object was created outside the event.
    originSprite = image ? image->Sprite() : Object().Get<SpriteRenderer>()->sprite;
    if (!InEvent() && !force) return;
    if (const EventData* entry = Find(Theme())) SetPicture(entry->img);
}

void EventImageChanger::OnActivate() {
    if (!allEnableCheck || !HasPicture()) return;
    if (!InEvent() && !force) return SetPicture(originSprite);
    const EventData* entry = Find(Theme());
    // Unlike creation, this puts the original back when no entry fits: a picture set for 10000
    // would otherwise linger once the theme is 20000.
    SetPicture(entry ? entry->img : originSprite);
}

void EventObjectActive::Describe(Fields& fields) {
    fields.Value("eventDatas", eventDatas);
    fields.Value("force", force);
    fields.Value("ChangeOnEnable", ChangeOnEnable);
}

void EventObjectActive::OnCreate() {
    Change();
}

void EventObjectActive::OnActivate() {
    if (ChangeOnEnable) Change();
}

// Entries are applied in order and each switches its names on or off, so a name belongs under one
// theme only. If Arch stood under both 10000 and 20000, theme 10000 would show it and the second
// entry would hide it again. A theme without an entry hides all listed objects, and names not
// found are skipped.
void EventObjectActive::Change() {
    if (!InEvent() && !force) return;
    const int theme = CurrentTheme();
    for (const EventData& data : eventDatas) {
        for (const std::string& name : data.objs) {
            if (SceneObject* target = Object().FindChild(name)) target->SetActive(data.eventIdx == theme);
        }
    }
}

void EventTextChanger::Describe(Fields& fields) {
    fields.Value("keyStr", keyStr);
    fields.Value("force", force);
    fields.Value("ChangeOnEnable", ChangeOnEnable);
}

void EventTextChanger::OnCreate() {
    Change();
}

void EventTextChanger::OnActivate() {
    if (ChangeOnEnable) Change();
}

void EventTextChanger::Change() {
    // Without a prefix the key would be the bare theme number, so an empty keyStr leaves the label
    // alone.
    if (keyStr.empty()) return;
    const std::string key = keyStr + std::to_string(CurrentTheme());
    if (!InEvent() && !force) return;
    if (auto* label = Object().Get<Label>()) label->SetKey(key);
}

void EventMapInfo::Describe(Fields& fields) {
    fields.Link("backDim", backDim);
    fields.Link("rect", rect);
    fields.Link("notice", notice);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("revenue", revenue);
    fields.Link("img", img);
    fields.Link("leftTail", leftTail);
    fields.Link("rightTail", rightTail);
}

void EventMapInfo::OnCreate() {
    // A tap on the backdrop closes the bubble. The link is used without a null check, so the
    // layout must supply it.
    backDim->onClick.Add(this, [this] { Hide(); });
}

std::string ThemeRevenueText(int revenue) {
    return LocalizeExtention::GetString("str_daily_dungeon_revenue") + " +" +
           ProjectUtility::GetThousandCommaText(revenue) + "%";
}

void EventMapInfo::Show(int theme, float yH) {
    MoveTo(yH);
    const auto row = Morvasta::EventMap::GetData(theme);
    // Returning here leaves the texts and the visibility untouched, so a bubble already open keeps
    // showing its previous theme.
    if (!row) return;
    title->SetKey(row->name);
    desc->SetKey(row->desc);
    revenue->SetText(ThemeRevenueText(row->revenue));
    img->SetSprite(Config::GetEventPreviewImage(row->img));
    Object().SetActive(true);
    // The side follows the parity of the theme's ten-thousands: 10000 gives 1 and the right tail,
    // 20000 gives 2 and the left, and 9000 gives 0 and also the left.
    const bool odd = (theme / 10000) % 2 == 1;
    rightTail->SetActive(odd);
    leftTail->SetActive(!odd);
    // The theme played before this one, so that the bubble can say what opens it.
    std::string before;
    // Each smaller theme overwrites the last, so the rows must be in ascending order for the
    // nearest one to win: with 9000, 10000 and 20000, showing 20000 ends on the name of 10000. For
    // the lowest theme the name stays empty.
    for (const Morvasta::EventMapData& other : Morvasta::EventMap::DataList()) {
        if (other.theme < theme) before = LocalizeExtention::GetString(other.name);
    }
    notice->SetText(LocalizeExtention::GetFormat("str_event_nextstage_information", before));
}

void EventMapInfo::MoveTo(float yH) {
    // Only the height changes; x is read back so the bubble keeps its horizontal place.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, yH});
}

void EventMapInfo::Hide() {
    Object().SetActive(false);
}
