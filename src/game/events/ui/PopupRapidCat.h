#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;

/// One ability of the rapid cats' team: what its level adds, and whether the team has it or gets it next.
class ItemRapidAbility : public Component {
public:
    void Describe(Fields& fields) override;

    void SetAbility(int level, int type, int value);
    void SetCurrent(bool value);
    void SetNext(bool value);
    /// The ability that the next level adds stands out.
    void SetNewAbility(bool value);

private:
    Ref<Label> Desc;
    Ref<Label> Level;
    Ref<SceneObject> CurrentObj;
    Ref<SceneObject> NextObj;
};

/// Hiring rapid cats on an event stage: one for a while by an ad, one for good by a purchase, the tutorial's free
/// one, and the team's level with the abilities that the next cat bought for good adds.
class PopupRapidCat : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupRapidCat"};

    void Describe(Fields& fields) override;

    /// `count` below 1: the cats bought for good.
    void DrawLevelInfo(int count);
    void UpdateAdsStatus();
    void UpdateBanner();
    void OnClickAds();
    void OnClickBuy();
    void OnClickHireFullCat();
    void OnClickPackage();
    void OnClickInfo();

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void Purchase();

    Ref<Button> AdsBtn;
    Ref<Image> AdsBtnIcon;
    Ref<Label> AdsBtnText;
    Ref<Button> BuyBtn;
    Ref<SceneObject> AdsRoot;
    Ref<Button> HideDim;
    Ref<Label> PriceText;
    Ref<Label> ActiveTimeText;
    Ref<Label> DescText;
    Ref<Button> InfoBtn;
    Ref<SceneObject> CurLevelRoot;
    Ref<Label> CurLevel;
    Ref<Image> CurLevelIcon;
    Ref<Label> CurCatCount;
    std::vector<Ref<ItemRapidAbility>> CurAbilityList;
    Ref<SceneObject> NextLevelRoot;
    Ref<Label> PrevLevel;
    Ref<Label> NextLevel;
    Ref<Image> PrevLevelIcon;
    Ref<Image> NextLevelIcon;
    Ref<Label> NextCatCount;
    std::vector<Ref<ItemRapidAbility>> NextAbilityList;
    Ref<SceneObject> NextArrow;
    Ref<Button> PackageBanner;
    Ref<SceneObject> FreeRoot;
    Ref<SceneObject> FreeBtnRoot;
    Ref<Button> FreeBtn;
    Scope disposables;
    Scope staffDisposables;
};

/// Every level of the rapid cats' team, with the levels that all hired cats together reach.
class PopupRapidCatInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupRapidCatInfo"};

    void Describe(Fields& fields) override;

protected:
    void OnShowBefore() override;

private:
    std::vector<Ref<ItemRapidAbility>> RapidAbilitis;
};

/// Before the first single purchase: the package of a whole team, or the one cat after all.
class PopupRapidCatPackageInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupRapidCatPackageInfo"};

    void Describe(Fields& fields) override;
    using Morvasta::UIBase::Show;
    /// `action` runs when the player gives the package up.
    void Show(Callback<> action);
    void OnClickGiveUp();
    void OnClickPackage();

protected:
    void OnCreate() override;

private:
    Ref<Button> GiveUpBtn;
    Ref<Button> PackageBtn;
    Ref<Label> BuyOnePrice;
    Callback<> GiveUpAction;
};

namespace ProjectUtility {
/// The package of a whole team of rapid cats for good, on the event stage or, when none is loaded, in the save.
void HireAllRapidCats();
}  // namespace ProjectUtility
