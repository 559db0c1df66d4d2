#pragma once

#include <utility>

#include "core/Lifetime.h"
#include "game/ads/MvMaxProp.h"
#include "game/ui/framework/UIBase.h"

class Image;
class Label;

/// Asks whether to watch an ad for the ad cat that a stage upgrade brings.
class PopupADStaff : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupADStaff"};

    void Describe(Fields& fields) override;
    /// `key` is the `AdsWorker` row's stage and upgrade order; `onResult` learns whether the cat comes.
    void Init(std::pair<int, int> key, Callback<bool> onResult);
    void OnClickAds();
    void OnClickExit();

protected:
    void OnCreate() override;

private:
    Ref<Button> adsBtn;
    Ref<Button> exitBtn;
    Ref<Image> staffImg;
    Callback<bool> onResult;
};

/// A fixed sum of coins for one ad: the investment of the second stage.
class PopupInvestment : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupInvestment"};

    void Describe(Fields& fields) override;
    void OnClickReward();

protected:
    void OnCreate() override;

private:
    Ref<Image> RewardIcon;
    Ref<Label> RewardText;
    Ref<Button> RewardBtn;
};

/// A few seconds' warning before an interstitial, which then shows.
class PageInterstitialAd : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageInterstitialAd"};

    void Describe(Fields& fields) override;
    void Set(MvMaxProp::AdInterType adType);

private:
    Ref<Label> TimeText;
    Ref<Label> AdText;
    MvMaxProp::AdInterType AdType = MvMaxProp::AdInterType::None;
};
