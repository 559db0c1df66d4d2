#pragma once

#include "game/ui/framework/UIBase.h"

class Button;
class HudTopComponent;
class ItemShopCash;
class Label;

/// After a quest week: how it closed, and when the player stopped one row short of the track's last costume, that
/// costume anyway: free when the points left cover it, else for gems in proportion to the points missing.
class PopupEventQuestEnd : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventQuestEnd"};

    void Describe(Fields& fields) override;

    void Init();
    void Free();
    void Buy();
    void Select();
    void CheckGemPack();
    void OnClick_BuyPack(int packIdx, Vec2 position);

    /// The gems that `missing` points cost at `rate` gems for a hundred: truncated, at least one.
    static int GemsFor(int rate, int missing);

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void ShowClosed(std::string_view key);

    Ref<HudTopComponent> hudTopComponent;
    Ref<Label> pointText;
    Ref<SceneObject> allClearRoot;
    Ref<Button> btn;
    Ref<Label> clearText;
    Ref<SceneObject> purchaseRoot;
    Ref<Label> coinInsufficientText;
    Ref<Label> rewardCostText;
    Ref<Button> freeBtn;
    Ref<Button> purchaseBtn;
    Ref<Label> diffCoinText;
    Ref<SceneObject> descRoot;
    Ref<Label> desc;
    Ref<Label> gemCost;
    Ref<SceneObject> objGemPack;
    Ref<ItemShopCash> itemShopCash;
    Scope disposables;
    int cost = 0;
};
