#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UIBase.h"

namespace Morvasta {
struct ChapterPassData;
}
class Animator;
class Button;
class Image;
class ItemArticle;
class Label;
class ScrollView;
class Slider;

/// A region of the chapter pass in the list: its banner, how far the player got, and the gems waiting on each track.
class ItemChapterPass : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemChapterPass";

    void Describe(Fields& fields) override;

    void Set(int region);
    void UpdatePurchase();
    bool IsCurrentPlayRegion() const;
    void OnClickBtn();
    int GetRegion() const { return Region; }
    SceneObject& ButtonObject() const;
    Callback<int> clickAction;

private:
    void OnCreate() override;

    Ref<SceneObject> curStageFrameObj;
    Ref<Button> Btn;
    Ref<Label> RegionName;
    Ref<Image> RegionImg;
    Ref<SceneObject> LockObj;
    Ref<SceneObject> ClearRegionObj;
    Ref<SceneObject> CurRegionObj;
    Ref<Label> ProgressText;
    Ref<Slider> Progress;
    std::vector<Ref<SceneObject>> tagPosition;
    Ref<SceneObject> progressObj;
    Ref<SceneObject> normalRewardObj;
    Ref<Label> normalRewardText;
    Ref<SceneObject> passRewardObj;
    Ref<SceneObject> passRewardReddot;
    Ref<SceneObject> passRewardLock;
    Ref<Label> passRewardText;
    int Region = 0;
};

/// One stage of a region's page, with its free reward and its pass reward; in bonus form (stage -1) the region's
/// bonus for owning its pass and the one before.
class ItemChapterPassStage : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemChapterPassStage";

    void Describe(Fields& fields) override;

    void Set(int stage);
    void SetBonus(int region);
    void UpdateReceivePass(bool ani);
    void UpdateReceiveNormal(bool ani);
    void UpdateReddotPass();
    void UpdateReddotNormal();
    void SetUnlockPass();
    void UpdateLockPass(bool isLock);
    void OnClickPassBtn();
    void OnClickNormalBtn();
    int GetStage() const { return Stage; }
    int GetRegion() const { return Region; }
    Button& NormalButton() const { return *normalBtn; }

    Callback<int> clickPassAction;
    Callback<int> clickNormalAction;

private:
    void OnCreate() override;
    static void ShowMark(SceneObject& mark, bool received, bool ani, std::string_view restState);

    Ref<Image> MenuImage;
    Ref<Label> Desc;
    Ref<SceneObject> Dim;
    Ref<Button> normalBtn;
    Ref<Label> normalRewardText;
    Ref<SceneObject> normalReceiveObj;
    Ref<SceneObject> normalReddot;
    Ref<Button> passBtn;
    Ref<Animator> passUnlockAnim;
    Ref<Label> passRewardText;
    Ref<SceneObject> passReceiveObj;
    Ref<SceneObject> passLockObj;
    Ref<SceneObject> passReddot;
    int Region = 0;
    int Stage = 0;
};

/// The regions of the chapter pass, from which a reached region's page opens.
class PopupChapterPass : public Morvasta::UIBase, public Morvasta::ILocalizeRefresh {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupChapterPass"};

    void Describe(Fields& fields) override;

    void RefreshText() override;
    void CreateList();
    void OpenRegionPopup(int region);
    /// The cell of the region being played, or the first cell; what the tutorial points at.
    SceneObject* GetCurrentPlayRegion() const;
    const std::vector<Ref<ItemChapterPass>>& Cells() const { return cells; }

    ShopSystem::InAppPurchaseLocation location = static_cast<ShopSystem::InAppPurchaseLocation>(-1);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnShowBefore() override;
    void RefreshCells();

    Ref<ScrollView> Scroll;
    Ref<SceneObject> ItemChapter;
    Ref<Button> dimBtn;
    std::vector<Ref<ItemChapterPass>> cells;
    RoutineHandle focus;
};

/// A region's stages with their rewards, the bonus, and the region's pass for sale.
class PageChapterPassStage : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageChapterPassStage"};

    void Describe(Fields& fields) override;

    void Set(int region, ShopSystem::InAppPurchaseLocation location);
    void OnClickNormalItem(int stage);
    void OnClickPassItem(int stage);
    void OnClickBonus(int stage);
    void ReceiveAll();
    void CheckReward();
    void OnClickBuy();
    void ApplyPurchasedState(bool playAnim);
    void UpdateBuyState() { ApplyPurchasedState(false); }

    bool IsAllReceiveMode() const { return AllReceiveMode; }
    int GetRegion() const { return Region; }
    /// The cell of a stage of the region, while shown.
    ItemChapterPassStage* CellOf(int stage) const;
    /// The first free reward waiting, for the tutorial; the first cell when none waits.
    SceneObject* FirstPendingNormal() const;

private:
    void OnCreate() override;
    bool Reached(int stage) const;
    void RefreshBonus();
    void Saved();

    Ref<Label> Title;
    Ref<ScrollView> Scroll;
    Ref<SceneObject> Item;
    Ref<Button> PurchaseBtn;
    Ref<Label> SaleText;
    Ref<Label> PriceText;
    Ref<Animator> PassAni;
    Ref<Label> ProgressText;
    Ref<SceneObject> AllClearObj;
    Ref<SceneObject> BonusRoot;
    Ref<ItemChapterPassStage> BonusItem;
    int Region = 0;
    bool AllReceiveMode = false;
    const Morvasta::ChapterPassData* passTd = nullptr;
    std::vector<int> stageList;
    std::vector<Ref<ItemChapterPassStage>> cells;
    std::vector<RoutineHandle> cellRefreshes;
    bool isPassBuy = false;
    ShopSystem::InAppPurchaseLocation location = static_cast<ShopSystem::InAppPurchaseLocation>(-1);
};

/// What one receive-all paid, on the free and the pass track.
class PopupChapterPassRewardReceive : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupChapterPassRewardReceive"};

    void Describe(Fields& fields) override;
    void Init(int normal, int pass);

private:
    Ref<ItemArticle> normalObj;
    Ref<ItemArticle> passObj;
    Ref<Label> normalValueText;
    Ref<Label> passValueText;
};

/// The renovation page's word on the chapter pass: the gems it holds now or later, and the way to it.
class ChapterPassComponent : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void OnClickPass();

private:
    void OnCreate() override;
    void OnDeactivate() override;

    Ref<Button> buyBtn;
    std::vector<Ref<Label>> passDescTextArr;
    Scope dispose;
};

namespace ChapterPassScreens {
/// Opens the region list, logging where from ("place"), with the purchase location it hands on.
void Open(int place, ShopSystem::InAppPurchaseLocation location, Callback<> onClose = {});
}  // namespace ChapterPassScreens
