#pragma once

#include <functional>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Routine.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class InGameNextSlotGuide;

/// The scripted guide through the first stage, and a short nudge on the second. Each step may dim the screen but for
/// a hole over one target, take a tap only inside it and pass the tap on, show a toast, or wait for the game.
/// Nothing of it is saved: where it starts is worked out from the stage's machines.
class PagePlayGuide : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PagePlayGuide"};
    NAMED_ENUM(GuideType, StageFirst, StageSecond);

    /// A setting can switch the guide off, for a test that is not about it.
    static bool IsOn();

    void Describe(Fields& fields) override;

    Routine StartGuide(GuideType type);
    void OnClickNext();
    void OnClickPrevious();
    /// The step that runs now, counted from 0.
    int CurrentStep() const { return curActionIdx; }
    /// The first step of the part that leaves the machines to the player until they are at their top level.
    int ClearGuideStep() const { return Stage1ClearGuide; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnHideBefore() override;
    /// The hint under the machine lives on the world's canvas, and goes with the page however the page goes.
    void OnDestroy() override;

private:
    using Step = std::function<void()>;

    void Clear(bool maskTransClear);
    void RunStep();
    void ChangeCanvasDepth(bool top);
    /// The hole closes in on `target`; taps count once it is done.
    Routine MaskOn(Ref<SceneObject> target, float finishWait, bool arrowOn, float time);
    /// Sets the hole and the marker to the target's frame, zoomed, and the tap area to it at the padding.
    bool FitHole(SceneObject& target, float zoom);
    void SetFrame(SceneObject& rect, Rect viewport) const;
    void Mask(SceneObject* target);
    void ShowToast(const std::string& titleKey, const std::string& descKey, Vec2 position);
    void TapThrough();
    Routine WaitIngameUpgradeUI();
    Routine MaskPopupUpgradeBtn();
    void HookUpgradesPopup(bool show);
    void AddFirstStageSteps();
    void AddSecondStageSteps();

    Ref<Label> textSpeech;
    Ref<SceneObject> speechRoot;
    Ref<SceneObject> maskTrans;
    Ref<Image> dimImage;
    Ref<Button> maskBtn;
    Ref<SceneObject> clickObj;
    Ref<SceneObject> touchLock;
    Ref<SceneObject> toast;
    Ref<Label> toastTitle;
    Ref<Label> toastDesc;
    Ref<SceneObject> upTail;
    Ref<SceneObject> downTail;

    std::vector<Step> guideActions;
    int curActionIdx = 0;
    float zoomoutValue = 4;
    float paddingValue = 1.6f;
    Scope disposables;
    bool bWait = false;
    Ref<SceneObject> target;
    Rect ClickAble;
    bool isClicked = false;
    int Stage1ClearGuide = 0;
    Ref<InGameNextSlotGuide> nextMachineUi;
    Ref<SceneObject> nextMachineUpText;
};
