/*
 * Builds small grids from text maps, asks them for paths between world points, and turns the node
 * lists into timed curves. FindPath maps both points to cells, so what it returns can be compared
 * cell by cell, and CreatePath takes such a list and makes an InGamePath that is read by time. A
 * null list means that there is no way through, so the tests check for it before they use a path.
 */
#include "game/restaurant/paths/InGameAstar.h"
#include "game/restaurant/paths/InGamePath.h"
#include "support/EngineTest.h"

namespace {

using Node = InGameAstar::Node;

// Copies the cells out as values, which can be compared and reversed without touching the grid's
// own list.
std::vector<Vec2> Cells(const InGameAstar::NodeList& nodes) {
    std::vector<Vec2> cells;
    for (const Node* node : nodes) cells.push_back({static_cast<float>(node->x), static_cast<float>(node->y)});
    return cells;
}

class PathsTest : public EngineTest {
protected:
    /// A grid whose centre is the world origin.
    InGameAstar& Grid(std::string_view map) {
        // Spaces in the map part its rows, '#' is an obstacle and '.' is free. The grid lives in
        // the scene, so one test may hold several.
        return *Instantiate(std::string("<InGameAstar ObstacleMap=\"") + std::string(map) + "\"/>").Get<InGameAstar>();
    }
};

TEST_F(PathsTest, MapRowsRunFromTheTopAndTheGridIsCentred) {
    InGameAstar& grid = Grid("#... .... ....");
    EXPECT_EQ(grid.Width(), 4);
    EXPECT_EQ(grid.Height(), 3);
    EXPECT_TRUE(grid.GetNode(0, 2)->isObstacle);
    EXPECT_FALSE(grid.GetNode(0, 0)->isObstacle);
    // Cell centres lie around the origin: x is 0 - (4 - 1) / 2 = -1.5 and y is 0 - (3 - 1) / 2 =
    // -1.
    EXPECT_EQ(grid.GetNode(0, 0)->WorldPos, Vec2(-1.5f, -1));
    // The nearest centre wins: 0.2 + 1.5 = 1.7 gives column 2, and 0.2 + 1 = 1.2 gives row 1.
    EXPECT_EQ(&grid.WorldToNode({0.2f, 0.2f}), grid.GetNode(2, 1));
    // Asking by index does not clamp as WorldToNode does: outside the grid there is no node.
    EXPECT_EQ(grid.GetNode(4, 0), nullptr);
    EXPECT_EQ(grid.GetNode(0, -1), nullptr);
}

TEST_F(PathsTest, PointsOffTheGridCountAsTheNearestEdgeCell) {
    InGameAstar& grid = Grid("... ... ...");
    EXPECT_EQ(&grid.WorldToNode({100, 100}), grid.GetNode(2, 2));
    EXPECT_EQ(&grid.WorldToNode({-100, 0}), grid.GetNode(0, 1));
    const InGameAstar::NodeList* path = grid.FindPath({-50, -50}, {50, 50});
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Cells(*path), (std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}));
}

TEST_F(PathsTest, APathRunsRoundWallsAndIsCachedBothWays) {
    InGameAstar& grid = Grid("..... .###. .....");
    const InGameAstar::NodeList* path = grid.FindPath({-2, 1}, {2, -1});
    ASSERT_NE(path, nullptr);
    const std::vector<Vec2> cells = Cells(*path);
    EXPECT_EQ(cells.front(), Vec2(0, 2));
    EXPECT_EQ(cells.back(), Vec2(4, 0));
    for (const Node* node : *path) EXPECT_FALSE(node->isObstacle);
    for (size_t i = 1; i < cells.size(); ++i) {
        EXPECT_LE(std::abs(cells[i].x - cells[i - 1].x), 1);
        EXPECT_LE(std::abs(cells[i].y - cells[i - 1].y), 1);
    }

    const InGameAstar::NodeList* back = grid.FindPath({2, -1}, {-2, 1});
    ASSERT_NE(back, nullptr);
    std::vector<Vec2> reversed(cells.rbegin(), cells.rend());
    // The ways above and below the wall are equally long, so a fresh search could take the other
    // one. The way back must be the same cells in reverse.
    EXPECT_EQ(Cells(*back), reversed);
    EXPECT_EQ(grid.FindPath({-2, 1}, {2, -1}), path) << "a repeated query is answered from the cache";
}

