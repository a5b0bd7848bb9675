#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace bf {

/// A rock: its picture and its solid body. The path finding is what leads units round it before they bump into it.
class Gimmick_Rock : public Component {
public:
    static constexpr int kFirstResourceId = 1001;

    /// One per resource id.
    std::vector<Ref<Node>> rockObjects;

    void SetRock(int resourceId) {
        for (int look = 0; look < std::ssize(rockObjects); ++look) {
            rockObjects[look]->SetActive(look == resourceId - kFirstResourceId);
        }
    }
};

}  // namespace bf
