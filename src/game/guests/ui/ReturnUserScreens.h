#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Button;
class ItemArticle;
class Label;
class Slider;

/// The returning player's comeback quest on the HUD: the task and its progress, the time left in the window, its
/// reward, and the claim button once it is done.
class HudReturnUser : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Refresh();
    void OnClickReward();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void DrawProgress(int count);
    void DrawEndTime();

    Ref<SceneObject> panel;
    Ref<Label> questCount;
    Ref<Label> returnUserEndTime;
    Ref<Label> questDesc;
    Ref<Label> questProgressText;
    Ref<Slider> questProgressSlider;
    Ref<SceneObject> completeObj;
    Ref<Button> rewardBtn;
    Ref<ItemArticle> rewardArticle;
    Scope disposable;
    int curIdx = 0;
    int curCnt = -1;
    float deltaTime = 0;
};

/// The welcome of a returning player: its rewards, granted as it opens, and how long the comeback quests last.
class PopupReturnReward : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupReturnReward"};

    void Describe(Fields& fields) override;
    void Init();

protected:
    void OnCreate() override;
    void OnHideAfter() override;
    void OnFrame() override;

private:
    std::vector<Ref<ItemArticle>> itemArticles;
    Ref<Label> periodText;
    Ref<Button> okBtn;
    float deltaTime = 0;
};
