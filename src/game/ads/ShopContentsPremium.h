#pragma once

#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "game/shop/ui/PageShop.h"

class Image;
class ItemArticle;
class Label;
class PackageComponent;

/// One daily step of the premium tab's eCPM ladder: done, the next to watch, or locked.
class ItemShopPremium : public Component {
public:
    void Describe(Fields& fields) override;

    void SetInfo(int itemOrder);
    void DrawInfo();

private:
    Ref<Label> text_Reward;
    Ref<SceneObject> obj_ActiveBG;
    Ref<SceneObject> obj_Complete;
    Ref<SceneObject> obj_Lock;
    Ref<SceneObject> obj_Reddot;
    int order = 0;
};

/// The shop's premium tab: the ways out of ads for a player who has ads, the ticket status of a no-ads-lite owner,
/// and for a no-ads owner the day's eCPM ladder, which shares its count with the HUD's offer.
class ShopContentsPremium : public IShopContents {
public:
    void Describe(Fields& fields) override;

    void Init() override;
    void SetNoAdsLitePackage();
    void CheckStage();
    void SubscribeNoAdsLite();
    void RedrawInfo();
    void DrawRefreshTime();
    void ChangePage(int pageIdx);
    void OnPageChanged(int pageIdx);
    void UpdateNoAdsLiteTime(int seconds);

    void OnClick_Reward();
    void OnClick_Info();
    void OnClick_NoAdsLiteBuy();
    void OnClick_NoAdsLiteUpgradeBuy();
    void OnClickNavi(int pageIdx);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override { disposables.Clear(); }
    void OnDestroy() override { disposables.Clear(); }
    void AddPage(SceneObject& page);
    /// Puts the pages in the order of the strip that holds them.
    void OrderPages();
    void DrawLitePanels();
    int NoAdsPackage() const;

    Ref<SceneObject> snap;
    /// The carousel: its pages take turns in one place.
    Ref<SceneObject> scrollRect;
    std::vector<Ref<Image>> navigator;
    std::vector<Ref<ItemShopPremium>> list_RewardItem;
    Ref<PackageComponent> pack_Noads;
    Ref<SceneObject> obj_Reward;
    Ref<SceneObject> obj_Refresh;
    Ref<Label> text_RefreshTime;
    Ref<Button> btn_Reward;
    Ref<Button> btn_Info;
    Ref<SceneObject> obj_NoAdsLite;
    Ref<SceneObject> obj_NoAdsLiteRefresh;
    Ref<SceneObject> obj_NoAdsLiteUpgrade;
    Ref<Label> text_NoAdsSkipDesc;
    Ref<Label> text_NoAdsSkipRewardCount;
    Ref<Label> text_NoAdsLiteRefreshTime;
    Ref<Label> text_NoAdsSkipCount;
    Ref<Label> text_NoAdsLiteSale;
    Ref<Label> text_NoAdsLiteTagPrice;
    Ref<Label> text_NoAdsLitePrice;
    Ref<Button> btn_NoAdsLiteBuy;
    Ref<ItemArticle> item_NoAdsLite;
    Ref<PackageComponent> pack_NoadsLiteUpgrade;
    std::string noAdsLiteInitLocal;
    Scope disposables;
    /// The carousel's pages, in order.
    std::vector<Ref<SceneObject>> pages;
    float timer = 0;
    float deltaTime = 0;
    int curPage = 0;
    short loadCheck = 0;
    short maxIter = 0;
};
