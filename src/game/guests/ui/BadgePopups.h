#pragma once

#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class PackageComponent;

/// The texts that the badge screens share.
namespace BadgeTexts {
/// "X1.23": a multiplier part as the factor that it makes, cut to thousandths, with two decimals.
std::string Multiplier(float value);
/// The badges' whole factor on the restaurant's revenue, as "X1.234".
std::string TotalMultiplier();
/// The factor's number alone, "1.234".
std::string BuffValue();
/// The revenue percent of every machine, "1,234%" without its sign.
std::string RevenuePercent();
}  // namespace BadgeTexts

/// One medal of the collection strip: dimmed until the badge is unlocked, marked once it is.
class ItemBadgeCollect : public Component {
public:
    void Describe(Fields& fields) override;
    void Refresh(const Sprite& sprite, bool isDim, bool isGet);

private:
    Ref<Image> img;
    Ref<Image> dimImg;
    Ref<SceneObject> dim;
    Ref<SceneObject> getObj;
};

/// A badge's detail: its rank and level, the multiplier and revenue now and after the next step, and the unlock,
/// level-up or rank-up that its pieces pay for; with its package offer.
class PopupBadgeDetail : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBadgeDetail"};

    void Describe(Fields& fields) override;
    void Init(int badgeIdx, bool showPackage, bool hideBtn);
    void Refresh();
    void OnClickLevelUp();
    void OnClickRankUp();
    void OnClickGet();

    Callback<int> getAniAction;
    bool hideBtn = false;
    int badgeIdx = 0;

protected:
    void OnCreate() override;
    void OnHideAfter() override;

private:
    void ShowPackageCard(PackageComponent& card, int packageIdx);

    Ref<Image> gradeBg;
    Ref<Label> gradeText;
    Ref<Image> icon;
    Ref<Image> frame;
    Ref<Label> nameText;
    std::vector<Ref<SceneObject>> rankObj;
    std::vector<Ref<SceneObject>> nextRankFxObj;
    Ref<Label> curLevelText;
    Ref<SceneObject> levelArrow;
    Ref<Label> nextLevelText;
    Ref<SceneObject> multiflyGroup;
    Ref<Label> curMultiflyText;
    Ref<SceneObject> multiflyArrow;
    Ref<Label> nextMultiflyText;
    Ref<SceneObject> totalGroup;
    Ref<Label> curTotalText;
    Ref<SceneObject> totalArrow;
    Ref<Label> nextTotalText;
    std::vector<Ref<Image>> costIcons;
    Ref<SceneObject> getGroup;
    Ref<Button> getBtn;
    Ref<Label> getCountText;
    Ref<SceneObject> getReddot;
    Ref<SceneObject> levelUpGroup;
    Ref<Label> levelUpCostText;
    Ref<Button> levelUpBtn;
    Ref<SceneObject> rankUpGroup;
    Ref<Label> rankUpCostText;
    Ref<Button> rankUpBtn;
    Ref<SceneObject> maxGroup;
    Ref<SceneObject> valueUpRoot;
    Ref<Label> valueUpText;
    Ref<SceneObject> packageGroup;
    Ref<PackageComponent> unlockPackage;
    Ref<PackageComponent> growthPackage;
};

/// The badge's values before and after its unlock or rank-up, in the result popup.
class ItemBadgeLevelUpObj : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(bool isLeveUp, int badgeIdx, const std::string& curBadgeSum, const std::string& curTotal);
    void SetNextLevel();
    void SetNextRank();

    int badgeIdx = 0;

private:
    Ref<Image> icon;
    Ref<Label> frontLevelText;
    Ref<Label> backLevelText;
    std::vector<Ref<SceneObject>> rankStarObj;
    std::vector<Ref<SceneObject>> rankStarAni;
    Ref<Label> curBadgeText;
    Ref<Label> nextBadgeText;
    Ref<Label> curTotalText;
    Ref<Label> nextTotalText;
};

/// The result of unlocking a badge or ranking it up.
class PopupBadgeLevelUp : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBadgeLevelUp"};

    void Describe(Fields& fields) override;
    void Init(bool isFirst, int badgeIdx, const std::string& curBadgeSum, const std::string& curTotal);

protected:
    void OnCreate() override;
    void OnShowAfter() override;

private:
    bool isFirst = true;
    Ref<Label> titleText;
    Ref<SceneObject> getGroup;
    Ref<Button> getCloseBtn;
    Ref<ItemBadgeLevelUpObj> getObj;
    Ref<SceneObject> rankUpGroup;
    Ref<Button> rankUpCloseBtn;
    Ref<ItemBadgeLevelUpObj> rankUpObj;
};

/// One badge that a critic may leave, with its chance, or sold out once complete.
class ItemBadgeRankInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int BadgeIdx, float ratio, bool isSoldOut);

private:
    Ref<Image> bg;
    Ref<Image> icon;
    Ref<Label> nameText;
    Ref<Label> ratioText;
    Ref<SceneObject> soldOutObj;
};

/// Each critic's badges and their chances, critic by critic.
class PopupBadgeRatioInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBadgeRatioInfo"};

    void Describe(Fields& fields) override;
    void Init();
    void Refresh();
    void OnClickLeft();
    void OnClickRight();

    int curIdx = 0;

protected:
    void OnCreate() override;

private:
    Ref<Image> criticImg;
    Ref<Label> criticIdxText;
    Ref<Label> criticNameText;
    Ref<SceneObject> lockObj;
    Ref<Button> leftBtn;
    Ref<Button> rightBtn;
    Ref<SceneObject> listRoot;
    std::vector<Ref<ItemBadgeRankInfo>> rankInfos;
};

/// How badges, critics and the mileage work: a page to read.
class PopupBadgeInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBadgeInfo"};
};

/// A critic in a list, with what inviting it costs. No screen lists critics yet; its invite button does nothing.
class ItemBadgeCritic : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int _critic);

    int critic = 0;
    Callback<> refreshAction;

private:
    Ref<Image> image;
    Ref<Label> nameText;
    Ref<Button> costBtn;
    Ref<Label> costText;
    Ref<Image> costIcon;
};
