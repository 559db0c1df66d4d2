/*
 * Drives three widgets that float over the restaurant's machines. The goal guide takes a machine
 * number, looks up its dish icon and slot record, and lets the record's level move its bar until
 * the target hides it. Its button loads the dish bubble on the first press, and later presses open
 * or close that same bubble. The third widget follows the saved choice of dish and moves to the
 * matching machine in the stage's list.
 */
#include "game/restaurant/ui/InGameGuides.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/facilities/StageRecords.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(InGameNextSlotGuide);
REGISTER_COMPONENT(InGameNextSlotGuideFeedback);
REGISTER_COMPONENT(InGameMarcketingUI);

namespace {

// With 0.15 the bubble's panel slides between 0.15 and 0.85 of its width while its arrow stays on
// the machine.
constexpr float kFeedbackSidePivot = 0.15f;

// A machine without a dish gets an empty sprite.
Sprite DishIcon(int machine) {
    const auto food = StageRecords::FoodOf(machine);
    return food ? Config::GetStageImg(food->icon) : Sprite();
}

}  // namespace

void InGameNextSlotGuide::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("slider", slider);
    fields.Link("foodImg", foodImg);
    fields.Link("levelText", levelText);
    fields.Link("btn", btn);
}

void InGameNextSlotGuide::OnCreate() {
    btn->onClick.Add(this, [this] { OnClickBtn(); });
}

void InGameNextSlotGuide::Init(SceneObject* parent, int machine, int target) {
    InGameFloatingUI::Init(parent);
    slotIdx = machine;
    targetLv = target;
    foodImg->SetSprite(DishIcon(machine));
    // Reads `targetLv`, so the target has to be stored first.
    RefreshText();
    GameRoot::UISystem().AddLocalizeRefresh(this);
    // Drops the watch on an earlier machine, so that after a second `Init` only the new machine's
    // level moves the bar.
    levelWatch.Clear();
    if (const std::shared_ptr<SlotData> data = StageRecords::FindSlot(machine)) {
        data->LevelProperty.Subscribe(levelWatch, [this](int level) { OnLevel(level); });
    }
}

void InGameNextSlotGuide::RefreshText() {
    levelText->SetText(Morvasta::LocalizeExtention::GetFormat("str_level", std::to_string(targetLv)));
}

void InGameNextSlotGuide::OnLevel(int level) {
    if (level < 1) return;
    // Level 3 of 10 fills 0.3 of the bar. The casts matter, as whole-number division would give 0
    // until the goal. A target of 0 or less shows a full bar.
    slider->SetValue(targetLv > 0 ? static_cast<float>(level) / static_cast<float>(targetLv) : 1);
    if (level == targetLv) Hide();
}

// Ends the level watch too, so a guide that is going away no longer reacts to its machine until
// the next `Init`.
void InGameNextSlotGuide::Hide() {
    InGameFloatingUI::Hide();
    levelWatch.Clear();
}

void InGameNextSlotGuide::OnClickBtn() {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (!feedback) {
        // `feedback` stays empty until the load calls back, so this flag keeps further presses
        // from loading a second bubble.
        if (feedbackRequested) return;
        feedbackRequested = true;
        ui.LoadFloatingUI<InGameNextSlotGuideFeedback>({this, [this](InGameNextSlotGuideFeedback& made) {
                                                            feedback = made;
                                                            made.Init(FollowTrans.Get(), slotIdx);
                                                            made.Show();
                                                        }});
        ui.SetFloatingUITargetAniHide<InGameUpgradeUI>();
        return;
    }
    // A bubble stays active until its "Hide" has played, so a press during that time goes to the
    // other branch, where a second `Hide` does nothing.
    if (!feedback->Object().IsActive()) {
        ui.SetFloatingUITargetAniHide<InGameUpgradeUI>();
        SoundPlayer::PlaySound("toast");
        feedback->Show();
    } else {
        feedback->Hide();
    }
}

void InGameNextSlotGuideFeedback::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("img", img);
    fields.OptionalLink("UIRectTrans", UIRectTrans);
    fields.OptionalLink("ArrowRectTrans", ArrowRectTrans);
}

void InGameNextSlotGuideFeedback::Init(SceneObject* trans, int machine) {
    InGameFloatingUI::Init(trans);
    img->SetSprite(DishIcon(machine));
}

void InGameNextSlotGuideFeedback::SetDir(int dir) {
    PointPanelAt(UIRectTrans.Get(), ArrowRectTrans.Get(), dir, kFeedbackSidePivot);
    KeepPanelOnScreen(UIRectTrans.Get(), kFeedbackSidePivot);
}

void InGameMarcketingUI::Init(InGameRestaurantStage& owner) {
    stage = owner;
    const auto& selection = GameRoot::UserData().CurMode->MainFoodData.SelectFoodProperty;
    if (selection.Value() < 0) {
        // Shrinks the marker rather than playing "Hide", as nothing has been shown yet.
        Object().SetLocalScale({0, 0});
    } else {
        Place(selection.Value());
    }
    selectionWatch.Clear();
    // Hears later choices only; the current one was handled above.
    selection.OnChange(selectionWatch, [this](int next) {
        if (next < 0) {
            Hide();
        } else {
            Place(next);
        }
    });
}

// Choices count from 1, so 3 means `machines[2]`. A 0, a number past the end or an empty entry
// leaves the marker as it was.
void InGameMarcketingUI::Place(int selection) {
    if (!stage) return;
    const auto& machines = stage->GetSlotList();
    if (selection < 1 || selection > static_cast<int>(machines.size()) || !machines[selection - 1]) return;
    InGameRestaurantSlotGroup* machine = machines[selection - 1].Get();
    // A marker that began with no dish chosen was shrunk away; a choice brings it back.
    Object().SetLocalScale(1);
    InGameFloatingUI::Init(machine->UpgradeEffecttrans.Get());
    Show();
}
