#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Pulses a list of objects one by one, each drawn on top for as long as it is enlarged.
class UISequentialHighlighter : public Component {
public:
    /// Not the children of a row or column, whose order is also their place.
    effects::Nodes objectsToHighlight;
    float scaleDuration = 0.3f;
    float holdDuration = 1;
    float highlightScale = 1.2f;
    bool isLoop = false;
    float delayBetweenHighlights = 0.5f;
    Ease scaleEase = Ease::InOutBack;

private:
    void OnEnable() override { StartRoutine(HighlightAll()); }
    void OnDisable() override;
    Routine HighlightAll();
    Tween Highlight(Ref<Node> object);
};

}  // namespace bf
