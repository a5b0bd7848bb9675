#pragma once

#include "battle/units/field/PathNode.h"
#include "core/Singleton.h"

namespace bf {

/// The grid over the lane. At the start of a battle it lays out the stage's field map and works out the way between
/// every two cells, so that units walking round rocks only look their next step up.
class PathFindingManager : public WithInstance<PathFindingManager> {
public:
    static constexpr int Count_X = 22;
    static constexpr int Count_Y = 5;
    static constexpr float Node_Size = 0.4f;

    /// Centred on the lane.
    static PathFindingManager& Build(Node& parent);

    /// Field 0 is bare; any field type but 0 adds fog.
    void PathSetting(int field_index, int field_type);

    bool IsHaveObstacle() const { return !ObstacleList.empty(); }
    bool IsObstacle(const PathNode& node) const { return node.NodeType == Enums::NodeType::Obstacle; }
    /// A position outside the grid gives the nearest cell of its rim.
    PathNode& WhereAmI(Vec2 position) const;
    /// The free cell around an obstacle that is nearest to the position; null when there is none.
    PathNode* GetNearestSafeNode(const PathNode& node, Vec2 position) const;
    Vec2 GetNodePosition(int x, int y) const;
    /// Where to walk next on the way to a goal: the next cell round the rocks, or else the goal itself.
    Vec2 NextStep(Vec2 from, Vec2 goal) const;

    bool IsDiagonal = true;
    /// By column, then row.
    std::vector<std::vector<PathNode*>> nodeList;
    std::vector<PathNode*> ObstacleList;

protected:
    void OnCreate() override;

private:
    void LinkNeighbors(PathNode& cell);
    void CoverWithRock(const PathNode& corner);
    void CachePaths();

    /// The local position of cell (0, 0).
    Vec2 start_pos;
    /// By `PathNode::index`.
    std::vector<PathNode*> cells;
    /// All cached paths, end to end.
    std::vector<PathNode*> routes;
};

}  // namespace bf
