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
      <!-- An empty item leaves no double gap. -->
      <Object name="empty"/>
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

TEST_F(LayoutTest, AFullColumnWrapsOnToTheSideAndTheLevelItNames) {
    struct Case {
        const char* wrap;
        Rect c;
        Rect d;
    };
    // Two items of 100 and a gap of 20 fill 300 of height; the third starts the next column.
    for (const Case& test : {Case{"bottom-right", {{620, 120}, {720, 220}}, {{620, 0}, {720, 100}}},
                             Case{"top-left", {{380, 200}, {480, 300}}, {{380, 80}, {480, 180}}}}) {
        SCOPED_TRACE(test.wrap);
        Show(fmt::format(R"(<Column name="column" anchor="bottom-left" pos="500 0" size="100 300" gap="20" align="top"
                                   wrap="{}">
          <Object name="a" size="0 100"/><Object name="b" size="0 100"/><Object name="c" size="0 100"/>
          <Object name="d" size="0 100"/>
        </Column>)",
                         test.wrap));
        EXPECT_EQ(RectOf("a"), (Rect{{500, 200}, {600, 300}}));
        EXPECT_EQ(RectOf("b"), (Rect{{500, 80}, {600, 180}}));
        EXPECT_EQ(RectOf("c"), test.c);
        EXPECT_EQ(RectOf("d"), test.d);
        // What fits again stays in the one column.
        Find("a").SetActive(false);
        Find("d").SetActive(false);
        Step();
        EXPECT_EQ(RectOf("c"), (Rect{{500, 80}, {600, 180}}));
        Find("column").Destroy();
        Step();
    }
}

TEST_F(LayoutTest, AColumnKeepsItsClearRowsFreeInEveryColumnThatItWrapsTo) {
    struct Case {
        const char* wrap;
        Rect c;
        Rect d;
        /// Where the third and the fourth go with the columns after the first limited.
        Rect third;
        Rect fourth;
    };
    // Of 300 of height, 100 to 160 are kept clear: the first item stands over them, the second is moved under them
    // and the third no longer fits. The next column keeps them clear too, up from its foot or down from its top.
    for (const Case& test : {Case{"bottom-right",
                                  {{620, 160}, {720, 260}},
                                  {{620, 0}, {720, 100}},
                                  {{620, 0}, {720, 100}},
                                  {{740, 0}, {840, 100}}},
                             Case{"top-left",
                                  {{380, 200}, {480, 300}},
                                  {{380, 0}, {480, 100}},
                                  {{380, 200}, {480, 300}},
                                  {{260, 200}, {360, 300}}}}) {
        SCOPED_TRACE(test.wrap);
        SceneObject& column = Show(fmt::format(R"(<Column name="column" anchor="bottom-left" pos="500 0" size="100 300"
                                   gap="20" align="top" wrap="{}">
          <Object name="a" size="0 100"/><Object name="b" size="0 100"/><Object name="c" size="0 100"/>
          <Object name="d" size="0 100"/>
        </Column>)",
                                               test.wrap));
        column.Get<Column>()->SetKeepClear(Vec2{100, 160});
        Step();
        EXPECT_EQ(RectOf("a"), (Rect{{500, 200}, {600, 300}}));
        EXPECT_EQ(RectOf("b"), (Rect{{500, 0}, {600, 100}}));
        EXPECT_EQ(RectOf("c"), test.c);
        EXPECT_EQ(RectOf("d"), test.d);
        // Nor does the next column reach past its limit: what would goes on in one more column where it may, and
        // where it may not, the rows are given up.
        const float limit = test.wrap[0] == 'b' ? 240.0f : 40.0f;
        column.Get<Column>()->SetKeepClear(Vec2{100, 160}, {limit, limit});
        Step();
        EXPECT_EQ(RectOf("b"), (Rect{{500, 0}, {600, 100}}));
        EXPECT_EQ(RectOf("c"), test.third);
        EXPECT_EQ(RectOf("d"), test.fourth);
        column.Get<Column>()->SetKeepClear(Vec2{100, 160}, {limit});
        Step();
        EXPECT_EQ(RectOf("b"), (Rect{{500, 80}, {600, 180}}));
        // With nothing kept clear, what fits stays in the one column as before.
        column.Get<Column>()->SetKeepClear(std::nullopt);
        Find("c").SetActive(false);
        Find("d").SetActive(false);
        Step();
        EXPECT_EQ(RectOf("b"), (Rect{{500, 80}, {600, 180}}));
        Find("column").Destroy();
        Step();
    }
}

