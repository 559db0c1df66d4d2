#pragma once

#include <string>
#include <vector>

#include "core/Signal.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/framework/UIAttributes.h"

class Animator;
class Button;
class Canvas;

namespace Morvasta {

/// Base of every page, popup, toast, HUD panel and loading screen: the steps of showing and hiding, which the
/// template's animator drives. An override of any step calls the base's.
class UIBase : public Component {
public:
    /// The parts of the HUD that a screen action addresses.
    NAMED_ENUM(HUDType, None, All, OnlyBottom, OnlyTop, OnlyQuest, OnlyLeft);

    void Describe(Fields& fields) override;

    UIBaseType UIType() const { return uiType; }
    Canvas* GetCanvas() const;
    bool IsShown() const { return Object().IsActive(); }
    /// In the show animation, and in the hide animation.
    bool IsOpening() const { return phase == Phase::Opening; }
    bool IsClosing() const { return phase == Phase::Closing; }

    /// Readies a hidden UI for its activation. To open one, use `UISystem::OpenUI`.
    virtual void Show();
    virtual void Hide();
    void ShowImediately();

    virtual void SaveOringSortingData();
    virtual void RecoverySortingData();
    /// Called once the UI system has sorted this UI, for one that sorts parts of its own.
    virtual void CustomSortingOrder() {}
    void ReOderParticleInUIBase();

    /// Runs the callback after some seconds of scaled time, unless this UI is deactivated first.
    void WaitCallback(float seconds, Callback<> callback);

    /// Each runs once, for the current show or hide. They are the callers' alone: `Set` and `Clear` are safe.
    Signal<> OnUIShowBefore;
    Signal<> OnUIShowAfter;
    Signal<> OnUIHide;
    Signal<> OnUIHideAfter;

    /// Close-all and the back key leave such a popup open.
    bool DontCloseInteraction = false;
    Ref<Button> closeBtn;

protected:
    void OnCreate() override;
    void OnActivate() override;

    /// After the opener's `onLoad`, as the show animation begins.
    virtual void OnShowBefore();
    virtual void OnShowAfter();
    virtual void OnHideBefore() {}
    virtual void OnHideAfter();

    /// Takes this UI off the UI system's lists and runs `onClose` and `OnUIHide`. `Hide` begins with it; a toast, which
    /// hides through its animation, calls it at its end.
    void RunHideCallbacks();

    Ref<Animator> activeAnimator;

private:
    friend class UISystem;
    enum class Phase { Hidden, Opening, Open, Closing };

    /// The UI system's own steps, which run before the callers'.
    struct Hooks {
        Callback<> showBefore;
        Callback<> hide;
        Callback<> hideAfter;
    };
    struct OriginSortingData {
        std::string sortingLayerName;
        int sortingOrder = 0;
    };

    void FollowAnimator();
    void SetChildrenActive(bool active);
    void SetInteractable(bool value) const;
    void LockCloseButton(bool locked) const;
    void StartAutoRemovePopup(Callback<> completeCB);
    void StopAutoRemovePopup() { StartAutoRemovePopup(nullptr); }
    void CheckRemovePopup();

    UIBaseType uiType = UIBaseType::Popup;
    std::string uiShowStateName = "Init";
    bool manualAnimator = false;
    float touchLockTime = 0.5f;
    /// Canvases and particles that sort above this UI, each by its entry of `sortingOrders`.
    std::vector<Ref<SceneObject>> sortingObjects;
    std::vector<int> sortingOrders;
    bool batchParticleOrder = false;

    Phase phase = Phase::Hidden;
    Hooks hooks;
    OriginSortingData originSortingData;
    int removeTimer = 0;
    Callback<> removeComplete;
};

/// A HUD panel that slides out of the way of what covers the screen.
class IScreenAction {
public:
    virtual std::vector<UIBase::HUDType> HudType() const = 0;
    virtual bool IsScreenAction() const = 0;
    /// Slides in (true) or out.
    virtual void ScreenAction(bool value) = 0;
    virtual bool IsScreenTopOn() const = 0;
    /// Raises the top bar above the popups, or puts it back.
    virtual void ScreenTopOn(bool value) = 0;

protected:
    ~IScreenAction() = default;
};

}  // namespace Morvasta
