#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class ItemSuitCaseReward;
class Label;

/// One grade and its chance in a box level.
class ItemRankPercentage : public Component {
public:
    void Describe(Fields& fields) override;
    void Set(int grade, float percentage);
    void SetNew();

private:
    Ref<Image> GradeBG;
    Ref<Image> GradeInnerBG;
    std::vector<Ref<SceneObject>> GradeObj;
    Ref<Label> PerText;
    Ref<SceneObject> newObj;
};

/// One level of a box: the chance of each grade it gives, highest first when reversed, and the daily box's reward.
class ItemSuitcaseRatio : public Component {
public:
    void Describe(Fields& fields) override;
    void SetLevel(int suitcase, int level, bool current, bool reverse, int curLevel);
    void SetRewardInfo(int level);
    /// Marks the grandest grade shown when this level is the first to give Rare or Epic.
    void NewGradeRatio(int suitcase, int level, bool reverse);

private:
    Ref<Label> LevelText;
    Ref<SceneObject> RatioObj;
    Ref<SceneObject> RatioRoot;
    Ref<SceneObject> CurrentObj;
    Ref<ItemSuitCaseReward> itemSuitCaseReward;
    Ref<SceneObject> AreaLine;
    Ref<SceneObject> AreaRank;
    int curSuitCaseLevel = 1;
    int idx = 0;
    Ref<ItemRankPercentage> lastFilled;
};

/// After an opening that raised a box's level: the chances before and after, side by side.
class PopupToastSuitcaseLevelUp : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastSuitcaseLevelUp"};

    void Describe(Fields& fields) override;
    void Show(int suitcase, int level);
    using Morvasta::UIBase::Show;

private:
    void OnCreate() override;

    Ref<ItemSuitcaseRatio> Prev;
    Ref<ItemSuitcaseRatio> Current;
    Ref<SceneObject> currentFrame;
    Ref<SceneObject> rareFrame;
    Ref<SceneObject> epicFrame;
    Ref<Label> Title;
    Ref<Button> ConfirmBtn;
};
