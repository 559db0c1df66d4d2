#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "engine/render/Sprite.h"
#include "game/save/GameRewardData.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/screens/Toasts.h"

class Button;
class Image;
class Label;
class SceneObject;

namespace Morvasta {
struct OneTimeEventData;
}

namespace OneTimeEventTexts {
/// "{guest}'s ..." : the event's own name with its first guest's.
std::string Title(const Morvasta::OneTimeEventData& row);
/// The localised name of a guest.
std::string GuestName(int customerIdx);
}  // namespace OneTimeEventTexts

/// A locked event: what its item is and how to earn it.
class PopupOneTimeEventInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOneTimeEventInfo"};
    void Describe(Fields& fields) override;
    void SetInfo(int eventIdx);

private:
    Ref<Label> text_Title;
    Ref<Label> text_Step_1;
    Ref<Image> img_Item;
    int idx = 0;
};

/// The event has just opened: its guests, what to feed them and the time it runs.
class PopupOneTimeEventOpen : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOneTimeEventOpen"};
    void Describe(Fields& fields) override;
    void RedrawTimer(int seconds);
    void OnClick_OK();

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDestroy() override;

    Ref<Button> btn_OK;
    std::vector<Ref<Image>> list_ImgIcons;
    Ref<Label> text_Title;
    Ref<Label> text_Desc;
    Ref<Label> text_Time;
    Ref<SceneObject> popupParent;
    Ref<SceneObject> popupOpenObj;
};

/// The guest of this event beside the guest of the next one, and the time until that one comes.
class PopupCustomerComingSoon : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCustomerComingSoon"};
    void Describe(Fields& fields) override;
    void UpdateRemainTime();

private:
    void OnShowBefore() override;
    void OnFrame() override;

    Ref<Image> curCustomer;
    Ref<Label> curCustomerName;
    Ref<Image> nextCustomer;
    Ref<Label> nextCustomerName;
    Ref<Label> desc;
    Ref<Label> remainTime;
    float timer = 0;
    DateTime nextEventStartTime;
    std::string nextName;
};

/// On the guest package's offer: the time left in the event and the guest that the player is working towards (the
/// second one from level 8 on).
class CustomerPackageInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void SetCustomerImage();
    void RedrawTimer(int seconds);

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    Ref<Image> customer;
    Ref<Label> remainTime;
};

/// The guest has reached its last level.
class PopupOneTimeEventComplete : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOneTimeEventComplete"};
    void Describe(Fields& fields) override;
    void SetInfo(int eventIdx, int group);

private:
    void OnCreate() override;

    Ref<Image> img_Icon;
    Ref<Label> text_Desc;
    Ref<Button> btnOK;
    /// The layout's own picture.
    Sprite fallbackIcon;
};

/// The event closed while its page was open.
class PopupOneTimeEventEnd : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOneTimeEventEnd"};
    void Describe(Fields& fields) override;
    void SetInfo(int eventIdx);

private:
    Ref<Label> text_Title;
    Ref<Label> text_Desc;
    std::vector<Ref<Image>> list_ImgIcons;
    Ref<Image> img_ItemIcon;
};

/// A reward whose level the guest has not reached: the level it is at.
class PopupToastOnetimeLevel : public SelfLeavingToast {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/ToastMessage_OneTimeEvent"};
    void Describe(Fields& fields) override;
    void ShowToast();

private:
    void OnShowAfter() override;

    Ref<SceneObject> RewardObj;
    Ref<Label> text_Level;
    Ref<Label> text_LevelDesc;
    Ref<Label> text_Title;
};

class ItemArticle;

/// The level-skip offer: for one store product, the rewards of the levels reached above the highest one taken, up to
/// level 5; bought, those levels count as taken.
class PopupOneTimeEventAttention : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOneTimeEventAttention"};
    void Describe(Fields& fields) override;
    void OnClick_Buy();
    /// The levels whose rewards it sells: above `MinLevel`, up to `MaxLevel`.
    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    const GameRewardDatas& Rewards() const { return rewardDatas; }

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnFrame() override;
    void DrawProduct();
    void DrawLevels(int from, int to);
    /// Resumed each frame while the level marks get their checks.
    void StartLevelEff();
    /// Gives the levels' rewards and marks the levels from `from` to `to` taken.
    static void GetReward(const GameRewardDatas& rewards, int from, int to);

    Ref<Image> img_Icon;
    Ref<Button> btn_Buy;
    Ref<Label> text_Price;
    Ref<Label> text_Desc;
    std::vector<Ref<SceneObject>> list_Levels;
    std::vector<Ref<ItemArticle>> list_Article;
    GameRewardDatas rewardDatas;
    std::string productId;
    int productIdx = 0;
    int minLevel = 1;
    int maxLevel = 3;
    /// The level marks' checks, one after another: the next mark and the time until it.
    std::size_t nextCheck = 0;
    float checkWait = -1;
};
