#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class HudTopComponent;
class Image;
class Label;
namespace Morvasta {
struct DailyAdventure_BuffData;
}

/// One buff of the run's dungeon, for gems or for a watched ad.
class ItemDailyAdventureBuff : public Component {
public:
    void Describe(Fields& fields) override;
    /// Empties the row.
    void Init();
    void SetInfo(const Morvasta::DailyAdventure_BuffData& data, int stageIdx);
    /// The price button, or the applied state while the buff runs.
    void ActivateButtons();

private:
    void OnCreate() override;
    void OnDeactivate() override { remainWatch.Clear(); }
    void OnClickGem();
    void OnClickAds();
    void Buy();

    Ref<Image> icon;
    Ref<Image> icon2;
    Ref<Label> nameText;
    Ref<Label> descText;
    Ref<Label> remainText;
    Ref<Button> adsBtn;
    Ref<Label> adsText;
    Ref<Image> adsIcon;
    Ref<Button> gemBtn;
    Ref<Label> gemText;
    Ref<Button> disabledBtn;
    Ref<SceneObject> appliedMark;
    const Morvasta::DailyAdventure_BuffData* buffData = nullptr;
    Scope remainWatch;
};

/// The buffs that the run's dungeon offers. The run stands still while it is open.
class DailyAdventure_PopupBuff : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/DailyAdventure_PopupBuff"};
    void Describe(Fields& fields) override;

private:
    void OnShowBefore() override;
    void Hide() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    /// Lets the run go on, once for each time it was held.
    void ReleaseRun();

    Ref<HudTopComponent> hudTop;
    Ref<ItemDailyAdventureBuff> rowTemplate;
    Ref<SceneObject> separator;
    std::vector<Ref<ItemDailyAdventureBuff>> rows;
    bool holdsRun = false;
};
