#pragma once

#include <vector>

#include "core/BigInt.h"
#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/data/ConfigEnums.h"

class Button;
class Image;
class Label;
class ItemArticle;
class ProgressText;
class ScrollView;
class MiniGameStage;
namespace Morvasta {
struct MiniGameRewardData;
}

/// The root of a mini game's own layout, which a page loads: its name, the help button and the game shown.
class MiniGameCore : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Init() = 0;
    virtual void Reset() = 0;

    Config::MiniGameType miniGameType = Config::MiniGameType::Treasure;
    bool firstInit = true;
    int minigameIdx = 0;

protected:
    void OnCreate() override;
    void OnClickInfo();

    Ref<Label> nameText;
    Ref<Button> infoBtn;
};

/// One entry of the cycle track: a cycle's reward, ticked once the cycle is done.
class ItemMiniGameReward : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(const Morvasta::MiniGameRewardData& row, bool isMainReward);
    void Refresh();

private:
    Ref<Label> index;
    Ref<ItemArticle> itemArticle;
    Ref<SceneObject> checkObj;
    bool isMainReward = false;
    const Morvasta::MiniGameRewardData* data = nullptr;
};

/// One covered cell of the board. A tap digs it with one action item and pays what lay under it.
class Treasure : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int idx, Callback<> clearAction, Callback<> remainAction);
    /// Shows the cell as the map has it: covered, or open with what it held (the limited drop with `replace`).
    void Refresh(bool fxOn, bool replace);
    /// Marks a neighbour of the hidden ornament.
    void SetHint();
    Button* GetButton() const { return btn.Get(); }
    void OnClickOpen();

    /// While set, every cell ignores taps: an open or a clear is running.
    static bool openLock;

private:
    void OnCreate() override;
    void OpenEmpty();
    void OpenMapReward(int value);
    void OpenOrnament(int value, int clearedBefore);
    void UnlockSoon();

    Ref<Button> btn;
    Ref<Image> bodyImg;
    Ref<SceneObject> head;
    Ref<SceneObject> fxObj;
    Ref<SceneObject> rewardObj;
    Ref<Image> rewardImg;
    Ref<Label> rewardText;
    int idx = 0;
    Callback<> clearAction;
    Callback<> remainAction;
};

/// The treasure hunt's board: the cells over the record's map with the hints around the ornament, the action items
/// with their recharge timer, the cycle track, and the stage picture above.
class MiniGameTreasureHunt : public MiniGameCore {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    /// The board's clear: counted, dealt anew, the cycle reward paid and the clear popup opened.
    void Reset() override;
    /// Opens and pays the rest of the board once the ornament is found.
    void GetRemainReward();
    void OnClickActionShop();
    Button* TreasureButton(int idx) const;
    MiniGameStage* Stage() const { return stage.Get(); }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void TimerStep();

    Ref<MiniGameStage> stage;
    Ref<Image> itemImg;
    Ref<ProgressText> actionCount;
    Ref<Button> actionShopBtn;
    Ref<SceneObject> timeObj;
    Ref<Label> rechargeTimeText;
    Ref<ScrollView> scrollRect;
    Ref<SceneObject> rewardRoot;
    std::vector<Ref<ItemMiniGameReward>> rewards;
    Ref<ItemMiniGameReward> mainReward;
    Ref<ItemMiniGameReward> loopReward;
    Ref<SceneObject> loopRewardRoot;
    Ref<SceneObject> placeRoot;
    std::vector<Ref<Treasure>> treasures;
    Scope disposables;
    float deltaTime = 0;
    int scrollFrames = -1;
};

namespace TreasureRewards {

/// A reward as a cell pays it.
struct Reward {
    int type = 0;
    int idx = 0;
    BigInt count;
};
/// The miss reward of an empty cell; a count of 0 when there is none.
Reward Miss();
/// A map reward's own payout; `reveal` values money as the reveal does.
Reward MapReward(int minigameIdx, int value, bool reveal);
/// The payout of the limited drops once the event's item track is full.
Reward LimitedDrop();
/// Whether a limited cell (103, 107) pays the limited drop instead of its own reward; `reveal` applies only the first
/// test, as the reveal does.
bool TakesLimitedDrop(int value, bool reveal);

}  // namespace TreasureRewards
