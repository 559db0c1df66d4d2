/*
 * Reveals a stage's scenery as the mission's progress nears its target. SetInfo hides all pieces
 * and subscribes to the run's progress, and Show turns each new value into visible pieces.
 */
#include "game/adventure/DailyAdventureStageObjActive.h"

#include "core/BigInt.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataMode.h"

REGISTER_COMPONENT(DailyAdventure_StageObjActive);

void DailyAdventure_StageObjActive::Describe(Fields& fields) {
    fields.Links("objects", objects);
}

void DailyAdventure_StageObjActive::SetInfo() {
    for (const Ref<SceneObject>& piece : objects) {
        if (piece) piece->SetActive(false);
    }
    // Drops the former subscription, so that a second SetInfo does not follow the progress twice.
    watch.Clear();
    DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    if (!run.userData) return;
    run.userData->missionValue.Subscribe(
        watch, [this](const BigInt& value) { Show(value, GameRoot::DailyAdventureSystem().clearValue); });
}

void DailyAdventure_StageObjActive::Show(const BigInt& value, const BigInt& target) {
    if (value == BigInt(0) || target <= BigInt(0)) return;
    const float share = static_cast<float>((value * BigInt(1000) / target).ToInt()) / 1000.0f;
    // With 4 pieces, half the target gives 2, which shows pieces 0, 1 and 2. The first piece shows
    // at any progress above 0.
    const int reached = static_cast<int>(share * static_cast<float>(objects.size()));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]) objects[i]->SetActive(reached >= static_cast<int>(i));
    }
}
