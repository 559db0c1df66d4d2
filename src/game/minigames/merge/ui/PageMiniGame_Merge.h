#pragma once

#include <optional>
#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/minigames/merge/MergeBoard.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/restaurant/flow/PlayGuard.h"
#include "game/ui/framework/PageBases.h"
#include "game/ui/framework/UIBaseAdBanner.h"

class Animator;
class Button;
class Image;
class Label;
class ParticleEmitter;
class PageMiniGame_Merge;
class Slider;

/// The dish a merge cell shows: its picture, its lock, bubble, box and top-level star, and its short notices.
class ItemMiniGameMerge : public Component {
public:
    void Describe(Fields& fields) override;

    /// `ordersLeft`: the orders still to serve before a locked box opens.
    void Draw(const Merge::Cell& cell, bool shown, int ordersLeft);
    /// "Top level!" or "Locked" for two seconds; not restarted while showing.
    void ShowLockNoti(bool maxLevel);
    void PlayDropTween();
    void PlayMergeSuccessTween();
    void PlayBoxOpen();
    /// A locked box's count bounces as an order brings it down.
    void BounceLockInfo();
    void UpdateBubbleRemainTimeText(int seconds);
    Image& Picture() { return *itemImage; }

private:
    Ref<Image> itemImage;
    Ref<SceneObject> maxLevelStar;
    Ref<SceneObject> lockObj;
    Ref<Image> lockImage;
    Ref<SceneObject> lockInfo;
    Ref<Label> lockInfoText;
    Ref<SceneObject> lockNoti_FX;
    Ref<Label> lockNotiText;
    Ref<SceneObject> boxOpen;
    Ref<SceneObject> bubble;
    Ref<Label> bubbleTimeText;
};

/// One cell of the merge board. It takes the touches, so a drop lands on the cell, not on its picture.
class ItemMergeGameBlock : public Component {
public:
    void Describe(Fields& fields) override;

    void Draw(const Merge::Cell& cell, int ordersLeft);
    void ActivateBlockUI(bool on);
    void SetOrderBlock(bool on);
    void PlayHitParticle();
    void PlayBubblePop();
    ItemMiniGameMerge& Food() { return *item; }

    int blockIndex = 0;

private:
    Ref<ItemMiniGameMerge> item;
    Ref<SceneObject> areaSelect;
    Ref<SceneObject> provideBlock;
    Ref<SceneObject> provideCheckObj;
    Ref<SceneObject> merge_FX;
    Ref<SceneObject> bubblePop_FX;
};

/// A guest over the board, with what it orders.
class ItemMergeGameOrder : public Component {
public:
    void Describe(Fields& fields) override;

    void SetOrderInfo(int rowPosition);
    /// Shows which order foods the board holds; the serve button once all do.
    void ShowReserved(const std::vector<int>& cells);
    const std::vector<Merge::OrderFood>& Foods() const { return orderInfos; }
    void PlayChange();

    int idx = 0;
    int orderIdx = 0;
    Callback<ItemMergeGameOrder&> onServe;
    Callback<const Merge::OrderFood&> onInfo;

private:
    void OnCreate() override;
    void OnClickCompleteOrder();

    Ref<Image> customer;
    Ref<Button> completeBtn;
    Ref<SceneObject> heartRow;
    Ref<Label> heartText;
    Ref<SceneObject> change_FX;
    std::vector<Ref<SceneObject>> orderRoot;
    std::vector<Ref<Image>> orderFood;
    std::vector<Ref<SceneObject>> orderFoodComplete;
    std::vector<Ref<SceneObject>> orderBgComplete;
    std::vector<Ref<Button>> orderBtn;
    std::vector<Merge::OrderFood> orderInfos;
    bool ready = false;
};

/// The three guests.
class MergeGameOrder : public Component {
public:
    void Describe(Fields& fields) override;
    std::vector<Ref<ItemMergeGameOrder>> orders;
};

/// The panel of a picked bubble: keep the dish inside for an ad or for gems.
class ItemMergeGameBubbleInfo : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(PageMiniGame_Merge& page, int cell);
    int SelectedCell() const { return seletedBlock; }

private:
    void OnCreate() override;
    void OnClickBubbleAds();
    void OnClickBubbleGem();
    void OnClickClose();
    void OnClickMergeItemInfo();
    void Keep(const char* type, bool usedTicket);

    Ref<Button> closeBtn;
    Ref<Button> moreInfoBtn;
    Ref<Label> title;
    Ref<Label> desc;
    Ref<Button> adsBtn;
    Ref<Image> goods;
    Ref<Label> goodsText;
    Ref<Button> gemBtn;
    Ref<Label> gemValue;
    Ref<PageMiniGame_Merge> page;
    int seletedBlock = -1;
    int bubbleGemPrice = 0;
};

