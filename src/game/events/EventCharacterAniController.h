#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/restaurant/staff/IStaff.h"

/// A look's own motions for the event themes: on a theme's stage, a cat or a guest whose look names a motion for a
/// state plays that motion in its place, facing as usual.
class EventCharacterAniController : public Component {
public:
    struct Ani {
        int EventTheme = 0;
        IStaff::State state = IStaff::State::Idle;
        std::string AniName;
    };

    void Describe(Fields& fields) override;

    bool HaveThemeAni(int theme) const;
    /// The motion of `state` in `theme`: the look's own, or the state's name.
    std::string GetAniName(int theme, IStaff::State state) const;
    /// The controller that the look `look` carries for the theme being played on an event stage, or null.
    static EventCharacterAniController* ForEventStage(SceneObject& look);

    std::vector<Ani> Anis;
};

/// "theme/State/Motion", as in 9000/Move/Hop.
bool ParseField(std::string_view text, EventCharacterAniController::Ani& value);
