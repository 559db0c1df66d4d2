#pragma once

#include "game/ui/framework/UIBase.h"

class Image;
class Label;

/// Reminds the player, in one restaurant, how long the other one has been left alone, and offers to go there.
class PopupOfflineRewardsGuide : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOfflineRewardsGuide"};

    void Describe(Fields& fields) override;

    /// `offTime`: the other mode's time away, in whole seconds.
    void SetOfflineTime(int offTime);
    void OnClick_ChangeGame();

private:
    void OnCreate() override;

    Ref<Label> timerText;
    Ref<Label> descText;
    Ref<Image> icon;
    Ref<Button> changeBtn;
};
