#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/UIBase.h"

class Button;
class ButtonPressed;
class HudWorldPackageComponent;
class Image;
class ItemArticle;
class Label;
class ScrollView;
class Slider;

namespace Morvasta {
struct OneTimeEventData;
struct OneTimeEventRewardData;
}  // namespace Morvasta

/// One level of the one-time event's track: its rewards, a free or a paid claim, the lock, the claimed marks and a bar
/// toward the next level. The final row presents the event's guest, or guest cards when the player had it already.
class ItemCatDayEvent : public Component {
public:
    enum class E_STATE { COMPLETE = 0, NORMAL = 1, LOCK = 2 };
    /// What a level gave, as its flight shows it.
    struct LevelReward;

    void Describe(Fields& fields) override;

    /// Shows the row for a level; `OnUnlock` runs when a row that was locked becomes claimable.
    void Set(int eventIdx, const Morvasta::OneTimeEventRewardData* data, Callback<> OnUnlock, bool init);
    void SetLastItem() { bLastItem = true; }
    /// Names this row's free claim as the first level's, for the tutorials.
    void RegisterFirstSlot();
    void SetSuccess() { eState = E_STATE::COMPLETE; }
    void SetOnSuccess(Callback<int> action) { OnSuccess = std::move(action); }
    void AnimationEventKey(std::string_view key);
    void CheckStateAni();
    void UnlockAni();
    void OffLock();
    void UpdateProgress();
    void OnClickFree();
    void OnClickPaid();
    const Morvasta::OneTimeEventRewardData* GetData() const { return data; }
    int GetUniqueCustomerIdx() const { return uniqueCustomerIdx; }
    E_STATE State() const { return eState; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void GetReward(bool isFree);
    void ShowReward(const LevelReward& reward, bool isFree);
    void CreateUniqueCustomer();
    void ShowPrice();

    std::vector<Ref<ItemArticle>> itemes;
    std::vector<Ref<SceneObject>> finishObj;
    Ref<SceneObject> lockObj;
    Ref<Button> freeBtn;
    Ref<Button> paidBtn;
    Ref<Label> paidPriceText;
    Ref<Label> lvText;
    Ref<SceneObject> starObj;
    std::vector<Ref<SceneObject>> reddots;
    Ref<Slider> slider2;
    Ref<SceneObject> lastCustomer;
    Ref<Label> text_lastCutomer;
    Ref<Label> text_customerName;
    Ref<SceneObject> obj_customerTicket;

    int uniqueCustomerIdx = 0;
    bool bLock = false;
    bool bLastItem = false;
    Callback<int> OnSuccess;
    const Morvasta::OneTimeEventRewardData* data = nullptr;
    E_STATE eState = E_STATE::LOCK;
    int createCustomer = 0;
    Ref<SceneObject> objCustomer;
    std::vector<std::string> productIdList;
};

/// The running one-time event: its guest, fed one item per press to raise its level; the track of level rewards in
/// groups of seven, ending with the guest; and the ways to the event's shops, attendance and information.
class PageCatDayEvent : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageCatDayEvent"};
    static constexpr int kGroupLevels = 7;

    void Describe(Fields& fields) override;

    void RemindTime(int sec);
    void OnClickGivePoint();
    ItemCatDayEvent* GetItem(int level) const;
    void RefreshList();
    void SetAttentionSuccess();
    void OnClick_Group();
    int NowGroup() const { return nowGroup; }
    /// The backdrop of an event's theme, with its guest's tile, under `parent`; `owner` bounds the tile's load.
    static SceneObject& CreateEventBG(const Morvasta::OneTimeEventData& row, SceneObject& parent, Component& owner);

    // The ways out
    void OnClickGoodsShop();
    static bool CheckGoodsShop();
    void ActivateGoodsShopIcon();
    void OnClickShop();
    void SetShopAdNoti();
    void OnClick_Attendance();
    /// Plays the event's mini game, when it has one.
    void OnClick_MiniGame();
    void RedrawAttReddot();
    void OnClickInfoBtn();
    void OnClickCustomer();
    // The guest package (its chance offer), for a player who has a visiting guest already
    void HidePackage();
    void OpenPackage(bool packageOpen);
    void CheckBuyPackage();
    /// The next event's guest.
    void OnClick_CustomerInfo();

