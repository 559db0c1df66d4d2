#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Animator;
class Button;
class Image;
class Label;
class ItemArticle;
class MiniGameStage;
namespace Morvasta {
struct MiniGameRewardData;
}

/// Closes every cleared board: the cycle's reward when one was earned, the ornaments found so far and the stage
/// picture with the event's customer. Closing it deals the next board.
class PopupMiniGameClear : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMiniGameClear"};

    void Describe(Fields& fields) override;
    /// `treeReward` is the cycle's reward, or null within a cycle.
    void Init(const Morvasta::MiniGameRewardData* treeReward, bool isLoop);
    void CreateObj(int idx);
    void Hide() override;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnHideAfter() override;
    static std::string StageAddress(int idx);

    Ref<Label> title;
    Ref<Label> hideText;
    Ref<Button> hideBtn;
    Ref<MiniGameStage> stage;
    Ref<SceneObject> normalObj;
    Ref<SceneObject> loopObj;
    Ref<Image> loopOrnamentImg;
    Ref<SceneObject> loopBoxCompleteObj;
    Ref<Label> ornamentProgressText;
    Ref<SceneObject> rewardObj;
    std::vector<Ref<ItemArticle>> rewardArticles;
    Ref<Animator> showAnim;
    const Morvasta::MiniGameRewardData* treeReward = nullptr;
    bool isLoop = false;
    int miniGameIdx = 0;
    Ref<SceneObject> obj_Reward;
    Ref<SceneObject> obj_Customer;
    Scope lifetime;
};
