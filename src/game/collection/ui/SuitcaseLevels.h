#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Animator;
class Button;
class CanvasGroup;
class Image;
class ItemArticle;
class ItemSuitCaseReward;
class Label;
class ScrollView;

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

/// The levels of a box: for the daily box every level with its chances and its reward, the current level at the top,
/// and the claim of a reward reached; for the other boxes, their one set of chances.
class PopupSuitcaseLevelInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupSuitcaseLevelInfo"};

    void Describe(Fields& fields) override;
    /// `suitcase_idx` is a box (a `Suitcase` row), not a shop offer.
    void Set(int suitcase_idx);
    void InitAdTypeRatio(int suitcase_idx);
    void InitNormalTypeRatio(int suitcase_idx);
    /// Offers a reached level's reward; `action` takes it, also when the popup is closed first.
    void SetRewardPopup(int type, int idx, Callback<> action, int grade, int count);
    void SetRewardPopupText();
    void OnClickRewardPopupBtn();
    void Hide() override;

private:
    void OnCreate() override;

    Ref<Label> title;
    Ref<SceneObject> singleRoot;
    Ref<ItemSuitcaseRatio> singleRatio;
    Ref<ScrollView> Scroll;
    Ref<SceneObject> LevelItem;
    Ref<CanvasGroup> rewardPopupCG;
    Ref<Animator> rewardPopupAni;
    Ref<ItemArticle> article;
    Ref<Button> rewardPopupBtn;
    Ref<Label> rewardPopupText;
    Ref<Label> rewardNameText;
    int CurLevel = 1;
    Callback<> rewardAction;
};
