#pragma once

#include "game/restaurant/ui/InGameFloatingUI.h"

class Image;
class Label;

/// The bubble over a guest or a car: the dish it waits for, and how many.
class InGameOrderUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/OrderUI"};
    static constexpr auto kDepth = Config::FloatingUIDepth::OrderUI;

    void Describe(Fields& fields) override;

    /// The dish of machine `slotIdx`.
    void SetOrderItem(int slotIdx);
    /// Shows the bubble from 1 on, and hides it at 0.
    void SetCount(int count);
    /// Gold for a unique guest or a critic, white for the others.
    void SetBgColor(bool isUnique);
    void SetCritic(bool isCritic);
    /// Turns the bubble to the anchor it sits on: a car's first three, or 3 for a seated guest.
    void SetDir(int index);
    /// Draws the bubble at `scale` of its size about the point that it stands on, and without its tail: a car packs
    /// its lines close together over it, and keeps them clear of the HUD as one (so the bubble no longer does).
    void PackTogether(float scale);
    /// What the bubble covers at rest (popped up whole) about the point that it stands on, in the world.
    Rect RestingArea() const;

    int ItemSlotIdx = 0;

protected:
    /// A bubble at the screen's edge slides out from under the HUD's side buttons.
    void OnCreate() override;

    Ref<Image> OrderItem;

private:
    Ref<SceneObject> Lift;
    Ref<Image> Bg;
    Ref<Image> CountBg;
    Ref<Label> OrderCount;
    Ref<SceneObject> BGTrans;
    Ref<SceneObject> criticObj;
    Ref<SceneObject> tail;
};

/// The bubble of the lone guest whom a whole adventure serves.
class InGameOrderUI_AdventureType1 : public InGameOrderUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/OrderUI_AdventureType1"};
};

/// The bubble of a countdown guest: it starts to shake once the adventure is nearly lost.
class InGameOrderUI_AdventureType2 : public InGameOrderUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/OrderUI_AdventureType2"};
    /// The share of the clear value at which the warning starts.
    static constexpr float kWarningShare = 0.8f;

    void Describe(Fields& fields) override;

    void InitWarning();
    /// Shows or stops the warning for the mission's value against its clear value.
    void OnMissionValue(float value, float clearValue);
    void ShowWarning();
    void StopWarning();
    bool IsWarning() const;

private:
    Ref<Image> img_Warning;
    Scope missionWatch;
};

/// The bubble of a critic, over its head.
class InGameCritic : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/CriticOrderUI"};
    static constexpr auto kDepth = Config::FloatingUIDepth::SellerUI;
};
