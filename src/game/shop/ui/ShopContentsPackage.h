#pragma once

#include <utility>
#include <vector>

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"

class Button;
class Image;
class Label;
class ItemShopOnetimeGoodsPack;
class PackageComponent;
class ScrollSnap;
class ScrollView;

namespace Morvasta {
struct OneTimeEventShopData;
}

/// One dot under the package carousel: lit while its page shows, and a tap turns to its page.
class PackageScrollNavigator : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int index, Callback<int> action);
    void SetFocus(bool isFocus);
    void OnClick();

    int idx = 0;

private:
    void OnCreate() override;

    Ref<Image> outerImg;
    Ref<Image> innerImg;
    Ref<Button> btn;
    bool useColor = false;
    Color outerColor_Focus = Color::White();
    Color innerColor_Focus = Color::White();
    Color outerColor_Default = Color::White();
    Color innerColor_Default = Color::White();
    Callback<int> clickAction;
};

/// A tab of package offers: a carousel of one card per assigned offer (and, in the main tab, the permanent revenue x2
/// card), page by page, turning by itself every few seconds, with a dot per page. It rebuilds whenever the assigned
/// offers change. The main tab, the badge tab and the world tab are three of it, set apart in the layout.
class ShopContentsPackage : public IShopContents {
public:
    static constexpr int pirate = 3;
    static constexpr int witch = 2;
    static constexpr float checkTime = 3.0f;

    void Describe(Fields& fields) override;

    void Init() override;
    void DrawPackageInfo();
    void Clear();
    void ChangePage(int pageIdx);
    void OnPageChanged(int pageIdx);
    void OnClickNavi(int pageIdx);
    void ClickPackage(int idx);
    void OnClick_X2();
    void SetActiveCheckX2(bool isOnX2);

    /// The cards in their carousel order, for whoever needs to find one.
    std::vector<Ref<PackageComponent>> Cards() const;
    int PageCount() const { return maxIter; }
    /// The one-time event's package card while the tab sells one.
    ItemShopOnetimeGoodsPack* OneTimePack() const { return onetimePack.Get(); }
    int CurrentPage() const;

    /// `ShopSystem::E_SHOPPACKAGE_TYPE`: MAIN or WORLD.
    int ShopType = static_cast<int>(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN);
    bool IsBadgePackage = false;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    void Hide();
    void Order();
    /// The one-time event's package that the tab sells now, if any.
    static const Morvasta::OneTimeEventShopData* OneTimePackOnSale();
    void AddOneTimePack();
    bool X2Owned() const;
    std::string X2Product() const;

    Ref<ScrollSnap> scrollSnap;
    Ref<ScrollView> scrollRect;
    std::vector<std::pair<int, Ref<PackageComponent>>> packageList;
    Ref<ItemShopOnetimeGoodsPack> onetimePack;
    std::vector<Ref<PackageScrollNavigator>> navigator;
    Ref<SceneObject> obj_X2;
    Ref<Label> text_x2Price;
    Ref<Button> btn_x2;
    Ref<SceneObject> obj_BF;
    Ref<Label> text_beforeRevenue;
    Ref<Label> text_afterRevenue;
    Scope disposables;
    short loadCheck = 0;
    short maxIter = 0;
    bool isDragging = false;
    bool redrawPending = false;
    float deltaTime = 0;
};
