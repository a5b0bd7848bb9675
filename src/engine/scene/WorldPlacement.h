#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// A node's world transform, handed from a parent to its children by a walk down the tree, so that the walk works out
/// each transform once rather than from the root for every node. It gives the same numbers to the bit as
/// `Node::WorldTransform`, which asks only for one node's and stops climbing at the layers that stand at the origin.
struct WorldPlacement {
    Affine transform;
    /// Every transform from the root down to here is the identity: then a child's world transform is its own, exactly.
    bool atOrigin = false;

    static WorldPlacement OfRoot(const Node& root);
    WorldPlacement Below(const Node& child) const;
};

}  // namespace bf
