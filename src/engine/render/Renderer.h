#pragma once

#include "engine/scene/Component.h"
#include "support/math/Geometry.h"

namespace bf {

class Painter;

/// Something that cameras draw in the world while it is enabled. Lower sorting orders are drawn first; within one
/// order, greater depth (the node's and its parents' together) first; then in the order of the tree.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    /// The painter's view is in world units, and `world` is the node's world transform, which places the drawing: the
    /// walk that gathers the renderers works it out on its way down.
    virtual void Draw(Painter& painter, const Affine& world) = 0;

    /// Draws, in order, every enabled renderer on the mask's layers.
    static void DrawAll(Painter& painter, unsigned layerMask);

    Renderer* AsRenderer() final { return this; }
};

/// Makes the renderers on and below its node sort as one, by the group's order and depth. Their own orders then count
/// only among themselves. Groups nest.
class SortingGroup : public Component {
public:
    int sortingOrder = 0;
    /// Sorts against the whole world even when it stands inside another group.
    bool sortAtRoot = false;

    SortingGroup* AsSortingGroup() final { return this; }
};

}  // namespace bf
