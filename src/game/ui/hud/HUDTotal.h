#pragma once

#include <optional>
#include <vector>

#include "core/Geometry.h"
#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIBase.h"

class Button;
class HudTopComponent;
class Image;
class Label;
class Slider;

/// The overlay of the restaurant in the main mode and on event stages: the currency bar, the feature buttons along the
/// four edges, the boost display and the stage's progress. A fresh one is built for every restaurant scene. Its edges
/// slide away while a page covers the restaurant, and features aim their fly effects at its icons.
///
/// One source file for each concern: HUDTotal.cpp (life cycle and edges), HUDTotalButtons.cpp (the buttons and their
/// rules), HUDTotalTargets.cpp (where fly effects land).
class HUDTotal : public Morvasta::UIBase, public Morvasta::IScreenAction, public Morvasta::ILocalizeRefresh {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/HUDTotal", true};

    void Describe(Fields& fields) override;

    // The edges (HUDTotal.cpp)
    std::vector<HUDType> HudType() const override { return aniType; }
    bool IsScreenAction() const override { return screenAction; }
    /// Slides the edges in (true) or out; a request against a running slide turns it round.
    void ScreenAction(bool value) override;
    bool IsScreenTopOn() const override;
    void ScreenTopOn(bool value) override;
    void RefreshText() override;
    /// Whether the edges stand where the layout put them.
    bool IsAppear() const { return appear; }

    // Showing and hiding parts (HUDTotalButtons.cpp)
    void HideAll();
    void ShowTopRoot();
    void ShowBottomRoot();
    void ShowNextStageRoot();
    void ShowClearBtnArrow(bool value);
    void SetCurStageText();
    void SetProgress();
    void RefreshTopOptionButtons();
    void RedrawOptionOpen() { RefreshTopOptionButtons(); }

    // Where fly effects land (HUDTotalTargets.cpp)
    Vec2 GetHUDWorldPos(Config::CurrencyID id) const;

    Ref<HudTopComponent> hudTopComponent;

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    struct Edge {
        Ref<SceneObject> group;
        /// The axis that it slides along, and where it rests and hides on it.
        bool horizontal = false;
        float origin = 0;
        float away = 0;
    };

    void RecordEdges();
    void WireButtons();
    void OnEdgeArrived(bool value);
    void UpdateProgress();

    void OnClickNextStage();
    void OnClickUpgrade();
    void OnClickSetting();

    // Edges
    std::vector<Ref<SceneObject>> TopRoot;
    std::vector<Ref<SceneObject>> LeftRoot;
    std::vector<Ref<SceneObject>> RightRoot;
    Ref<SceneObject> BottomRoot;
    std::vector<Edge> edges;
    bool appear = true;
    bool screenAction = true;
    /// Where a running slide goes.
    std::optional<bool> sliding;
    std::vector<HUDType> aniType{HUDType::All, HUDType::OnlyBottom};

    // Fly targets
    Ref<SceneObject> MoneyIcon;
    Ref<SceneObject> CashIcon;

    // Buttons and widgets
    Ref<Button> NextStageBtn;
    Ref<Button> NextChapterBtn;
    Ref<SceneObject> NextStageRoot;
    Ref<SceneObject> obj_ClearArrow;
    Ref<Button> UpgradeBtn;
    Ref<Button> MenuBtn;
    Ref<Label> curStageText;
    Ref<Slider> Progress;
    Ref<Image> ProgressFillImg;
    Ref<Button> BoostBtn;

    /// The watch of the machines' levels, which lasts while the HUD does and is made again at each show.
    Scope progressDisposables;
};
