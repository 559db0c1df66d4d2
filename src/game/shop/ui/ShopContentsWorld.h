#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "game/shop/ui/PageShop.h"

namespace Morvasta {
struct ShopWorldData;
struct PetInfoData;
}  // namespace Morvasta
class Button;
class Image;
class ItemArticle;
class Label;
class ItemPetGacha;

/// A card of the world area: one of the world shop's goods, paid in a currency, an item or at the store; or a day's
/// offer of a pet's pieces.
class ItemShopWorldMap : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const Morvasta::ShopWorldData& row, Callback<> refresh);
    void Init(const Morvasta::PetInfoData& row, Callback<> refresh);
    void OnClickBuy();
    void OnClickPetPiece();
    void OnClickPetInfo();
    /// The sold-out mark and the mark that these pieces would complete the pet.
    void CheckDayLimitProduct(int pieceCount);
    void Refresh() {}

    const Morvasta::ShopWorldData* Data() const { return data; }

private:
    void OnCreate() override;
    void Grant(int type, int idx, int count);

    Ref<Label> title;
    Ref<SceneObject> normalRoot;
    Ref<ItemArticle> article;
    Ref<Image> articleImg;
    Ref<SceneObject> petRoot;
    Ref<ItemPetGacha> petPiece;
    Ref<Image> petArticleImg;
    Ref<Button> buyBtn;
    Ref<Image> costImg;
    Ref<Label> costText;
    Ref<SceneObject> soldOutObj;
    Ref<SceneObject> getPossibleObj;
    Ref<Button> infoBtn;
    const Morvasta::ShopWorldData* data = nullptr;
    const Morvasta::PetInfoData* petInfoData = nullptr;
    Callback<> refreshAction;
};

/// The world shop's goods of one group, a card each.
class ShopContentsWorldMap : public IShopContents {
public:
    void Describe(Fields& fields) override;

    void Init() override;
    void Refresh();
    const std::vector<Ref<ItemShopWorldMap>>& Items() const { return items; }

private:
    int groupIdx = 1;
    std::vector<Ref<ItemShopWorldMap>> items;
};

/// The day's pet pieces: a card for each pet the shop picked, sold once until the next pick.
class ShopContentsDayLimit : public IShopContents {
public:
    void Describe(Fields& fields) override;

    void Init() override;
    void ActivateItem(int activeCount);
    void Subscribe();
    void UpdateDayLimitProduct();
    void UpdateTime(int time);
    void Refresh();

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void BindCards();

    std::vector<Ref<ItemShopWorldMap>> items;
    Ref<Label> timeText;
    int pickableCount = 0;
    Scope disposables;
};
