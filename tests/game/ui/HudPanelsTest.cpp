/*
 * Opens single HUD panels and the target navigator over a running restaurant, and checks what they
 * show, how they slide, what their buttons open and where the arrow points. The restaurant's own
 * HUD stays up beside them, so some tests switch it off before they tap. Money, boost and
 * tutorials belong to the one running game, and the panels are expected to follow them while they
 * are open.
 */
#include <cmath>
#include <string>

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/ui/PageRenovate.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupOption.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/PageNavigator.h"
#include "game/ui/hud/SlidingPanels.h"
#include "support/GameTest.h"

namespace {

/// The older HUD panels and the navigator, which the restaurant's own HUD has replaced: opened here as a layout
/// or a later feature would open them.
class HudPanelsTest : public GameTest {
protected:
    HudPanelsTest() {
        Boot();
        Play("gone LoadingBasic 8");
    }
    template <class T>
    T& Open(const char* name) {
        GameRoot::UISystem().OpenUI<T>();
        // The script waits for the screen by its name while the lines around it use the type, so
        // both must mean the same screen. The extra second lets it settle before it is measured or
        // tapped.
        Play(std::string("until ") + name + "\nwait 1");
        return *GameRoot::UISystem().GetUI<T>();
    }
    static UserDataSystem& User() { return GameRoot::UserData(); }
};

TEST_F(HudPanelsTest, TheTopBarFollowsTheMoneyTheGemsAndTheBoostAndOpensTheSettings) {
    User().Cash = 1234;
    // Cash is set directly here, which leaves the displayed copy behind until it is synced. The
    // first amount is there before the bar opens and the second arrives while it is open, so both
    // the first drawing and the later update are covered.
    User().SyncHUDCurrency();
    HUD& hud = Open<HUD>("HUD");
    Play(Shot("hud_top"));
    std::string screen = Play("screen");
    EXPECT_NE(screen.find("\"1234\""), std::string::npos) << screen;
    User().Cash = 1300;
    User().SyncHUDCurrency();
    EXPECT_NE(Play("screen").find("\"1300\""), std::string::npos);
    EXPECT_FALSE(driver->IsShown("BoostValueText"));
    GameRoot::BoostSystem().AddEndTime(0);
    Play("wait 0.5");
    EXPECT_TRUE(driver->IsShown("BoostValueText"));
    EXPECT_NE(Play("screen").find("\"x2\""), std::string::npos);
    EXPECT_NE(hud.GetHUDWorldPos(2), hud.GetHUDWorldPos(1));
    // This bar has no place for currency 5, so the answer is the origin.
    EXPECT_EQ(hud.GetHUDWorldPos(5), Vec2(0, 0));
    // In place of the restaurant's own HUD, which stands at the same spots.
    GameRoot::UISystem().GetUI<HUDTotal>()->Object().SetActive(false);
    Play("tap HUD/MenuBtn\nuntil PopupOption");
}

TEST_F(HudPanelsTest, APanelSlidesOutOnceStaysOutAndComesBackAndLiftsAboveThePopups) {
    HUDBottom& bottom = Open<HUDBottom>("HUDBottom");
    SceneObject& slide = *bottom.Object().FindDescendant("Slide");
    const float rest = slide.LocalPosition().y;
    bottom.ScreenAction(false);
    Play("wait 0.1");
    bottom.ScreenAction(false);  // still on its way: not started over
    Play("wait 1");
    EXPECT_FALSE(bottom.Appear());
    EXPECT_FALSE(bottom.IsScreenAction());
    // Measured from the resting height read at the start. A second request that began a new slide
    // from halfway could carry the panel further than 420.
    EXPECT_NEAR(slide.LocalPosition().y, rest - 420, 1) << "it stays out";
    bottom.ScreenAction(true);
    Play("wait 1");
    EXPECT_TRUE(bottom.Appear());
    EXPECT_NEAR(slide.LocalPosition().y, rest, 1);
    // Asked out again while coming back, it turns round once it is in.
    bottom.ScreenAction(false);
    Play("wait 1");
    bottom.ScreenAction(true);
    Play("wait 0.1");
    bottom.ScreenAction(false);
    // Allows for both trips, the rest of the way in and the whole way out again, since the request
    // made during the return is kept until the panel has arrived.
    Play("wait 1.5");
    EXPECT_FALSE(bottom.Appear());
    EXPECT_NEAR(slide.LocalPosition().y, rest - 420, 1);

    EXPECT_FALSE(bottom.IsScreenTopOn());
    bottom.ScreenTopOn(true);
    EXPECT_TRUE(bottom.IsScreenTopOn());
    bottom.ScreenTopOn(false);
    // Each panel goes back to an order of its own, 100 for the bottom one and 99 for the top one,
    // so the two do not share a value to return to.
    EXPECT_EQ(bottom.GetCanvas()->SortingOrder(), 100);
    HUD& top = Open<HUD>("HUD");
    top.ScreenTopOn(true);
    top.ScreenTopOn(false);
    EXPECT_EQ(top.GetCanvas()->SortingOrder(), 99);
}

TEST_F(HudPanelsTest, TheBottomBarsButtonsOpenTheirScreensAndItsBoostIsFreeInATutorial) {
    HUDBottom& bottom = Open<HUDBottom>("HUDBottom");
    GameRoot::UISystem().GetUI<HUDTotal>()->Object().SetActive(false);
    Play(Shot("hud_bottom"));
    Play("tap HUDBottom/ItemBtn\nuntil PopupToastmessage\nwait 0.3");
    EXPECT_NE(Play("screen").find("Every upgrade of this stage is bought!"), std::string::npos);
    Play("gone PopupToastmessage 8\ntap HUDBottom/UpgradeBtn\nuntil PopupUpgrades\ntap PopupUpgrades/closeBtn");
    Play("gone PopupUpgrades\ntap HUDBottom/NextStageBtn\nuntil PageRenovate\nwait 1");
    GameRoot::UISystem().CloseUI<PageRenovate>();
    Play("gone PageRenovate");
    // Empties the list of tutorials already passed so that the boost tutorial can start. The check
    // that it is active comes first, because the boost is free only while a tutorial runs.
    User().Tutorial.clear();
    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Boost);
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive());
    bottom.OnClickBoost();
    EXPECT_TRUE(GameRoot::BoostSystem().IsBoost.Value()) << "no ad during a tutorial";
    Play("wait 1.5");
    // Read just before the screen text, with no time passing between, so both speak of the same
    // second.
    const int remain = GameRoot::BoostSystem().RemainBoostTime.Value();
    EXPECT_NE(Play("screen").find(Morvasta::MvUtility::GetTimeStringFormattingShort(remain)), std::string::npos);
}

