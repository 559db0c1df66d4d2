#pragma once

#include <vector>

#include "core/DateTime.h"
#include "core/Geometry.h"
#include "game/data/tables/GuestTables.h"
#include "game/ui/framework/UIBase.h"

class Button;
class HudTopComponent;
class Image;
class ItemArticle;
class Label;

/// One reward for a number of invited friends: what it is, how many friends it needs, and its button.
class ItemInviteBigReward : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const Morvasta::InviteBigRewardData& row, Callback<> refreshAction);
    void OnClickReward();

private:
    void OnCreate() override;

    Ref<ItemArticle> article;
    Ref<Label> countText;
    Ref<SceneObject> btnArea;
    Ref<Button> btn;
    Ref<Label> btnText;
    Ref<SceneObject> lockObj;
    Ref<Label> lockText;
    Ref<Image> lockBtnImage;
    Ref<Image> lockBtnImage2;
    Ref<Image> lockImage;
    Ref<SceneObject> checkObj;
    Ref<SceneObject> soldOutObj;
    /// Under the reward, for the name of a guest or a skin.
    Ref<SceneObject> nameRoom;
    Callback<> refreshAction;
    const Morvasta::InviteBigRewardData* data = nullptr;
};

/// A row of gems for each friend, in order; the invite popup lists none of them.
class ItemInviteSmallReward : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int index, int order, int rewardCnt, Callback<> refreshAction, Vec2 effectEndPos);
    void OnClickAble();

private:
    void OnCreate() override;

    Ref<Label> indexText;
    Ref<Label> amount;
    Ref<Label> completeAmount;
    Ref<Button> gemBtn;
    Ref<SceneObject> complete;
    Ref<SceneObject> able;
    Ref<Button> ableBtn;
    int index = 0;
    int rewardCnt = 0;
    Callback<> refreshAction;
    Vec2 effectEndPos;
};

/// The invite popup: how many friends came through the player's link, what they unlock, and the link to share.
class PopupRecommend : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupRecommend"};

    void Describe(Fields& fields) override;

    /// Shown as the feature opens: its icon flies to the HUD's new button when it closes.
    void FirstShow() { first = true; }
    void Refresh();

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDeactivate() override;
    void OnClickInvite();

    Ref<HudTopComponent> hudTopComponent;
    Ref<Label> countText;
    std::vector<Ref<ItemInviteBigReward>> bigRewards;
    Ref<Button> btn;
    Ref<Button> infoBtn;
    bool first = false;
};

/// How inviting works, shown after the first invite.
class PopupRecommendInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupRecommendInfo"};
};
