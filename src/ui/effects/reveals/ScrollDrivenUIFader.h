#pragma once

#include "engine/ui/ScrollView.h"
#include "ui/effects/EffectSteps.h"

namespace bf {

/// Fades overlays out, one after another, while a scroll view is dragged, and back in when it is let go.
class ScrollDrivenUIFader : public Component {
public:
    /// Left empty: the one on this node.
    Ref<ScrollView> scrollRect;
    effects::Nodes uiElementsToFade;
    /// One fade lasts the inverse of this.
    float fadeSpeed = 5;
    /// How far a drag must go, as a fraction of the scroll range.
    float scrollThreshold = 0.1f;
    float elementFadeDelay = 0.3f;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Vec2 ScrollPosition() const { return {scrollRect->HorizontalPosition(), scrollRect->VerticalPosition()}; }
    void OnScrolled();
    void Fade(bool out);
    Routine FadeInTurn();
    void SetTouchable(CanvasGroup& group) const { group.interactable = group.blocksInput = !isFadedOut; }

    std::vector<Ref<CanvasGroup>> canvasGroups;
    bool isFadedOut = false;
    Vec2 dragStartPosition;
};

}  // namespace bf
