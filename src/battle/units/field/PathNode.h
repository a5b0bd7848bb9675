#pragma once

#include <span>

#include "config/battle/GimmickConfig.h"
#include "engine/scene/Node.h"
#include "support/math/Color.h"

namespace bf {

class Collider;
class SpriteRenderer;

/// One cell of the battle grid. It knows its neighbours, the gimmick that stands on it and its way to every other cell.
class PathNode : public Component {
public:
    struct Neighbor {
        Enums::PathDir direction;
        PathNode* node;
    };
    /// From its first cell to its last, both included. It lasts until the next battle's grid is set up.
    using Route = std::span<PathNode* const>;

    /// Sets the cell up for a battle and places its gimmick, if any.
    virtual void Initialized(int x, int y, const GimmickConfig::Gimmick* gimmick);
    void SetNodeType(Enums::NodeType type);

    /// Empty when the field has no cached paths.
    Route PathTo(const PathNode& target) const { return PathDict.empty() ? Route{} : PathDict[target.index]; }

    // For debugging: these tint the cell's tile, which is hidden in play.
    void GetPath() { Tint({0, 0, 1, 1}); }
    void GetPathNext() { Tint({0, 1, 0, 1}); }
    void PathReset() { Tint({1, 1, 1, 0.1f}); }

    Ref<SpriteRenderer> tileImage;
    int X = 0;
    int Y = 0;
    /// The cell's number, counted up each column in turn.
    int index = 0;
    Enums::NodeType NodeType = Enums::NodeType::None;
    const GimmickConfig::Gimmick* gimmickData = nullptr;
    /// In the order that searches visit them.
    std::vector<Neighbor> NeighborDict;
    /// By the target's `index`.
    std::vector<Route> PathDict;

private:
    void PlaceGimmick(const GimmickConfig::Gimmick& gimmick);
    void Tint(Color color);
};

/// A cell with a collider of its own.
class Gimmick_Obstacle : public PathNode {
public:
    Ref<Collider> col;
};

}  // namespace bf