    // For the tutorials that bring the attendance and goods-shop buttons onto the page
    /// The attendance button's art in the dynamic atlas, as its template draws it.
    static constexpr std::string_view kAttendanceIcon = "OneTimeEvent_Icon_Attendance";
    Vec2 GetAttendanceBtnPos() const;
    Sprite GetAttendanceBtnImg() const;
    void ShowAttendanceBtn(bool show);
    Vec2 GetGoodsShopBtnPos() const;
    Sprite GetGoodsShopBtnImg() const;
    void SetGoodsShopBtn(bool isOn);
    void RedrawGoodsShopBtnPos();

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void Hide() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    void BuildTrack();
    void UpdateProgress();
    void ResetLevelProgressBar(int level);
    void DrawTopUI();
    void DrawGroupList();
    void SetLastItem(bool isFirst);
    void SetLastComplete();
    void LastItemOnSuccess(int lv);
    void UnlockAni(ItemCatDayEvent& row);
    void RowSucceeded(ItemCatDayEvent& row);
    void CreateCatLeveling(const Morvasta::OneTimeEventData& row);
    void SetUpGoodsShop(const Morvasta::OneTimeEventData& row);
    void ShowCustomerPackage();
    void TouchLock(bool locked);
    std::vector<const Morvasta::OneTimeEventRewardData*> ThemeRows() const;

    Ref<Label> eventTitleText;
    Ref<Label> eventDescText;
    Ref<Label> feedCatStateText;
    Ref<Label> catNameText;
    Ref<Label> EndDateText;
    Ref<Label> nextLvText;
    Ref<Label> givePriceText;
    Ref<Button> InfoBtn;
    Ref<Button> shopBtn;
    /// The material shop again, beside the feed button, while the event's store skin is on sale and the event can use
    /// more of its item.
    Ref<Button> shopBtn2;
    Ref<Button> btnGroup;
    Ref<ButtonPressed> GiveBtn;
    Ref<Button> GoodsShopBtn;
    Ref<Button> btnAttendance;
    Ref<Button> btnMiniGame;
    Ref<SceneObject> miniGameNewObj;
    Ref<Button> btnCustomerInfo;
    /// The next event's guest, on the even events.
    Ref<Button> customerInfoBtn;
    Ref<Image> giveIconImg;
    Ref<Image> img_ItemIcon;
    Ref<Image> img_AttendanceBtn;
    Ref<Image> img_BtnGoodsShop;
    Ref<SceneObject> hudLeft;
    Ref<SceneObject> parent_BG;
    Ref<SceneObject> parent_CatLeveling;
    Ref<SceneObject> objCatLevel;
    Ref<SceneObject> obj_TimeHurry;
    Ref<Label> text_TimeHurry;
    Ref<SceneObject> levelUpReddot;
    Ref<SceneObject> adShopReddot;
    Ref<SceneObject> groupReddot;
    Ref<SceneObject> attendanceReddot;
    Ref<Label> progressText;
    Ref<Slider> progressSlider;
    Ref<ItemCatDayEvent> InstObj;
    Ref<ScrollView> scrollRect;
    Ref<ItemCatDayEvent> lastItem;
    /// The package buttons beside the guest; the second one sells the guest package.
    std::vector<Ref<HudWorldPackageComponent>> customerPackages;
    /// Takes every touch while a row unlocks.
    Ref<Image> touchLockObj;

    std::vector<Ref<ItemCatDayEvent>> insts;
    int MaxLv = 1;
    int needItemCnt = 0;
    int nowGroup = 1;
    int maxGroup = 1;
    std::vector<Ref<SceneObject>> catBodyes;
    int catBodyStep = -1;
    int createCatLeveling = 0;
    Ref<SceneObject> obj_CatLeveling;
    Ref<SceneObject> obj_EventBG;
    Ref<SceneObject> LevelupObj;
    Ref<Label> LevelupText;
    bool isGetUniqueCustomer = false;
    Sprite spUpEffectIcon;
    Tween aniSeq;
    Scope disposables;
    Scope goodsShopOpenDisposable;
    int beforeCount = 0;
    int shownEventIdx = 0;
    bool wasOpened = false;
};
