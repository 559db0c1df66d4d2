/*
 * Tests pieces that depend on the real main canvas: an element that is dragged after a hold, and
 * the event dim's place in the drawing order. The fixture clears the popups left by start-up, then
 * feeds raw pointer events and steps the driver so the game handles them as it runs. Vibration is
 * observed through the device journal, and positions are compared in the canvas's local space.
 */
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/PageBases.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

/// Pieces that stand on the game's own main canvas and layers, over a playing restaurant.
class MainCanvasPiecesTest : public GameTest {
protected:
    MainCanvasPiecesTest() {
        Boot();
        Play("wait 1");
        GameRoot::UISystem().ClosePopupAll();
        // Lets the closing popups finish, so that they do not lie over the pieces under test.
        Play("wait 1");
    }
    // Counts over the whole journal, so the result is a running total: it stays at 1 after the
    // first pick-up if nothing vibrates again.
    static int Vibrations() {
        int count = 0;
        for (const Json& line : Journal::Read("device")) count += line["event"].AsString() == "vibrate";
        return count;
    }
    void Press(Vec2 point) {
        Input::Get().FeedPointerDown(Input::kMouse, point);
        driver->Step();
    }
    void MoveTo(Vec2 point) {
        Input::Get().FeedPointerMove(Input::kMouse, point);
        driver->Step();
    }
    void Release() {
        // Lifts at the pointer's last position, so the release itself adds no movement.
        Input::Get().FeedPointerUp(Input::kMouse, Input::Get().PointerPosition());
        driver->Step();
    }
};

TEST_F(MainCanvasPiecesTest, AnElementIsPickedUpOnlyAfterItIsHeld) {
    SceneObject& canvas = GameRoot::GetMainCanvasTR();
    SceneObject& element = Templates::InstantiateText(
        R"(<Canvas layer="Top" order="900"><Image name="sticker" size="200" sprite="icon_gem" blocks="true">
             <with class="DraggableUI"/></Image></Canvas>)",
        &canvas);
    driver->Step(2);
    SceneObject& sticker = *element.FindDescendant("sticker");
    const Vec2 start = sticker.AnchoredPosition();
    const Vec2 centre = Canvas::ScreenRect(sticker).Center();
    const Vec2 away = centre + Vec2{120, -160};
    // Pointer positions are in screen units while the sticker's position is local to the canvas,
    // so a point is converted before the two are compared.
    const auto under = [&canvas](Vec2 point) { return Canvas::ScreenToLocal(canvas, point); };
    GameRoot::UserData().Vib = true;

    // A quick press is a tap, and a drag before the hold does not move it.
    Press(centre);
    driver->Wait(0.1);
    MoveTo(away);
    driver->Wait(0.1);
    Release();
    // The press lasted 0.2 s in all. This further wait shows that a hold begun by it does not
    // complete after the finger has left.
    driver->Wait(0.5);
    EXPECT_EQ(sticker.AnchoredPosition(), start);
    EXPECT_FALSE(sticker.Get<DraggableUI>()->IsDraggingStart);
    EXPECT_EQ(Vibrations(), 0);

    Press(centre);
    // A shift of 4 units each way still counts as holding still, so the pick-up happens within
    // 0.35 s. The sticker then centres on the shifted point, not on the place first pressed.
    MoveTo(centre + Vec2{4, 4});
    driver->Wait(0.35);
    EXPECT_TRUE(sticker.Get<DraggableUI>()->IsDraggingStart);
    EXPECT_LT(Distance(sticker.AnchoredPosition(), under(centre + Vec2{4, 4})), 0.5f) << "it jumps under the finger";
    EXPECT_EQ(Vibrations(), 1);
    MoveTo(away);
    EXPECT_LT(Distance(sticker.AnchoredPosition(), under(away)), 0.5f) << "then follows it";
    Release();
    EXPECT_FALSE(sticker.Get<DraggableUI>()->IsDraggingStart);

    GameRoot::UserData().Vib = false;
    // The sticker has been dragged away, so its centre is read again instead of reusing the old
    // one.
    Press(Canvas::ScreenRect(sticker).Center());
    driver->Wait(0.4);
    Release();
    // The total still being 1 means that this third press added nothing.
    EXPECT_EQ(Vibrations(), 1) << "with vibration off the pick-up is silent";
}

TEST_F(MainCanvasPiecesTest, TheEventDimSortsUnderTheRestaurantsFloatingPanels) {
    GameRoot::UISystem().OpenUI<Morvasta::PageEventDim>();
    Play("until PageEventDim\nwait 0.5");
    // Fetched only after the page has been seen on screen, since opening it does not hand back a
    // pointer here.
    const Morvasta::PageEventDim* dim = GameRoot::UISystem().GetUI<Morvasta::PageEventDim>();
    ASSERT_NE(dim, nullptr);
    const Canvas* canvas = dim->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingLayerName(), "InGame");
    EXPECT_EQ(canvas->SortingOrder(), 0);
    // The layer and order above belong to the dim's own canvas, so it must sort by itself and not
    // with its parent.
    EXPECT_TRUE(canvas->SortsByItself());
}

}  // namespace