TEST_F(HudPanelsTest, TheLeftColumnReusesAnIconThatWasPutAway) {
    HUDLeft& left = Open<HUDLeft>("HUDLeft");
    SceneObject& first = left.GetCachedObject();
    SceneObject& second = left.GetCachedObject();
    EXPECT_NE(&first, &second);
    first.SetActive(false);
    // Only an icon that is switched off is handed out again. The two calls above found none and
    // made two objects; this one finds the first, and the count stays at 2.
    EXPECT_EQ(&left.GetCachedObject(), &first);
    EXPECT_EQ(left.CachedCount(), 2);
    EXPECT_EQ(first.LocalScale(), Vec2(1, 1));
    Play("tap HUDLeft/BoostBtn\nuntil PopupADSBooster");
}

TEST_F(HudPanelsTest, TheNavigatorPointsAtATargetOutOfTheViewsMiddleAndBringsTheCameraBack) {
    PageNavigator& navigator = Open<PageNavigator>("PageNavigator");
    PanAndZoom& pan = *InGameRestaurant::Current()->IngameCamera();
    Camera& camera = *pan.Cam();
    // Targets are placed in multiples of the view's size and the arrow is measured in parts of the
    // page's size, so the checks do not depend on the zoom or the screen.
    const Rect view = camera.WorldView();
    SceneObject& target = SceneObject::Create("NaviTarget");
    target.Add<BoxCollider>().size = {0.5f, 0.5f};
    navigator.SetTarget(target.Get<BoxCollider>());
    const Vec2 middle = camera.Object().Position();
    const Vec2 page = navigator.Object().Size();

    target.SetPosition(middle);
    Play("wait 0.2");
    EXPECT_FALSE(navigator.ArrowShown()) << "in the middle of the view";

    // Far to the left and a little up: on the left bound, where the line to the middle crosses it.
    const Vec2 far = middle + Vec2(-view.Size().x * 3, view.Size().y * 0.1f);
    target.SetPosition(far);
    Play("wait 0.2\n" + Shot("navigator_left"));
    ASSERT_TRUE(navigator.ArrowShown());
    const Vec2 arrow = navigator.ArrowPosition();
    EXPECT_NEAR(arrow.x, -0.3f * page.x, 2);
    // The target lies 3 view widths to the left and 0.1 of a height up. The line reaches the bound
    // at 0.3 of the width after a tenth of the way, so the arrow stands about 0.01 of the height
    // above the middle.
    EXPECT_GT(arrow.y, 0);
    EXPECT_LT(arrow.y, 0.05f * page.y);
    const float degrees = std::atan2(far.y - middle.y, far.x - middle.x) * 180.0f / 3.14159265f;
    // The remainder folds whole turns away, so 359.9 and 0.1 count as 0.2 apart. A target straight
    // above lies at 90 degrees, which gives 90 + 270 = 360, an arrow that is not turned.
    EXPECT_NEAR(std::remainder(navigator.ArrowAngle() - (degrees + 270.0f), 360.0f), 0.0f, 0.5f);

    // Straight above: held 0.2 of the height over the middle.
    target.SetPosition(middle + Vec2(0, view.Size().y * 4));
    Play("wait 0.2");
    EXPECT_NEAR(navigator.ArrowPosition().y, 0.2f * page.y, 2);
    EXPECT_NEAR(navigator.ArrowPosition().x, 0, 2);

    User().Tutorial.clear();
    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Boost);
    Play("wait 0.2");
    EXPECT_FALSE(navigator.ArrowShown()) << "hidden during a tutorial";
    // The tutorial has to end before the next part, which needs the arrow to show again.
    GameRoot::TutorialSystem().EndTuto();
    Play("wait 0.2");

    // Just beyond the middle, within the stage: the camera can centre on it.
    target.SetPosition(middle + Vec2(view.Size().x * 0.45f, 0));
    Play("wait 0.2");
    ASSERT_TRUE(navigator.ArrowShown());
    const float zoom = camera.orthographicSize;
    navigator.GotoNavi();
    Play("wait 3");
    // The camera now has the target near its middle, so the arrow goes by the same rule as in the
    // first check.
    EXPECT_FALSE(navigator.ArrowShown());
    EXPECT_NEAR(camera.orthographicSize, zoom, 0.01f) << "it pans and keeps the zoom";
}

}  // namespace
