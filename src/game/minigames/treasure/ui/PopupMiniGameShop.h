#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/shop/ui/PackageCell.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class ItemArticle;
class HudTopComponent;
namespace Morvasta {
struct MiniGameShopData;
}

/// One in-app package of a mini game's shop, with its purchase limit.
class ItemMiniGameShopPackage : public PackageCell {
public:
    void SetInfo(const Morvasta::MiniGameShopData* row);
    void DrawLimit();
    void OnClick_Buy();

private:
    void OnCreate() override;
    /// The purchases left; -1 for no limit.
    int Remaining() const;

    const Morvasta::MiniGameShopData* data = nullptr;
    int order = 1;
};

/// The treasure hunt's shop of action items: some for gems, more for each of the day's rewarded ads, and packages.
class PopupMiniGameShop : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameShop"};

    void Describe(Fields& fields) override;
    /// Draws the ad row: free, cooling down or used up for the day.
    void SetAd();
    void RefreshRemainTime(int difftime);
    void OnClickAd();
    void OnClickCash();

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDeactivate() override;
    void OnFrame() override;

    Ref<HudTopComponent> hudTopComponent;
    Ref<Image> iconItem;
    Ref<Label> titleText;
    Ref<Label> itemText;
    Ref<ItemArticle> adArticle;
    Ref<Button> adBtn;
    Ref<Image> adBtnIcon;
    Ref<Label> adCountText;
    Ref<Label> adRemainCountText;
    Ref<Label> adRemainTimeText;
    Ref<SceneObject> adRemainObj;
    Ref<SceneObject> adReddot;
    Ref<ItemArticle> cashArticle;
    Ref<Button> cashBtn;
    Ref<Label> cashCostText;
    std::vector<Ref<ItemMiniGameShopPackage>> list_Pack;
    Scope Disposable;
    float deltaTime = 0;
};

namespace TreasureShop {
/// The ads of a day that pay: the ad row's first three amounts.
constexpr int kPaidAds = 3;
/// The game's first row of a price type (1 gems, 2 an ad), or null.
const Morvasta::MiniGameShopData* Row(int minigameIdx, int priceType);
/// What the k-th ad of the day pays (k from 0): the ad row's k-th amount, nothing from the fourth on.
int AdAmount(const Morvasta::MiniGameShopData& adRow, int k);
}  // namespace TreasureShop
