#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/minigames/stepbystep/StepByStepRules.h"
#include "game/ui/framework/UIBase.h"

namespace Morvasta {
struct StepByStepScoreData;
}
class Animator;
class Button;
class Image;
class ItemArticle;
class Label;
class ScrollView;
class Slider;

/// Relays the result animation's events to the popup.
class PopupMiniGame_StepByStepResultAnim : public Component {
public:
    void Describe(Fields& fields) override;
    /// The buttons may be used.
    void Anim();
    /// The run crossed the top rank.
    void MaxScoreAnim();

    Ref<Animator> anim;
    Callback<> action;
    Callback<> maxScoreAction;
};

/// How a run scored, and the total it brought.
class PopupMiniGameStepByStepResult : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameStepByStepResult"};
    void Describe(Fields& fields) override;
    void Init(StepByStepGame& game, bool isPerfect, const StepByStep::RunScore& score, int beforeTotalScore,
              int totalScore);
    void Hide() override;

protected:
    void OnCreate() override;
    void OnShowAfter() override;

private:
    void OnClickBtn();
    Ref<SceneObject> perfectObj;
    Ref<SceneObject> failObj;
    Ref<Label> scoreText;
    Ref<Label> perfectScoreText;
    Ref<Label> remainTimeScoreText;
    Ref<Label> scoreSumText;
    Ref<Label> realScoreText;
    Ref<Label> buffText;
    Ref<Label> totalScoreText1;
    Ref<Button> btn;
    Ref<PopupMiniGame_StepByStepResultAnim> anim;
    Ref<SceneObject> maxScoreObj;
    int beforeTotalScore = 0;
    int totalScore = 0;
    int maxScore = 0;
    bool btnLock = true;
};

/// The offer of more time, for gems, after the first time-out of a run. Closed any other way, it is a no.
class PopupMiniGameCarryOn : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameCarryOn"};
    void Describe(Fields& fields) override;
    void Init(StepByStepGame& game, Callback<> yesAction, Callback<> noAction);

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDeactivate() override;

private:
    void OnClickYes();
    void OnClickNo();
    void Pay();
    /// The gems held, beside the price.
    Ref<Label> heldText;
    Scope heldWatch;
    Ref<Label> gemText;
    Ref<Label> addAmountText;
    Ref<Slider> addAmountSlider;
    Ref<Button> yesBtn;
    Ref<Button> noBtn;
    Ref<StepByStepGame> curGame;
    Callback<> yesAction;
    Callback<> noAction;
    bool pause = false;
};

/// One rank of the ladder, or its repeating reward.
class ItemMiniGameScoreRank : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(StepByStepGame& game, const Morvasta::StepByStepScoreData& row, int maxCnt, bool rcvReward);
    void Play(const char* state);

private:
    Ref<Animator> anim;
    Ref<Image> gradeImg;
    Ref<Label> gradeText;
    Ref<Label> scoreText;
    Ref<ItemArticle> rewardArticle;
};

/// The whole ladder, with the player's place on it.
class PopupMiniGameScore : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameScore"};
    void Describe(Fields& fields) override;
    void Init(StepByStepGame& game);

private:
    Ref<Label> totalScoreText;
    Ref<ScrollView> srRank;
    Ref<SceneObject> scoreRankRoot;
    Ref<SceneObject> scoreRankObj;
    Ref<SceneObject> allClearObj;
    Ref<ItemMiniGameScoreRank> infiniteItem;
    Ref<Label> goalText;
};
