#pragma once

#include <vector>

#include "core/DateTime.h"
#include "engine/scene/Component.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/screens/Toasts.h"

class Animator;
class HudWorldPackageComponent;
class Image;
class ItemArticle;
class Label;
class Toggle;

/// One difficulty tab of the lobby.
class DailyAdventure_LobbyToggleInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int diff, bool isLock, Callback<int> cb);
    void SetState(bool isOn);
    void SetOn(bool isOn);
    int id = 1;

private:
    void OnDeactivate() override { binding.Clear(); }

    Ref<Toggle> toggle;
    Ref<Animator> animator;
    Ref<SceneObject> lockObj;
    Callback<int> activeCB;
    Scope binding;
};

/// The lobby's own toast.
class DailyAdventure_ToastMessage : public PopupToastmessage {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_ToastMessage"};
    void ShowToast(std::string_view titleKey);
    /// The difficulty that must be cleared first.
    void ShowToast_Diff(int needDiff);
};

/// The adventure's front panel: today's dungeon with its mission and rewards, the difficulty, the revenue it is
/// balanced for, the time until it changes, the tickets and the way in.
class DailyAdventure_Lobby : public Component {
public:
    static constexpr std::string_view kAddress = "DailyAdventure_Lobby";

    void Describe(Fields& fields) override;
    /// Every time the lobby is shown.
    void Init();
    /// The quest dot and the revenue check again.
    void Refresh();
    /// After a first clear: the hard tab has opened.
    void ShowToast();
    /// The package widgets, and the world starter package's page on the second visit.
    void CheckPackage();
    /// The world starter package's page of the second visit, once nothing stands that it would open over.
    void OpenStarterPackage();

    Callback<> closeCB;

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void SetInfo();
    void Redraw_StageInfo();
    void SetTotalBuffInfo();
    void RedrawRemainingTime();
    void RedrawTickets(int tickets);
    void RedrawQuestPoints();
    void OnClick_Toggle(int toggleID);
    void OnClick_Enter();
    void OnClick_Close();
    void OpenShop(PageShop::ShopContentsType focus, int place);

    Ref<Label> gemText;
    Ref<Label> jellyText;
    Ref<Label> titleText;
    Ref<Label> remainTimeText;
    Ref<Label> totalBuffText;
    Ref<Label> requiredBuffText;
    std::vector<Ref<SceneObject>> buffMarkers;
    Ref<Label> objectiveText;
    Ref<Label> ticketText;
    Ref<Label> questPointText;
    std::vector<Ref<DailyAdventure_LobbyToggleInfo>> tabs;
    std::vector<Ref<ItemArticle>> rewardItems;
    std::vector<Ref<Image>> missionImages;
    Ref<Button> backBtn;
    Ref<Button> petBtn;
    Ref<Button> enterBtn;
    Ref<Button> infoBtn;
    Ref<Button> questBtn;
    Ref<SceneObject> questDot;
    Ref<Button> shopBtn;
    Ref<SceneObject> shopDot;
    Ref<Button> gemPlusBtn;
    Ref<Button> totalBuffBtn;
    Ref<Button> requiredBuffBtn;
    /// The world starter package and the two pets' packages, in that order.
    std::vector<Ref<HudWorldPackageComponent>> packageWidgets;
    /// The shop's tab that the shop button opens: the world shop after an enter without tickets.
    PageShop::ShopContentsType focusTab = PageShop::ShopContentsType::Page2;

    int selectWeek = 0;
    int selectDiff = 1;
    int adventure_Idx = 0;
    int clearMax = 0;
    bool isPackageOpen = false;
    bool isChallenge = false;
    DateTime nextTime;
    Scope watches;
    Scope timerWatch;
    Scope packageWatch;
};
