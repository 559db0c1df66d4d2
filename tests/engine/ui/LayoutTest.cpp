#include "engine/ui/Layout.h"

#include <fmt/core.h>

#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIHooks.h"
#include "support/UITest.h"

using LayoutTest = UITest;

TEST_F(LayoutTest, AColumnFitsItsChildrenAndFollowsTheirChanges) {
    SceneObject& column = Show(R"(<Column anchor="bottom-left" size="400 0" padding="10" gap="20">
      <Object name="a" size="0 100"/>
      <Row name="row" gap="10"><Object name="b" size="80 50"/><Object name="c" flex="1"/><Object name="d" flex="2"/></Row>
      <Object name="badge" anchor="top-right" size="500 500"/>
    </Column>)");
    EXPECT_EQ(column.Size(), Vec2(400, 190));
    EXPECT_EQ(RectOf("a"), (Rect{{10, 80}, {390, 180}}));
    EXPECT_NEAR(Find("d").Size().x, 2 * Find("c").Size().x, 0.01f);
    EXPECT_NEAR(RectOf("d").max.x, 390, 0.01f);

    const std::pair<std::function<void()>, float> changes[] = {
        {[&] {
             Find("b").SetSize({80, 70});
         },
         210},
        {[&] { Find("a").Clone(&column); }, 330},
        {[&] { Find("row").SetActive(false); }, 240},
        {[&] { Find("a").Destroy(); }, 120},
    };
    for (const auto& [change, height] : changes) {
        change();
        Step();
        EXPECT_EQ(column.Size().y, height);
    }
}

TEST_F(LayoutTest, AWrappingColumnGoesOnBesideItselfAwayFromItsSide) {
    // Three of the five fit in the height; the rest start again at the top, beside the column.
    for (const auto& [align, x] : {std::pair{"top-left", 120.0f}, std::pair{"top-right", -120.0f}}) {
        SceneObject& column =
            Show(fmt::format(R"(<Column anchor="bottom-left" size="100 300" gap="20" align="{}" wrap="true">
          <Object name="a" size="100 80"/><Object name="b" size="100 80"/><Object name="c" size="100 80"/>
          <Object name="d" size="100 80"/><Object name="e" size="60 80"/>
        </Column>)",
                             align));
        EXPECT_EQ(RectOf("a"), (Rect{{0, 220}, {100, 300}}));
        EXPECT_EQ(RectOf("c"), (Rect{{0, 20}, {100, 100}}));
        EXPECT_EQ(RectOf("d"), (Rect{{x, 220}, {x + 100, 300}})) << align;
        const float e = x > 0 ? x : x + 40;
        EXPECT_EQ(RectOf("e"), (Rect{{e, 120}, {e + 60, 200}})) << align;
        column.Destroy();
        Step();
    }
    // What fits is laid out as in any column, and a child taller than the column still takes its first place.
    Show(R"(<Column anchor="bottom-left" size="100 300" gap="20" align="top" wrap="true">
      <Object name="tall" size="100 400"/><Object name="next" size="100 80"/>
    </Column>)");
    EXPECT_EQ(RectOf("tall"), (Rect{{0, -100}, {100, 300}}));
    EXPECT_EQ(RectOf("next"), (Rect{{120, 220}, {220, 300}}));
}

TEST_F(LayoutTest, AGridWrapsAndCanBeLaidOutWhileHidden) {
    SceneObject& grid = Show(R"(<Grid anchor="bottom-left" size="330 0" gap="10" align="top-left" active="false">
      <Object size="100 40"/><Object/><Object name="third"/><Object name="fourth"/>
    </Grid>)");
    LayoutElement::RebuildNow(grid);
    EXPECT_EQ(grid.Size().y, 90);
    EXPECT_EQ(RectOf("third"), (Rect{{220, 50}, {320, 90}}));
    EXPECT_EQ(RectOf("fourth"), (Rect{{0, 0}, {100, 40}}));
}

TEST_F(LayoutTest, APopupGrowsWhenTheLanguageMakesItsTextLonger) {
    int words = 1;
    UIHooks::Get().translate = [&words](const std::string& key) {
        std::string text;
        for (int i = 0; i < words; ++i) text += key + " ";
        return text;
    };
    Show(R"(<Popup><Label id="desc" wrap="true" key="pancake"/><Label id="nick" key="cat"/></Popup>)");
    const float before = Find("Window").Size().y;
    Get<Label>("nick").SetPlainText("<size=400>Tom</size>");

    words = 30;
    Label::RefreshAll();
    Step();
    EXPECT_GT(Get<Label>("desc").LineStarts().size(), 3u);
    EXPECT_NEAR(Find("Window").Size().y - before, Find("desc").Size().y - Find("nick").Size().y, 2);
    EXPECT_EQ(Get<Label>("nick").Block().PlainText(), "<size=400>Tom</size>");
}

TEST_F(LayoutTest, TheReferenceScreenFitsEveryShapeOfScreen) {
    Show(R"(<Object name="reference" size="1080 1920"/>)");
    // A popup that is put on the canvas late has been a screen canvas of its own meanwhile.
    Instantiate(R"(<Canvas name="late" anchor="fill"/>)").SetParent(canvas.Get());
    for (Vec2 size : {Vec2{720, 960}, Vec2{540, 1260}}) {
        Screen::Resize(static_cast<int>(size.x), static_cast<int>(size.y));
        Step();
        EXPECT_EQ(RectOf("reference"), Rect::Around(size / 2.0f, {540, 960}));
        EXPECT_EQ(RectOf("late"), (Rect{{0, 0}, size}));
    }
}
