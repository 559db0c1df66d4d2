#pragma once

#include <vector>

#include "core/Geometry.h"
#include "engine/tween/Tween.h"
#include "game/data/tables/EventTables.h"
#include "game/ui/framework/UIBase.h"

struct AnimatorStateInfo;
class Button;
class HudTopComponent;
class Image;
class ItemArticle;
class Label;
class ScrollView;
class Slider;

/// One quest of a quest week: its progress toward the current step, and the claim of the step's points.
class ItemEventQuest : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const Morvasta::EventQuestListData& row);
    void Refresh(int curCount);
    void Clear();
    void OnClickReward();
    void OnClickShortcut();
    int QuestType() const { return data ? data->quest_type : 0; }

    /// Run when a finished quest leaves the list.
    Callback<> rebuildAction;

protected:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    bool IsFinished() const;
    /// The claim button lights up in the row's flash colour and fades, from its start on each claim.
    void PlayFlash();
    void StopFlash();

    Ref<Image> icon;
    Ref<SceneObject> shortcutObj;
    Ref<Button> shortcutBtn;
    Ref<Label> title;
    Ref<Slider> progress;
    Ref<Label> progressText;
    Ref<SceneObject> specialBg;
    Ref<Label> rewardText;
    Ref<Button> rewardBtn;
    Ref<Image> flash;
    Color flashColor = Color::White().WithAlpha(0.75f);
    Tween flashSequence;
    Ref<SceneObject> reddot;
    const Morvasta::EventQuestListData* data = nullptr;
    int rewardStep = 0;
    Scope disposables;
};

/// One good of the quest points' track: gems, an item or the choice of a costume of a grade.
class ItemEventQuestReward : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const Morvasta::EventQuestRewardData& row);
    void Refresh();
    void RefreshCostume();
    void OnClickReward();
    void OnClickLock();
    void OnClickInsufficientPoint();

    Callback<> refreshAction;

protected:
    void OnCreate() override;

private:
    void OnCostumeChosen(int costume);
    void Charge() const;

    Ref<Label> titleText;
    /// Tinted by the good's grade.
    Ref<Image> gradeBg;
    Ref<SceneObject> costumeReward;
    Ref<Image> costumeImg;
    Ref<SceneObject> gettedCostumeReward;
    Ref<ItemArticle> commonReward;
    Ref<SceneObject> countLayout;
    Ref<SceneObject> remainCountObj;
    Ref<Label> remainCount;
    Ref<SceneObject> costLayout;
    Ref<Label> costText;
    Ref<Button> buyBtn;
    Ref<SceneObject> lockObj;
    Ref<Button> lockBtn;
    Ref<Label> lockText;
    Ref<SceneObject> costDisabledObj;
    Ref<Button> costDisabledBtn;
    const Morvasta::EventQuestRewardData* data = nullptr;
    Scope disposables;
};

/// The quest week: the quests with their claims, and the track of goods that the quest points buy.
class PopupEventQuest : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventQuest"};

    void Describe(Fields& fields) override;

    void Init();
    /// Shows the chosen costume; `callback` grants it when the player takes it.
    void SetRewardPopup(int idx, int grade, Callback<> callback);
    void RefreshReward();
    void ForceRebuildLayoutImmediate();
    void OnClickRewardPopupBtn();
    void OnClickShop();

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void Clear();
    void OnRewardPopupState(const AnimatorStateInfo& state);

    Ref<HudTopComponent> hudTopComponent;
    Ref<Button> shopBtn;
    Ref<Label> pointText;
    Ref<Label> remainTime;
    Ref<SceneObject> allRoot;
    Ref<SceneObject> RewardMotherRoot;
    Ref<SceneObject> costumeRoot;
    Ref<SceneObject> rewardRoot;
    Ref<SceneObject> gemRoot;
    Ref<SceneObject> itemRoot;
    Ref<ScrollView> scroll;
    std::vector<Ref<ItemEventQuestReward>> rewardItemList;
    Ref<SceneObject> rewardPopup;
    Ref<ItemArticle> rewardPopupItem;
    Ref<Button> rewardPopupBtn;
    Ref<Label> rewardPopupName;
    Ref<SceneObject> missionRoot;
    Ref<SceneObject> missionContent;
    Ref<SceneObject> missionTemplate;
    std::vector<Ref<ItemEventQuest>> missionItemList;
    Scope disposables;
    Callback<> rewardAction;
};

/// The quest week is on: the first time in a week with its story, then once a day.
class PopupEventQuestOpen : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventQuestOpen"};

    void Describe(Fields& fields) override;

    void Init(bool isFirst);
    void OnClickFirst();
    void OnClickDaily();

protected:
    void OnCreate() override;
    void OnDeactivate() override;

private:
    Ref<Label> title;
    Ref<Label> remainTime;
    Ref<SceneObject> firstText;
    Ref<SceneObject> dailyText;
    Ref<Button> firstBtn;
    Ref<Button> dailyBtn;
    Scope disposables;
};

/// The rules of the quest week.
class PopupEventQuestInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventQuestInfo"};
};
