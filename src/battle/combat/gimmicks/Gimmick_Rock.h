#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace bf {

/// The picture of a rock. The path finding is what makes units walk around it.
class Gimmick_Rock : public Component {
public:
    /// One per resource id, from 1001.
    std::vector<Ref<Node>> rockObjects;

    void SetRock(int resourceId);
};

}  // namespace bf
