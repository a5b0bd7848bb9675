/*
 * Repeats a cycle of pause, run and reset with tweens that this component owns. ResumeAnimation
 * records the rest poses once, clears what is pending and schedules Run; when the run completes,
 * it restores the poses and calls ResumeAnimation again. Disabling, or a press during a run, kills
 * the tweens and puts everything back.
 */
#include "ui/effects/floats/BugFixedGiftBoxAndGemsAnimator.h"

#include "engine/ui/Button.h"
#include "support/collections/Lists.h"

namespace bf {

namespace {

constexpr float kSwell = 1.2f;
constexpr float kHopStagger = 0.1f;

}  // namespace

void BugFixedGiftBoxAndGemsAnimator::OnCreate() {
    if (const auto button = GetNode().Get<Button>())
        button->OnClick.Add(this, &BugFixedGiftBoxAndGemsAnimator::OnButtonClick);
}

void BugFixedGiftBoxAndGemsAnimator::OnEnable() {
    // The first start is left to OnStart, which records the rest poses; later enablings resume
    // here.
    if (isInitialized) ResumeAnimation();
}

void BugFixedGiftBoxAndGemsAnimator::OnDisable() {
    PauseAnimation();
    ResetPositions();
}

void BugFixedGiftBoxAndGemsAnimator::OnButtonClick() {
    if (!run.IsActive()) return ResumeAnimation();
    // No new pause is scheduled, so after this press everything stays still until the next press
    // or enabling.
    PauseAnimation();
    ResetPositions();
}

void BugFixedGiftBoxAndGemsAnimator::InitializeOriginalPositions() {
    // Captured once only: a later capture could take a gem in the middle of a hop for one at rest.
    if (std::exchange(isInitialized, true)) return;
    if (giftBox) originalBoxScale = giftBox->Scale();
    gemRests = effects::PosesOf(gems);
}

void BugFixedGiftBoxAndGemsAnimator::ResumeAnimation() {
    InitializeOriginalPositions();
    // Kills a pause that is still pending, so that repeated calls do not leave two cycles running.
    PauseAnimation();
    tween::Delay(this, animationInterval, [this] { Run(); });
}

void BugFixedGiftBoxAndGemsAnimator::Run() {
    run = Sequence(this);
    if (giftBox) {
        for (float factor : {kSwell, 1.f})
            run.Append(tween::Scale(giftBox, originalBoxScale * factor, boxScaleDuration / 2).SetEase(boxScaleEase));
    }
    for (int i = 0; i < Count(gems); ++i) {
        if (!gems[i]) continue;
        // Hops start after the box has settled: with a box, the gem at index 2 starts at 0.5 + 0.2
        // = 0.7 s. A null gem keeps its slot in the stagger.
        const float start = (giftBox ? boxScaleDuration : 0) + kHopStagger * i;
        run.Insert(start,
                   tween::AnchorMoveY(gems[i], gems[i]->AnchoredPosition().y + gemJumpHeight, gemJumpDuration / 2)
                       .SetEase(gemJumpEase)
                       .SetLoops(2, LoopType::Yoyo));
    }
    run.OnComplete([this] {
        ResetPositions();
        ResumeAnimation();
    });
}

void BugFixedGiftBoxAndGemsAnimator::ResetPositions() {
    // Before initialisation the stored scale is not the box's own. The gem list is empty then, so
    // the loop below does nothing.
    if (giftBox && isInitialized) giftBox->SetScale(originalBoxScale);
    for (size_t i = 0; i < std::min(gems.size(), gemRests.size()); ++i) {
        if (gems[i]) gems[i]->SetAnchoredPosition(gemRests[i].position);
    }
}

}  // namespace bf
