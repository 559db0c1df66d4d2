#pragma once

#include "core/BigInt.h"
#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;

/// Tells the player that a mini game has ended.
class PopupMiniGameEnd : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameEnd"};

    void Describe(Fields& fields) override;
    void Init(int idx);

private:
    void OnCreate() override;

    Ref<Label> endText;
    Ref<Button> okBtn;
};

/// The treasure hunt's rules, as its layout tells them, under the game's name.
class PopupMiniGameInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameInfo"};

    void Describe(Fields& fields) override;
    void ShowInfo(int minigameIdx);

private:
    Ref<Label> gameName;
};

/// The burst that a board plays where a cell paid out: the reward's icon and amount, which pop and fade.
class GetEffectMiniGame : public Component {
public:
    static constexpr std::string_view kPath = "UI/Component/MiniGame/GetEffectMiniGame";

    void Describe(Fields& fields) override;
    void Init(Vec2 position, int rewardType, int rewardIdx, int rewardGrade, const BigInt& rewardCount,
              Callback<> onEnd);
    /// The end of the burst's animation.
    void OnHide();

private:
    Ref<Image> goodsImg;
    Ref<Label> countText;
    Callback<> onEndEvent;
};

/// The HUD's entry to the running one-time event's mini game: the play currency held, a lock while the event is
/// locked, and the event customer's face.
class MiniGameBtn : public Component {
public:
    void Describe(Fields& fields) override;
    /// Whether the button shows: one-time events open and the running event (locked or not) has a mini game.
    static bool Shows();
    /// Draws the button again; the HUD calls it each time it shows.
    void SetMiniGame();
    /// The button for the event's game `minigame` (below 1: none), locked or not.
    void SetMiniGame(int minigame, bool locked);
    void RedrawTimer(int seconds);
    void OnClick_MiniGame();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Subscribe();

    Ref<Label> miniGameItemText;
    Ref<Button> miniGameBtn;
    Ref<SceneObject> miniGameNewObj;
    Ref<SceneObject> miniGameLockObj;
    Ref<Image> miniGameIcon;
    Ref<Label> remainTime;
    Ref<Image> miniGameItemIcon;
    Scope itemWatch;
    int shownGame = 0;
    bool locked = false;
};

namespace ProjectUtility {
/// The mini-game reward burst at a world position; `onTop` draws it over every popup.
void RewardGetEffectMiniGame(Vec2 position, int rewardType, int rewardIdx, int rewardGrade, const BigInt& rewardCount,
                             Callback<> onEnd = {}, bool onTop = true);
/// Opens the one-time event's mini game (`minigame` its MiniGameList row), or tells why not; the reset toast follows
/// the first entry after a reset.
void OpenOneTimeMiniGame(int minigame, bool locked);
}  // namespace ProjectUtility
