#pragma once

#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/ui/framework/UIBase.h"

namespace Morvasta {
struct MiniGameGoodsShopData;
struct MinigameCurrencyData;
}  // namespace Morvasta
class Button;
class Image;
class ItemArticle;
class Label;
class ScrollView;
class Slider;

/// The festival's invitation to its merge board: what the board leads to, and a button into it.
class PopupMiniGameMerge_Notice : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameMerge_Notice"};
    void Describe(Fields& fields) override;
    /// The player went in from this showing.
    bool Entered() const { return entered; }
    const std::vector<Ref<ItemArticle>>& Slots() const { return itemArticles; }

protected:
    void OnCreate() override;
    void OnShowBefore() override;

private:
    void OnClickBtn();
    std::vector<Ref<ItemArticle>> itemArticles;
    Ref<Button> btn;
    bool entered = false;
};

/// The merge board's rules.
class PopupMergeInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMergeInfo"};
};

/// Energy for gems, at a price that rises with each purchase until the 09:00 reset, and once a day for an ad.
class PopupMiniGameMergeShop : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameMergeShop"};
    NAMED_ENUM(Place, lacking = 0, hud_plus = 1, hud = 2);

    void Describe(Fields& fields) override;
    /// `packageAction` runs when the energy packages' page, offered as an empty pot's popup closes, closes.
    void Init(Place where, Callback<> packageAction = {});
    /// The gem price of the next purchase.
    static int Cost();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnHideAfter() override;

private:
    void Refresh();
    void SetEnergyAds();
    void UpdateEnergySlider(int energy);
    void OnClickBtn();
    void OnClickAds();
    void SetLog(int energy, const char* priceType);
    void Step();

    Ref<ItemArticle> article1;
    Ref<Label> costText1;
    Ref<Button> btn1;
    Ref<SceneObject> timeObj;
    Ref<Label> resetTime;
    Ref<Slider> energySlider;
    Ref<Label> energyText;
    Ref<SceneObject> refreshTimeObj;
    Ref<Label> refreshTimeText;
    Ref<SceneObject> energyAdArea;
    Ref<Label> energyAdText;
    Ref<Button> energyAdBtn;
    /// The ad button's icon and label, which show the skip tickets of no-ads lite.
    Ref<Image> goods;
    Ref<Label> goodsText;
    Scope disposables;
    Place place = Place::hud_plus;
    Callback<> packageAction;
    int cost = 0;
    float deltaTime = 1;
};

/// One pack of hearts for sale in the store.
class ItemHeartShop : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(const Morvasta::MinigameCurrencyData& data);

protected:
    void OnCreate() override;

private:
    void OnClickBuy();
    Ref<Image> icon;
    Ref<Label> countText;
    Ref<SceneObject> offObj;
    Ref<Label> offText;
    Ref<Label> priceText;
    Ref<Button> buyBtn;
    const Morvasta::MinigameCurrencyData* data = nullptr;
};

/// Hearts: packs from the store, and a free handful once each 09:00 reset.
class PopupBuyHeart : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBuyHeart"};
    void Describe(Fields& fields) override;
    void Init();
    void Hide() override;
    /// Whether the free hearts can be taken now.
    static bool FreeHeartReady();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void RefreshHeartBtn();
    void OnClickFreeHeart();
    Ref<Label> heartCount;
    std::vector<Ref<ItemHeartShop>> items;
    Ref<Button> freeHeart;
    Ref<Label> freeHeartCnt;
    Ref<SceneObject> enableHeart;
    Ref<SceneObject> disableHeart;
    Ref<Label> refreshTimeText;
    Scope disposables;
    float deltaTime = 0;
};

/// The dishes of one chain, level by level; some may be picked out.
class MiniGameMerge_LayoutList : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int mergeFoodType, int level);

private:
    Ref<Label> text;
    std::vector<Ref<Image>> imgs;
    std::vector<Ref<SceneObject>> targets;
};

/// Every chain of dishes.
class PopupMiniGameMerge_ItemList : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameMerge_ItemList"};
    void Describe(Fields& fields) override;

protected:
    void OnShowBefore() override;

private:
    std::vector<Ref<MiniGameMerge_LayoutList>> list_Item;
};

/// One chain, with the dish a guest asks for picked out.
class PopupMiniGameMerge_ItemOneList : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameMerge_ItemOneList"};
    void Describe(Fields& fields) override;
    void Init(int mergeFoodType, int targetLevel);

private:
    Ref<MiniGameMerge_LayoutList> row;
};

/// One of the festival's goods, bought with hearts.
class ItemMiniGameGoodsShop : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(const Morvasta::MiniGameGoodsShopData* rewardData, Callback<> refreshAction);

protected:
    void OnCreate() override;

private:
    void OnClickBuy();
    /// The purchase done: charged, granted unless a costume was picked (`ret`, else -1), counted; `row` may be gone.
    static void Purchased(const Morvasta::MiniGameGoodsShopData& good, ItemMiniGameGoodsShop* row, int ret);
    Ref<ItemArticle> article;
    Ref<SceneObject> limitRoot;
    Ref<Label> limitText;
    Ref<Label> revenueText;
    Ref<Button> freeBtn;
    Ref<Button> costBtn;
    Ref<Image> costIcon;
    Ref<Label> costText;
    const Morvasta::MiniGameGoodsShopData* rewardData = nullptr;
    Callback<> refreshAction;
};

/// The festival's goods, through the festival and its exchange days.
class PopupMiniGameGoodsShop : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameGoodsShop"};
    void Describe(Fields& fields) override;
    void Refresh();

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnFrame() override;
    void OnHideAfter() override;

private:
    void RefreshTime();
    Ref<Image> materialImage;
    Ref<Label> materialText;
    Ref<Label> exchangePeriodText;
    Ref<ScrollView> scroll;
    std::vector<Ref<ItemMiniGameGoodsShop>> itemList;
    Ref<SceneObject> heartShopObj;
    Ref<Button> heartShopBtn;
    Ref<SceneObject> exchangeCompleteObj;
    Ref<Button> exchangeCompleteBtn;
    Scope disposables;
    DateTime endDate;
    bool isBuyGoods = false;
    bool isExchange = false;
    float deltaTime = 0;
};

/// The reward for owning the festival's three main goods.
class PopupMiniGameMerge_CompleteReward : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameMerge_CompleteReward"};
    void Describe(Fields& fields) override;
    void Init(bool exchange);

protected:
    void OnCreate() override;

private:
    void OnClickGetReward();
    Ref<ItemArticle> mainArticle;
    Ref<Slider> progress;
    Ref<Label> progressText;
    Ref<Button> getBtn;
    std::vector<Ref<ItemArticle>> subArticles;
    std::vector<Ref<SceneObject>> checks;
    std::vector<Ref<Label>> checkTexts;
    Ref<SceneObject> heartShopRoot;
    Ref<Button> heartShopBtn;
    int festival = 0;
    int miniGame = 0;
    bool isExchange = false;
    Scope disposables;
};

namespace MergeShops {
/// The festival that a mini game's purchases belong to: the running one naming it, else the one in its exchange days;
/// 0 for none.
int FestivalOf(int miniGameIdx);
/// How many of the three collection goods the festival's record holds.
int CollectionOwned(int miniGameIdx);
/// Whether the collection reward is there and not yet claimed.
bool CollectionOpen(int miniGameIdx);
}  // namespace MergeShops

namespace ProjectUtility {
/// Tells the analytics of hearts earned on the merge board, by where: "shop", "shop_free", "order", "bubble", "dump".
void GetHeartInMergeGameLog(int count, std::string_view place);
}  // namespace ProjectUtility
