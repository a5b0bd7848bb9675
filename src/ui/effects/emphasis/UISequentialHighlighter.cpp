/*
 * Walks the list while enabled, and waits for each pulse to end, and then for a delay, before it
 * starts the next.
 */
#include "ui/effects/emphasis/UISequentialHighlighter.h"

namespace bf {

void UISequentialHighlighter::OnDisable() {
    StopAllRoutines();
    tween::Kill(this, true);
    for (const auto& object : objectsToHighlight) {
        if (object) object->SetScale(1);
    }
}

Routine UISequentialHighlighter::HighlightAll() {
    do {
        for (size_t i = 0; i < objectsToHighlight.size(); ++i) {
            if (!objectsToHighlight[i]) continue;
            const Tween pulse = Highlight(objectsToHighlight[i]);
            co_await pulse;
            co_await WaitSeconds(delayBetweenHighlights);
        }
        // Gives up at least one frame per lap. Without it, a looping walk over an empty list or
        // one of nulls would never yield.
        co_await WaitFrame();
    } while (isLoop);
}

Tween UISequentialHighlighter::Highlight(Ref<Node> object) {
    // Noted before the object moves to the end of its siblings, so that the completion handler can
    // put it back.
    const int place = object->SiblingIndex();
    object->SetAsLastSibling();
    // Both target scales are computed here, before anything moves, so the second step returns to
    // the starting scale: from 1 to 1.2 and back to 1.
    return Sequence(this)
        .Append(tween::Scale(object, object->Scale() * highlightScale, scaleDuration).SetEase(scaleEase))
        .AppendInterval(holdDuration)
        .Append(tween::Scale(object, object->Scale(), scaleDuration).SetEase(scaleEase))
        .AlsoOwnedBy(object)
        .OnComplete([object, place] { object->SetSiblingIndex(place); });
}

}  // namespace bf
