#pragma once

#include <deque>
#include <vector>

#include "core/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Button;
class TutorialEntity;

/// The root of one tutorial: it runs the steps below it in order, one at a time, each until it reports that it is
/// complete, and then ends the tutorial.
class TutorialMap : public Component {
public:
    void Describe(Fields& fields) override;

    void StartMap();
    /// Passes over the coming steps up to a jump end.
    void JumpStep() { isJumpStep = true; }
    /// The action that the running step waits for has happened.
    void EndAction();
    void OnClickSkip();

    Callback<> skipAction;
    int tutoNum = 0;

protected:
    void OnCreate() override;

private:
    Routine Run();
    void Begin(TutorialEntity& entity);

    Ref<Button> skipBtn;
    std::deque<Ref<TutorialEntity>> scenario;
    int scenarioSize = 0;
    int scenarioCurSize = 0;
    Ref<TutorialEntity> curEntity;
    bool isJumpStep = false;
};

/// One step of a tutorial. It shows its `activeList` while it runs, and is complete once `Done` has run.
class TutorialEntity : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void StartEntity();
    void Done();
    /// The step gives up: its target or its screen is not there, so it must not hold the tutorial for ever.
    void GiveUp(std::string_view why);

    bool Complete = false;

protected:
    std::vector<Ref<SceneObject>> activeList;
};

/// Passes over the steps up to the next jump end, when the screen that they explain is not the one shown.
class TutorialEntityJumpStep : public TutorialEntity {
public:
    NAMED_ENUM(E_JUMP_TYPE, JUMP_START, JUMP_END);

    void Describe(Fields& fields) override;
    void StartEntity() override;
    bool IsEndJump() const { return type == E_JUMP_TYPE::JUMP_END; }

    E_JUMP_TYPE type = E_JUMP_TYPE::JUMP_START;
};

/// A speech balloon whose tail points down or up.
class TutorialBalloon : public Component {
public:
    NAMED_ENUM(arrayDir, Bottom, Top);

    void Describe(Fields& fields) override;
    void SetDir(arrayDir dir);

protected:
    void OnCreate() override;

private:
    std::vector<Ref<SceneObject>> arrays;
    bool isinit = false;
};

/// Tells a step that the player has pulled a slider far enough.
class TutorialFinishChecker : public Component {
public:
    NAMED_ENUM(CheckerType, Slider);

    void Describe(Fields& fields) override;
    bool IsFinish() const;

    CheckerType type = CheckerType::Slider;
    Ref<SceneObject> targetUI;
    float targetValue = 1;
};

/// A map whose skip button does nothing beyond ending the tutorial.
class TutorialSkipActionOutGame_1 : public Component {
public:
    void Describe(Fields& fields) override;
    void Skip() {}

protected:
    void OnCreate() override;

private:
    Ref<TutorialMap> map;
};
