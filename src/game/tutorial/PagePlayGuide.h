#pragma once

#include <span>
#include <string_view>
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
/// Nothing of it is saved: where it starts is worked out from the stage's machines, and a guide that resumes finds
/// its step by name (`kResumeStep`).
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
    /// The name of the step that runs now.
    std::string_view CurrentStep() const;
    /// Where a first-stage guide resumes once the first machine has been levelled up: the part that leaves the
    /// machines to the player until they are at their top level.
    static constexpr std::string_view kResumeStep = "top-levels";
    /// The first stage's steps, in their order.
    static std::vector<std::string_view> FirstStageStepNames();
    /// The first stage's goal for the first machine's next slot, and the hint under it, once shown.
    const InGameNextSlotGuide* SlotGoal() const;
    SceneObject* SlotGoalHint() const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnHideBefore() override;
    /// The hint under the slot goal's tag goes with the page however the page goes.
    void OnDestroy() override;

private:
    /// One step of a guide, named for what the player does or sees in it.
    struct Step {
        std::string_view name;
        void (PagePlayGuide::*run)();
    };
    static std::span<const Step> FirstStageSteps();
    static std::span<const Step> SecondStageSteps();
    int IndexOf(std::string_view name) const;

    // The first stage's steps
    /// The marker over the first machine's second slot, made now and shown later.
    void MakeSlotMarker();
    /// The first guests pay until the first level-up is affordable, with the stage in full view.
    void EarnTheLevelUp();
    void TapTheMachine();
    /// The machine's panel comes up.
    void WaitForThePanel();
    void LevelUp();
    /// The level-up's toast goes.
    void EndTheLevelUp();
    /// Three dishes served.
    void ServeDishes();
    /// The upgrades button, with the machine's panel put away.
    void TapTheUpgrades();
    /// The first upgrade is affordable, whatever the guests have paid; on to the popup's opening.
    void AffordTheUpgrade();
    void BuyTheUpgrade();
    void CloseTheUpgrades();
    void MeetTheNewCat();
    /// The next slot's goal.
    void ShowTheSlotGoal();
    /// The goal goes once the second slot is open.
    void HideTheSlotGoal();
    /// Every machine to its top level, left to the player; a guide that resumes starts here.
    void TopLevels();
    void NextStage();

    // The second stage's steps
    /// The first machine, opened for a player who comes without it.
    void OpenTheFirstMachine();
    /// The stage settles.
    void Settle();
    /// The arrow to the next stage, once every machine is at its top level.
    void PointToTheNextStage();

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

    /// The guide being played, and where it stands.
    std::span<const Step> steps;
    int curActionIdx = 0;
    float zoomoutValue = 4;
    float paddingValue = 1.6f;
    /// The hole is on a button at the end of a list's row, whose neighbours' texts leave the paw no room beside it.
    bool pawUnderTheRow = false;
    Scope disposables;
    bool bWait = false;
    Ref<SceneObject> target;
    Rect ClickAble;
    bool isClicked = false;
    Ref<InGameNextSlotGuide> nextMachineUi;
    Ref<SceneObject> nextMachineUpText;
};