/// The festival's merge board: three guests, the board and its pot, the dish picked, and the ways to the shops.
class PageMiniGame_Merge : public Morvasta::UIBaseAdBanner<Morvasta::FullScreenUI>, public PlayGuard::Page {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageMiniGame_Merge"};
    static constexpr int mapSize = Merge::kColumns;

    void Describe(Fields& fields) override;
    void Hide() override;

    void Init(MergeGame& game);
    /// Where flying hearts land while the page is open.
    Vec2 GetHeartPos() const;
    MergeGame* Game() const { return mergeGame.Get(); }
    Merge::Board& Board() { return board; }
    ItemMergeGameBlock* Cell(int index) const;
    int CellAt(Vec2 screenPoint) const;

    void LoadMap();
    void Save();
    void SearchOrder();
    void DrawCell(int index);
    void DrawAll();
    /// The orders still to serve before the locked boxes open.
    int OrdersToOpen() const;
    void InitItemInfo();
    void ShowSelectedItemInfo(int index);
    void SetSelectedBlock(int index);
    void ShowHint();
    void HideHint();
    void OnClickEnergy();
    void OnClickItemSale();
    void OnClickCompleteReward();
    void OnClickAttendance();
    void RefreshBubbleItemInfo();
    /// Pays a bubble's hearts and empties its cell.
    void PopBubble(int index);

    // Input: a lifted dish follows the finger and lands where it is let go.
    void Press(Vec2 screenPoint);
    void DragTo(Vec2 screenPoint);
    void Release(Vec2 screenPoint);
    bool Dragging() const { return lifted.has_value(); }
    Vec2 DragPosition() const;
    Vec2 PotPosition() const;
    int tutoBlockIdx = 11;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnPause(bool paused) override;

private:
    /// Writes the board and its bubbles' seconds left into the record.
    void StoreBubbles();
    void UpdateEnergySlider(int energy);
    void Serve(ItemMergeGameOrder& order);
    void FlyFromPot(int index);
    void EndDrag();
    void CheckCompleteReward();
    void CheckEnergyPackage();
    /// Once the pot first runs dry, its energy flies to the package button that then stays.
    void ShowEnergyPackage();
    void AfterMerge(int index, int fromLevel);
    void TickBubbles(float seconds);

    Ref<Image> heartImg;
    Ref<Label> heartText;
    Ref<Label> gemText;
    Ref<Button> gemPlusBtn;
    Ref<Button> heartShopBtn;
    Ref<Button> attendanceBtn;
    Ref<Button> shopBtn;
    Ref<MergeGameOrder> customerOrder;
    Ref<Slider> energySlider;
    Ref<Button> energyBtn;
    Ref<Label> energyText;
    Ref<SceneObject> energyNotiFX;
    Ref<Button> energyShopBtn;
    Ref<SceneObject> refreshTimeObj;
    Ref<Label> refreshTimeText;
    Ref<Animator> potAni;
    Ref<SceneObject> effectTransform;
    Ref<SceneObject> touchGuide;
    Ref<SceneObject> disableObj;
    Ref<Label> itemTitle;
    Ref<Label> itemDesc;
    Ref<SceneObject> saleTextArea;
    Ref<Button> saleBtn;
    Ref<Label> saleValue;
    Ref<ItemMergeGameBubbleInfo> bubbleInfo;
    Ref<Button> mergeInfoBtn;
    Ref<Button> mergeItemInfoBtn;
    Ref<SceneObject> energyPackageObj;
    Ref<Button> energyPackageBtn;
    Ref<SceneObject> completeRewardObj;
    Ref<Button> completeRewardBtn;
    Ref<SceneObject> completeReddot;
    Ref<Slider> completeProgressSlider;
    Ref<Label> completeProgressText;
    std::vector<Ref<ItemMergeGameBlock>> itemBlockList;
    std::vector<Ref<Image>> flyer;
    Ref<SceneObject> dragItem;
    Ref<Image> dragImage;
    Ref<SceneObject> dragBubble;

    Ref<MergeGame> mergeGame;
    Merge::Board board;
    std::vector<std::vector<int>> reserved;
    std::vector<int> itemHintList;
    int seletedBlock = -1;
    int shownItem = -1;
    int salePrice = 0;
    int mergeBlock = -1;
    std::optional<Merge::Cell> lifted;
    float userTouchDelayTime = 0;
    bool showHint = false;
    float deltaTime = 1;
    std::vector<float> bubbleClock;
    float liftedClock = 0;
    int nextFlyer = 0;
    Scope disposables;
};

/// Reads the first finger each frame and hands its press, drag and release to the merge page.
class MergeController : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnFrame() override;
    Ref<PageMiniGame_Merge> pageMergeGame;
};
