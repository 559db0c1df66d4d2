#pragma once

#include <vector>

#include "engine/scene/Component.h"

/// Scenery of an adventure stage that grows with the mission: one more piece for each share of the target reached.
class DailyAdventure_StageObjActive : public Component {
public:
    void Describe(Fields& fields) override;
    /// Hides every piece and follows the run's progress from now on.
    void SetInfo();
    /// Shows the pieces for a progress against the target; nothing changes at 0.
    void Show(const class BigInt& value, const BigInt& target);

private:
    std::vector<Ref<SceneObject>> objects;
    Scope watch;
};