TEST_F(LayoutTest, AColumnClosesUpBeforeItGivesUpTheRowsKeptClear) {
    // Of 330, the top 10 are kept clear: three items of 100 fit under them 10 apart but not 20 apart, and the next
    // column may hold nothing past 50.
    SceneObject& column = Show(R"(<Column name="column" anchor="bottom-left" pos="500 0" size="100 330" gap="20"
                                   align="top" wrap="bottom-right">
      <Object name="a" size="0 100"/><Object name="b" size="0 100"/><Object name="c" size="0 100"/>
      <Object name="d" size="0 100" active="false"/>
    </Column>)");
    column.Get<Column>()->SetKeepClear(Vec2{320, 330}, {50});
    Step();
    EXPECT_EQ(RectOf("a"), (Rect{{500, 220}, {600, 320}}));
    EXPECT_EQ(RectOf("b"), (Rect{{500, 110}, {600, 210}}));
    EXPECT_EQ(RectOf("c"), (Rect{{500, 0}, {600, 100}}));
    // A fourth no longer fits even so: the rows are given up, and the gap is whole again.
    Find("d").SetActive(true);
    Step();
    EXPECT_EQ(RectOf("a"), (Rect{{500, 230}, {600, 330}}));
    EXPECT_EQ(RectOf("b"), (Rect{{500, 110}, {600, 210}}));
}

TEST_F(LayoutTest, AColumnThatDoesNotWrapStepsPastEachRowKeptClearAndTellsHowManyFit) {
    // Of 400, 280 to 300 and 100 to 200 are kept clear: the first item stands over both, the second under the upper
    // one, the third, tall, under the lower one, and the fourth no longer fits above the foot.
    SceneObject& column = Show(R"(<Column name="column" anchor="bottom-left" pos="500 0" size="100 400" gap="20"
                                   align="top">
      <Object name="a" size="0 100"/><Object name="b" size="0 50"/><Object name="c" size="0 90"/>
      <Object name="d" size="0 30"/>
    </Column>)");
    Column& layout = *column.Get<Column>();
    EXPECT_EQ(layout.FittingItems(), 4u) << "all fit with nothing kept clear";
    layout.SetKeepClearRows({{100, 200}, {280, 300}});
    EXPECT_EQ(layout.FittingItems(), 3u);
    EXPECT_EQ(layout.ItemCount(), 4u);
    Step();
    EXPECT_EQ(RectOf("a"), (Rect{{500, 300}, {600, 400}}));
    EXPECT_EQ(RectOf("b"), (Rect{{500, 230}, {600, 280}}));
    EXPECT_EQ(RectOf("c"), (Rect{{500, 10}, {600, 100}}));
    // What does not fit goes on under the foot, for its owner to take away.
    EXPECT_EQ(RectOf("d"), (Rect{{500, -40}, {600, -10}}));
    Find("d").SetActive(false);
    EXPECT_EQ(layout.FittingItems(), layout.ItemCount());
    // A row given in any order counts the same.
    layout.SetKeepClearRows({{280, 300}, {100, 200}, {0, 20}});
    EXPECT_EQ(layout.FittingItems(), 2u);

    // Tried on some of its children, it tells how many fit and where they would stand without moving any; laid out
    // with only those, they stand there.
    Step();
    const Rect before = RectOf("a");
    EXPECT_EQ(layout.FittingItems({&Find("b"), &Find("c"), &Find("d")}), 1u) << "the tall one stands over no gap";
    const std::vector<SceneObject*> tried{&Find("b"), &Find("d")};
    EXPECT_EQ(layout.FittingItems(tried), 2u);
    const std::vector<Rect> places = layout.Places(tried);
    ASSERT_EQ(places.size(), tried.size());
    EXPECT_EQ(RectOf("a"), before);
    Find("a").SetActive(false);
    Find("c").SetActive(false);
    Find("d").SetActive(true);
    Step();
    for (std::size_t i = 0; i < tried.size(); ++i) {
        const Rect own = tried[i]->LocalRect();
        EXPECT_EQ(places[i], (Rect{own.min + tried[i]->LocalPosition(), own.max + tried[i]->LocalPosition()}))
            << tried[i]->Name();
    }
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
