#pragma once

#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace bf {

/// What the presentation effects share.
namespace effects {

using Nodes = std::vector<Ref<Node>>;

/// Calls `step` every frame with the part of the time that has passed, last of all with 1. Unlike a tween it ends with
/// the routine that awaits it.
Routine Animate(float seconds, std::function<void(float)> step, bool realTime = false);

/// Adds a group if the node has none.
CanvasGroup& GroupOf(Node& node);

/// Shows or hides a node or a component's node, if there is one.
template <class T>
void Show(const Ref<T>& target, bool shown) {
    if (target) target->SetActive(shown);
}

/// The first four children, unless the first slot has been filled by hand.
void FillEmptySlots(Nodes& slots, const Node& parent);

/// The offset of the one at `rank`, in steps, when `count` stand in a row about its middle.
constexpr float FromMiddle(int rank, int count) { return static_cast<float>(rank) - static_cast<float>(count - 1) / 2; }

/// Moves and scales a node as part of a sequence's latest step.
void JoinPose(const Sequence& sequence, Ref<Node> node, Vec2 position, Vec2 scale, float seconds, Ease ease);

/// A node's resting place, recorded so that an effect can return to it.
struct Pose {
    static Pose Of(const Node& node) { return {node.AnchoredPosition(), node.Scale(), node.Rotation()}; }
    void ApplyTo(Node& node) const;

    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;
};

/// A zero pose for an empty slot.
std::vector<Pose> PosesOf(const Nodes& nodes);

}  // namespace effects

}  // namespace bf
