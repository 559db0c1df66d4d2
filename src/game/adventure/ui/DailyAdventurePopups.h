#pragma once

#include <vector>

#include "core/BigInt.h"
#include "game/ui/framework/UIBase.h"

class Image;
class ItemArticle;
class Label;

/// The run's objective, shown as it starts; the run's opening goes on when it closes.
class DailyAdventure_PopupTargetInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_PopupTargetInfo"};
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;

    Ref<Label> titleText;
    Ref<Label> descText;
    Ref<Button> okBtn;
    std::vector<Ref<SceneObject>> missionImages;
};

/// A cleared run's rewards, which the run has paid; an ad pays them once more. The player leaves the run through it.
class DailyAdventure_PopupRewardReceive : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_PopupRewardReceive"};
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnClickOk();
    void OnClickAds();
    /// Flies the rewards, counts the clear and leaves the run when they land.
    void PlayReward(bool doubled);

    std::vector<Ref<ItemArticle>> rewardItems;
    Ref<Label> descText;
    Ref<Button> okBtn;
    Ref<Button> adsBtn;
    bool isAds = false;
    bool leaving = false;
};

/// A failed run: a consolation of main income for the time played, then back to the lobby or to a shortcut's page.
class DailyAdventure_PopupFailed : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_PopupFailed"};
    enum class BtnType { Shop = 0, Costume = 1, Pet = 2 };
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    /// Pays the consolation once, whichever button took it.
    void TakeReward(int shortcut);
    void Leave(int shortcut);
    /// The page that a shortcut leads to, over the main restaurant.
    static void OpenShortcut(BtnType shortcut);

    Ref<Label> rewardText;
    Ref<Label> descText;
    Ref<Button> okBtn;
    Ref<SceneObject> shortcuts;
    Ref<Button> shopBtn;
    std::vector<Ref<Button>> costumeBtns;
    Ref<Button> petBtn;
    BigInt rewardValue{100};
    bool openLobby = true;
    bool taken = false;
};

/// Asks before leaving a run; the whole game stands still while it shows.
class DailyAdventure_PopupGiveupMessage : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_PopupGiveupMessage"};
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnClickExit();
    /// Lets the game move again, once for each time it was stopped.
    void LetGameGo();

    Ref<Button> stayBtn;
    Ref<Button> exitBtn;
    bool stopsGame = false;
};

/// Asks once a day before a run that the player's revenue is short for.
class DailyAdventure_PopupDifficulty : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_PopupDifficulty"};
    void Describe(Fields& fields) override;
    void Init(int selectDiff, int revenue, Callback<> action);

private:
    void OnCreate() override;
    void OnClickYes();

    Ref<Label> descText;
    Ref<Label> revenueText;
    Ref<Button> yesBtn;
    Callback<> onYes;
};

/// How the adventure works: a page of its own layout.
class DailyAdventure_PopupDescribeInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_PopupDescribeInfo"};
};

/// Points to the game's social page, where the adventure's news are told.
class PopupAdventureSNSNotice : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupAdventureSNSNotice"};
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Button> linkBtn;
};

/// A multiplier of the adventure's points, announced.
class DailyAdventure_BonusReward : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_BonusReward"};
    void Describe(Fields& fields) override;
    void Show(int multiple);
    using UIBase::Show;

private:
    void OnCreate() override;

    Ref<Label> multipleText;
    Ref<Button> okBtn;
};
