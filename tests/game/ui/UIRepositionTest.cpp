/*
 * Builds small scenes from markup, lets frames run and compares the positions, sizes and tile
 * offsets that the layout components produce with figures worked out by hand. The row and column
 * tests mostly share one line of three children, so the same lengths, padding and spacing explain
 * their numbers. Those tests step before they read anything, since the components do their work as
 * frames run. The touch aid is the opposite case: it has to be used before the first step, because
 * it removes itself once the game runs.
 */
#include <fmt/core.h>

#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/UIReposition.h"
#include "support/UITest.h"

namespace {

class UIRepositionTest : public UITest {
protected:
    /// A row of three children 100, 50 and 100 long, with centred pivots.
    SceneObject& Line(std::string_view kind, std::string_view settings, std::string_view first = "") {
        // The placeholders take the component's class, further attributes for the line and further
        // attributes for a alone, in that order. The line starts at 400 by 400, so a fitted length
        // shows as a change while the other axis must stay at 400.
        return Show(fmt::format(R"(<Object name="line" size="400 400" anchor="left" class="{}" startPadding="10"
                                           spacing="5" {}>
                                     <Object name="a" size="100 100" anchor="left" pivot="0.5 0.5" {}/>
                                     <Object name="b" size="50 50" anchor="left" pivot="0.5 0.5"/>
                                     <Object name="c" size="100 100" anchor="left" pivot="0.5 0.5"/>
                                   </Object>)",
                                kind, settings, first));
    }
    float X(std::string_view name) { return Find(name).AnchoredPosition().x; }
    float Y(std::string_view name) { return Find(name).AnchoredPosition().y; }
};

TEST_F(UIRepositionTest, ARowKeepsTheSpacingOfAHiddenFirstChild) {
    SceneObject& line = Line("UIRePositionX", "");
    Step();
    // Each centre is the padding, plus the lengths and gaps before the child, plus half its own
    // length: a at 10 + 50 = 60, b at 10 + 100 + 5 + 25 = 140, c at 10 + 100 + 5 + 50 + 5 + 50 =
    // 220. The fitted size is 100 + 5 + 50 + 5 + 100 = 260.
    EXPECT_EQ(X("a"), 60);
    EXPECT_EQ(X("b"), 140);
    EXPECT_EQ(X("c"), 220);
    EXPECT_EQ(line.SizeDelta().x, 260) << "the padding is not counted";
    EXPECT_EQ(line.SizeDelta().y, 400);

    Find("a").SetActive(false);
    Step();
    // Only a's length of 100 drops out: b is centred at 10 + 5 + 25 = 40, and the size becomes 5 +
    // 50 + 5 + 100 = 160.
    EXPECT_EQ(X("b"), 40) << "the hidden first child's place keeps its spacing";
    EXPECT_EQ(X("c"), 120);
    EXPECT_EQ(line.SizeDelta().x, 160);
}

struct Direction {
    const char* kind;
    const char* settings;
    /// a, b and c along the axis.
    float a, b, c;
};

TEST_F(UIRepositionTest, EachDirectionAndTheReverseOrderLineUpFromThePadding) {
    // The distances from the start stay 60, 140 and 220 throughout. LEFT and a column's default
    // direction run towards negative coordinates, and isReverse places c first, so c gets 60 and a
    // gets 220.
    const Direction cases[] = {
        {"UIRePositionX", R"(dir="LEFT")", -60, -140, -220},
        {"UIRePositionX", R"(isReverse="true")", 220, 140, 60},
        {"UIRePositionY", "", -60, -140, -220},
        {"UIRePositionY", R"(dir="UP")", 60, 140, 220},
        {"UIRePositionY", R"(dir="UP" isReverse="true")", 220, 140, 60},
    };
    for (const Direction& direction : cases) {
        SCOPED_TRACE(fmt::format("{} {}", direction.kind, direction.settings));
        SceneObject& line = Line(direction.kind, direction.settings);
        Step();
        // Going through string_view compares the text, where two plain pointers would be compared
        // by address.
        const bool alongY = std::string_view(direction.kind) == "UIRePositionY";
        EXPECT_EQ(alongY ? Y("a") : X("a"), direction.a);
        EXPECT_EQ(alongY ? Y("b") : X("b"), direction.b);
        EXPECT_EQ(alongY ? Y("c") : X("c"), direction.c);
        EXPECT_EQ(alongY ? line.SizeDelta().y : line.SizeDelta().x, 260);
        // The next pass builds objects with the same names, so the old ones must be gone before
        // Find looks for a, b and c again.
        line.Destroy();
        Step();
    }
}

TEST_F(UIRepositionTest, AColumnPassesOverWhatIgnoresLayoutAndCanKeepItsSize) {
    SceneObject& line = Line("UIRePositionY", R"(isSetSize="false")", R"(class="IgnoreLayout")");
    Step();
    EXPECT_EQ(Y("a"), 0) << "left where it was";
    // An ignored first child counts like a hidden one: its length goes but its spacing stays,
    // which puts b at -(10 + 5 + 25) = -40.
    EXPECT_EQ(Y("b"), -40);
    EXPECT_EQ(Y("c"), -120);
    EXPECT_EQ(line.SizeDelta().y, 400);
}

