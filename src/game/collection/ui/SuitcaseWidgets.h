#pragma once

#include <string_view>

#include "engine/scene/Component.h"

class Animator;
class Button;
class Image;
class Label;

namespace Morvasta {
struct SuitCaseRewardData;
}

/// The box on the opening page, in its three pieces: the shut lid, the open lid and the bottom.
class SuitcaseComponent : public Component {
public:
    void Describe(Fields& fields) override;
    /// `key` is the prefix of the box's sprites (its `Suitcase` row's `prefab`).
    void Set(std::string_view key);

private:
    Ref<Image> Box_Top;
    Ref<Image> Box_Top_Open;
    Ref<Image> Box_Bottom;
};

/// The reward of one level of the daily box: locked, waiting to be taken, or taken; and taking it.
class ItemSuitCaseReward : public Component {
public:
    void Describe(Fields& fields) override;

    /// Draws the reward of a level; `infoAction`, when set, is what a tap does.
    void Set(const Morvasta::SuitCaseRewardData* row, int suitCaseLevel, bool isLock, Callback<> infoAction = {});
    void DrawGrade(int grade);
    void DrawRewardCheck();
    /// Grants the level's reward once, and marks it taken.
    void SetReward();
    void PlayUnlockAnimation();
    void OnClickRewardBtn();

    int Level() const { return suitCaseLevel; }

private:
    void OnCreate() override;

    Ref<Image> rewardIcon;
    Ref<Image> typeIcon;
    Ref<Image> gradeFrame;
    Ref<Image> gradeTypeFrame;
    Ref<Button> rewardBtn;
    Ref<SceneObject> lockObj;
    Ref<SceneObject> reddot;
    Ref<SceneObject> checkObj;
    Ref<Animator> lockAni;

    int suitCaseLevel = 0;
    bool isLock = true;
    const Morvasta::SuitCaseRewardData* suitCaseRewardData = nullptr;
    Callback<> infoAction;
    bool isPlayingAnimation = false;
};
