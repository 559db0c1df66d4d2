#pragma once

#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/restaurant/flow/PlayGuard.h"
#include "game/ui/framework/UIBaseAdBanner.h"

class Animator;
class Button;
class Image;
class Label;
class MiniGameCore;

/// One ornament's place on the stage picture: its silhouette until it is found.
class MiniGameStageOrnament : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int minigameIdx, int idx);
    void SetImageActive(bool found);

private:
    Ref<SceneObject> shadowObj;
    Ref<Image> ornamentImg;
};

/// The stage picture above the board, and in the clear popup: the cycle's ornaments, found or not, the one being
/// looked for in the event customer's bubble, and the box of the repeat boards.
class MiniGameStage : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(bool isPage);
    void Refresh();
    /// The slots alone, found or not as the count has them.
    void RefreshSlots();
    void RefreshText();
    void RefreshText(bool isSubscribe);
    void CreateCustomer(int eventIdx);
    /// The zero vector outside the slots.
    Vec2 GetOrnamentPos(int idx) const;
    Vec2 GetBoxPos() const;
    void SetOrnamentOn(int idx);
    void SetAnim(std::string_view animKey);
    // Called by the stage's animations at their key frames. On the page, the end of a set's celebration also turns
    // the slots to the set that follows.
    void LockFree();
    void CompleteBox();

private:
    void OnDeactivate() override;

    Ref<Animator> anim;
    Ref<SceneObject> charObj;
    Ref<SceneObject> customerParent;
    Ref<Image> normalImg;
    Ref<Label> loopText;
    Ref<SceneObject> normalTail;
    Ref<SceneObject> loopTail;
    Ref<SceneObject> boxObj;
    Ref<SceneObject> boxNormalObj;
    Ref<SceneObject> boxCompleteObj;
    std::vector<Ref<MiniGameStageOrnament>> ornamentList;
    Ref<SceneObject> customerObj;
    Scope disposables;
    bool isPage = false;
    int customerIdx = 0;
};

/// The treasure hunt's page: the game's own board under the event's time left.
class PageMiniGame : public Morvasta::UIBaseAdBanner<>, public PlayGuard::Page {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageMiniGame"};

    void Describe(Fields& fields) override;
    void Init(MiniGameSystem::TreasureHuntGame& game);
    void CoreInit();
    void RedrawTimer(int time);
    Vec2 GetOrnamentPos(int idx) const;
    Vec2 GetBoxPos() const;
    void SetOrnamentOn(int idx);
    void SetAnim(std::string_view animKey);
    /// The button of a board cell, or null.
    Button* GetTreasure(int idx) const;
    /// The cell that the first tutorial points at: the first holding map reward 102.
    Button* GetTutorialTreasure() const;
    /// That cell on the page on screen, or null.
    static SceneObject* TutorialCell();
    /// The board's address for a MiniGameList row; empty for another game type.
    static std::string LayoutAddress(int minigameIdx);

private:
    void OnShowBefore() override;
    void OnHideAfter() override;
    MiniGameStage* Stage() const;

    Ref<SceneObject> holdTrans;
    Ref<SceneObject> remainTimeObj;
    Ref<Label> remainTime;
    Ref<SceneObject> hurryObj;
    Ref<Label> hurryText;
    Ref<MiniGameCore> coreGame;
    int miniGameIdx = 0;
    Ref<MiniGameSystem::TreasureHuntGame> curThg;
    Scope disposables;
    Scope timerScope;
};
