#pragma once

#include "engine/scene/Node.h"

namespace bf {

class Label;

/// A speech bubble that pops up over a target for three real seconds. It follows the target but stays inside its
/// parent, with its arrow still pointing at the target.
class AttachedBubbleText : public Component {
public:
    /// Hidden until it is played.
    static AttachedBubbleText& Build(Node& parent);

    /// `offsetY` is from the target's position to the tip of the arrow.
    void PlayBubbleText(Ref<Node> target, float offsetY, const std::string& text);
    void StopBubbleText();

private:
    void OnLateFrame() override;

    Ref<Label> bubbleText;
    Ref<Node> arrowRect;
    Ref<Node> targetTransform;
    float offsetY = 0;
};

}  // namespace bf
