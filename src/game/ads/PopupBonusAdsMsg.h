#pragma once

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class Slider;

/// The HUD's counter of the new machines' gem pot; a tap opens the pot.
class HudMachineGemComponent : public Component {
public:
    void Describe(Fields& fields) override;

    /// Follows the pot; the HUD calls it as it shows.
    void Init();
    void Clear() { disposables.Clear(); }
    void RefreshAmount();
    void OnClickBtn();

private:
    void OnCreate() override;
    void OnDestroy() override { disposables.Clear(); }

    Ref<Label> amount;
    Ref<Button> btn;
    Scope disposables;
};

/// The new machines' gem pot: what it holds, and one ad that pays all of it.
class PopupBonusAdsMsg : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBonusAdsMsg"};

    void Describe(Fields& fields) override;
    void Init();
    void OnClickAds();

protected:
    void OnCreate() override;

private:
    Ref<Label> descText;
    Ref<Slider> timeSlider;
    Ref<Label> rewardText;
    Ref<Button> adsBtn;
    Ref<Image> adsBtnIcon;
    Ref<Label> adsBtnText;
    Ref<Button> exitBtn;
    int gemCnt = 0;
};
