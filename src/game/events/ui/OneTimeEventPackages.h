#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Animator;
class Button;
class ItemArticle;
class Label;
class SceneObject;
class StaffSkinEquipUI;

namespace Morvasta {
struct StaffSkinData;
}

/// The goods shop's card of the event's staff skin sold in the store: the crew dressed in it, its bonus and its price,
/// or the owned mark.
class ItemOneTimeGoodsPackage : public Component {
public:
    void Describe(Fields& fields) override;
    /// Binds the card to an event; a card whose event sells no skin in the store hides.
    void Init(int onetimeIdx);
    void OnClick_Info();
    void OnClickBuy();
    int SkinIdx() const;

private:
    void OnCreate() override;
    void ShowOwned(bool owned);

    Ref<SceneObject> area_Staff;
    Ref<Label> text_Name;
    Ref<Label> text_Ability;
    Ref<Label> text_Price;
    Ref<Button> btnDim;
    Ref<Button> btnSoldOut;
    Ref<Button> btnBuy;
    Ref<SceneObject> objSoldOut;
    std::vector<Ref<StaffSkinEquipUI>> list_StaffUI;
    const Morvasta::StaffSkinData* skinInfo = nullptr;
};

/// One level of the skin pass: a free and a premium gem reward, open from that event level.
class ItemOneTimeSkinPass : public Component {
public:
    void Describe(Fields& fields) override;
    void SetItemInfo(int normal, int premium, int level);
    void Init();
    void CheckOneTimeEventLevel();
    void CheckGetReward();
    void OnClick_NormalReward();
    void OnClick_PremiumReward();
    int Level() const { return rewardLevel; }

private:
    void OnCreate() override;
    bool IsOpen() const;

    Ref<Button> normalRewardBtn;
    Ref<ItemArticle> normalReward;
    Ref<SceneObject> normalReddot;
    Ref<SceneObject> receiveNormalReward;
    Ref<SceneObject> dimObj;
    Ref<Button> premiumRewardBtn;
    Ref<ItemArticle> premiumReward;
    Ref<SceneObject> premiumReddot;
    Ref<SceneObject> receivePremiumReward;
    Ref<SceneObject> lockObj;
    Ref<Label> skinPassLevel;
    Ref<Animator> pointCompleteAni;
    int rewardLevel = 1;
    int normalCount = 1;
    int preminumCount = 1;
};

/// A track of gem rewards by event level, the premium side for the pass's buyers.
class PopupOneTimeSkinPass : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOneTimeSkinPass"};
    void Describe(Fields& fields) override;
    const std::vector<Ref<ItemOneTimeSkinPass>>& Items() const { return items; }

private:
    void OnStart() override;
    void OnShowBefore() override;
    void CreatePassReward();

    Ref<ItemOneTimeSkinPass> itemSkinPass;
    Ref<SceneObject> itemSkinPassParent;
    std::vector<Ref<ItemOneTimeSkinPass>> items;
};
