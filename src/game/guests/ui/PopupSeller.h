#pragma once

#include <memory>
#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

namespace Morvasta {
struct SellerListData;
}
struct SellerItemData;
class Button;
class HudTopComponent;
class Image;
class ItemArticle;
class ItemShopCash;
class Label;
class Tween;

/// One offer of the wandering seller: the goods, the discount and the buy button of its price type.
class ItemSeller : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemSeller";

    void Describe(Fields& fields) override;

    void Init(const Morvasta::SellerListData& row, Callback<> buyAction);
    void SetInfoByType();

    void OnClickBuy();
    void OnClickAd();
    void OnClickInApp();

    int RowIdx() const { return rowIdx; }

private:
    void OnCreate() override;
    const Morvasta::SellerListData* Row() const;
    /// The offer, when it can still be bought by `priceType`.
    std::shared_ptr<SellerItemData> Buyable(int priceType) const;
    /// The goods fly from the cell; money shows what it came to.
    void PlayGrantEffect(const SellerItemData& offer) const;
    void LogBuy(const SellerItemData& offer) const;

    int rowIdx = 0;
    int gemPrice = 0;
    bool recommended = false;
    Callback<> buyAction;

    Ref<ItemArticle> itemArticle;
    Ref<Image> frame;
    Ref<Image> bg;
    Ref<SceneObject> discountObj;
    Ref<Label> discountText;
    Ref<Label> originPriceText;
    Ref<Label> RemainEpicText;
    Ref<SceneObject> soldOut;
    Ref<Button> gemButton;
    Ref<Label> gemPriceText;
    Ref<Button> inappButton;
    Ref<Label> inappPriceText;
    Ref<Button> adButton;
    Ref<Image> adButtonIcon;
    Ref<Label> adButtonText;
    Ref<SceneObject> reddot;
    Ref<SceneObject> recommend;
    Ref<SceneObject> obj_BF_BG;
    Ref<SceneObject> obj_BF_Off;
    Ref<Label> text_BF_Off;
    Ref<Label> text_BF_OriginPrice;
};

/// The wandering seller's shop: one cell per offer, the time to the next renewal, a gem pack and the currency bar.
class PopupSeller : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupSeller"};

    void Describe(Fields& fields) override;

    /// Opens the shop; `buyAction` runs after each purchase.
    static void Open(Callback<> buyAction);
    void Init(Callback<> buyAction);
    ItemSeller* Cell(int rowIdx) const;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDestroy() override;
    void OnFrame() override;
    void RefreshTimes();
    void RefreshGemPack();
    void OnRenewed();

    std::vector<Ref<ItemSeller>> itemList;
    Ref<SceneObject> scroll;
    Ref<Label> timeText;
    Ref<SceneObject> objGemPack;
    Ref<ItemShopCash> itemShopCash;
    std::vector<Ref<SceneObject>> obj_BF_List;
    Ref<Label> text_BF_Time;
    Ref<Label> text_BF_EndTime;
    Ref<HudTopComponent> hudTop;
    Callback<> buyAction;
    Scope disposables;
    float deltaTime = 0;
    bool renewalDue = false;
};

/// The seller cat at the HUD's right edge: after each renewal it pops up for a few seconds, once the screen is quiet,
/// with a hint when an offer would help a merge. A tap opens the seller.
class HudSellerCat : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void StartWaitAlarm();
    /// Ends the cat's call, and waits for the next renewal; with `keepCall` it waits to call for this one.
    void EndAlarm(bool keepCall = false);
    void OnClick_Seller();
    /// The HUD's seller cat, when a HUD is there.
    static HudSellerCat* Current();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    Routine CheckAlarm();
    void PlayTweens(int first, int second);
    void StopTweens();
    static bool OfferHelpsMerge();

    Ref<SceneObject> obj_Seller;
    Ref<SceneObject> obj_Merge;
    Ref<Button> btn_Seller;
    Ref<SceneObject> obj_offerwallEventIcon;
    std::vector<Ref<class DoTweenScriptComponent>> list_TweenAni;
    std::vector<RoutineHandle> alarms;
    /// Whether it has been told to watch for the calls.
    bool watching = false;
    bool isInit = false;
};
