#pragma once

#include "engine/ui/ScrollView.h"

#include <string>

#include "core/Lifetime.h"
#include "engine/scene/Routine.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialIdent.h"
#include "game/tutorial/TutorialMap.h"

class ICustomer;
class PanAndZoom;

// Waits

/// Waits as many real seconds as a setting row holds.
class TutorialEntityDefineWait : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    Routine Wait(float seconds);

    std::string defineKey;
};

/// Waits while the event's first machine cooks, as long as its setting says.
class TutorialEntityEventProductTime : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    Routine Wait();

    float Time = 10;
};

/// Waits until its target's animator has played a state through once.
class TutorialEntityWaitAni : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    TutorialIdent AniId = TutorialIdent::None;
    std::string WaitAni;
    Scope watch;
};

/// Waits until the first guest in the restaurant waits for its order or its food.
class TutorialEntityWaitCustomer : public TutorialEntity {
public:
    void StartEntity() override;

protected:
    void OnFrame() override;

private:
    bool waiting = false;
};

/// Waits until the gacha page has opened its box, or a while without the page.
class TutorialEntityWaitGacha : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    Routine Wait();

    float waitTime = 1;
};

/// Makes sure a tip lies on a desk, and waits until one does.
class TutorialEntityForceTip : public TutorialEntity {
public:
    void StartEntity() override;

protected:
    void OnFrame() override;

private:
    float deltaTime = 0;
    bool waiting = false;
};

/// The camera follows the first guest until it comes to a state, and a moment longer.
class TutorialEntityFollowCustomer : public TutorialEntity {
public:
    NAMED_ENUM(customerType, Normal, SewingEvent);
    /// How long the camera stays on the guest once it is there.
    static constexpr float kLinger = 0.5f;

    void Describe(Fields& fields) override;
    void StartEntity() override;

protected:
    void OnFrame() override;

private:
    customerType type = customerType::Normal;
    float zoomSize = 15;
    /// The number of the guest's state.
    int waitState = 2;
    bool basicZoom = false;
    Ref<ICustomer> customer;
    bool ending = true;
};

/// Moves the restaurant's camera to a target, closer, or back a little in place; ends when it arrives.
class TutorialEntityInGameCamera : public TutorialEntity {
public:
    /// How much closer a target is looked at, or how much farther the camera steps back.
    static constexpr float kZoom = 1.2f;

    void Describe(Fields& fields) override;
    void StartEntity() override;

protected:
    virtual PanAndZoom* Camera() const;
    /// The size at a target.
    virtual float TargetSize(float base) const { return noZoom ? base : base / kZoom; }

    bool basicZoom = false;
    bool noZoom = false;
    bool Immediately = false;
    TutorialIdent id = TutorialIdent::None;
    int targetIdx = -1;
};

/// The same on the camera of the screen that is not the restaurant.
class TutorialEntityOutGameCamera : public TutorialEntityInGameCamera {
protected:
    PanAndZoom* Camera() const override;
    float TargetSize(float base) const override { return basicZoom ? base : base / kZoom; }
};

// Game actions

/// Hands over the treat that a setting row names, with the usual reward effect.
class TutorialEntityTreatGive : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    std::string defineValue;
};

/// Fills the badges' mileage bar for one critic's invitation, with the mileage number over the screen.
class TutorialEntityForceMileage : public TutorialEntity {
public:
    void StartEntity() override;
};

/// Makes a timed visitor or offer come at once.
class TutorialEntityFunc : public TutorialEntity {
public:
    NAMED_ENUM(FuncType, ShowGemAdSupply, CancelAdSupply, RewardCloth, ShowHelper, ShowUnifiedTreat);

    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    FuncType Func = FuncType::ShowUnifiedTreat;
};

/// Brings the HUD's abilities button, with the camera on the stage's place for it.
class TutorialEntityShowAbilityBtn : public TutorialEntity {
public:
    void StartEntity() override;
};

/// Turns the open shop page to a tab and scrolls there.
class TutorialEntityShopFocus : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    PageShop::ShopContentsType focusType = PageShop::ShopContentsType::None;
};

/// Waits for the pass page or the quest popup, then runs its list to the end and back, to show that it scrolls.
class TutorialEntityWaitAutoScroll : public TutorialEntity {
public:
    NAMED_ENUM(PopupType, SeasonPass, EventQuest);

    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    Routine Run();
    ScrollView* FindList() const;

    PopupType popup = PopupType::SeasonPass;
    float duration = 2;
    float delay = 0.5f;
    Ref<ScrollView> scrollRect;
};

/// Opens a popup that a tutorial hands something over with, without waiting for it.
class TutorialEntityShowPopup : public TutorialEntity {
public:
    NAMED_ENUM(WaitPopups, TutorialBoostGive, PageAttendance, Page_OneTimeEvent_Attendance);

    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    WaitPopups popup = WaitPopups::TutorialBoostGive;
};

/// Hides the machines' panels.
class TutorialEntityCloseFloatingUpgradeUI : public TutorialEntity {
public:
    void StartEntity() override;
};

/// Switches everything that floats over the restaurant on or off.
class TutorialEntityFloatingUI : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

private:
    bool On = true;
};
