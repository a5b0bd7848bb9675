/*
 * Keeps one state, faded out or not, and moves the overlays towards it. A drag that has gone far
 * enough from its starting point sets the state, and the end of a drag clears it. Either way the
 * running routine is replaced by one that visits the groups again, in list order on the way out
 * and in reverse on the way back.
 */
#include "ui/effects/reveals/ScrollDrivenUIFader.h"

#include "engine/ui/UiTweens.h"
#include "support/log/Log.h"

namespace bf {

void ScrollDrivenUIFader::OnCreate() {
    if (!scrollRect) scrollRect = GetNode().Get<ScrollView>();
    if (!scrollRect) {
        log::Error("ScrollDrivenUIFader: {} has no scroll view!", GetNode().Path());
        return SetEnabled(false);
    }
    for (const auto& element : uiElementsToFade) {
        if (element) {
            canvasGroups.emplace_back(effects::GroupOf(*element));
        } else {
            log::Warn("ScrollDrivenUIFader: Null UI element found in uiElementsToFade array!");
        }
    }
    scrollRect->OnDragBegan.Add(this, [this] { dragStartPosition = ScrollPosition(); });
    scrollRect->OnDragEnded.Add(this, [this] { Fade(false); });
}

void ScrollDrivenUIFader::OnEnable() {
    scrollRect->OnScrolled.Add(this, &ScrollDrivenUIFader::OnScrolled);
    // Disabling can cut a fade short, so each group is set straight to the end that the state asks
    // for.
    for (const auto& group : canvasGroups) {
        group->alpha = isFadedOut ? 0 : 1;
        SetTouchable(*group);
    }
}

void ScrollDrivenUIFader::OnDisable() {
    scrollRect->OnScrolled.RemoveAll(this);
    StopAllRoutines();
    tween::Kill(this);
}

void ScrollDrivenUIFader::OnScrolled() {
    if (scrollRect->IsDragging() && !isFadedOut && Distance(dragStartPosition, ScrollPosition()) >= scrollThreshold)
        Fade(true);
}

void ScrollDrivenUIFader::Fade(bool out) {
    if (canvasGroups.empty()) return log::Warn("ScrollDrivenUIFader: No canvas groups to fade!");
    isFadedOut = out;
    StopAllRoutines();
    StartRoutine(FadeInTurn());
}

Routine ScrollDrivenUIFader::FadeInTurn() {
    auto order = canvasGroups;
    if (!isFadedOut) std::ranges::reverse(order);
    for (const auto& group : order) {
        if (!group) continue;
        // Touch changes when a group's own turn comes, at the start of its fade.
        SetTouchable(*group);
        // At a speed of 5 a fade takes 0.2 seconds, so with a delay of 0.3 it is over before the
        // next begins.
        tween::Fade(group, isFadedOut ? 0 : 1, 1 / fadeSpeed).SetEase(Ease::Linear).AlsoOwnedBy(this);
        co_await WaitSeconds(elementFadeDelay);
    }
}

}  // namespace bf
