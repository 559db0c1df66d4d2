#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "engine/ui/Button.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/minigames/stepbystep/StepByStepRules.h"
#include "game/restaurant/flow/PlayGuard.h"
#include "game/ui/framework/PageBases.h"
#include "game/ui/framework/UIBaseAdBanner.h"

class Animator;
class Image;
class ItemArticle;
class Label;
class Slider;

/// A button that acts the moment it is pressed, not on release: the run's two step buttons.
class ButtonDown : public Pressable {
public:
    void OnPointerDown(const PointerEvent& event) override;
    Signal<> onDown;
};

/// A food of the step column, or one flying out of it.
class ItemMiniGameStepByStep : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(const Sprite& sprite);
    /// Flies out to the left (`isP`) or the right, and hides itself at the end.
    void PlayAnim(bool isP);
    Image& Picture() { return *image; }

private:
    Ref<Image> image;
};

/// One cake of the ladder's ranks: standing, or appearing just after its claim.
class ItemStepByStepCakeGrade : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(bool isOn, bool isAni);
    /// The rank's cake, faded, while it is still to be earned.
    void ShowToEarn(bool value);

private:
    Ref<SceneObject> aniObj;
    Ref<SceneObject> nonAniObj;
    Ref<SceneObject> toEarnObj;
};

/// The festival's step-by-step game: the plays, boosters, score and ranks on the main screen, and a run on the other.
class PageMiniGame_StepByStep : public Morvasta::UIBaseAdBanner<Morvasta::FullScreenUI>, public PlayGuard::Page {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageMiniGame_StepByStep"};
    NAMED_ENUM(State, Main = 0, Play = 1, Replay = 2, GameOver = 3, Pause = 4);

    void Describe(Fields& fields) override;
    void Init(StepByStepGame* game);
    State CurrentState() const { return state; }
    const StepByStep::Run* CurrentRun() const { return run ? &*run : nullptr; }
    /// Answers as the left or right button does.
    void OnClickLeft();
    void OnClickRight();
    void DrawGrade(int openGrade);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    void RefreshTime();
    void RefreshCount(int count);
    void DrawBuff();
    void OnClickStart();
    void OnClickReward();
    void OnClickScore();
    void BuyActionCount();
    void OnClickInsta();
    void OnClickSurvey();
    void DrawFollowerReward();
    void OnClickPause();
    void OnClickResume();
    void OnClickGiveUp();
    void Input(bool left);
    /// A wrong step's answer on the screen, by the button pressed.
    void PlayMistake(bool left);
    void UpdateTimer();
    void GameOver(bool isTimeOver, bool reached, bool isPerfect);
    void OpenResult(const StepByStep::RunScore& score, bool isPerfect, int before);
    void ShowFirstHint();

    // Main screen
    Ref<SceneObject> mainObj;
    Ref<Button> startBtn;
    Ref<Label> remainCountText;
    Ref<SceneObject> cantPlayObj;
    Ref<SceneObject> claimFirstObj;
    Ref<SceneObject> refreshTimeObj;
    Ref<Label> refreshTimeText;
    Ref<Button> plusBtn;
    Ref<SceneObject> premiumObj;
    Ref<Label> remainTimeText;
    Ref<Button> scoreIntoBtn;
    Ref<Label> totalScoreText;
    Ref<Slider> scoreSlider;
    Ref<Button> scoreReward;
    Ref<SceneObject> scoreRewardBubble;
    Ref<ItemArticle> scoreRewardBubbleItem;
    Ref<Label> scoreRewardBubbleText;
    Ref<ItemArticle> scoreItem;
    Ref<SceneObject> fxObj;
    Ref<SceneObject> scoreReddot;
    Ref<Label> desc;
    Ref<SceneObject> gradeRoot;
    Ref<Button> instaBtn;
    /// The social button's badges: the followers' gift taken, or still waiting.
    Ref<SceneObject> instaObj;
    Ref<SceneObject> followerRewardObj;
    /// The festival's survey form, shown only where the player's language has an address for it.
    Ref<Button> surveyBtn;
    Ref<SceneObject> attNone;
    Ref<Button> attNoneBtn;
    Ref<SceneObject> attBuffSmall;
    Ref<Button> attBuffSmallBtn;
    Ref<SceneObject> attBuffBig;
    Ref<Button> attBuffBigBtn;
    Ref<SceneObject> specialBuff;
    Ref<Label> attBuffSmallText;
    Ref<Label> attBuffBigText;
    Ref<Label> specialBuffText;
    Ref<Animator> bgAnim;
    // Play screen
    Ref<SceneObject> playObj;
    Ref<ButtonDown> leftBtn;
    Ref<ButtonDown> rightBtn;
    Ref<Button> pauseBtn;
    Ref<SceneObject> leftArrow;
    Ref<SceneObject> rightArrow;
    Ref<SceneObject> stepRoot;
    Ref<SceneObject> stepOutRoot;
    Ref<Slider> timerSlider;
    Ref<Image> frontSliderImg;
    Ref<Label> timerText;
    Ref<Label> score;
    std::vector<Ref<SceneObject>> scoreParticles;
    Ref<SceneObject> pauseObj;
    Ref<Button> resumeBtn;
    Ref<Button> giveUpBtn;

    State state = State::Main;
    State beforeState = State::Main;
    bool isInit = false;
    bool rewardLock = false;
    int beforeScore = 0;
    Ref<StepByStepGame> curGame;
    Scope disposables;
    DateTime nextResetTime;
    float deltaTime = 0;
    std::optional<StepByStep::Run> run;
    std::vector<ItemMiniGameStepByStep*> stepObjs;
    std::vector<ItemMiniGameStepByStep*> stepOutObjs;
    Sprite spr1, spr1Mistake, spr2, spr2Mistake;
};
