#pragma once

#include <optional>

#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIAttributes.h"

class Button;
class Image;
class ItemArticle;
class Label;
namespace Morvasta {
struct EventMissionData;
}

/// The main restaurant's button to the seasonal event: the theme's icon and the time left, or a lock while the
/// event's content is still shut. A tap opens the event map.
class HudSeasonalButton : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether the button belongs on the HUD now.
    static bool Shows();
    static void OnClickSeasonal();
    /// The HUD's button looks open, or waiting; the car that brings the first cloth of a sewing week opens it.
    static void ActiveEventBtn(bool value);
    /// Takes the button off the HUD while something flies to it, and puts it back by its rule.
    static void ShowSeasonalBtn(bool value);

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void UpdateEvent(int eventIdx);
    void UpdateEventOpened(bool isOpened);
    void UpdateSeasonalTime(int remainTime);

    Ref<Image> SeasonalIcon;
    Ref<Label> SeasonalTime;
    Ref<SceneObject> SeasonalNotOpenObj;
    Ref<SceneObject> SeasonalLockImg;
    Scope eventDisposables;
};

/// The event stage's panel at the foot of the HUD: the way back to the main restaurant, the mission ladder with the
/// current mission and its reward, the pass and the time left.
class HudEventMission : public Component, public Morvasta::ILocalizeRefresh {
public:
    void Describe(Fields& fields) override;

    static bool Shows();
    void RefreshText() override;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    /// Lets the left column of feature buttons end above the panel while it shows, or gives it its own end back.
    void ClearSideColumn(bool lift);
    void DrawMissionOrder();
    void UpdateMission(int missionOrder);
    /// The markers: cleared ones filled and checked, those ahead empty, and the badge of the current one's reward.
    void DrawLadder(int missionOrder, const Morvasta::EventMissionData* mission);
    void UpdatePass(bool isPass);
    void OnClickMain();
    void OnClickMission();
    void OnClickMissionNavi();

    Ref<Button> MainBtn;
    Ref<Button> MissionBtn;
    Ref<Button> MissionNaviBtn;
    Ref<Image> MissionTargetImg;
    Ref<Label> MissionName;
    Ref<Label> MissionSeasonalTime;
    Ref<ItemArticle> MissionReward;
    Ref<SceneObject> MissionRewardRoot;
    Ref<SceneObject> MissionPassRoot;
    Ref<SceneObject> MissionNormalPassObj;
    Ref<SceneObject> MissionPremiumPassObj;
    Ref<SceneObject> MissionOrderRoot;
    Ref<SceneObject> MissionOrderObj;
    Scope eventDisposables;
    Scope missionDisposables;
    /// The bottom of the left column of feature buttons, kept while the panel lifts it.
    std::optional<float> sideColumnBottom;
};

/// The rapid cats' counter of an event stage: how many work of the most, or the tutorial's free cat. A tap opens the
/// hiring popup.
class HudRapidCat : public Component {
public:
    void Describe(Fields& fields) override;

    static bool Shows();
    static void OnClickRapidCat();
    /// Follows the event stage's hires into the counter; elsewhere the counter hides.
    void SetRapidCat();
    void UpdateRapidCatCount();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<SceneObject> RapidCatObj;
    Ref<Button> RapidCatBtn;
    Ref<Label> PurchaseCatCount;
    Ref<SceneObject> img_RapidIcon_On;
    Ref<SceneObject> img_RapidIcon_Off;
    Scope rapidCatDisposables;
};
