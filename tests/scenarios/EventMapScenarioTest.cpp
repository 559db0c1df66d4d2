#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Localization.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PageEventMap.h"
#include "support/GameSeasonalTest.h"

namespace {

/// The seasonal map: a road of themes running up the page from the first.
class EventMapScenarioTest : public SeasonalGameTest {
protected:
    static ScrollView& Map() {
        const auto found = Names::Find("PageEventMap/Scroll");
        EXPECT_EQ(found.size(), 1U);
        return *found.front()->Get<ScrollView>();
    }
    /// The node of a theme, found by its title.
    static SceneObject& Node(int theme) {
        const auto found =
            Names::Find("PageEventMap/" + LocalizeExtention::GetString(fmt::format("str_event_theme_{}", theme)));
        EXPECT_EQ(found.size(), 1U) << theme;
        return found.front()->GetInParents<ItemEventMap>()->Object();
    }
    /// How far the node's middle stands above the map's, in the map's own terms.
    static float AboveTheMiddle(const SceneObject& node) {
        const SceneObject& view = Map().Object();
        return view.ToLocal(node.ToWorld(node.LocalRect().Center())).y - view.LocalRect().Center().y;
    }
};

TEST_F(EventMapScenarioTest, ATappedThemeStillToComeGlidesUpIntoViewWithItsBubble) {
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\n" + Shot("first_theme"));
    // Nothing cleared yet: the map rests at its bottom, where the first theme lies, and the road goes on above.
    EXPECT_FLOAT_EQ(Map().NormalizedPosition().y, 0);
    EXPECT_GT(AboveTheMiddle(Node(10000)), AboveTheMiddle(Node(9000))) << "the second theme stands above the first";
    EXPECT_GT(Map().Content().Size().y, Map().Object().Size().y) << "the road is longer than the page";

    SceneObject& blossoms = Node(20000);
    const float before = AboveTheMiddle(blossoms);
    Play("tap infoBtn#2");
    // Frame by frame the map moves the same way, and never jumps there at once.
    std::vector<float> positions{Map().NormalizedPosition().y};
    for (int frame = 0; frame < 24; ++frame) {
        driver->Step(1);
        positions.push_back(Map().NormalizedPosition().y);
        if (frame % 3 == 0) Play(Shot(fmt::format("glide_{:02}", frame)));
    }
    int moves = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        EXPECT_GE(positions[i], positions[i - 1]) << "frame " << i;
        moves += positions[i] > positions[i - 1];
        EXPECT_LT(positions[i] - positions[i - 1], 0.5f) << "frame " << i;
    }
    EXPECT_GE(moves, 5);
    Play("wait 0.5\n" + Shot("glided"));
    const float viewHeight = Map().Object().Size().y;
    // The theme comes down to a little above the middle, or as near as the top of the road lets it.
    const float target = 0.06f * viewHeight;
    const float after = AboveTheMiddle(blossoms);
    EXPECT_LT(std::abs(after - target), std::abs(before - target));
    if (Map().NormalizedPosition().y < 1) {
        EXPECT_NEAR(after, target, 2);
    } else {
        EXPECT_GE(after, target - 2);
    }
    // The bubble went along: it hangs just under the node.
    const SceneObject& rect = *Names::Find("PageEventMap/rect").front();
    const SceneObject& button = *blossoms.FindDescendant("infoBtn");
    const float bottom = button.ToWorld({0, -button.Size().y / 2}).y;
    EXPECT_NEAR(rect.ToWorld({0, rect.Size().y * (1 - rect.Pivot().y)}).y, bottom, 2);
    EXPECT_EQ(Names::Find("rect/title").front()->Get<Label>()->Text(),
              LocalizeExtention::GetString("str_event_theme_20000"));

    // Open again, the map rests on the first theme once more.
    Play("tap PageEventMap/backDim\ngone PageEventMap/rect 2\ntap PageEventMap/closeBtn\ngone PageEventMap 5");
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1");
    EXPECT_FLOAT_EQ(Map().NormalizedPosition().y, 0);
}

}  // namespace
