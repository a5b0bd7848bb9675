#pragma once

#include "engine/physics/Collider.h"

namespace bf {

/// Reports the edges of the box collider on its node, by which area attacks tell who stands behind a fortress's front.
class UnitHitBox : public Component {
public:
    Vec2 Right() const { return Edge(0.5f); }
    Vec2 Left() const { return Edge(-0.5f); }

    /// Found on the node when not set.
    mutable Ref<Collider> coll;

private:
    Vec2 Edge(float side) const {
        if (!coll) coll = GetNode().Get<Collider>();
        return GetNode().Position() + Vec2{(coll->offset.x + side * coll->shape.size.x) * GetNode().Scale().x, 0};
    }
};

}  // namespace bf