TEST_F(PathsTest, EdgeCasesGiveAPathOrNoneWithoutFailing) {
    InGameAstar& grid = Grid(".###. .#.#. .###.");
    // The same cell: one node.
    const InGameAstar::NodeList* here = grid.FindPath({-2, 0}, {-2.2f, 0.3f});
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->size(), 1u);
    // A blocked goal may be stepped onto.
    const InGameAstar::NodeList* seat = grid.FindPath({-2, 0}, {-1, 0});
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(seat->back()->isObstacle);
    // Walled in on every side: no path, and nothing is cached.
    EXPECT_EQ(grid.FindPath({-2, 0}, {0, 0}), nullptr);
    EXPECT_EQ(grid.FindPath({-2, 0}, {0, 0}), nullptr);
    // Diagonal steps pass between two blocks that touch at a corner.
    InGameAstar& corners = Grid(".# #.");
    const InGameAstar::NodeList* cut = corners.FindPath({-0.5f, 0.5f}, {0.5f, -0.5f});
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->size(), 2u);
}

TEST_F(PathsTest, ACurveThroughNodesTakesASecondANode) {
    InGameAstar& grid = Grid(".... ....");
    const InGameAstar::NodeList* path = grid.FindPath({-1.5f, -0.5f}, {1.5f, -0.5f});
    ASSERT_NE(path, nullptr);
    InGamePath& curve = grid.CreatePath(*path);
    EXPECT_EQ(curve.Object().Name(), "path");
    // Four nodes take 4 s although there are only three gaps between them, so time 2 is halfway,
    // at x = 0.
    EXPECT_EQ(curve.TotalDuration(), 4);
    EXPECT_EQ(curve.GetPathByTime(0), Vec2(-1.5f, -0.5f));
    EXPECT_EQ(curve.GetPathByTime(99), Vec2(1.5f, -0.5f)) << "a stopped path holds its end";
    const Vec2 middle = curve.GetPathByTime(2);
    EXPECT_NEAR(middle.x, 0, 0.05f);
    EXPECT_NEAR(middle.y, -0.5f, 0.001f);
    // GetPathIndexMax() is itself no index of a point: it gives (5000, 0), far off this grid, and
    // a time of 0. Callers must stay below it.
    EXPECT_EQ(curve.GetPathIndex(curve.GetPathIndexMax()), Vec2(5000, 0));
    EXPECT_EQ(curve.GetTimebyIdx(curve.GetPathIndexMax()), 0);
    EXPECT_EQ(curve.GetRatioByIdx({-1.5f, -0.5f}), 0);
}

TEST_F(PathsTest, APathOfOnePointOrNoneStandsStill) {
    InGameAstar& grid = Grid(".. ..");
    const InGameAstar::NodeList* one = grid.FindPath({0.5f, 0.5f}, {0.5f, 0.5f});
    ASSERT_NE(one, nullptr);
    InGamePath& still = grid.CreatePath(*one);
    EXPECT_EQ(still.GetPathByTime(0.5f), Vec2(0.5f, 0.5f));
    EXPECT_EQ(still.GetPathIndexMax(), 1);
    InGamePath& none = grid.CreatePath({});
    EXPECT_EQ(none.GetPathByTime(1), Vec2(0, 0));
}

TEST_F(PathsTest, ALaidOutPathTurnsItsPointsIntoWorldPoints) {
    // The points are relative to the object: -4 + 3 = -1 for the start and 0 + 3 = 3 for the end.
    // Half of the 5 s lies at x = 1.
    SceneObject& made = Instantiate(R"(<InGamePath pos="3 2" points="-4 0; 0 0" totalTime="5"/>)");
    const InGamePath& path = *made.Get<InGamePath>();
    EXPECT_EQ(path.GetPathByTime(0), Vec2(-1, 2));
    EXPECT_EQ(path.GetPathByTime(5), Vec2(3, 2));
    EXPECT_NEAR(path.GetPathByTime(2.5f).x, 1, 0.05f);
}

}  // namespace
