#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class HudTopComponent;
class Image;
class ItemArticle;
class ItemCostume;
class ItemShopCash;
class Label;

/// Quest points for a rewarded ad, a few times a day with a pause between, or for gems.
class PopupEventQuestShop : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventQuestShop"};

    void Describe(Fields& fields) override;

    void OnClickAdBtn();
    void OnClickGemBtn();
    /// The gem pack's cell: buys the pack of `packIdx` through the store.
    void OnClick_BuyPack(int packIdx, Vec2 position);

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void SetRemainText();
    void RefreshAd();
    void RefreshGem();
    void CheckGemPack();
    void SetAdBtn(bool isOn);
    void Clear();

    Ref<HudTopComponent> hudTopComponent;
    Ref<Label> pointText;
    Ref<Button> adBtn;
    Ref<Image> adIcon;
    Ref<Label> adText;
    Ref<ItemArticle> adReward;
    Ref<SceneObject> coolObj;
    Ref<Label> coolText;
    Ref<SceneObject> adReddot;
    Ref<Button> gemBtn;
    Ref<ItemArticle> gemReward;
    Ref<Label> gemCost;
    Ref<SceneObject> gemPackObj;
    Ref<ItemShopCash> gemPack;
    Scope disposables;
    float deltaTime = 0;
};

/// Every costume of one grade, of which the player takes one: free, or for gems.
class PopupEventQuestRewardList : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventQuestRewardList"};

    void Describe(Fields& fields) override;

    /// `costAction` is told the costume taken; with `cantHide` only a choice closes the list.
    void Init(int grade, int cost, Callback<int> costAction, bool cantHide);
    void OnClickChoose(int idx, int grade, Vec2 position);
    void CheckHide();

protected:
    void OnCreate() override;

private:
    /// What a choice was made on, which outlives the list: it hides as the choice is made, and may be let go of before
    /// the choice is taken.
    struct Terms {
        int cost = 0;
        bool recordsClaim = false;
        Callback<int> costAction;
    };
    static void Grant(int idx, int grade, Vec2 position, const Terms& terms);

    Ref<Button> closeBtn;
    Ref<Button> dimBtn;
    Ref<SceneObject> costumeGrid;
    std::vector<Ref<ItemCostume>> costumeList;
    Callback<int> costAction;
    bool cantHide = false;
    int cost = 0;
};
