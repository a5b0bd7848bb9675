/*
 * Fits four bars around a focus frame, which follows a target node or stands at a given point.
 * Every change of target, point or size ends in RefreshCoverImage, which works out all the bars
 * afresh.
 */
#include "core/tutorial/TutorialCoverController.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace bf {

void TutorialCoverController::OnResized() {
    // focusImage is empty until Build has set it, and a resize before that has nothing to lay out.
    if (focusImage) RefreshCoverImage();
}

void TutorialCoverController::SetTarget(Ref<Node> target) {
    targetRectTransform = target;
    RefreshCoverImage();
}

void TutorialCoverController::SetTargetPos(Vec2 position) {
    focusImage->GetNode().SetPosition(position);
    RefreshCoverImage();
}

void TutorialCoverController::RefreshCoverImage() {
    Node& focus = focusImage->GetNode();
    if (targetRectTransform) {
        focus.SetPosition(targetRectTransform->WorldRect().Center());
        focus.SetSize(targetRectTransform->Size() + Vec2{2 * padding, 2 * padding});
    }

    // Without a target the frame keeps its last size. Example: in a cover from (-500, -900) to
    // (500, 900), a hole from (-50, 100) to (250, 300) gives heights of 600 above and 1000 below,
    // and widths of 450 left and 250 right.
    const Rect cover = GetNode().LocalRect();
    const Rect hole = Rect::Around(focus.LocalPosition(), focus.Size());
    topImage->GetNode().SetHeight(cover.max.y - hole.max.y);
    bottomImage->GetNode().SetHeight(hole.min.y - cover.min.y);
    leftImage->GetNode().SetSize({hole.min.x - cover.min.x, hole.Height()});
    rightImage->GetNode().SetSize({cover.max.x - hole.max.x, hole.Height()});
    for (const auto& side : {leftImage, rightImage}) side->GetNode().SetAnchoredPosition({0, hole.Center().y});
}

void TutorialCoverController::SetCoverInvisible(float duration) {
    SetVisible(false);
    // Drops an earlier timer, which would otherwise show the cover too soon: 2 seconds, then 3
    // more asked for after 1, end at 4.
    tween::Kill(this);
    tween::Delay(this, duration, [this] { SetVisible(true); });
}

void TutorialCoverController::SetVisible(bool visible) {
    GetNode().GetOrAdd<CanvasGroup>().alpha = visible ? 1 : 0;
    handObj->SetActive(visible);
}

}  // namespace bf
