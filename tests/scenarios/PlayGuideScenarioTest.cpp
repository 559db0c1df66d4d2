#include <fmt/format.h>

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/facilities/MachineUpgrades.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/PagePlayGuide.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

/// Plays the first stages as a new player who taps only where the guide points.
class PlayGuideScenarioTest : public GameTest {
protected:
    PlayGuideScenarioTest() { withPlayGuide = true; }

    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
    static PagePlayGuide* Guide() { return GameRoot::UISystem().GetShownUI<PagePlayGuide>(); }
    static SceneObject* Part(const char* name) {
        PagePlayGuide* guide = Guide();
        SceneObject* found = guide ? guide->Object().FindDescendant(name) : nullptr;
        return found && found->IsActive() ? found : nullptr;
    }
    /// The hole that waits for a tap, once it has closed in on its target.
    static SceneObject* Hole() { return Part("touchLock") ? nullptr : Part("clickObj"); }
    /// The hole's centre, in the driver's pixels from the top-left.
    static Vec2 Centre(const SceneObject& hole) {
        const Rect frame = Canvas::ScreenRect(hole);
        const Vec2 centre = (frame.min + frame.max) * 0.5f;
        return {centre.x, static_cast<float>(Screen::Height()) - centre.y};
    }
    /// Whether the hole's centre lies on what `ident` names.
    static bool OnTarget(TutorialIdent ident) { return OnTarget(GameRoot::TutorialSystem().ResolveTarget(ident)); }
    /// The first machine's first slot.
    static SceneObject* FirstSlot() {
        const InGameRestaurantStage& stage = *InGameRestaurant::Current()->CurInGameStage;
        return &stage.GetSlotList().front()->GetSlots().front()->Object();
    }
    static bool OnTarget(SceneObject* target) {
        SceneObject* hole = Hole();
        if (!target || !hole) return false;
        Rect frame;
        if (const auto* collider = target->Get<BoxCollider>()) {
            const Camera* camera = InGameRestaurant::Current()->MainCamera();
            const Rect world = collider->WorldBox();
            frame = {camera->WorldToScreenPoint(world.min), camera->WorldToScreenPoint(world.max)};
        } else {
            frame = Canvas::ScreenRect(*target);
        }
        const Rect shown = Canvas::ScreenRect(*hole);
        const Vec2 centre = (shown.min + shown.max) * 0.5f;
        return frame.min.x <= centre.x && centre.x <= frame.max.x && frame.min.y <= centre.y && centre.y <= frame.max.y;
    }
    void TapAt(Vec2 point) { Play(fmt::format("tap {} {}\nwait 0.6", point.x, point.y)); }
    static void MaxAllMachines() {
        const int top = Morvasta::StageSet::GetData(Stage().StageIdx)->machine_max_lv;
        for (const auto& [machine, slot] : Stage().SlotState) slot->LevelProperty = top;
    }

    /// Taps every hole the guide shows, closes the upgrades popup when the guide leaves it to the player, and tops
    /// the machines up once the first upgrade is bought. Stops after `holes` taps, or when the guide has gone.
    int FollowTheGuide(int holes, bool resumed = false) {
        int tapped = 0;
        for (int idle = 0; Guide() && tapped < holes && idle < 120; ++idle) {
            if (SceneObject* hole = Hole()) {
                TapAt(Centre(*hole));
                ++tapped;
                idle = 0;
                continue;
            }
            if (GameRoot::UISystem().GetShownUI<PopupUpgrades>() && Stage().FindSlot(1)) {
                if (GameRoot::UserData().CurMode->UpdatedData.Contains(1)) Play("tap PopupUpgrades/closeBtn");
            }
            // The player's own play, where the guide only watches: after the first upgrade, or at once when a guide
            // that resumes finds the first level-up done.
            const bool resumedLate = resumed && Stage().FindSlot(1)->Level() >= 2;
            if (GameRoot::UserData().CurMode->UpdatedData.Contains(1) || resumedLate) MaxAllMachines();
            Play("wait 0.5");
        }
        return tapped;
    }
};

TEST_F(PlayGuideScenarioTest, TheHoleSitsOnItsTargetOnTallAndWideScreens) {
    for (const int height : {960, 1280, 1680}) {
        SCOPED_TRACE(fmt::format("720 by {}", height));
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        options.height = height;
        Boot();
        ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
        EXPECT_TRUE(OnTarget(FirstSlot()));
        Play(fmt::format("shot /tmp/guide_machine_{}.png", height));
        ASSERT_EQ(FollowTheGuide(2), 2);
        ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
        EXPECT_TRUE(OnTarget(TutorialIdent::HUD_UpgradeBtn));
        Play(fmt::format("shot /tmp/guide_upgrades_{}.png", height));
        driver.reset();
    }
}

TEST_F(PlayGuideScenarioTest, WhileTheFirstGuestsPayTheGuideLeavesTheStageInView) {
    Boot();
    Play("wait 3");
    ASSERT_NE(Guide(), nullptr);
    ASSERT_LT(GameRoot::UserData().CurMode->Money.Value(), MachineUpgrades::GetUpgradeData(1, 1)->UpgradePrice);
    // No dim, and no bubble that has nothing to say yet.
    for (const char* part : {"maskTrans", "toast", "speechRoot"}) EXPECT_EQ(Part(part), nullptr) << part;
}

