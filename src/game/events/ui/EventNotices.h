#pragma once

#include <functional>
#include <vector>

#include "core/DateTime.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/screens/Toasts.h"

class Button;
class Image;
class ItemArticle;
class Label;

/// The seasonal calendar at a glance: the period running now and the next one, with the time until it starts.
class PopupEventTeaser : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventTeaser"};

    struct EventObj {
        Ref<SceneObject> Root;
        Ref<Image> Icon;
        Ref<Label> Name;
        Ref<Label> Time;
        Ref<SceneObject> AllClearObj;
    };

    void Describe(Fields& fields) override;

    const std::vector<EventObj>& Periods() const { return EventObjs; }
    DateTime NextStart() const { return Event2StartTime; }

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void FillPeriod(std::size_t slot, int type);

    Ref<Button> okBtn;
    std::vector<EventObj> EventObjs{2};
    DateTime Event2StartTime;
};

/// The event stage of the theme is open: its name, its picture and the best of what its missions pay.
class PopupEventStageOpen : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventStageOpen"};

    void Describe(Fields& fields) override;
    void OnClickOK();

private:
    void OnCreate() override;
    void OnShowBefore() override;

    Ref<Image> newStageIcon;
    Ref<Image> newStageIconWhite;
    Ref<Label> newStageName;
    Ref<Button> okBtn;
    std::vector<Ref<ItemArticle>> listItem;
};

/// Every mission of the theme is done: its stage is finished and the map opens the next one.
class PopupEventStageClear : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventStageClear"};

    void Describe(Fields& fields) override;
    void OnClickOK();

private:
    void OnCreate() override;
    void OnShowBefore() override;

    Ref<Image> img_Icon;
    Ref<Image> img_IconWhite;
    Ref<Button> okBtn;
    Ref<Label> desc;
};

/// How long the sewing weeks still run: the time left until the end of the last of them.
class PopupEventClose : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventClose"};

    void Describe(Fields& fields) override;

    DateTime EndTimeOf() const { return EndTime; }

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    Ref<Button> okBtn;
    Ref<Label> RemainTime;
    DateTime EndTime;
};

/// The seasonal events have just opened on this stage, and how long the current one still runs.
class PopupEventSeasonOpen : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventSeasonOpen"};

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    Ref<Label> text_RemainTime;
    Ref<Button> okBtn;
    Scope disposables;
};

/// After the last mission of a theme, for a player without the pass: what the pass would still pay, and the way on.
class PopupEventClearPromo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventClearPromo"};

    void Describe(Fields& fields) override;

    void Init(std::function<void(ShopSystem::InAppPurchaseLocation)> purchase, std::function<void()> leave);
    void OnClickLeave();
    void OnClickPurchase();

private:
    void OnCreate() override;

    Ref<SceneObject> scrollRect;
    Ref<Button> leaveBtn;
    Ref<Button> purchaseBtn;
    Ref<Label> priceText;
    Ref<Label> descText;
    std::function<void(ShopSystem::InAppPurchaseLocation)> purchaseAction;
    std::function<void()> leaveAction;
};

/// A quest week has begun: the notice goes by itself, and its icon flies into the HUD's seasonal button.
class PopupToastEventQuestOpen : public SelfLeavingToast {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastEventQuestOpen"};

    void ShowToast(Callback<> callback);

protected:
    /// The HUD icon that flies into the seasonal button as the notice goes.
    virtual const char* FlyingIcon() const { return "HUD_Icon_EventQuest"; }

private:
    void OnShowBefore() override;
    void OnHideAfter() override;

    Callback<> endCB;
};

/// The seasonal event has opened; as the notice goes, the first theme's icon flies into the HUD's seasonal button.
class PopupToastEventOpen : public PopupToastEventQuestOpen {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastEventOpen"};

protected:
    const char* FlyingIcon() const override { return "HUD_Icon_EventStart_10000"; }
};
