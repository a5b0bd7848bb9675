#pragma once

#include "core/Singleton.h"

namespace bf {

class Collider;

/// The lane between the fortresses: its centre, and the two walls that keep the units inside it.
class GameBoard : public WithInstance<GameBoard> {
public:
    static GameBoard& Build(Node& parent);

    Vec2 FieldCenter() const { return fieldCenter->Position(); }

    Ref<Collider> topBarricadeCollider;
    Ref<Collider> bottomBarricadeCollider;
    Ref<Node> fieldCenter;
    float Limit_Top_Y = 0;
    float Limit_Bottom_Y = 0;

protected:
    void OnCreate() override;
};

}  // namespace bf
