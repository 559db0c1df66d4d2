#pragma once

#include <vector>

#include "core/DateTime.h"
#include "game/data/tables/StageTables.h"
#include "game/ui/framework/UIBase.h"

class AutoTreatPurchase;
class Button;
class Image;
class ItemADSBooster;
class ItemHelper;
class ItemMarcketing;
class Label;
class Toggle;

/// One treat in the booster popup: what it does, how long it still runs, and the ways to pay the row allows.
class ItemTreat : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemTreat";

    void Describe(Fields& fields) override;

    virtual void Init(const Morvasta::TreatListData& row);
    virtual void RefreshBtn();
    void RefreshText();
    virtual void SetRemainTime(bool isInit);
    void AnimSetRemainTime() { SetRemainTime(false); }
    /// The cell's answer to a use just bought here: its effect, its buttons, and the HUD's holder opened.
    virtual void ShowApplied();
    void Clear();

    void OnClickItem();
    void OnClickGem();
    void OnClickAd();

    const Morvasta::TreatListData* Row() const { return data; }
    SceneObject* GetBtnPos() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    /// Which payments the row allows.
    void ReadPayments(const Morvasta::TreatListData& row);
    int TokenCount() const;
    bool IsCooling() const;

    Ref<Image> icon;
    Ref<Label> title;
    Ref<Label> desc;
    Ref<Label> remainTime;
    Ref<Button> adBtn;
    Ref<Button> itemBtn;
    Ref<Image> itemIcon;
    Ref<Label> itemText;
    Ref<Button> gemBtn;
    Ref<Label> gemText;
    Ref<Button> adCoolTimeBtn;
    Ref<Label> adCoolTimeText;
    Ref<SceneObject> disableDim;

    const Morvasta::TreatListData* data = nullptr;
    DateTime AvailableTime;
    bool isItemType = false;
    bool isGemType = false;
    bool isAdType = false;
    Scope disposables;
    Scope remainTimeDisposables;
};

/// The booster popup: a cell for each treat that can be bought, and the restaurant's total revenue.
class PopupTreat : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupTreat"};

    void Describe(Fields& fields) override;

    void Init();
    /// The cell of the treat paid by a token item, or null.
    ItemTreat* GetItemTreat(int itemIdx) const;
    void RefreshTotalValue();
    /// Moves the featured dish on by a second and redraws the hit menu rows.
    void RefreshMarketing();
    /// The unified treat was used elsewhere: its cell shows it.
    void UnifiedTreatActiveAnim(int remainTime);
    /// The helper cell of the treat tab; it shows once it is given a helper.
    ItemHelper& Helper() const { return *helper; }

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideBefore() override;
    void InitTreat();
    void InitMarcketing();
    void ChangeTab(bool isTreat);
    /// The automatic treats are not sold from the popup: their widget stays hidden whatever is asked.
    void ShowAutoTreat(bool show);
    /// The rows of what multiplies the revenue, made once and filled again.
    void CreateItems();
    void RedrawItems(int type);
    void SetMultiRevenuePackage();
    /// Shows the list only while it has a row to show.
    void FoldTheListWithoutRows();
    void OnClick_MultiRevenuePackage();
    void OnClickCooltimeReset();
    /// The reset's button: free by an ad, or by a ticket of no-ads lite.
    void DrawResetLook();

    Ref<SceneObject> treatScroll;
    Ref<SceneObject> list;
    Ref<Label> text_TotalValue;
    Ref<SceneObject> emptyText;
    Ref<Label> descText;
    Ref<Toggle> treatTab;
    Ref<Toggle> hitmenuTab;
    Ref<SceneObject> tabsRow;
    Ref<SceneObject> treatContent;
    Ref<SceneObject> hitmenuContent;
    Ref<SceneObject> hitmenuList;
    Ref<SceneObject> hitmenuEmpty;
    Ref<Button> coolimeResetBtn;
    Ref<Image> coolimeResetIcon;
    Ref<Label> coolimeResetText;
    Ref<AutoTreatPurchase> autoTreatPurchase;
    Ref<ItemHelper> helper;
    Ref<SceneObject> helperTitle;
    std::vector<Ref<ItemTreat>> itemList;
    Ref<SceneObject> boosterList;
    Ref<SceneObject> boosterRows;
    std::vector<Ref<ItemADSBooster>> listItem;
    Ref<SceneObject> packageObj;
    Ref<Label> packageDesc;
    Ref<Label> packagePrice;
    Ref<Button> packageBuyBtn;
    std::vector<Ref<ItemMarcketing>> marcketingItemList;
    Scope disposables;
    Scope resetTimeWatch;
};
