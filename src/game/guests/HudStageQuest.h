#pragma once

#include "engine/scene/Component.h"
#include "game/ui/framework/UIAttributes.h"

class Button;
class Image;
class Label;
class Slider;
namespace Morvasta {
struct StageQuestData;
}

/// The HUD's panel of the current stage quest: the task with its progress and reward, a button that leads to where it
/// is done, and the claim button once it is.
class HudStageQuest : public Component, public Morvasta::ILocalizeRefresh {
public:
    void Describe(Fields& fields) override;

    void Init();
    void HideUI();
    void RedrawQuest();
    void RedrawProgress();
    void OnClick_Focus();
    /// Brings the machine at that position into view and opens its panel.
    // With `showArrow` the machine's navigation arrow points at it for a while after the camera arrives.
    static void FocusMachine(int position, bool showArrow = false);
    void OnClick_Reward();
    /// The task again, in the new language, while it shows.
    void RefreshText() override;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<SceneObject> panel;
    Ref<Image> questIcon;
    Ref<Image> frontIcon;
    Ref<Label> questText;
    Ref<Label> progressText;
    Ref<Slider> progressBar;
    Ref<SceneObject> claimGroup;
    Ref<SceneObject> infoGroup;
    Ref<Button> focusBtn;
    Ref<Button> claimBtn;
    Ref<Image> rewardIcon;
    Ref<Label> rewardCount;

    const Morvasta::StageQuestData* info = nullptr;
};
