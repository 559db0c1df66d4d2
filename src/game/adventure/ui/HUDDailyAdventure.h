#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "game/ui/framework/UIBase.h"

class HudTokenObject;
class HudTopComponent;
class Image;
class ItemDailyAdventureMachineUpgrade;
class ItemDailyAdventurePlayBtn;
class Label;
class Slider;

/// The panel of a run's mission: the time left and how far the target is.
class HUDDailyAdventure_ClearMission : public Component {
public:
    void Describe(Fields& fields) override;
    void SetUp(int missionType);
    void RefreshValue();
    void UpdateTimer();

private:
    Ref<Label> timerText;
    Ref<Label> descText;
    Ref<Label> valueText;
    Ref<Slider> progress;
    Ref<SceneObject> timeWarning;
    std::vector<Ref<SceneObject>> guestWarnings;
    int missionType = 0;
};

/// The HUD of a daily adventure run, in place of the restaurant's: the run's money and gems, the mission, the buff
/// tokens, the upgrade buttons and the machine's level-up, and the ways to the buffs, the upgrades and out.
class HUDDailyAdventure : public Morvasta::UIBase, public Morvasta::IScreenAction {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/HUDDailyAdventure", true};

    void Describe(Fields& fields) override;

    /// Builds the mission panel and the buff tokens, once the run's HUD has loaded.
    void SetInfo();
    void RefreshValue();
    void UpdateOneSec();
    /// True shows the buff list, false hides it.
    void SetFold(bool isFold);
    /// The run's first slot has opened: the machine's button comes.
    void ActiveUpgradeBtn();
    void UpdateMachineUpgradeTime();
    /// Gives each upgrade button its upgrade and draws its next level, as after one was bought elsewhere.
    void SetUpgradeBtn();
    /// Where a currency's fly effect lands.
    Vec2 GetHUDWorldPos(int idx) const;
    /// The food icon of a machine of a stage, or empty.
    static std::string GetMenuName(int stageIdx, int target);

    // The screen-action protocol of the HUDs
    std::vector<HUDType> HudType() const override { return {HUDType::All, HUDType::OnlyBottom}; }
    bool IsScreenAction() const override { return screenAction; }
    void ScreenAction(bool value) override;
    bool IsScreenTopOn() const override;
    void ScreenTopOn(bool value) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SubscribeBuff();
    void PlaceBottom();
    void OnBuffActive(std::size_t index, bool active);

    Ref<HudTopComponent> hudTop;
    Ref<SceneObject> moneyIcon;
    Ref<SceneObject> cashIcon;
    Ref<HUDDailyAdventure_ClearMission> hudMission_1;
    Ref<HUDDailyAdventure_ClearMission> hudMission_2;
    Ref<HUDDailyAdventure_ClearMission> curHudMission;
    Ref<SceneObject> rect_BottomRight;
    Ref<SceneObject> rect_MachineUp;
    Ref<Button> optionBtn;
    Ref<Button> backBtn;
    Ref<Button> buffBtn;
    Ref<Button> upgradeBtn;
    Ref<Button> foldBtn;
    Ref<SceneObject> obj_FoldArrow;
    Ref<SceneObject> obj_ItemHolder;
    Ref<SceneObject> ani_Buff;
    Ref<ItemDailyAdventureMachineUpgrade> upgradeObj;
    Ref<SceneObject> upgradeListTransform;
    Ref<ItemDailyAdventurePlayBtn> listItem;
    std::vector<Ref<ItemDailyAdventurePlayBtn>> playButtons;
    std::vector<Ref<HudTokenObject>> tokenObjects;
    bool isFolded = true;
    int activeBuffCount = 0;
    bool screenAction = false;
    bool appear = true;
    Scope buffWatches;
};
