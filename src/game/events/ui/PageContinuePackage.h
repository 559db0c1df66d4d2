#pragma once

#include <string_view>
#include <vector>

#include "game/events/EventEntry.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class ItemArticle;
class Label;
class Slider;

/// One reward of the continuation offer: a pass reward in the pass's look, a free reward in the plain one.
class ItemContinuePass : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemContinuePass";

    void Describe(Fields& fields) override;
    void Init(int type, int idx, int grade, int count, bool isPremium);

private:
    Ref<SceneObject> premiumObj;
    Ref<ItemArticle> premiumArticle;
    Ref<SceneObject> normalObj;
    Ref<ItemArticle> normalArticle;
};

/// A new period of a theme that was played before: what the player has on its stage and would lose, and the choice to
/// buy its continuation, to start it from zero or, after enough restarts in a row, to continue it for free.
class PageContinuePackage : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageContinuePackage"};

    void Describe(Fields& fields) override;

    void Init(ProjectUtility::EventEnterType enterType);
    void OnClickAtZeroBase();
    void OnClickAtContinuity();
    void OnClickSpecialChance();

    /// Whether the choice is still between buying and restarting, rather than the free continue alone.
    static bool OffersPurchase();

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void FillRewards(int theme, bool premium);

    Ref<Label> desc;
    Ref<Image> eventImage;
    Ref<Slider> progressSlider;
    Ref<Label> progressText;
    Ref<SceneObject> premiumObj;
    Ref<SceneObject> premiumSR;
    Ref<Label> premiumText;
    Ref<SceneObject> normalObj;
    Ref<SceneObject> normalSR;
    Ref<Label> normalText;
    Ref<Label> rapidCatText;
    std::vector<Ref<SceneObject>> rapidCatObjArr;
    std::vector<Ref<SceneObject>> grayObjArr;
    Ref<Button> atZeroBaseBtn;
    Ref<Button> specialChanceBtn;
    Ref<Button> atContinuityBtn;
    Ref<Label> priceText;
    /// The purchase's caption and button, shown with the purchase.
    Ref<SceneObject> continuityArea;
    Scope disposable;
    ProjectUtility::EventEnterType eventEnterType = ProjectUtility::EventEnterType::icon;
};

/// A question over the continue page whose answer enters the theme: it shows what carries over (the pass, the rapid
/// cats hired for good) and closes with the period.
class EventEntryChoicePopup : public Morvasta::UIBase {
public:
    void Describe(Fields& fields) override;

protected:
    void OnDeactivate() override;
    /// Takes the answer: the page behind has done its work, and the theme is entered as it was asked for.
    void EnterTheme(bool continued);

    Ref<Label> desc;
    Ref<SceneObject> premiumObj;
    Ref<SceneObject> rapidCatObj;
    Scope disposable;
    ProjectUtility::EventEnterType eventEnterType = ProjectUtility::EventEnterType::icon;
};

/// Are you sure? Starting the theme from zero gives up the missions left, the pass and the rapid cats hired for good.
class PopupEventContinueGiveUp : public EventEntryChoicePopup {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventContinueGiveUp"};

    void Describe(Fields& fields) override;

    void Init(ProjectUtility::EventEnterType enterType);
    void OnClickGiveUp();
    void OnClickThinkAgain();

private:
    // Only its own buttons: the frame's close is not wired.
    void OnCreate() override;

    Ref<Button> giveupBtn;
    Ref<Button> thinkAgainBtn;
};

/// The free continue, after restarting the theme from zero enough times in a row.
class PopupEventSpecialChance : public EventEntryChoicePopup {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventSpecialChance"};

    void Describe(Fields& fields) override;

    void Init(ProjectUtility::EventEnterType enterType);
    void OnClick();

private:
    // Only its own button: the frame's close is not wired.
    void OnCreate() override;

    Ref<SceneObject> root;
    Ref<Button> btn;
};

/// The first entry of a period into a theme that was continued, or restarted often enough to earn the free continue:
/// whether the stage goes on where it was or starts again.
class PopupContinueEventEnter : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupContinueEventEnter"};

    void Describe(Fields& fields) override;

    void Init();
    void OnClickOK();

    /// Whether the entry of a period shows it.
    static bool Due();

private:
    // Only its own buttons: the frame's close is not wired.
    void OnCreate() override;
    void OnShowBefore() override;
    void ShowButtons();

    Ref<Image> newStageIcon;
    Ref<Image> newStageIconWhite;
    Ref<Label> newStageName;
    Ref<Button> okBtn;
    Ref<Label> descText;
    Ref<Button> continuityBtn;
};

/// Once a restarted (or continued) stage gets going: a booster treat for a rewarded ad.
class PopupEventContinue : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventContinue"};

    void Describe(Fields& fields) override;

    void Init();
    void OnClickBoost();
    void OnClickContinue();

    /// On an event stage, until the period's offer has been made: watches the machines' levels and makes the offer
    /// once the first machine reaches the level that calls for it.
    static void WatchMachines(Scope& watches);

private:
    // Only its own buttons: the frame's close is not wired.
    void OnCreate() override;

    Ref<Label> text;
    Ref<Label> boostText;
    Ref<Image> boostIcon;
    Ref<Image> boostIcon2;
    Ref<Button> boostBtn;
    Ref<Image> boostBtnIcon;
    Ref<Label> boostBtnText;
    Ref<Button> continueBtn;
};

/// From the season pass page: whether the theme carries over from week to week, and what earns the free continue.
class PopupContinueInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupContinueInfo"};

    void Describe(Fields& fields) override;

    void Init();

private:
    Ref<SceneObject> continueOff;
    Ref<Label> continueConditionText;
    Ref<SceneObject> continueOn;
    Ref<SceneObject> continuityDisableImg;
    Ref<SceneObject> desc03;
};
