/*
 * Reads a look's motion entries from text and finds the motion for a theme and a state.
 * `ForEventStage` decides whether the look has a say at all, and `GetAniName` then picks the name.
 */
#include "game/events/EventCharacterAniController.h"

#include <algorithm>
#include <utility>

#include "core/Text.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"

REGISTER_COMPONENT(EventCharacterAniController);

bool ParseField(std::string_view text, EventCharacterAniController::Ani& value) {
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return false;
    // Parsed into a local, so a failure halfway leaves `value` as it was.
    EventCharacterAniController::Ani parsed;
    if (!ParseField(text.substr(0, first), parsed.EventTheme)) return false;
    if (!ParseField(text.substr(first + 1, second - first - 1), parsed.state)) return false;
    // All that follows the second slash is the name, so 9000/Move/Hop gives theme 9000, state Move
    // and motion Hop.
    parsed.AniName = std::string(Text::Trim(text.substr(second + 1)));
    if (parsed.AniName.empty()) return false;
    value = std::move(parsed);
    return true;
}

void EventCharacterAniController::Describe(Fields& fields) {
    fields.Value("Anis", Anis);
}

bool EventCharacterAniController::HaveThemeAni(int theme) const {
    return std::ranges::any_of(Anis, [theme](const Ani& ani) { return ani.EventTheme == theme; });
}

std::string EventCharacterAniController::GetAniName(int theme, IStaff::State state) const {
    // With two entries for the same theme and state, the earlier one wins.
    for (const Ani& ani : Anis) {
        if (ani.EventTheme == theme && ani.state == state) return ani.AniName;
    }
    return std::string(EnumName(state));
}

EventCharacterAniController* EventCharacterAniController::ForEventStage(SceneObject& look) {
    if (GameRoot::CurGameType() != GameType::Event) return nullptr;
    // One entry for the theme is enough here; a state without its own entry falls back in
    // `GetAniName`.
    EventCharacterAniController* controller = look.Get<EventCharacterAniController>();
    return controller && controller->HaveThemeAni(GameRoot::EventSystem().CurOpenedEventTheme) ? controller : nullptr;
}
