#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "game/data/Config.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/PageBases.h"

class Animator;
class Button;
class Image;
class ItemArticle;
class Label;
namespace Morvasta {
struct PetInfoData;
struct ShopPetClocheData;
}  // namespace Morvasta

/// The shop's pet tab: one cloche card for each `ShopPetCloche` row, in table order.
class ShopConetensPet : public IShopContents {
public:
    void Describe(Fields& fields) override;
    void Init() override;

private:
    std::vector<Ref<class ItemShopPetGacha>> cards;
    int lastIdx = 1;
};

/// One pet cloche: a free first opening, then openings for cloche keys (or jelly without keys), and its odds.
class ItemShopPetGacha : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const Morvasta::ShopPetClocheData& row);
    void RefreshReddot();
    void SetGachaButton(const Sprite& icon, int value);
    void PetGachaFree();
    void PetGachaOnce();
    void PetGacha(int count, bool isFree);
    void OpenInfoPopup();

private:
    void OnCreate() override;
    void OnDeactivate() override { disposables.Clear(); }
    void OnDestroy() override { disposables.Clear(); }

    Ref<Button> btn_Free, btn_Paid, btn_Info;
    Ref<Image> img_PaidIcon;
    Ref<Label> text_PaidValue, text_PaidCaption, text_Name;
    Ref<SceneObject> obj_Reddot;
    const Morvasta::ShopPetClocheData* clocheData = nullptr;
    int gachaGroupIdx = 1;
    int gachaCount = 1;
    int itemIdx = 15;
    /// The item of the paid opening under way.
    int paidWith = 15;
    int cost = 0;
    Scope disposables;
};

/// One result of an opening: a pet's pieces, the pieces turned into fish cookies, or the fish cookies of the roll.
class ItemPetGacha : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int petIdx, int petCnt, bool isMaterial);
    void Init(int itemType, int itemIdx, int itemCnt, bool /*reward*/);
    /// Key frames of the card's animation: the turned pieces become fish cookies.
    void SetChange();
    void Change();

private:
    Ref<SceneObject> petRoot;
    Ref<ItemArticle> article;
    Ref<Image> img_Bg;
    Ref<Animator> animator;
    int petCnt = 0;
    bool isMaterial = false;
    const Morvasta::PetInfoData* info = nullptr;
};

/// An opening, revealed draw by draw on three cards, with a paid retry at the end.
class PagePetGacha : public Morvasta::FullScreenUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PagePetGacha"};

    void Describe(Fields& fields) override;

    void Init(const Morvasta::ShopPetClocheData& row, int count, std::vector<Config::RewardItemData> result,
              std::vector<int> materialResult, std::vector<int> drawOf);
    void ShowGacha();
    void DisableNextBtn();
    void ShowEndRedraw();
    void Redraw();
    void OnClickOpen();
    void OnClickRetry();
    void Retry();
    void OnClickConfirm();
    void Hide() override;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;

    Ref<Animator> pageAnimator;
    Ref<Button> btn_Next, btn_Retry, btn_Confirm;
    Ref<Label> text_Title, text_Grade, text_Remain, text_RetryCost;
    Ref<Image> img_Grade, img_RetryIcon;
    std::vector<Ref<ItemPetGacha>> cards;
    const Morvasta::ShopPetClocheData* clocheData = nullptr;
    int group = 1;
    int gachaCount = 0;
    std::vector<Config::RewardItemData> result;
    std::vector<int> materialResult;
    /// The draw of each entry of `result`.
    std::vector<int> drawOf;
    std::size_t iter = 0;
    std::size_t iterMaterial = 0;
    int curShowCnt = 0;
    int itemIdx = 17;
};
