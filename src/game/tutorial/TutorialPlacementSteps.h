#pragma once

#include <string>

#include "core/Geometry.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/tutorial/TutorialMap.h"
#include "game/tutorial/TutorialSteps.h"

class Image;

// Pointing

/// The click wait with a toast above its target that says what the tap will do.
class TutorialEntityEventClickWait : public TutorialEntityClickWait {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    Ref<SceneObject> toastRect;
    Ref<SceneObject> toast;
    Ref<SceneObject> upTail;
    Ref<SceneObject> downTail;
};

/// The hole starts wide and closes in on its target, then the step goes on.
class TutorialEntityFocusZoom : public TutorialEntity {
public:
    static constexpr float kZoomSeconds = 0.6f;

    void Describe(Fields& fields) override;
    void StartEntity() override;

    Ref<SceneObject> maskTrans;
    TutorialIdent id = TutorialIdent::None;
    int targetIdx = -1;
    float zoomOutSize = 3;
    float zoomInSize = 1.6f;
    Ease zoomEaseType = Ease::OutQuart;
    float zoomedTime = 0;

private:
    Routine Zoom(bool fits);
    void Apply(float zoom);

    Ref<SceneObject> target;
};

/// The same for the event stages.
class TutorialEntityEventFocusZoom : public TutorialEntityFocusZoom {};

/// Lifts its target above a dim until the player has done with it what its finish checker asks.
class TutorialEnityForceFrontUI : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PutBack();

    Ref<Image> dim;
    TutorialIdent id = TutorialIdent::None;
    int targetIdx = -1;
    Ref<SceneObject> target;
    Ref<SceneObject> originParent;
    Ref<TutorialFinishChecker> checker;
};

// Talk and placement

/// A talk in a balloon pinned beside a target; a tap shows the whole text, the next goes on.
class TutorialEntityConversationPosition : public TutorialEntityConversation {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

protected:
    void OnFrame() override;

private:
    Routine PlaceBalloon();
    void Finish();

    TutorialIdent positionId = TutorialIdent::None;
    Vec2 Padding;
    Ref<TutorialBalloon> balloon;
    TutorialBalloon::arrayDir balloonDir = TutorialBalloon::arrayDir::Bottom;
    bool bXFix = false;
};

/// A toast pinned over a target in the restaurant, its tail turned towards it.
class TutorialEntitySetMessage : public TutorialEntity {
public:
    NAMED_ENUM(Tail, downTailLeft2, downTailLeft1, downTail, downTailRight1, downTailRight2);

    void Describe(Fields& fields) override;
    void StartEntity() override;
    /// The tail that points at a target standing at `x` in the world.
    static Tail TailFor(float x);

private:
    TutorialIdent id = TutorialIdent::None;
    int targetIdx = -1;
    Ref<SceneObject> toast;
    Ref<Label> toastTitle;
    Ref<Label> toastDesc;
    std::string titleKey;
    std::string descKey;
    Ref<SceneObject> upTail;
    /// In the order of `Tail`.
    std::vector<Ref<SceneObject>> tails;
    bool CheckReactPosition = false;
};

/// Puts the first of its shown objects where its target stands.
class TutorialEntityWorldPosition : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    TutorialIdent id = TutorialIdent::None;
};

/// Gives a rectangle of the map the size and the place of its target's.
class TutorialEntityPositionSetTarget : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    TutorialIdent tutorialIdent = TutorialIdent::None;
    Ref<SceneObject> target;
};

/// A hand that shows a gesture from one target to another, again after each tap, until the awaited action is done.
class TutorialEntityMovePosition : public TutorialEntity {
public:
    static constexpr const char* kTweenId = "TutorialMoveTween";

    void Describe(Fields& fields) override;
    void StartEntity() override;
    /// The action that the step waits for has happened.
    void OnAction() { isEndAction = true; }

protected:
    void OnFrame() override;

private:
    void PlayMove();
    void StopMove();
    bool InMaskArea(Vec2 point) const;

    Ref<SceneObject> obj;
    TutorialIdent start = TutorialIdent::None;
    TutorialIdent end = TutorialIdent::None;
    TutorialIdent maskRect = TutorialIdent::None;
    Ref<SceneObject> touchLock;
    bool waitAction = false;
    bool loop = false;
    float duration = 1;
    float replayDelay = 3;
    LoopType loopType = LoopType::Restart;
    bool limitMaskRange = false;

    float deltaTime = 0;
    bool playingTween = false;
    bool isEndAction = false;
    bool waiting = false;
};

/// Shows or hides its target.
class TutorialEntityObjActive : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    TutorialIdent id = TutorialIdent::None;
    int targetIdx = -1;
    bool active = true;
    Ref<SceneObject> target;
};

/// Plays a state of its target's animator.
class TutorialEntityAni : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    TutorialIdent id = TutorialIdent::None;
    int targetIdx = -1;
    std::string aniName;
    Ref<SceneObject> target;
};

/// Puts a touch lock of the map on or off.
class TutorialEntityLockFree : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    bool on = false;
    Ref<SceneObject> Lock;
};
