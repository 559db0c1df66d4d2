/*
 * Drives the interface's controls as a player would: each test builds a small scene from markup,
 * feeds taps, drags, keys or the wheel, and reads back values, rectangles and heard events. Input
 * and layout changes take effect as frames are stepped, so most checks follow a step, a wait or a
 * helper that holds a drag. Click handlers add to one counter in the fixture, which a test reads
 * once its gestures are over. Positions are in screen units with y growing upwards.
 */
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIHooks.h"
#include "engine/ui/UIProbe.h"
#include "support/UITest.h"

namespace {

class ControlsTest : public UITest {
protected:
    void CountClicks(std::string_view name) {
        Get<Button>(name).onClick.Add(scope, [this] { ++clicks; });
    }

    /// Twenty buttons of 100, in a view of 500 around the middle of the screen.
    ScrollView& ShowList() {
        // With no gap the content is 2000 tall in a view of 500, which leaves 1500 to scroll. At
        // the top, button 2 spans 910 to 1010, so its centre is exactly kMiddle.
        Show(R"(<ScrollList id="view" size="600 500" gap="0"><Button name="0" size="0 100"/></ScrollList>)");
        for (int i = 1; i < 20; ++i) Find("0").Clone(&Find("list")).SetName(std::to_string(i));
        Step();
        return Get<ScrollView>("view");
    }

