#pragma once

#include <vector>

#include "core/BigInt.h"
#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Image;
class Label;
class Slider;

/// One step of the ad supply's daily ladder: its number, the gems it pays when it is a bonus step, and a check mark
/// once reached.
class ItemAdSupplyReward : public Component {
public:
    void Describe(Fields& fields) override;

    /// Draws the step of this 1-based number, unchecked.
    void Init(int step);
    void Refresh();
    void ShowRewardCheckIcon();

private:
    Ref<SceneObject> checkObj;
    Ref<Label> stepText;
    Ref<SceneObject> gemObj;
    Ref<Label> gemText;
};

/// The ad supply's offer: what one ad pays and why, the day's ladder, and the button that plays the ad. Closing it
/// withdraws the offer, watched or not.
class PopupAdSupply : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupAdSupply"};

    enum class BUFF { BADGE = 0, GOODS = 1, BOOST = 2, REVENUEX2 = 3 };

    void Describe(Fields& fields) override;
    void Hide() override;

    void OnClick_Reward();
    void SetAdSupply();
    void CheckGetReward();
    void UpdateTime(int seconds);
    /// The daily reset came while the popup was open.
    void Refresh();
    /// Grants the ladder's bonus gems of that watch number, if it has any.
    void AddGemReward(int watch);

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override { disposables.Clear(); }
    void OnDestroy() override { disposables.Clear(); }

private:
    std::vector<Ref<SceneObject>> buffListOff;
    std::vector<Ref<SceneObject>> buffListOn;
    Ref<SceneObject> rewardMoneyObj;
    Ref<SceneObject> rewardGemObj;
    Ref<Image> rewardFrameImage;
    Ref<Image> rewardIcon;
    Ref<Label> rewardValue;
    Ref<SceneObject> rewardBounsObj;
    Ref<Image> rewardBounsIcon;
    Ref<Label> bonusValue;
    Ref<SceneObject> rewardObj;
    Ref<Button> rewardBtn;
    Ref<Image> rewardBtnIcon;
    Ref<Label> rewardBtnText;
    Ref<Label> timeValue;
    Ref<Slider> rewardProgress;
    std::vector<Ref<ItemAdSupplyReward>> items;
    std::string str_desc_ad_supply_reset;
    Scope disposables;
};
