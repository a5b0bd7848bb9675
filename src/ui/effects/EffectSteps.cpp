/*
 * Shared building blocks for effects: a frame-by-frame routine, slot filling, and the recording
 * and restoring of node poses.
 */
#include "ui/effects/EffectSteps.h"

#include "engine/time/Time.h"

namespace bf {

namespace effects {

Routine Animate(float seconds, std::function<void(float)> step, bool realTime) {
    // The delta is read after the wait, so it belongs to the new frame. With zero seconds the loop
    // is skipped, and nothing is divided by zero.
    for (float elapsed = 0; elapsed < seconds; elapsed += realTime ? Time::RealDelta() : Time::Delta()) {
        step(elapsed / seconds);
        co_await WaitFrame();
    }
    step(1);
}

CanvasGroup& GroupOf(Node& node) { return node.GetOrAdd<CanvasGroup>(); }

void FillEmptySlots(Nodes& slots, const Node& parent) {
    if (slots.empty() || !slots.front()) slots = parent.Children();
    // Exactly four slots, whatever the child count, so indices 0 to 3 exist.
    slots.resize(4);
}

void JoinPose(const Sequence& sequence, Ref<Node> node, Vec2 position, Vec2 scale, float seconds, Ease ease) {
    sequence.Join(tween::AnchorMove(node, position, seconds).SetEase(ease))
        .Join(tween::Scale(node, scale, seconds).SetEase(ease));
}

void Pose::ApplyTo(Node& node) const {
    node.SetAnchoredPosition(position);
    node.SetScale(scale);
    node.SetRotation(rotation);
}

std::vector<Pose> PosesOf(const Nodes& nodes) {
    std::vector<Pose> poses;
    // An empty slot still gets an entry, which keeps poses and nodes at the same index.
    for (const auto& node : nodes) poses.push_back(node ? Pose::Of(*node) : Pose{});
    return poses;
}

}  // namespace effects

}  // namespace bf
