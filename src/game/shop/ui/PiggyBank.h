#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UIBase.h"

namespace Morvasta {
struct PiggybankRewardData;
}
class Animator;
class Button;
class Image;
class Label;
class PopupPiggyBank;
class Slider;

/// The piggy bank's purchase panel: how full it is, from what amount it can be bought, its level and its price.
class PiggyBankComponent : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(bool isHud);
    void OnClickBuyPiggyBank();
    void SetLevelText();
    void LevelUpPiggyBank();
    /// The popup the panel belongs to, if any.
    Ref<PopupPiggyBank> popupPiggyBank;

private:
    void OnCreate() override;
    void OnPurchased(int cash, int level, const std::string& product);
    void ShowReset(int seconds);

    Ref<Animator> piggy;
    Ref<Label> CashText;
    Ref<Label> Desc;
    Ref<Slider> Progress;
    Ref<Label> EnablePurchaseText;
    Ref<Label> MaxText;
    Ref<Button> PurchaseBtn;
    Ref<Label> PriceText;
    Ref<SceneObject> SaleTextObj;
    Ref<Label> SaleText;
    std::vector<Ref<SceneObject>> FullObjs;
    std::vector<Ref<SceneObject>> NotFullObjs;
    Ref<SceneObject> NotEnoughObj;
    Ref<Image> ProgressFill;
    Ref<Label> levelText;
    Ref<SceneObject> remainObj;
    Ref<Label> remainTime;
    std::vector<Ref<SceneObject>> normalObj;
    std::vector<Ref<SceneObject>> alertObj;

    bool bHud = false;
    int lastLevel = 1;
    Scope disposables;
};

/// The HUD's piggy bank: how full it is, or the time before a full one empties; it opens the piggy bank.
class HudPiggyBank : public Component {
public:
    void Describe(Fields& fields) override;

    void RedrawPiggyBank();
    /// Redraws the HUD's piggy bank, when a HUD is there.
    static void RedrawOnHud();
    void OnClick_Piggy();

private:
    void OnCreate() override;

    Ref<Button> btn_Piggy;
    Ref<SceneObject> obj_PiggyLv1;
    Ref<SceneObject> obj_PiggyLv2;
    Ref<SceneObject> obj_PiggyValue;
    Ref<Label> text_PiggyValue;
    Ref<SceneObject> obj_PiggyResetTimeAlert;
    Ref<Label> text_PiggyResetTimeAlert;
    Ref<SceneObject> obj_PiggyResetTime;
    Ref<Label> text_PiggyResetTime;
    Scope disposables;
};

/// A reward that a piggy bank level unlocks, taken once.
class ItemPiggyReward : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const Morvasta::PiggybankRewardData* data, Callback<> rewardAction);
    void SetButton();
    void OnClick_Reward();
    /// What the reward is: the pet's, the guest's or the item's own page.
    void OnClick_Item();
    int Level() const;

private:
    void OnCreate() override;
    /// A pet not yet owned comes whole and, before the daily adventure, walks in at once in place of the others.
    static void GetPet(int petIdx);

    Ref<Label> levelText;
    Ref<Button> itemInfoBtn;
    Ref<Button> rewardGetBtn;
    Ref<SceneObject> reddot;
    Ref<Image> icon;
    Ref<Label> countText;
    const Morvasta::PiggybankRewardData* rewardData = nullptr;
    Callback<> rewardAction;
};

/// What the bank holds at the next level.
class ItemPiggyBankDiscountInfo : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void OnClick_Info();

private:
    void OnCreate() override;

    Ref<Label> curGemText;
    Ref<Label> nextGemText;
    Ref<SceneObject> discountInfo;
    Ref<Button> infoBtn;
};

/// The piggy bank: its purchase panel, the next level, and the level rewards.
class PopupPiggyBank : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupPiggyBank"};

    void Describe(Fields& fields) override;

    void SetInfo(bool isHud);
    void Refresh();
    void RefreshReward();
    static void SetHudReddot();
    void OnClick_PiggyInfo();
    void InitRewards();
    void RedrawTimer();
    const std::vector<Ref<ItemPiggyReward>>& Rewards() const { return rewards; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnShowBefore() override;
    void OnHideAfter() override;

private:
    Ref<PiggyBankComponent> piggyComp;
    Ref<Button> btnInfo;
    Ref<ItemPiggyBankDiscountInfo> discountInfo;
    Ref<SceneObject> rewardContent;
    std::vector<Ref<ItemPiggyReward>> rewards;
    Ref<SceneObject> obj_BF;
    Ref<Label> text_BF_EndTime;
    Ref<Label> text_BF_OriginPrice;
    Ref<Label> text_BF_Off;
    float timer = 0;
    Scope disposables;
};

/// How the piggy bank works, in words.
class PopupPiggyBankInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupPiggyBankInfo"};
};

/// What a higher piggy bank level brings, in words.
class PopupPiggyBankLvUpInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupPiggyBankLvUpInfo"};
};

/// The shop's piggy bank tab. The piggy bank has a button of its own, so the shop keeps this tab folded away.
class ShopContentsPiggybank : public IShopContents {
public:
    void Describe(Fields& fields) override;
    void Init() override;

private:
    Ref<PiggyBankComponent> PiggyComponent;
};