TEST_F(UIRepositionTest, AChildAddedLaterIsPlacedByTheNextLayout) {
    SceneObject& line = Line("UIRePositionX", "");
    Step();
    SceneObject& late = Instantiate(R"(<Object name="d" size="20 20" anchor="left" pivot="0.5 0.5"/>)", &line);
    Step(3);
    EXPECT_EQ(late.AnchoredPosition().x, 0) << "a new child is not laid out by itself";
    // Hiding b brings on a new layout, which takes in d as well. Unlike a hidden first child, b in
    // the middle gives up its spacing too: c lands at 165 and d at 230.
    Find("b").SetActive(false);
    Step();
    EXPECT_EQ(X("c"), 5 + 50 + 100 + 10);
    EXPECT_EQ(late.AnchoredPosition().x, 5 + 10 + 100 + 5 + 100 + 10);
    EXPECT_EQ(line.SizeDelta().x, 100 + 5 + 100 + 5 + 20);
}

TEST_F(UIRepositionTest, ANestedRowRefitsItsColumn) {
    Show(R"(<Object name="column" size="300 0" anchor="top" class="UIRePositionY">
              <Object name="row" size="0 80" anchor="top" class="UIRePositionX" spacing="10">
                <Object name="x1" size="40 80" anchor="left"/>
                <Object name="x2" size="40 80" anchor="left"/>
              </Object>
              <Object name="below" size="100 30" anchor="top"/>
            </Object>)");
    // The row fits its width to 40 + 10 + 40 = 90, and the column its height to 80 + 30 = 110, as
    // no spacing is set on it.
    Step(2);
    EXPECT_EQ(Find("row").SizeDelta().x, 90);
    EXPECT_EQ(Find("column").SizeDelta().y, 110);
    Find("x2").SetActive(false);
    Step(2);
    EXPECT_EQ(Find("row").SizeDelta().x, 40);
    Find("row").SetActive(false);
    Step(2);
    EXPECT_EQ(Find("column").SizeDelta().y, 30);
    EXPECT_EQ(Y("below"), 0) << "the row's place is given up";
}

TEST_F(UIRepositionTest, TilesScrollTheirWayWithTheGamesTime) {
    const std::pair<const char*, Vec2> cases[] = {
        {"LeftTop_To_RightBottom", {-1, 1}},
        {"RightTop_To_LeftBottom", {1, 1}},
        {"LeftBottom_To_RightTop", {-1, -1}},
        {"RightBottom_To_LeftlTop", {1, -1}},
    };
    for (const auto& [direction, unit] : cases) {
        SCOPED_TRACE(direction);
        Show(fmt::format(R"(<Image name="tiles" size="200" sprite="icon_gem" mode="tile">
                              <with class="TileComponent" direction="{}"/></Image>)",
                         direction));
        const double start = Time::Scaled();
        Wait(10);
        const Image& image = Get<Image>("tiles");
        // The offset follows the total scaled time at a tenth per second, not the time since the
        // tiles appeared, so the expected value is taken from the same clock after the wait. The
        // tolerance of 0.002 amounts to 0.02 seconds.
        const float t = static_cast<float>(Time::Scaled()) * 0.1f;
        EXPECT_NEAR(image.tileOffset.x, unit.x * t, 0.002);
        EXPECT_NEAR(image.tileOffset.y, unit.y * t, 0.002);
        EXPECT_GE(Time::Scaled() - start, 9.9);
        Find("tiles").Destroy();
        Step();
    }
}

TEST_F(UIRepositionTest, TheLayoutAidSwitchesOffTheTouchesOfDecorationsOnlyAndLeavesWhenTheGameRuns) {
    SceneObject& panel = Instantiate(R"(<Object name="panel" size="600" class="Disable2DRaycast">
        <Image name="deco" size="50" sprite="icon_star" blocks="true"/>
        <Image name="Dim" size="50" sprite="white" blocks="true"/>
        <Image name="own" size="100" sprite="btn_green" blocks="true" class="Button"/>
        <Button name="bare" size="100"><Image name="onBare" size="50" sprite="icon_gem" blocks="true"/></Button>
        <Image name="drawn" size="100" sprite="btn_green" class="Button">
          <Image name="onDrawn" size="50" sprite="icon_gem" blocks="true"/>
        </Image>
        <Label name="words" text="x" blocks="true" active="false"/>
      </Object>)",
                                     canvas.Get());
    // This reference is good only until the steps at the end of the test, after which the
    // component is gone.
    Disable2DRaycast& aid = *panel.Get<Disable2DRaycast>();
    const auto blocks = [this](std::string_view name) {
        const SceneObject& object = Find(name);
        if (const Label* label = object.Get<Label>()) return label->blocks;
        return object.Get<Image>()->blocks;
    };
    aid.SetRaycastDisable();
    EXPECT_FALSE(blocks("deco"));
    EXPECT_TRUE(blocks("Dim")) << "the dim takes the touches that close a popup";
    EXPECT_TRUE(blocks("own")) << "a button's own picture";
    EXPECT_TRUE(blocks("onBare")) << "the only picture of a button";
    EXPECT_FALSE(blocks("onDrawn")) << "a picture on a button that has its own";
    EXPECT_FALSE(blocks("words")) << "inactive ones too";
    // These are deco and onDrawn. The label is recorded separately, in list_FindText, which the
    // undo empties.
    EXPECT_EQ(aid.list_FindImg.size(), 2u);
    aid.UndoRaycast();
    EXPECT_TRUE(blocks("deco"));
    EXPECT_TRUE(blocks("words"));
    EXPECT_TRUE(aid.list_FindText.empty());
    Step(2);
    EXPECT_EQ(panel.Get<Disable2DRaycast>(), nullptr) << "it leaves as soon as the game runs";
}

}  // namespace