    static constexpr Vec2 kMiddle{540, 960};
    Scope scope;
    int clicks = 0;
};

TEST_F(ControlsTest, AButtonClicksOnlyWhenNothingStandsInTheWay) {
    // Each tap lands on the middle, where the button stands unless a mask hides it. An image that
    // blocks stops the tap, except as the button's own child or where its cutout's hole lies under
    // the finger. The Top layer wins even over a canvas of order 9.
    const std::pair<std::string, int> cases[] = {
        {R"(<Button id="b" size="200"/><Image anchor="fill" sprite="white"/><Label text="over"/>)", 1},
        {R"(<Button id="b" size="200"/><Image anchor="fill" blocks="true"/>)", 0},
        {R"(<Button id="b" size="200"><Image anchor="fill" blocks="true"/></Button>)", 1},
        {R"(<Button id="b" size="200" interactable="false"/>)", 0},
        {R"(<CanvasGroup interactable="false"><Button id="b" size="200"/></CanvasGroup>)", 0},
        {R"(<Button id="b" size="200"/><CanvasGroup touchable="false"><Button size="200"/></CanvasGroup>)", 1},
        {R"(<Canvas order="1"><Button id="b" size="200"/></Canvas><Button size="200"/>)", 1},
        {R"(<Canvas layer="Top"><Button size="200"/></Canvas><Canvas order="9"><Button id="b" size="200"/></Canvas>)",
         0},
        {R"(<Mask size="100" pos="300 0"><Button id="b" size="200" pos="-300 0"/></Mask>)", 0},
        {R"(<Button id="b" size="200"/><Image mode="cutout" size="50" blocks="true"/>)", 1},
        {R"(<Button id="b" size="200"/><Image mode="cutout" size="50" pos="300 0" blocks="true"/>)", 0},
        {R"(<Button id="b" size="200" scale="0"/>)", 0},
    };
    for (const auto& [xml, expected] : cases) {
        // The wrapper gives each case a single root, so one Destroy clears siblings too and the
        // next lookup of "b" finds its own button.
        SceneObject& root = Show("<Object anchor='fill'>" + xml + "</Object>");
        CountClicks("b");
        Tap(kMiddle);
        // The exchange also zeroes the counter, so a click in one case cannot count towards the
        // next.
        EXPECT_EQ(std::exchange(clicks, 0), expected) << xml;
        root.Destroy();
        Step();
    }
}

TEST_F(ControlsTest, APressEndsWithoutAClickWhenItSlidesOffIsCanceledOrLosesItsButton) {
    Show(R"(<TextButton id="b"/>)");
    CountClicks("b");
    // The click sound adds to the same counter, so the final zero rules out a sound without a
    // click as well.
    UIHooks::Get().onClickSound.Add(scope, [this] { ++clicks; });

    DragAndHold(kMiddle, {0, 0});
    Lift();
    // A drag from a point to itself is a press held still: only the cancel, and further down the
    // loss of the button, can keep it from clicking.
    DragAndHold(kMiddle, kMiddle);
    Input::Get().FeedCancel();
    Step();
    DragAndHold(kMiddle, kMiddle);
    Find("b").Destroy();
    Step();
    Lift();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, AWorldCanvasIsTappedThroughTheCamera) {
    Instantiate(R"(<Object><Camera pos="3 0"/>
      <Canvas world="true" layer="WorldUI" pos="4 1" scale="0.01"><Button id="b" size="50"/></Canvas>
      <BoxCollider name="machine" pos="4 1"/>
    </Object>)");
    CountClicks("b");
    // The canvas stands one world unit right of and above the camera, and 192 pixels make a unit.
    // The button is 50 * 0.01 = 0.5 units wide, about 96 pixels, so this is its centre.
    Tap(kMiddle + Vec2{192, 192});
    EXPECT_EQ(clicks, 1);

    ASSERT_EQ(UIProbe::Tappables().size(), 2u);
    // The collider shares its centre with the button, yet the point offered for it must not count
    // as over the interface.
    EXPECT_FALSE(Pointers::IsOverUI(UIProbe::TapPoint(Find("machine")).value()));
    Show("<Popup close='false'/>");
    EXPECT_TRUE(UIProbe::Tappables().empty());
}

TEST_F(ControlsTest, ADragScrollsInsteadOfClickingAndGlidesOnWithTimeStopped) {
    ScrollView& view = ShowList();
    CountClicks("2");
    Time::SetScale(0);
    DragAndHold(kMiddle, kMiddle + Vec2{0, 300});
    EXPECT_NEAR(RectOf("2").Center().y, kMiddle.y + 300, 0.1f);
    Lift();
    Wait(4);
    EXPECT_EQ(clicks, 0);
    // Button 2 was let go 300 above the middle, so passing 600 takes a glide that runs on at a
    // time scale of 0. By then it is outside the view and has no point to tap.
    EXPECT_GT(RectOf("2").Center().y, kMiddle.y + 600);
    EXPECT_EQ(view.Velocity(), Vec2(0, 0));
    EXPECT_FALSE(UIProbe::TapPoint(Find("2")));
}

TEST_F(ControlsTest, AListSpringsBackFromAPullAndFromShrinking) {
    ScrollView& view = ShowList();
    DragAndHold(kMiddle, kMiddle - Vec2{0, 400});
    const float gap = RectOf("view").max.y - RectOf("0").max.y;
    // The list already stands at its top, so the pull of 400 meets resistance: the content
    // follows, but by less than the finger moves.
    EXPECT_TRUE(gap > 50 && gap < 300) << gap;
    Lift();
    Wait(1.5);
    EXPECT_EQ(view.NormalizedPosition().y, 1);

    view.SetVerticalPosition(0);
    EXPECT_EQ(RectOf("19").min.y, RectOf("view").min.y);
    // Two buttons remain, 200 of content in a view of 500. The old scroll position is now out of
    // range, and the list must settle with its first button at the top.
    for (int i = 2; i < 20; ++i) Find(std::to_string(i)).SetActive(false);
    Wait(1.5);
    EXPECT_EQ(RectOf("0").max.y, RectOf("view").max.y);
}

TEST_F(ControlsTest, AListIsMovedByCodeAndByTheWheel) {
    ScrollView& view = ShowList();
    view.ScrollTo(Find("10"), 5);
    Wait(0.3);
    EXPECT_EQ(RectOf("10").Center(), kMiddle);
    // Centring button 19 would take a scroll of 1950 - 250 = 1700, so it stops at the end, 1500.
    // Without a second argument the move is done at once, with no wait.
    view.ScrollTo(Find("19"));
    EXPECT_EQ(view.NormalizedPosition().y, 0);
    // Or to lead the view, as near as the ends allow.
    view.ScrollToTop(Find("5"));
    EXPECT_EQ(RectOf("5").max.y, RectOf("view").max.y);
    // Button 5 needs 500 of scroll and can lead; button 18 would need 1800 and stops at 1500.
    view.ScrollToTop(Find("18"));
    EXPECT_EQ(view.NormalizedPosition().y, 0);

    Input::Get().FeedPointerMove(Input::kMouse, kMiddle);
    Input::Get().FeedWheel({0, 100});
    Wait(0.3);
    EXPECT_EQ(view.NormalizedPosition().y, 1);
}

TEST_F(ControlsTest, NestedListsShareDragsByDirection) {
    Show(R"(<ScrollList id="outer" size="600 500">
      <ScrollRow id="inner" size="0 500"><Bar size="2000 400"/></ScrollRow><Object size="0 900"/>
    </ScrollList>)");
    // The row has 2000 - 600 = 1400 to scroll, so 140 sideways is 0.1 of it. The 30 upwards must
    // not leak into the outer list.
    DragAndHold(kMiddle, kMiddle + Vec2{-140, 30});
    EXPECT_NEAR(Get<ScrollView>("inner").NormalizedPosition().x, 0.1f, 0.02f);
    EXPECT_EQ(Get<ScrollView>("outer").NormalizedPosition().y, 1);
    Lift();
    DragAndHold(kMiddle, kMiddle + Vec2{30, 140});
    EXPECT_LT(Get<ScrollView>("outer").NormalizedPosition().y, 0.9f);
}

TEST_F(ControlsTest, TabsKeepExactlyOneOn) {
    Show(R"(<Tabs id="tabs" size="900 100"><Tab id="a" on="true"/><Tab id="b"/><Tab id="c"/></Tabs>)");
    auto& tabs = Get<ToggleGroup>("tabs");
    std::vector<int> heard;
    tabs.onSelected.Add(scope, [&heard](int index) { heard.push_back(index); });
    Tap("c");
    Tap("c");
    EXPECT_EQ(tabs.Selected(), 2);
    tabs.SelectSilently(1);
    // One entry proves two things: tapping the tab that is already on tells nobody, and neither
    // does the silent choice.
    EXPECT_EQ(heard, std::vector{2});
    EXPECT_FALSE(Get<Toggle>("c").IsOn());
    EXPECT_TRUE(Find("b").FindChild("whenOn")->IsActive());
}

TEST_F(ControlsTest, OnlyABarWithAHandleFollowsTheFinger) {
    Show(R"(<Column size="864 0"><Bar id="progress"/><Bar id="volume" handle="true" max="10" whole="true"/></Column>)");
    Tap("progress");
    EXPECT_EQ(Get<Slider>("progress").Value(), 0);
    // From the centre of a bar 864 wide, 235 more is 667 / 864 * 10, about 7.7, which whole
    // numbers round to 8. The 90 upwards leaves the bar but not the drag.
    DragAndHold(RectOf("volume").Center(), RectOf("volume").Center() + Vec2{235, 90});
    EXPECT_EQ(Get<Slider>("volume").Value(), 8);

    Get<Slider>("progress").SetValue(7);
    EXPECT_EQ(RectOf("fill"), RectOf("FillArea"));
    // NaN compares false with every number, so an ordinary clamp would let it through to the
    // fill's size; the fill is switched off instead.
    Get<Slider>("progress").SetValue(NAN);
    EXPECT_FALSE(Get<Image>("fill").IsEnabled());
}

TEST_F(ControlsTest, ALabelsOutlineIsSwitchedOnAndOffAtTheWidthItsLayoutGives) {
    Show(R"(<Column><Label id="off" text="a" outline="6" outlined="false"/><Label id="on" text="b" outline="6"/>
            <Label id="bare" text="c"/></Column>)");
    const auto drawn = [this](std::string_view name) { return Get<Label>(name).Block().Style().outlineWidth; };
    EXPECT_EQ(drawn("off"), 0);
    EXPECT_EQ(drawn("on"), 6);
    // Switching the outline off zeroes only the drawn width. The label still remembers the 6 of
    // its layout, which is what switching on brings back.
    Get<Label>("off").SetOutlined(true);
    Get<Label>("on").SetOutlined(false);
    Get<Label>("bare").SetOutlined(true);
    EXPECT_EQ(drawn("off"), 6);
    EXPECT_EQ(drawn("on"), 0);
    EXPECT_EQ(drawn("bare"), 0) << "a label without a width has no outline to show";
    EXPECT_TRUE(Get<Label>("off").Outlined());
    EXPECT_FALSE(Get<Label>("on").Outlined());
    EXPECT_FALSE(Get<Label>("bare").Outlined());
}

TEST_F(ControlsTest, ATextFieldEditsByCharacterWhileItHasTheFocus) {
    Show(R"(<TextField id="field" size="600 116" limit="4"/>)");
    auto& field = Get<TextInput>("field");
    field.accepts = [](char32_t character) { return character != U' '; };
    Input& input = Input::Get();
    Tap("field");
    EXPECT_TRUE(input.wantsText);

    // The space is refused, leaving "a고양". Left puts the caret before the last character and
    // Backspace removes 고 whole, though it takes several bytes. The composition shows in the label
    // at the caret but is not yet part of the field's text.
    input.FeedText("a 고양");
    input.FeedKey(Key::Left, true);
    input.FeedKey(Key::Backspace, true);
    input.FeedComposition("ね");
    Step(4);
    EXPECT_EQ(field.Text(), "a양");
    EXPECT_EQ(Get<Label>("label").Text(), "aね양");

    // Two characters are left under the limit of 4, so 猫 and < go in at the caret and the rest is
    // dropped. The tap elsewhere then takes the focus, and the Backspace after it must change
    // nothing.
    input.FeedText("猫<b>");
    Tap(Vec2{0, 0});
    input.FeedKey(Key::Backspace, true);
    Step();
    EXPECT_EQ(field.Text(), "a猫<양");
    EXPECT_FALSE(input.wantsText);
}

}  // namespace
