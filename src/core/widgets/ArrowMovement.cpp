/*
 * Loops a two-part swing, up and back, around the position and scale that the node had when it was
 * created.
 */
#include "core/widgets/ArrowMovement.h"

namespace bf {

void ArrowMovement::OnCreate() {
    startPosition = GetNode().AnchoredPosition();
    startScale = GetNode().Scale();
}

void ArrowMovement::StartAnimation() {
    // Returns the node to rest first, so that a restart never begins in mid-swing.
    StopAnimation();
    sequence = Sequence(this);
    const auto swing = [this](float y, Vec2 scale) {
        sequence.Append(tween::AnchorMoveY(GetNode(), y, moveDuration / 2).SetEase(moveEaseType))
            .Join(tween::Scale(GetNode(), scale, moveDuration / 2).SetEase(Ease::InOutSine));
    };
    // With the defaults, the node rises 10 and grows to 1.2 times its scale in half a second, then
    // takes another half to return.
    swing(startPosition.y + moveDistance, startScale * maxScaleMultiplier);
    swing(startPosition.y, startScale);
    sequence.SetLoops(Tween::kForever).RealTime(useUnscaledTime);
}

void ArrowMovement::StopAnimation() {
    sequence.Kill();
    ResetTransform();
}

void ArrowMovement::ResetTransform() {
    // Before OnCreate the stored position is not yet the node's own, and writing it would misplace
    // the node.
    if (!IsCreated()) return;
    GetNode().SetAnchoredPosition(startPosition);
    GetNode().SetScale(startScale);
}

}  // namespace bf