TEST_F(PlayGuideScenarioTest, TappingOnlyWhereTheGuidePointsClearsTheFirstStage) {
    Boot();
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    EXPECT_TRUE(OnTarget(FirstSlot()));
    Play("shot /tmp/guide_machine.png");

    // A tap outside the hole does nothing: the machine's panel stays shut and the hole stays.
    TapAt({40, 1240});
    EXPECT_EQ(GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>(), nullptr);
    ASSERT_NE(Hole(), nullptr);

    // The machine, then its level-up.
    ASSERT_EQ(FollowTheGuide(1), 1);
    EXPECT_NE(GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>(), nullptr);
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    EXPECT_TRUE(OnTarget(TutorialIdent::Machine_UpgradeBtn));
    Play("shot /tmp/guide_levelup.png");
    ASSERT_EQ(FollowTheGuide(1), 1);
    EXPECT_GE(Stage().FindSlot(1)->Level(), 2);

    // The upgrades button and the first upgrade; the popup is the player's to close.
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    EXPECT_TRUE(OnTarget(TutorialIdent::HUD_UpgradeBtn));
    ASSERT_EQ(FollowTheGuide(1), 1);
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::UISystem().GetShownUI<PopupUpgrades>() != nullptr; }));
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    Play("shot /tmp/guide_upgrade.png");
    ASSERT_EQ(FollowTheGuide(1), 1);
    EXPECT_TRUE(GameRoot::UserData().CurMode->UpdatedData.Contains(1));
    Play("tap PopupUpgrades/closeBtn\nwait 1\nshot /tmp/guide_after_upgrade.png");

    // Every machine at its top level, and on to the next stage.
    MaxAllMachines();
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    EXPECT_TRUE(OnTarget(TutorialIdent::HUD_NextStageBtn));
    EXPECT_EQ(FollowTheGuide(1), 1);
    Play("shot /tmp/guide_next.png");
    EXPECT_TRUE(driver->StepUntil([] { return Guide() == nullptr; }));
    EXPECT_TRUE(driver->IsShown("PageRenovate"));
}

TEST_F(PlayGuideScenarioTest, QuittingAtAnyStepStillLeadsToTheEndOfTheFirstStage) {
    for (int quitAfter = 0; quitAfter <= 4; ++quitAfter) {
        SCOPED_TRACE(fmt::format("quit after {} taps", quitAfter));
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        Boot();
        ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
        ASSERT_EQ(FollowTheGuide(quitAfter), quitAfter);
        Restart();
        // The guide picks its step up once its page is shown; machines already at the top by then end it at once.
        ASSERT_TRUE(driver->StepUntil([] { return Guide() != nullptr && !Guide()->IsOpening(); }));
        Play("wait 0.1");
        FollowTheGuide(10, true);
        EXPECT_TRUE(driver->StepUntil([] { return Guide() == nullptr; }));
        EXPECT_TRUE(driver->IsShown("PageRenovate"));
        driver.reset();
    }
}

TEST_F(PlayGuideScenarioTest, AGuideThatResumesLeavesTheRestaurantToThePlayer) {
    // Back after the first level-up, by a new start or by a reload of the game: the guide waits for the machines'
    // top levels and must not cover the screen meanwhile.
    for (const bool byReload : {false, true}) {
        SCOPED_TRACE(byReload ? "reloaded" : "restarted");
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        Boot();
        ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
        ASSERT_EQ(FollowTheGuide(2), 2);
        ASSERT_GE(Stage().FindSlot(1)->Level(), 2);
        if (byReload) {
            ProjectUtility::ReLoadGame(true, false);
        } else {
            Restart();
        }
        ASSERT_TRUE(driver->StepUntil([] { return Guide() != nullptr && GameRoot::InGameSystem().CurInGame; }));
        Play("wait 2\nshot /tmp/guide_resumed.png\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades");
        EXPECT_NE(Guide(), nullptr);
        driver.reset();
    }
}

TEST_F(PlayGuideScenarioTest, TheSlotHintGoesWithItsGuideWhenTheGameReloads) {
    const auto hints = [this] {
        const std::string screen = Play("screen");
        int count = 0;
        for (auto at = screen.find("A few more levels"); at != std::string::npos;
             at = screen.find("A few more", at + 1))
            ++count;
        return count;
    };
    Boot();
    ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
    // The machine, its level-up, the upgrades and the first upgrade; then the popup is the player's to close.
    ASSERT_EQ(FollowTheGuide(4), 4);
    Play("tap PopupUpgrades/closeBtn\nwait 2");
    ASSERT_EQ(hints(), 1);
    ProjectUtility::ReLoadGame(true, false);
    Play("until PagePlayGuide 20\nwait 2");
    EXPECT_EQ(hints(), 0);
}

TEST_F(PlayGuideScenarioTest, TheSecondStageNudgesTowardsTheNextStageOnceItsMachinesAreAtTheTop) {
    Boot();
    MaxAllMachines();
    Stage().StageIdx = 2;
    GameRoot::UserData().Save(true);
    Restart();
    ASSERT_TRUE(driver->StepUntil([] { return Guide() != nullptr; }));
    EXPECT_TRUE(driver->StepUntil([] { return Guide() == nullptr; }));
    EXPECT_GE(Stage().FindSlot(1)->SlotCount(), 1);
    SceneObject* arrow = GameRoot::UISystem().GetUI<HUDTotal>()->Object().FindDescendant("obj_ClearArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->IsActive());
    MaxAllMachines();
    Play("wait 0.5\nshot /tmp/guide_stage2.png");
    EXPECT_TRUE(arrow->IsActive());
}

}  // namespace
