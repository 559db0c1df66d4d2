#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Image;

/// A marker of the event stage's mission ladder, which carries a check once its mission is cleared.
class HudMissionItem : public Component {
public:
    void Describe(Fields& fields) override;
    void SetCheck(bool isCheck);

private:
    Ref<SceneObject> checkObj;
};

/// The event stage's mission ladder: one marker a mission, and in the current mission's place a badge with the icon of
/// its reward.
class HudEventComponent : public Component {
public:
    void Describe(Fields& fields) override;

    /// Appends a marker; markers are never taken away.
    void Add(SceneObject& newInst);
    /// Draws the badge for a reward (`Config::RewardType`, index, grade); the count is not shown.
    void SetReward(int type, int idx, int grade, int cnt);
    /// The colour key of the badge's ground for a costume of `grade`: the highest grade reached.
    static std::string CostumeBackground(int grade);

    const std::vector<Ref<SceneObject>>& Markers() const { return missionList; }
    const Ref<SceneObject>& Badge() const { return curReward; }

private:
    std::vector<Ref<SceneObject>> missionList;
    Ref<SceneObject> curReward;
    Ref<Image> curRewardIcon;
    Ref<Image> curRewardBG;
};
