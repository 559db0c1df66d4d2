#pragma once

#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Animator;
class Button;
class ButtonPressed;
class ItemBadgeCollect;
class Image;
class Label;
class Slider;
class Toggle;

/// One badge of the collection: its rank stars, level, multiplier now and after the next step, its pieces and the
/// get, level-up or rank-up button that they pay for. As a preview it shows only the badge and its chance.
class ItemBadge : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int badgeIdx, bool isInventory, float percent);
    void Refresh();
    void OnClickBg();
    void OnClickGet();
    void OnClickLevelUp();
    void OnClickRankUp();
    void OnclickInapp();

    Callback<> refreshAction;
    Callback<int> getAniAction;
    Callback<std::string> lvUpAction;
    int badgeIdx = 0;

private:
    void OnCreate() override;
    /// Plays a state of the lock at the end of the frame, once the cell's layout has settled.
    void PlayLock(std::string state);

    Ref<Image> icon;
    Ref<Image> bg;
    Ref<Label> nameText;
    Ref<Label> titleText;
    Ref<Label> percentText;
    std::vector<Ref<SceneObject>> rankObj;
    Ref<Label> curMultiflyText;
    Ref<SceneObject> arrowMultiflyObj;
    Ref<Label> nextMultiflyText;
    Ref<SceneObject> areaBtn;
    Ref<Label> countText;
    Ref<Button> lvUpBtn;
    Ref<Image> lvUpImg;
    Ref<Label> lvUpCountText;
    Ref<Button> rankUpBtn;
    Ref<Button> getBtn;
    Ref<SceneObject> maxObj;
    Ref<SceneObject> lockObj;
    Ref<Animator> lockAnim;
    Ref<Button> Bgbtn;
    Ref<Button> inappBtn;
    Ref<Label> inappText;
    bool isInventory = true;
};

/// The badges and the critics: the Badge tab lists the collection with its total multiplier; the Critic tab feeds the
/// unused gem mileage to the current critic and invites it once the bar is full.
class PopupBadgeList : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBadgeList"};
    enum class Tab { Badge = 0, Critic = 1 };

    void Describe(Fields& fields) override;
    void Init();
    void Refresh();
    void SetCurArea();
    void OnClickToggle();
    void RefreshBadge();
    void RefreshCritic();
    void RefreshMileage();
    void RefreshInviteBtn();
    void RefreshDialog();
    void OnClickMileage();
    void OnClickGetInviteBtn();
    void OnClickAd();
    void OnClickCriticInfoBtn();
    void OnClickRatioInfoBtn();
    /// The badge package on offer, once a day each: the special one, then the one the last invitation assigned.
    void ShowPackage();
    /// The badges' cells' animations: a badge got, the multiplier risen, and the get animation's end.
    void GetAni(int idx);
    void LevelUpAni(const std::string& text);
    void GetAniAction();
    /// Announces that critic `curIdx` has handed over to the next.
    void InitNextCritic(int curIdx);
    /// The tab of the HUD's badge button: the badges once any has pieces, else the critic.
    static Tab HudTab();

    Tab CurTab = Tab::Critic;
    Tab OpenTab = Tab::Critic;
    /// Once: the growth package's page that a badge's unlock has put on offer.
    Callback<> growthPackageAction;

protected:
    void OnCreate() override;
    void OnShowAfter() override;
    void OnHideAfter() override;
    void OnFrame() override;

private:
    Ref<SceneObject> badgeArea;
    Ref<SceneObject> criticArea;
    Ref<Toggle> toggle_Badge;
    Ref<Toggle> toggle_Critic;
    Ref<Label> totalMultiflyValueText;
    Ref<Label> afterTotalValueText;
    std::vector<Ref<ItemBadge>> badgeList;
    std::vector<Ref<ItemBadgeCollect>> collectList;
    Ref<SceneObject> valueUpRoot;
    Ref<Label> valueUpText;
    Ref<SceneObject> getAniObj;
    Ref<Image> getAniImg;
    Ref<Button> buffInfoBtn;

    Ref<Slider> slider;
    Ref<Label> sliderText;
    Ref<SceneObject> debtNoticeObj;
    Ref<SceneObject> unUseRoot;
    Ref<SceneObject> useRoot;
    Ref<ButtonPressed> usingMileageBtn;
    Ref<Label> unUseMileageText;
    Ref<SceneObject> unUseMileageReddot;
    Ref<SceneObject> mileageEffectTrans;
    /// What rises over the critic at each point fed.
    Sprite spUpEffectIcon;
    Ref<Button> getInviteItemBtn;
    Ref<Image> inviteItemIcon;
    Ref<Label> inviteText;
    Ref<SceneObject> noMachineLock;
    Ref<Label> criticIdxText;
    Ref<Label> criticText;
    Ref<Image> criticImg;
    Ref<Label> criticDialogText;
    Ref<Button> criticDialogBtn;
    Ref<Label> criticStep;
    Ref<Slider> criticStepSlider;
    Ref<Image> nextCriticImg;
    Ref<Label> nextCriticIdx;
    Ref<SceneObject> nextCriticNoticeObj;
    Ref<SceneObject> nextCriticAniobj;
    Ref<Image> curCriticAniImg;
    Ref<Image> nextCriticAniImg;
    std::vector<Ref<ItemBadge>> rewardImgList;
    Ref<SceneObject> allBadgeObj;
    Ref<Button> criticInfoBtn;
    Ref<Button> ratioInfoBtn;
    Ref<Button> adbtn;
    Ref<Image> adBtnIcon;
    Ref<Label> adBtnText;
    Ref<Label> adBtnAmount;
    Ref<SceneObject> packageObj;
    Ref<Button> packageBtn;
    Ref<Image> packageIcon;
    Ref<Label> packageText;
    int packageIdx = 0;
    bool isAdOn = false;
    float deltaTime = 0;
    Scope watches;
};

/// The critic's reward: the critic and the badge it awards. Its button ends the visit.
class PopupCriticDirection : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCriticDirection"};

    void Describe(Fields& fields) override;
    void Init();
    void OnClickBtn();

    int criticIdx = 0;

protected:
    void OnCreate() override;
    void OnHideAfter() override;

private:
    Ref<Button> btn;
    Ref<Image> badgeImg;
    Ref<Image> criticImg;
    Ref<Label> criticText;
    Ref<Image> gradeBg;
    Ref<Label> gradeText;
};

/// The notice that the invited critic is on its way.
class PopupToastCritic : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastCritic"};

    void Describe(Fields& fields) override;
    void Init();
    /// The critic has been served: the notice goes.
    void SetTriggerHide();

private:
    Ref<Label> titleText;
    Ref<Label> descText;
    Ref<Image> image;
};

/// The badges' opening: what they are, before the HUD's button comes.
class PopupBadgeOpen : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBadgeOpen"};
};
