#pragma once

#include "core/BigInt.h"
#include "game/ui/framework/UIBase.h"

class Image;
class Label;
class Slider;

/// Pays what the restaurant earned while the player was away, shows how, and offers an ad that adds a bonus.
class PopupOfflineReward : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOfflineReward"};

    void Describe(Fields& fields) override;

    /// Pays for the part of `diffTime` not paid yet, and shows the whole. `originTime` is the real time away.
    void Set(int diffTime, int originTime);
    void OnClickDoubleReward();
    void Hide() override;

    int offlineTime = 0;  // seconds already paid for while the popup is up

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void Grant(const BigInt& money);
    /// The coins of a payment fly to the counter.
    void ShowPaid(const BigInt& money);
    /// What the ad adds to the reward on show.
    BigInt Bonus() const;

    Ref<Label> rewardText;
    Ref<Label> bonusText;
    Ref<Label> bonusPercentText;
    Ref<Slider> timeBar;
    Ref<Label> timeText;
    Ref<Label> capText;
    Ref<SceneObject> bonusRow;
    Ref<Button> doubleBtn;
    Ref<Label> doubleBtnText;
    Ref<Image> doubleBtnIcon;
    Ref<Button> okBtn;
    Ref<SceneObject> rewardAbility;
    Ref<Label> rewardAbilityText;
    Ref<SceneObject> timeAbility;
    Ref<Label> timeAbilityText;
    Ref<SceneObject> fullDot;

    int originTime = 0;
    BigInt RewardValue;
    float AbilityBuff = 0;
    bool isDoubleReward = false;
};
