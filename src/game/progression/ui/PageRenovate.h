#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "game/ui/framework/UIBase.h"

class Button;
class ChapterPassComponent;
class Image;
class Label;
class ScrollView;
class Slider;

/// One stage of the region on the renovation page: finished, the one being played with its progress and the
/// renovate button, or locked with its clear rewards ahead.
class ItemRenovate_Stage : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemRenovate_Stage";
    enum State { None = 0, Finished = 1, Current = 2, Locked = 3 };

    void Describe(Fields& fields) override;

    /// `idx` is its place in the region, from 0.
    void SetInfo(int itemStage, bool lastItem, Callback<int> clearCB, int idx);
    void SetMenuItem(const std::vector<Sprite>& dishes);
    int GetStage() const { return stage; }
    State GetState() const;
    void OnClick_Reward();

private:
    void OnCreate() override;
    void ShowRewards(bool hasNext);

    Ref<Image> icon;
    Ref<SceneObject> lockIcon;
    Ref<SceneObject> clearMark;
    Ref<SceneObject> dim;
    Ref<Label> title;
    Ref<Label> menuDesc;
    Ref<SceneObject> menuRow;
    Ref<SceneObject> progressArea;
    Ref<Slider> progressBar;
    Ref<Label> progressText;
    Ref<SceneObject> rewardRow;
    Ref<SceneObject> keyReward;
    Ref<Image> keyIcon;
    Ref<Label> keyCount;
    Ref<SceneObject> ticketReward;
    Ref<Label> ticketCount;
    Ref<Button> renovateBtn;
    Ref<Button> renovateFreeBtn;
    Ref<SceneObject> renovateDot;
    Ref<SceneObject> renovateFreeDot;
    Ref<SceneObject> arrow;
    Ref<SceneObject> moreMark;
    Ref<SceneObject> adventureMark;
    Ref<SceneObject> badgeMark;
    /// The stages where the seasonal event and its quest weeks open: taps tell what they are.
    Ref<SceneObject> eventMark;
    Ref<SceneObject> seasonMark;
    Ref<SceneObject> questMark;

    int stage = 0;
    bool lastItem = false;
    Callback<int> clearCB;
};

/// The seven stages of the current region, where a finished stage is renovated into the next.
class PageRenovate : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageRenovate"};

    void Describe(Fields& fields) override;

    /// The renovate button of the finished current stage.
    void Item_CB(int stage);
    const std::vector<Ref<ItemRenovate_Stage>>& Items() const { return items; }

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void DrawBackground();
    /// The region's art moves with the list, slower than it: `kParallax` higher with the list at its bottom.
    void FollowList(Vec2 position);

    Ref<Label> regionTitle;
    Ref<Label> regionCount;
    Ref<ScrollView> scroll;
    Ref<SceneObject> list;
    Ref<SceneObject> backgroundSlot;
    Ref<ChapterPassComponent> chapterPass;

    std::vector<Ref<ItemRenovate_Stage>> items;
    Ref<SceneObject> background;
    /// Where the art stands with the list at its top.
    float backgroundTop = 0;
    int nowRegion = 0;
};
