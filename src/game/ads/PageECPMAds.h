#pragma once

#include "core/Lifetime.h"
#include "game/ui/framework/UIBase.h"

class Image;
class Label;

/// The eCPM offer's page: gems for one rewarded ad that a no-ads owner chooses to watch, while the offer lasts.
class PageECPMAds : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageECPMAds"};

    void Describe(Fields& fields) override;
    void Hide() override;
    void OnClick_Ads();
    void UpdateRemainTime(float seconds);

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override { disposables.Clear(); }
    void OnDestroy() override { disposables.Clear(); }

private:
    Ref<Button> btn_Ads;
    Ref<Image> img_RewardIcon;
    Ref<Label> text_Desc;
    Ref<Label> text_RewardValue;
    Ref<Label> text_RemainTime;
    Ref<SceneObject> obj_Noads;
    Ref<SceneObject> obj_adsDesc;
    Scope disposables;
    int rewardValue = 0;
};
