/*
 * Finds walking paths over a grid read from a text map in which '#' blocks a cell. CreateGrid has
 * to run before a search; FindPath then maps both positions to cells, looks in the cache and
 * otherwise searches with an open and a closed list, storing the result for both directions.
 * CreatePath turns a found node list into a path object below this one. Node lists point into
 * NodeArray, so rebuilding the grid ends each list handed out before.
 */
#include "game/restaurant/paths/InGameAstar.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/restaurant/paths/InGamePath.h"

REGISTER_COMPONENT(InGameAstar);

namespace {

constexpr int kStraightCost = 10;
// About 10 times the square root of 2, so costs stay whole numbers.
constexpr int kDiagonalCost = 14;
constexpr char kBlocked = '#';

/// The rows are words: a template's attribute turns line breaks into spaces.
std::vector<std::string> MapRows(const std::string& map) {
    std::vector<std::string> rows;
    std::istringstream words(map);
    for (std::string row; words >> row;) rows.push_back(row);
    return rows;
}

bool Contains(const InGameAstar::NodeList& list, const InGameAstar::Node* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

}  // namespace

void InGameAstar::Describe(Fields& fields) {
    fields.Value("ObstacleMap", ObstacleMap);
}

void InGameAstar::OnCreate() {
    CreateGrid();
}

void InGameAstar::OnDestroy() {
    CachingList.clear();
    // Iterates over a copy, since destroying a child may change the list. The children include the
    // objects that CreatePath made.
    for (SceneObject* child : std::vector<SceneObject*>(Object().Children())) child->Destroy();
}

void InGameAstar::InitAwake_BuildCheck() {
    CreateGrid();
}

void InGameAstar::CreateGrid() {
    // The cached lists point into NodeArray, which is refilled below, so they have to go with it.
    CachingList.clear();
    const std::vector<std::string> rows = MapRows(ObstacleMap);
    _height = static_cast<int>(rows.size());
    _width = 0;
    // The widest row sets the width; shorter rows are allowed.
    for (const std::string& row : rows) _width = std::max(_width, static_cast<int>(row.size()));
    GridWorldSize = {static_cast<float>(_width), static_cast<float>(_height)};
    // The grid is centred on the object, and one cell is one unit wide.
    WorldBottomLeft = Object().Position() - GridWorldSize * 0.5f;

    NodeArray.assign(static_cast<size_t>(_width) * _height, Node{});
    for (int i = 0; i < _width; ++i) {
        for (int j = 0; j < _height; ++j) {
            // The text's last row is the bottom of the grid: of three rows, j = 0 reads rows[2].
            const std::string& row = rows[_height - 1 - j];
            // Cells are stored column by column; GetNode uses the same formula.
            Node& node = NodeArray[static_cast<size_t>(i) * _height + j];
            // Cells past the end of a short row count as open.
            node.isObstacle = i < static_cast<int>(row.size()) && row[i] == kBlocked;
            node.WorldPos = WorldBottomLeft + Vec2{i + 0.5f, j + 0.5f};
            node.x = i;
            node.y = j;
        }
    }
}

InGameAstar::Node* InGameAstar::GetNode(int x, int y) {
    // Gives null outside the grid, which lets OpenListAdd try neighbours beyond the edge.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return nullptr;
    return &NodeArray[static_cast<size_t>(x) * _height + y];
}

InGameAstar::Node& InGameAstar::WorldToNode(Vec2 worldPosition) {
    if (NodeArray.empty()) throw std::out_of_range("InGameAstar: the grid has no cells");
    const Vec2 centre = Object().Position();
    const float half = 0.5f;
    // With a width of 4 and the centre at 0, x = 1.5 gives 3.5 and so column 3. Flooring, unlike a
    // plain cast, keeps slightly negative values out of column 0 until the clamp.
    const int column = static_cast<int>(std::floor(worldPosition.x - centre.x + static_cast<float>(_width) * half));
    const int row = static_cast<int>(std::floor(worldPosition.y - centre.y + static_cast<float>(_height) * half));
    // A position outside the grid is taken as the nearest border cell.
    return *GetNode(std::clamp(column, 0, _width - 1), std::clamp(row, 0, _height - 1));
}

const InGameAstar::NodeList* InGameAstar::FindCached(const Node& start, const Node& end) const {
    for (const auto& info : CachingList) {
        if (info->startX == start.x && info->startY == start.y && info->endX == end.x && info->endY == end.y) {
            return &info->Nodes;
        }
    }
    return nullptr;
}

// Gives null when there is no grid or the target cannot be reached; a failed search is not cached
// and runs again next time. The list returned belongs to CachingList and holds until the grid is
// rebuilt or this component is destroyed.
const InGameAstar::NodeList* InGameAstar::FindPath(Vec2 startPosition, Vec2 endPosition) {
    if (NodeArray.empty()) return nullptr;
    StartNode = &WorldToNode(startPosition);
    TargetNode = &WorldToNode(endPosition);
    if (const NodeList* cached = FindCached(*StartNode, *TargetNode)) return cached;

    OpenList = {StartNode};
    ClosedList.clear();
    while (!OpenList.empty()) {
        // Not the cheapest node: a later one wins only when it is no dearer and nearer to the target.
        CurNode = OpenList.front();
        for (size_t i = 1; i < OpenList.size(); ++i) {
            if (OpenList[i]->F() <= CurNode->F() && OpenList[i]->H < CurNode->H) CurNode = OpenList[i];
        }
        OpenList.erase(std::find(OpenList.begin(), OpenList.end(), CurNode));
        ClosedList.push_back(CurNode);

        if (CurNode == TargetNode) {
            NodeList backwards;
            // Follows the parents back to the start. The size bound ends the walk even if the
            // links formed a ring. When start and target are the same cell the loop adds nothing,
            // and the path is that single node.
            for (Node* node = TargetNode; node && node != StartNode && backwards.size() < NodeArray.size();
                 node = node->ParentNode) {
                backwards.push_back(node);
            }
            backwards.push_back(StartNode);
            // The backward list is the ready answer for the return trip, so it is stored under
            // swapped ends before being reversed.
            CachingList.push_back(std::make_unique<PathInfo>(
                PathInfo{TargetNode->x, TargetNode->y, StartNode->x, StartNode->y, backwards}));
            std::reverse(backwards.begin(), backwards.end());
            CachingList.push_back(std::make_unique<PathInfo>(
                PathInfo{StartNode->x, StartNode->y, TargetNode->x, TargetNode->y, std::move(backwards)}));
            // The forward path was stored last. Each entry is held by its own pointer, so the
            // address stays good as the cache grows.
            return &CachingList.back()->Nodes;
        }

        const int x = CurNode->x;
        const int y = CurNode->y;
        // A diagonal step looks only at the cell it lands on, not at the two it passes between.
        // Among nodes equal in F and H the one listed first wins, so the order of these calls
        // shapes the path.
        OpenListAdd(x + 1, y + 1);
        OpenListAdd(x - 1, y + 1);
        OpenListAdd(x - 1, y - 1);
        OpenListAdd(x + 1, y - 1);
        OpenListAdd(x, y + 1);
        OpenListAdd(x + 1, y);
        OpenListAdd(x, y - 1);
        OpenListAdd(x - 1, y);
    }
    return nullptr;
}

void InGameAstar::OpenListAdd(int checkX, int checkY) {
    Node* neighbour = GetNode(checkX, checkY);
    if (!neighbour || Contains(ClosedList, neighbour)) return;
    // A blocked goal, such as a seat, may still be stepped onto.
    if (neighbour->isObstacle && neighbour != TargetNode) return;
    const bool straight = checkX == CurNode->x || checkY == CurNode->y;
    const int cost = CurNode->G + (straight ? kStraightCost : kDiagonalCost);
    // The old G counts only while the node is open in this search; otherwise it is left from an
    // earlier one and is overwritten.
    if (cost >= neighbour->G && Contains(OpenList, neighbour)) return;
    neighbour->G = cost;
    // Counts columns plus rows: 3 across and 2 up gives 50, though two diagonals and a straight
    // step cost 38. The estimate can exceed the real cost, so the path found need not be the
    // cheapest.
    neighbour->H = kStraightCost * (std::abs(neighbour->x - TargetNode->x) + std::abs(neighbour->y - TargetNode->y));
    neighbour->ParentNode = CurNode;
    OpenList.push_back(neighbour);
}

InGamePath& InGameAstar::CreatePath(const NodeList& points) {
    SceneObject& made = SceneObject::Create("path", &Object());
    // The anchors are world positions, so the path object sits at the origin and adds no offset of
    // its own.
    made.SetPosition({0, 0});
    InGamePath& path = made.Add<InGamePath>();
    std::vector<Vec2> anchors;
    for (const Node* node : points) anchors.push_back(node->WorldPos);
    path.SetPath(BezierPath(anchors));
    // The time follows the number of nodes, not the distance: five nodes give 5, with diagonal
    // steps counted like straight ones.
    path.SetTime(static_cast<float>(points.size()));
    return path;
}
