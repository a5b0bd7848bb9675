#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// Lays a set of nodes out as one centred row, leaving out the hidden ones and keeping each one's height. For nodes
/// that stand in no other layout.
class CustomUIAlignController : public Component {
public:
    /// Left to right.
    std::vector<Ref<Node>> uiRectTransform;
    float spaceX = 0;

    void ApplyAlign();

protected:
    void OnCreate() override;
    void OnChildrenChanged() override { ApplyAlign(); }

private:
    void OnLateFrame() override;

    bool isAlignDue = true;
};

}  // namespace bf
