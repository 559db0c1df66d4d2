#pragma once

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/shop/ShopSystem.h"

namespace Morvasta {
struct ShopPackageData;
}
class Button;
class Image;
class Label;

/// A package button of the restaurant's HUD: one of the shop's assigned offers of its kind, or else the revenue x2 or
/// the no-ads-lite offer, with its sale tag and countdown. A tap opens the offer page. The button is a child of the
/// component's object, so that hiding it keeps the watches that bring it back.
class HudPackageComponent : public Component {
public:
    enum class ShowType { HUD = 2, FIX_HUD = 3, LIMIT = 4 };

    void Describe(Fields& fields) override;

    void DrawPackageInfo(bool check);
    void DrawRevenue();
    void DrawNoAdsLite();
    void UpdateLimitTime();
    void OnClickPackage();

    int GetPackageIdx() const { return PackageIdx; }
    const Morvasta::ShopPackageData* GetPackageData() const { return Info; }
    bool IsShown() const;

    ShowType PackageShowType = ShowType::HUD;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void FollowChanges();
    void HideButton();
    void DrawTarget(const Morvasta::ShopPackageData& target, bool check);
    void FollowCountdown(const Morvasta::ShopPackageData& target);
    void ShowCountdown(bool show);
    void SetTag(const Ref<SceneObject>& tag, const std::string& text);

    Ref<Label> PackageName;
    Ref<Image> PackageIcon;
    Ref<SceneObject> saleTagObj;
    Ref<SceneObject> saleTag2Obj;
    Ref<SceneObject> LimitTimeObj;
    Ref<Label> LimitTime;
    Ref<Button> PackageBtn;
    int showType = static_cast<int>(ShowType::HUD);

    Scope disposables;
    Scope contentsOpenDisposables;
    Scope eventTimeDispsables;
    const Morvasta::ShopPackageData* Info = nullptr;
    int PackageIdx = -1;
    float deltaTime = 0;
    bool burstPending = false;
};

/// A package button that its owner binds to one package (the adventure lobby's, a pet's, a one-time guest's): its
/// icon and, for a limited package, the time it has left, until the package is bought or runs out.
class HudWorldPackageComponent : public Component {
public:
    void Describe(Fields& fields) override;

    void SetPackage(int packageIdx, ShopSystem::InAppPurchaseLocation location);
    void DrawRemainTime(int time);
    void OnClick_Package();
    bool IsShown() const;
    void Hide();
    /// Runs when the package page it opened closes; the owner sets it after binding.
    Callback<> packageHideAction;

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    Ref<Button> btn_Pack;
    Ref<Image> img_Icon;
    Ref<Label> text_Timer;
    const Morvasta::ShopPackageData* shopPackInfo = nullptr;
    Scope disposables;
    ShopSystem::InAppPurchaseLocation location = ShopSystem::InAppPurchaseLocation::hud;
};
