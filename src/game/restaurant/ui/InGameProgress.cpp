/*
 * Draws a progress bar whose colour depends on two remembered flags, the kind of work and whether
 * the treat is active; a change of either one repaints through SetColor.
 */
#include "game/restaurant/ui/InGameProgress.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/data/Config.h"
#include "game/frame/GameRoot.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/ui/FloatingSprites.h"

REGISTER_COMPONENT(InGameProgress);

void InGameProgress::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("progressImg", progressImg);
}

void InGameProgress::OnCreate() {
    ReskinFromStage(Object());
}

void InGameProgress::Init(SceneObject* parent, bool isStaff) {
    InGameFloatingUI::Init(parent);
    if (!isStaff) return;
    for (const TreatSystem::TreatPtr& treat : GameRoot::TreatSystem().treatInfoList) {
        // Only treats of the unified type drive the colour.
        if (treat->treatTable.buff_type != TreatSystem::UnifiedTreatType) continue;
        treat->isActive.Subscribe(this, [this](bool active) {
            treatOn = active;
            // The treat can start or end in the middle of a bar, so the bar is repainted with the
            // last kind of work it was given.
            SetColor(curIsSlot);
        });
    }
}

void InGameProgress::UpdateValue(float value) {
    progressImg->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void InGameProgress::SetColor(bool isSlot) {
    curIsSlot = isSlot;
    progressImg->color = Config::GetImageColor(isSlot && treatOn ? "UI_Buff_Progress" : "UI_Normal_Progress");
}
