#pragma once

#include <vector>

#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class ItemArticle;
class ItemUniqueCustomerBanner;
class Label;

/// One mission of the season pass: what it asks, its free reward and its pass reward, ticked once taken.
class ItemSeasonPass : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemSeasonPass";

    void Describe(Fields& fields) override;

    void Set(int order);
    int Order() const { return order; }
    /// Redraws the dim, the checks, the pass lock and the ladder's segment, without animation.
    void Refresh();
    /// The premium lock while the pass is not owned, whose reward's tap tells of the pass.
    void UpdatePremiumPass();
    void SetDim(bool on);
    /// Out of the event no row is dimmed; with `ani` the dim fades away after a moment, else it covers the missions
    /// after the next one.
    void UpdateDim(bool ani);
    void SetNormalCheck(bool on);
    void SetPremiumCheck(bool on);
    void UpdateNormalCheck(bool ani);
    void UpdatePremiumCheck(bool ani);
    /// The ladder's segment above the row, lit once its mission is cleared.
    void UpdateProgressCheck(bool ani);
    /// The pass was bought: the premium lock springs open.
    void PlayUnlockAni();

private:
    void OnDestroy() override;
    static void ShowToastMsg();
    /// A check pops in.
    static void PopIn(const Ref<SceneObject>& check);

    Ref<Label> orderText;
    Ref<Label> missionText;
    Ref<Image> targetIcon;
    Ref<SceneObject> progressObj;
    Ref<Image> progressFill;
    Ref<ItemArticle> normalReward;
    Ref<ItemArticle> premiumReward;
    Ref<SceneObject> normalCheck;
    Ref<SceneObject> premiumCheck;
    Ref<SceneObject> premiumLock;
    Ref<SceneObject> dim;
    int order = 9999;
};

/// The mission ladder of the theme being played, with its rewards; on the event stage the premium pass is bought here,
/// which unlocks the pass rewards of every mission, those already cleared included.
class PageSeasonPass : public Morvasta::UIBase, public Morvasta::ILocalizeRefresh {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageSeasonPass"};
    /// The pass's products: the regular themes', and the cheaper one of the first, shorter theme.
    static constexpr int kPassEtc = 100000;
    static constexpr int kTutorialPassEtc = 100006;

    void Describe(Fields& fields) override;

    /// With `missionClear` the mission just cleared is shown ticked as the page opens.
    void SetList(bool missionClear);
    void OnClickPurchase();
    /// Buys the pass; `location` tells where the purchase was offered.
    void Purchase(ShopSystem::InAppPurchaseLocation location);
    /// The pass rewards of the missions cleared before the pass was bought.
    static void GrantClearedPremiumRewards();
    void RefreshText() override;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    /// The page's foot stands above a banner that shows along the bottom of the screen, as the HUD's does.
    void FollowBottomBanner();
    void DrawLadder();
    void RefreshRows();
    /// The rows after a mission was cleared: its ticks and segment animated, the next mission's dim fading.
    void ShowCleared();
    void ApplyPass();
    void OnClickHide();
    /// The theme's stage is finished; the map then moves on to the next theme.
    static void ShowStageClear(bool withPass);
    void OnClickEnter();
    void OnClickMap();
    void OnClickContinuityInfo();
    /// The theme's own guest, on its banner above the ladder.
    void LoadUniqueCustomerBanner(int theme);
    void ReleaseUniqueCustomerBanner();
    /// Once every mission is cleared, the theme's guest is offered unless it has joined.
    void ShowUniqueCustomerPopup();

    Ref<Button> EnterBtn;
    Ref<Button> ContinuityInfoBtn;
    Ref<Button> PurchaseBtn;
    Ref<Button> MapBtn;
    Ref<Label> SeasonalName;
    Ref<Label> SeasonalRemainTime;
    Ref<Label> MissionStatusText;
    Ref<Label> PassPrice;
    Ref<Label> PassSale;
    Ref<SceneObject> PassObj;
    Ref<SceneObject> list;
    Ref<SceneObject> objUnique;
    Ref<SceneObject> objUniquePointComplete;
    /// The premium column's head and the pass's own row: away for a theme whose missions pay no premium rewards.
    Ref<SceneObject> premiumIcon;
    Ref<SceneObject> premiumPassRoot;
    /// The continue status, crossed out for a period that was not continued; gone for good on a first theme
    /// that was never given up.
    Ref<SceneObject> continuityInfoObj;
    Ref<SceneObject> continuityDisableImg;
    Ref<ItemUniqueCustomerBanner> objUniqueCustomerBanner;
    int uniqueCustomerBannerNum = -1;
    RoutineHandle uniqueCustomerOffer;
    std::vector<Ref<ItemSeasonPass>> rows;
    Scope disposables;
    bool bShowCheckEffect = false;
    SceneObject* body = nullptr;
    Vec2 bodyFoot{0, 0};
    float bottomBannerRoom = 0;
};

/// Tells of a mission just cleared and what it paid, or of the pass rewards that buying the pass has paid.
class PopupEventMissionClear : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventMissionClear"};

    void Describe(Fields& fields) override;

    void ShowClear();
    void ShowBuyPass();

private:
    void OnCreate() override;
    void ShowRewards(int fromOrder, int toOrder, bool normal, bool premium);

    Ref<Label> titleText;
    Ref<Label> missionText;
    Ref<SceneObject> rewardList;
    Ref<Button> okBtn;
};
