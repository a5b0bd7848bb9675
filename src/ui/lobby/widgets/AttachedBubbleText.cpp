/*
 * Pops a bubble up and away with two scale tweens, the second delayed, while a late-frame step
 * keeps it placed over its target. Playing it again restarts both tweens with the new text and
 * target.
 */
#include "ui/lobby/widgets/AttachedBubbleText.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

namespace bf {
namespace {

constexpr float kPopSeconds = 0.3f;
constexpr float kRealSecondsShown = 3;

}  // namespace

void AttachedBubbleText::PlayBubbleText(Ref<Node> target, float offset, const std::string& text) {
    Node& bubble = GetNode();
    targetTransform = target;
    offsetY = offset;
    bubbleText->SetText(text);
    bubble.SetActive(true);
    // Must follow `SetActive`, since it does nothing on an inactive bubble. It clears old tweens
    // and sets the scale to 0, where the pop starts.
    StopBubbleText();
    tween::Scale(bubble, 1.f, kPopSeconds).SetEase(Ease::OutBack).RealTime();
    tween::Scale(bubble, 0.f, kPopSeconds)
        .SetDelay(kRealSecondsShown)
        .SetEase(Ease::OutBack)
        .RealTime()
        .OnComplete([this] { SetActive(false); });
}

void AttachedBubbleText::StopBubbleText() {
    if (!IsActiveSelf()) return;
    tween::Kill(GetNode());
    GetNode().SetScale(0);
}

void AttachedBubbleText::OnLateFrame() {
    if (!targetTransform) return;
    Node& bubble = GetNode();
    // The new text may have changed the bubble's size, which the limits below depend on.
    RebuildLayout(bubble);
    const Rect room = bubble.Parent()->LocalRect();
    const Vec2 target = bubble.Parent()->ToLocal(targetTransform->Position());
    // A bubble wider than its room keeps its right edge inside.
    const float minX = room.min.x - bubble.LocalRect().min.x;
    const float maxX = room.max.x - bubble.LocalRect().max.x;
    const float x = target.x < minX ? minX : target.x > maxX ? maxX : target.x;
    bubble.SetLocalPosition({x, target.y + offsetY});
    // With room from -100 to 100 and a bubble from -60 to 60, a target at 70 puts the bubble at 40
    // and the arrow at 30.
    arrowRect->SetAnchoredPosition({target.x - x, arrowRect->AnchoredPosition().y});
}

}  // namespace bf
