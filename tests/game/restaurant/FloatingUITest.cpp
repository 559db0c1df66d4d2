/*
 * Checks the widgets that float over the restaurant: how they show and hide, how they follow their
 * values and how they keep clear of the HUD. The first fixture loads single widgets on the bare
 * world canvas of FurnitureTest. The other two boot the whole game and advance it through its
 * driver, because placing bubbles needs the real HUD and camera, and changing the language needs a
 * real machine's panel. Loading is asynchronous throughout, so a helper asks for a widget and
 * steps until its callback has delivered it.
 */
#include <fmt/core.h>

#include "core/BuildInfo.h"
#include "core/Files.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/restaurant/FurnitureTest.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameGuides.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/restaurant/ui/InGameOrderUI.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/services/PopupOption.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

class FloatingUITest : public FurnitureTest {
protected:
    // The callback writes into a local by reference, so the function must not return before the
    // widget has come.
    template <class T>
    T& Load() {
        Ref<T> made;
        GameRoot::UISystem().LoadFloatingUI<T>({GameRoot::Lifetime(), [&made](T& widget) { made = widget; }});
        EXPECT_TRUE(StepUntil([&] { return bool(made); }, 1));
        return *made;
    }
    static bool IsOn(const Component& widget) { return widget.Object().IsActive(); }
};

// Hide starts an animation and the widget goes off when that ends, so it is still on right after
// the call. A second Hide during the animation does no harm.
TEST_F(FloatingUITest, AHideEndsItsWidgetOnceAndAShowInBetweenKeepsItUp) {
    auto& value = Load<InGameItemValue>();
    value.UpdateValue("12", false);
    value.Object().SetActive(true);
    value.Hide();
    value.Hide();
    EXPECT_TRUE(IsOn(value));
    EXPECT_TRUE(StepUntil([&] { return !IsOn(value); }, 2));

    // Shown again while its rise is still playing: the rise ends, and the widget stays.
    value.UpdateValue("7", false);
    value.Object().SetActive(true);
    value.Hide();
    Step(5);
    value.Show();
    // This is as long as the limit the first hide had to finish in, so a switch-off left pending
    // by Hide would show up here.
    Wait(2);
    EXPECT_TRUE(IsOn(value));
}

TEST_F(FloatingUITest, AHideOfAWidgetThatIsOffLeavesItOffAndLatched) {
    auto& bubble = Load<InGameOrderUI>();
    EXPECT_FALSE(IsOn(bubble));
    // The widget is off and stays off, yet the call still sets the latch. Turning the object on
    // directly, as the next line does, does not release it.
    bubble.Hide();
    bubble.Object().SetActive(true);
    bubble.Hide();  // the latch holds: nothing plays
    Wait(1);
    EXPECT_TRUE(IsOn(bubble));
}

TEST_F(FloatingUITest, AnOrderBubbleFollowsItsCountAndTurnsToItsAnchor) {
    auto& bubble = Load<InGameOrderUI>();
    bubble.SetOrderItem(1);
    bubble.SetCount(0);
    EXPECT_FALSE(IsOn(bubble));
    bubble.SetCount(2);
    EXPECT_TRUE(IsOn(bubble));
    EXPECT_EQ(bubble.ItemSlotIdx, 1);
    // The hide begins at once, but the label keeps its last count, so the bubble does not flash a
    // 0 while it leaves.
    bubble.SetCount(0);
    EXPECT_TRUE(bubble.IsHiding());
    EXPECT_EQ(bubble.Object().FindDescendant("count")->Get<Label>()->Text(), "2");

    SceneObject& body = *bubble.Object().FindDescendant("body");
    struct Case {
        int stage;
        int index;
        Vec2 scale;
    };
    // The scale mirrors the body on either axis. The same index turns it differently on stages 1
    // and 3, and an index outside 0 to 2, here 3 and -1, leaves it unmirrored.
    for (const Case& c : {Case{1, 0, {1, -1}}, Case{1, 1, {-1, -1}}, Case{1, 2, {-1, 1}}, Case{3, 0, {-1, 1}},
                          Case{3, 1, {1, 1}}, Case{3, 2, {-1, -1}}, Case{1, 3, {1, 1}}, Case{1, -1, {1, 1}}}) {
        Stage().StageIdx = c.stage;
        bubble.SetDir(c.index);
        EXPECT_EQ(body.LocalScale(), c.scale) << c.stage << " " << c.index;
    }
}

TEST_F(FloatingUITest, TheCountdownWarningStartsAtFourFifthsOfTheGoal) {
    auto& bubble = Load<InGameOrderUI_AdventureType2>();
    bubble.InitWarning();
    // 79 of 100 is just under the limit and 80 is exactly on it, which already counts. Falling
    // back to 10 ends the warning again.
    bubble.OnMissionValue(79, 100);
    EXPECT_FALSE(bubble.IsWarning());
    bubble.OnMissionValue(80, 100);
    EXPECT_TRUE(bubble.IsWarning());
    bubble.OnMissionValue(10, 100);
    EXPECT_FALSE(bubble.IsWarning());
}

