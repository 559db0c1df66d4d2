#pragma once

#include <string>
#include <vector>

#include "core/BigInt.h"
#include "core/Signal.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/data/ConfigEnums.h"

class Animator;
class Button;
class Image;
class Label;
class Layout;
class Toggle;
struct AnimatorStateInfo;

/// A button that shows a reward's icon and amount. With `OneClick` it answers one tap and then stays off until it
/// is shown again or given new data, so that a slow second tap cannot buy twice.
class ButtonIconText : public Component {
public:
    void Describe(Fields& fields) override;

    /// The reward's icon and amount; the button answers again.
    void SetData(Config::RewardType rewardType, int rewardIdx, const BigInt& amount, bool shortCnt);
    /// The amount in the idle-money form with `shortCnt`, else in plain digits.
    void SetCnt(const BigInt& amount, bool shortCnt);
    void SetCnt(std::string_view text);
    void SetIcon(Sprite sprite);
    void SetBtnEnable(bool value);
    /// With the icon hidden, the text stands alone in the middle.
    void CheckLayout();

    Image* GetImage() const;
    Label* GetText() const;
    Button* GetBtn() const;

    /// What the button does; with `OneClick` it is dropped once it has run.
    Callback<> OnClick;
    bool OneClick = false;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnClickBtn();

    Ref<Button> btn;
    Ref<Image> icon;
    Ref<Label> text;
    Ref<Layout> layout;
};

/// Tells its object's animator's every step to whoever listens: the state-machine observer that a lock's unlock
/// animation reports through.
class StateMachineObserver : public Component {
public:
    Signal<const AnimatorStateInfo&> onStateUpdate;

private:
    void OnCreate() override;
};

/// A button of the bottom menu that stays locked until its content opens, and plays its lock's unlock animation.
class BottomComponent : public Component {
public:
    void Describe(Fields& fields) override;

    /// Locked: the button is off and the lock shows. A lock whose animator has an observer goes once its unlock
    /// animation has played to its end.
    void Set(bool lockState);
    /// Plays the lock's unlock animation; the button answers at once. The lock state stays as it was.
    void UnLock();
    void Lock();

    bool LockState() const { return lockState; }

private:
    void WatchUnlock();

    Ref<Button> btn;
    Ref<Animator> lockAni;
    Ref<SceneObject> lockObj;
    Ref<SceneObject> TimeObj;
    bool lockState = false;
    Scope unlockWatch;
};

/// Shrinks a button's object (or another target) while a finger is down on it, and brings it back as it lifts or
/// slides off, in real time whatever the game's speed.
class ButtonScale : public Component, public PointerHandler {
public:
    void Describe(Fields& fields) override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    void StartAni(bool down);
    /// Back to the resting scale at once.
    void InitScale();

private:
    void OnCreate() override;
    void OnDeactivate() override;

    Ref<SceneObject> tweenTarget;
    Vec2 pressed{0.9f, 0.9f};
    float duration = 0.1f;
    Vec2 mScale{1, 1};
    bool isInit = false;
    bool isPress = false;
    Ref<Button> button;
    Tween tweenerCore;
};

/// An on and off switch over a toggle: it shows its on or off icons, and tells `onClick` when the player turns it on.
class SwitchController : public Component {
public:
    void Describe(Fields& fields) override;

    /// From code: the icons follow, and `onClick` is not told.
    void SetToggle(bool on);
    void SetObject(bool on);

    Callback<> onClick;

private:
    void OnCreate() override;
    void OnClickSwitch(bool on);

    Ref<Toggle> switchToggle;
    std::vector<Ref<SceneObject>> onIcon;
    std::vector<Ref<SceneObject>> offIcon;
    bool skipEventTrigger = false;
};
