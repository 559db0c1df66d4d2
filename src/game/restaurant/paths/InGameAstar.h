#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

class InGamePath;

/// The walk grid of a stage, and the paths found on it. Its `ObstacleMap` is one line of cells for each row, top row
/// first and centred on the object; `#` blocks a cell. A cell is one world unit square.
class InGameAstar : public Component {
public:
    struct Node {
        int F() const { return G + H; }

        bool isObstacle = false;
        Node* ParentNode = nullptr;
        Vec2 WorldPos{0, 0};
        int x = 0;
        int y = 0;
        int G = 0;
        int H = 0;
    };
    using NodeList = std::vector<Node*>;

    void Describe(Fields& fields) override;

    /// The cells from the start's to the end's, both included, or null when the end cannot be reached. The list
    /// belongs to the grid's cache: copy what you need of it.
    const NodeList* FindPath(Vec2 startPosition, Vec2 endPosition);
    /// A curve through the nodes' centres, that takes as many seconds as there are nodes. It lives under the grid.
    InGamePath& CreatePath(const NodeList& points);
    /// The cell that holds a point; a point off the grid counts as the nearest edge cell.
    Node& WorldToNode(Vec2 worldPosition);
    /// Null off the grid.
    Node* GetNode(int x, int y);
    Vec2 MapSize() const { return GridWorldSize; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Builds the grid again from the map, as on creation.
    void InitAwake_BuildCheck();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct PathInfo {
        int startX, startY, endX, endY;
        NodeList Nodes;
    };

    void CreateGrid();
    void OpenListAdd(int checkX, int checkY);
    const NodeList* FindCached(const Node& start, const Node& end) const;

    std::string ObstacleMap;
    Vec2 GridWorldSize{0, 0};
    std::vector<Node> NodeArray;
    std::vector<std::unique_ptr<PathInfo>> CachingList;
    Node* StartNode = nullptr;
    Node* TargetNode = nullptr;
    Node* CurNode = nullptr;
    NodeList OpenList;
    NodeList ClosedList;
    int _width = 0;
    int _height = 0;
    Vec2 WorldBottomLeft{0, 0};
};
