#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Image;
class Label;
class Slider;
namespace Morvasta {
struct DailyAdventureQuestListData;
struct DailyAdventureQuestRewardData;
}  // namespace Morvasta

/// One adventure quest: its current step, the progress towards it and the claim of its points.
class ItemDailyAdventureQuest : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(const Morvasta::DailyAdventureQuestListData& row, Callback<> claimed);
    void Redraw();
    /// The shown fill of the bar, at most 1.
    float progressValue = 0;
    /// Every step done: the row hides.
    bool clear = false;

private:
    void OnClaim();
    int ShownStep() const;

    Ref<Image> icon;
    Ref<Label> titleText;
    Ref<Label> progressText;
    Ref<Slider> progress;
    Ref<Button> claimBtn;
    Ref<Label> claimText;
    Ref<SceneObject> reddot;
    const Morvasta::DailyAdventureQuestListData* listRow = nullptr;
    int rewardMaxStep = 0;
    Callback<> onClaimed;
};

/// One step of the points ladder.
class ItemDailyAdventureRewardIcon : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(const Morvasta::DailyAdventureQuestRewardData& row, Callback<> claimed);
    void Redraw();

private:
    void OnTap();

    Ref<Image> icon;
    Ref<Label> amountText;
    Ref<SceneObject> lockObj;
    Ref<SceneObject> reddot;
    Ref<Image> frame;
    Ref<Button> button;
    const Morvasta::DailyAdventureQuestRewardData* ladderRow = nullptr;
    Callback<> onClaimed;
};

/// The adventure's permanent quests, and the ladder of rewards that their points open.
class PopupDailyAdventureQuest : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupDailyAdventureQuest"};
    void Describe(Fields& fields) override;
    /// Every ladder step received and every quest done.
    static bool AllDone();
    /// Where the bar stands for a point total, between the layout's positions of the ladder's thresholds.
    static float LadderValue(int points, const std::vector<int>& thresholds, const std::vector<float>& positions);

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void Sort();
    void RedrawLadder();
    void OnClaimed();
    /// The ladder's pet on the preview camera, in its evolved look, and its top value.
    void ShowPet();
    void ReleaseCamera();
    void OpenPetDetail();

    Ref<ItemDailyAdventureQuest> rowTemplate;
    Ref<Image> petModel;
    Ref<Label> petText;
    Ref<Button> petBtn;
    Ref<Button> infoBtn;
    Scope loads;
    bool holdsCamera = false;
    Ref<SceneObject> allComplete;
    Ref<Slider> ladderBar;
    Ref<SceneObject> pointAni;
    std::vector<Ref<SceneObject>> checkMarks;
    std::vector<Ref<ItemDailyAdventureRewardIcon>> ladderIcons;
    std::vector<Ref<Label>> pointTexts;
    std::vector<float> rewardArrivalValueList;
    std::vector<Ref<ItemDailyAdventureQuest>> rows;
};
