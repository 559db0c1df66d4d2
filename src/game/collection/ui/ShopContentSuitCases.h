#pragma once

#include <vector>

#include "game/shop/ui/PageShop.h"

class Button;
class Image;
class Label;
class Slider;

namespace Morvasta {
struct ShopSuitCaseData;
}

/// One box offer of the shop: its box, the countdown to its guaranteed grade, its level, and one way to open it:
/// free or after an ad, with the keys held, or one box for gems.
class ItemShopSuitCase : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int idx);
    void OnClickBuy();
    void OnClickBuyGem(int count);
    void OpenBox(int boxIdx, int count, bool keyUse);
    void OnClickSuitcaseLevelInfo();

    void DrawSuitCase();
    void UpdatePriceBtn();
    void UpdateAdsBtn();
    void UpdateLevel();
    void UpdateLimitTime(int remainTime);

    /// What the level button does, with the box's key.
    Callback<int> clickAction;
    int Idx = 0;

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void DropWatches();
    void DrawAdFace();

    Ref<Button> AdsBtn;
    /// Takes the taps on the ad button while it waits, for the toast of when the next box is ready.
    Ref<Button> AdsWaitBtn;
    Ref<Button> BuyKeyBtn;
    Ref<Button> LevelInfoBtn;
    Ref<Button> BuyGemOnceBtn;
    Ref<SceneObject> AdsIcon;
    Ref<Image> AdsIconImage;
    Ref<Label> AdsText;
    Ref<Image> keyIcon;
    Ref<Label> keyText;
    Ref<Image> priceIcon;
    Ref<Label> priceText;
    Ref<Image> Icon;
    Ref<Label> Title;
    Ref<Label> Desc;
    Ref<Label> Desc2;
    Ref<SceneObject> SpecialObj;
    Ref<SceneObject> LevelRoot;
    Ref<Slider> LevelProgress;
    Ref<Label> LevelText;
    Ref<Label> ExpValue;
    Ref<Label> limitTime;

    Scope disposables;
    Scope freeDisposables;
    Scope adsDisposables;
    const Morvasta::ShopSuitCaseData* Info = nullptr;
};

/// The shop's box tab: a card for each box offer, the daily box's state, and the event box's area while it shows.
class ShopContentSuitCases : public IShopContents {
public:
    static constexpr int AD_SUITCASE = 101;

    void Describe(Fields& fields) override;

    void Init() override;
    void InitList();
    void OnClickBox(int itemIdx);
    void SetAdStep();
    void UpdateAdBoxTime(int remainTime);
    void UpdateAdStat();
    void SetEventStep();
    void CheckSuitCaseReward();

private:
    void OnCreate() override;
    void OnDeactivate() override;

    std::vector<Ref<ItemShopSuitCase>> items;
    Ref<Image> EnableAdImg;
    Ref<SceneObject> RemainTimeObj;
    Ref<Label> RemainTime;
    Ref<SceneObject> AdIcon;
    Ref<Label> AdText;
    Ref<SceneObject> AdsReddot;
    Ref<SceneObject> rewardObj;
    Ref<SceneObject> eventLayout;
    Scope adTimeDisposables;
    Scope adDisposables;
    Scope eventDisposables;
};

/// The boxes on offer, from the wardrobe: the shop's box cards with the gem count and the ad box's cool time; a
/// card's level opens its levels.
class PopupBuySuitCases : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBuySuitCases"};

    void Describe(Fields& fields) override;
    void InitBox();
    void SetAdStep();
    void UpdateAdBoxTime(int remainTime);
    void UpdateAdStat();
    /// `itemIdx` is a box (a `Suitcase` row).
    void OnClick_Box(int itemIdx);

private:
    void OnShowBefore() override;
    void OnDeactivate() override;

    std::vector<Ref<ItemShopSuitCase>> list_Box;
    Ref<Label> text_Gem;
    Ref<SceneObject> obj_AdsTime;
    Ref<SceneObject> obj_AdsReddot;
    Ref<Image> img_Frame_1;
    Ref<Image> img_Frame_2;
    Ref<Label> text_AdsTime;
    Scope disposables;
    Scope freeDisposables;
    Scope adCountDisposables;
    Scope adTimeDisposables;
    Scope eventDisposables;
};