TEST_F(FloatingUITest, AFreeMachineCanBeTakenWithNoMoney) {
    auto& offer = Load<InGameOpenSlot>();
    SetMoney(0);
    offer.SetPrice(0);
    auto& button = *offer.Object().GetInChildren<Button>();
    EXPECT_TRUE(button.Interactable());
    offer.SetPrice(10);
    EXPECT_FALSE(button.Interactable());
    // The button follows the money by itself: no new SetPrice is needed, and having exactly the
    // price is enough.
    SetMoney(10);
    EXPECT_TRUE(button.Interactable());

    int taken = 0;
    // The first click takes the offer down at once, so the second one must not run the callback
    // again.
    offer.SetCallback({GameRoot::Lifetime(), [&taken] { ++taken; }});
    offer.OnClickBtn();
    offer.OnClickBtn();
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(IsOn(offer));
}

TEST_F(FloatingUITest, TheNextMachineGuideGoesOnlyAtItsExactLevel) {
    auto& guide = Load<InGameNextSlotGuide>();
    SceneObject& anchor = Instantiate("<Object/>");
    guide.Init(&anchor, 1, 5);
    guide.Show();
    // IncreaseLevel takes the level to reach, not a step: level 3 of 5 fills the slider to 0.6,
    // and the next call lands on 5.
    Stage().FindSlot(1)->IncreaseLevel(3);
    EXPECT_FLOAT_EQ(guide.Object().GetInChildren<Slider>()->Value(), 0.6f);
    Stage().FindSlot(1)->IncreaseLevel(5);
    EXPECT_TRUE(guide.IsHiding());

    auto& other = Load<InGameNextSlotGuide>();
    other.Init(&anchor, 2, 5);
    other.Show();
    // This goes past level 5 without stopping on it, so the guide stays up.
    Stage().FindSlot(2)->IncreaseLevel(6);
    EXPECT_FALSE(other.IsHiding());
}

/// The whole game on the plain player's save of the last stage, in a narrow window, where bubbles meet the HUD.
class FloatingUIInTheGameTest : public GameTest {
protected:
    void SetUp() override {
        // The save has to be in place before Boot, which loads it.
        const Files::Path save = Files::Path(BuildInfo::SourceDir()) / "tests/fuzz/corpus/save/stage-21.dat";
        ASSERT_TRUE(Files::Copy(save, data / "Master.dat"));
        options.width = 540;
        options.height = 1260;
        Boot();
        Play("wait 3");
        // Offers would cover the restaurant. The limit of four keeps a page that does not close
        // from holding up the test for good.
        for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers) {
            Play("tap PagePackage/closeBtn\nwait 1");
        }
    }

    /// A shown order bubble that follows `spot`.
    InGameOrderUI& BubbleOver(SceneObject& spot) {
        Ref<InGameOrderUI> made;
        GameRoot::UISystem().LoadFloatingUI<InGameOrderUI>(
            {GameRoot::Lifetime(), [&made](InGameOrderUI& bubble) { made = bubble; }});
        EXPECT_TRUE(driver->StepUntil([&] { return bool(made); }, 1));
        made->TrackingPos = true;
        made->Init(spot);
        // A count above 0 is what shows the bubble, so the item is set first.
        made->SetOrderItem(1);
        made->SetCount(1);
        return *made;
    }
    static Rect Body(const InGameOrderUI& bubble) {
        return Canvas::ScreenRect(*bubble.Object().FindDescendant("body"));
    }

    /// Each bubble stands where a new bubble over its spot comes to stand; some at the sides, or none when the HUD's
    /// edges are out, off their spots to clear the HUD.
    void ExpectPlacedAsNew(const std::vector<Ref<InGameOrderUI>>& bubbles, const std::string& after,
                           bool someSlide = true) {
        // The expected places are not computed here: new bubbles over the same spots act as the
        // reference, given a second to settle.
        std::vector<Ref<InGameOrderUI>> fresh;
        for (const Ref<InGameOrderUI>& bubble : bubbles) fresh.push_back(BubbleOver(*bubble->Followed()));
        driver->Wait(1);
        int slid = 0;
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            const Rect kept = Body(*bubbles[i]);
            const Rect made = Body(*fresh[i]);
            EXPECT_NEAR(kept.min.x, made.min.x, 0.01f) << after << ", bubble " << i;
            EXPECT_NEAR(kept.min.y, made.min.y, 0.01f) << after << ", bubble " << i;
            const Vec2 spot = Camera::Main()->WorldToScreenPoint(bubbles[i]->Followed()->Position());
            // A body more than one pixel to the side of its spot counts as slid. Without this
            // count the comparison would also pass if no bubble had to give way to the HUD.
            if (std::abs(kept.Center().x - spot.x) > 1) ++slid;
            fresh[i]->Object().Destroy();
        }
        EXPECT_EQ(slid > 0, someSlide) << after << ": " << slid << " slid";
    }
};

