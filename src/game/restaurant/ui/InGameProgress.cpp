#include "game/restaurant/ui/InGameProgress.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/data/Config.h"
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
    // TODO(progression): for the TreatSystem treat whose row has buff type 88888, follow its isActive for this bar's
    // life: treatOn = active, then SetColor(curIsSlot).
}

void InGameProgress::UpdateValue(float value) {
    progressImg->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void InGameProgress::SetColor(bool isSlot) {
    curIsSlot = isSlot;
    progressImg->color = Config::GetImageColor(isSlot && treatOn ? "UI_Buff_Progress" : "UI_Normal_Progress");
}