TEST_F(FloatingUIInTheGameTest, ABubbleStaysClearOfTheHudAsItsSpotTheCameraTheScreenTheHudOrTheLanguageChange) {
    std::vector<Ref<InGameOrderUI>> bubbles;
    std::vector<Ref<SceneObject>> spots;
    const Vec2 screen = Screen::Size();
    // Two columns near either side with nine rows each give 36 spots, enough to meet the HUD at
    // different heights.
    for (const float across : {0.04f, 0.15f, 0.85f, 0.96f}) {
        for (int row = 1; row < 10; ++row) {
            const Vec2 point{screen.x * across, screen.y * static_cast<float>(row) / 10};
            SceneObject& spot = SceneObject::Create("spot");
            spot.SetPosition(Camera::Main()->ScreenToWorldPoint(point));
            spots.push_back(spot);
            bubbles.push_back(BubbleOver(spot));
        }
    }
    driver->Wait(1);
    ExpectPlacedAsNew(bubbles, "shown");

    // The world length of 40 screen pixels, negative where world x grows to the right. The spots
    // move by it on both axes.
    const float cell = (Camera::Main()->ScreenToWorldPoint({0, 0}) - Camera::Main()->ScreenToWorldPoint({40, 0})).x;
    for (Ref<SceneObject>& spot : spots) spot->SetPosition(spot->Position() + Vec2{cell, cell});
    driver->Wait(0.5);
    ExpectPlacedAsNew(bubbles, "its spot moved");

    Play("drag 270 700 150 700\nwait 1");
    ExpectPlacedAsNew(bubbles, "the camera panned");

    Screen::FitWindow(600, 1300);
    driver->Wait(0.5);
    ExpectPlacedAsNew(bubbles, "the screen resized");

    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    // With the edges out there is nothing at the sides to avoid, so the check below expects that
    // no bubble has slid.
    hud->ScreenAction(false);
    driver->Wait(1);
    ExpectPlacedAsNew(bubbles, "the HUD's edges slid out", false);
    hud->ScreenAction(true);
    driver->Wait(1);
    ExpectPlacedAsNew(bubbles, "the HUD's edges slid back");

    GameRoot::UISystem().OpenUI<PopupOption>();
    Play("until PopupOption\nwait 1");
    GameRoot::UISystem().GetUI<PopupOption>()->OnClickSelectLang(static_cast<int>(Config::Language::ko));
    GameRoot::UISystem().CloseUI<PopupOption>();
    // The popup has to be gone before the bubbles are compared again.
    Play("gone PopupOption\nwait 1");
    ExpectPlacedAsNew(bubbles, "the language changed");
}

class FloatingUITextsTest : public GameTest {
protected:
    template <class T>
    T& Load() {
        Ref<T> made;
        GameRoot::UISystem().LoadFloatingUI<T>({GameRoot::Lifetime(), [&made](T& widget) { made = widget; }});
        EXPECT_TRUE(driver->StepUntil([&] { return bool(made); }, 1));
        return *made;
    }
};

TEST_F(FloatingUITextsTest, TheFreeMachineTheNextMachineGuideAndAMachinesPanelSpeakTheLanguageChosenAfterThem) {
    Boot();
    const InGameRestaurantSlotGroup& machine = *InGameRestaurant::Current()->CurInGameStage->GetSlotList().front();
    // The panel arrives some time after the machine, so it is waited for before it is used.
    ASSERT_TRUE(driver->StepUntil([&machine] { return bool(machine.upgradeUI); }, 1));
    InGameUpgradeUI& panel = *machine.upgradeUI;
    auto& offer = Load<InGameOpenSlot>();
    offer.SetPrice(0);
    auto& guide = Load<InGameNextSlotGuide>();
    guide.Init(&SceneObject::Create("anchor"), 1, 10);
    const auto shown = [](Component& widget, const char* name) {
        return widget.Object().FindDescendant(name)->Get<Label>()->Text();
    };
    // The order matters: the language and its fallbacks are set first, then the refresh makes the
    // widgets already loaded read their texts again.
    const auto select = [](Config::Language language) {
        GameRoot::UserData().Language = language;
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
    };
    // Two languages in turn make sure that at least one is a change from the language the game
    // booted with.
    for (const Config::Language language : {Config::Language::es, Config::Language::en}) {
        SCOPED_TRACE(EnumName(language));
        select(language);
        EXPECT_EQ(shown(offer, "price"), LocalizeExtention::GetString("str_free", language));
        // GetFormat gets no language here and relies on the one that `select` has just set, unlike
        // the price above.
        EXPECT_EQ(shown(guide, "level"), LocalizeExtention::GetFormat("str_level", std::string("10")));
        EXPECT_EQ(shown(panel, "level"), LocalizeExtention::GetFormat("str_level", std::string("1")));
    }
}

}  // namespace
